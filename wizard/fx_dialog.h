#pragma once

#include "windowing/FXTopWindow.h"

// A plain top-level window with a title and a border, no close box and no
// buttons, of a fixed starting size: the diskette build fills it with a label
// and a progress bar, creates it and shows it while it works.
class fx_dialog : public FXTopWindow {
    FX_DECLARE_CLASS(fx_dialog, FXTopWindow);

public:
    static constexpr int32_t starting_width = 350;
    static constexpr int32_t starting_height = 60;

    fx_dialog(FXWindow* owner, const FXWString& title);
    ~fx_dialog() override = default;

protected:
    fx_dialog() = default;
};
