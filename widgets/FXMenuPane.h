#pragma once

#include "widgets/FXPopup.h"

// The popup that holds menu entries. It keeps an accelerator table of its
// own, in which its entries' hot keys are bound: the keys a posted pane
// gets through its button reach them there. Its area also covers the
// cascaded pane of its current entry, so that a pointer inside an open
// cascade counts as inside every pane of the chain.
class FXMenuPane : public FXPopup {
    FX_DECLARE_CLASS(FXMenuPane, FXPopup);

public:
    FXMenuPane(FXWindow* owner, uint32_t options);

    bool contains(int32_t parentX, int32_t parentY) const override;

protected:
    // For the class registry: no accelerator table until loaded.
    FXMenuPane() = default;
};
