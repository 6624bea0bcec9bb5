#pragma once

#include "widgets/FXFrame.h"

// Separator options: the lines drawn across the interior, top to bottom
// (left to right). The first set in the order groove, ridge, line decides;
// with none only the border is drawn.
constexpr uint32_t SEPARATOR_GROOVE = 0x8000;  // shadow, then hilite
constexpr uint32_t SEPARATOR_RIDGE = 0x10000;  // hilite, then shadow
constexpr uint32_t SEPARATOR_LINE = 0x20000;   // one line in the border colour

// A frame drawing a horizontal line (or two) through the middle of its
// interior, from the interior's left edge to its right edge.
class FXHorizontalSeparator : public FXFrame {
    FX_DECLARE_CLASS(FXHorizontalSeparator, FXFrame);

public:
    FXHorizontalSeparator(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

    // The frame's, and the lines' thickness (reserved even without lines).
    int32_t preferredHeight() override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    FXHorizontalSeparator() = default;
};

// The same, turned sideways: a vertical line through the middle.
class FXVerticalSeparator : public FXFrame {
    FX_DECLARE_CLASS(FXVerticalSeparator, FXFrame);

public:
    FXVerticalSeparator(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

    int32_t preferredWidth() override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    FXVerticalSeparator() = default;
};
