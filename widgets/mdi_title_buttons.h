#pragma once

#include "widgets/FXButton.h"

// What the four push buttons in the title bar of a multiple-document child
// (close, maximise, minimise, restore) share: each asks the theme to draw it
// and otherwise draws a raised face (sunken while its state is not up) with
// a small glyph of its kind in the text colour (the shadow colour when
// disabled), moved a pixel right and down while pressed. Each takes the
// theme's size when the theme gives one, so that buttons placed outside a
// child show their faces whole beside the close button. They report as push
// buttons do, with their own message id.
class FXMDITitleButton : public FXButton {
public:
    // The kinds the theme's hook tells the buttons apart by.
    enum kind : int32_t {
        KIND_CLOSE = 0,
        KIND_MAXIMIZE = 1,
        KIND_MINIMIZE = 2,
        KIND_RESTORE = 3,
    };

    // The theme's size, or else the paddings and twice the border around
    // the 8-pixel glyph.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    FXMDITitleButton(kind which)
        : m_kind(which)
    {
    }
    FXMDITitleButton(kind which, FXWindow* parent, FXObject* target, uint32_t message, uint32_t options,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

private:
    void drawGlyph(FXDC& dc, int32_t x, int32_t y, FXColor glyph) const;

    kind m_kind;
};

class FXMDIDeleteButton : public FXMDITitleButton {
    FX_DECLARE_CLASS(FXMDIDeleteButton, FXButton);

public:
    FXMDIDeleteButton(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t padLeft,
        int32_t padRight, int32_t padTop, int32_t padBottom)
        : FXMDITitleButton(KIND_CLOSE, parent, target, message, options, padLeft, padRight, padTop, padBottom)
    {
    }

protected:
    FXMDIDeleteButton()
        : FXMDITitleButton(KIND_CLOSE)
    {
    }
};

class FXMDIMaximizeButton : public FXMDITitleButton {
    FX_DECLARE_CLASS(FXMDIMaximizeButton, FXButton);

public:
    FXMDIMaximizeButton(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t padLeft,
        int32_t padRight, int32_t padTop, int32_t padBottom)
        : FXMDITitleButton(KIND_MAXIMIZE, parent, target, message, options, padLeft, padRight, padTop, padBottom)
    {
    }

protected:
    FXMDIMaximizeButton()
        : FXMDITitleButton(KIND_MAXIMIZE)
    {
    }
};

class FXMDIMinimizeButton : public FXMDITitleButton {
    FX_DECLARE_CLASS(FXMDIMinimizeButton, FXButton);

public:
    FXMDIMinimizeButton(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t padLeft,
        int32_t padRight, int32_t padTop, int32_t padBottom)
        : FXMDITitleButton(KIND_MINIMIZE, parent, target, message, options, padLeft, padRight, padTop, padBottom)
    {
    }

protected:
    FXMDIMinimizeButton()
        : FXMDITitleButton(KIND_MINIMIZE)
    {
    }
};

class FXMDIRestoreButton : public FXMDITitleButton {
    FX_DECLARE_CLASS(FXMDIRestoreButton, FXButton);

public:
    FXMDIRestoreButton(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t padLeft,
        int32_t padRight, int32_t padTop, int32_t padBottom)
        : FXMDITitleButton(KIND_RESTORE, parent, target, message, options, padLeft, padRight, padTop, padBottom)
    {
    }

protected:
    FXMDIRestoreButton()
        : FXMDITitleButton(KIND_RESTORE)
    {
    }
};
