#pragma once

#include "windowing/FXTheme.h"

// The bitmap theme the application chooses on screens deeper than 8 bits
// per pixel. It belongs to its application; until its bitmaps are drawn it
// gives the plain theme's answers, so the widgets draw their classic look.
class FXThemeXP : public FXTheme {
public:
    explicit FXThemeXP(FXApp* application)
        : m_app(application)
    {
    }

    FXApp* app() const { return m_app; }

private:
    FXApp* m_app { nullptr };
};
