#pragma once

#include "widgets/FXFrame.h"

class FXFont;

// Progress bar options, above the frame style.
constexpr uint32_t PROGRESS_VERTICAL = 0x8000; // a vertical bar filling from the bottom
constexpr uint32_t PROGRESS_PERCENT = 0x10000; // the percentage shown as text
constexpr uint32_t PROGRESS_DIAL = 0x20000;    // a round dial; wins over vertical

// Shows how much of a total has been done: a horizontal or vertical bar, or
// a dial, optionally with the percentage. The theme may draw it and may
// repaint a change of the value itself; otherwise the classic look is drawn.
class FXProgressBar : public FXFrame {
    FX_DECLARE_CLASS(FXProgressBar, FXFrame);

public:
    // Progress 0 of 100, in the application's normal font; the bar's unfilled
    // part (and the window) in the application's back colour, the fill and
    // its text in blue, the text over the fill in white.
    FXProgressBar(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

    void create() override;
    void detach() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // Limited to the total; an unchanged value does nothing. The theme is
    // told before the value is stored, and the interior repainted when it
    // declines.
    void setProgress(uint32_t value);
    // Adds, stopping at the total; nothing happens when the value stays.
    void increment(uint32_t amount);
    // Lowers the progress to a smaller total and repaints; the theme is not
    // told.
    void setTotal(uint32_t total);

    uint32_t progress() const { return m_progress; }
    uint32_t total() const { return m_total; }
    int32_t rangeLow() const { return m_rangeLow; }
    int32_t rangeHigh() const { return m_rangeHigh; }
    int32_t barSize() const { return m_barSize; }
    FXFont* font() const { return m_font; }
    FXColor barBackColor() const { return m_barBackColor; }
    FXColor barColor() const { return m_barColor; }
    FXColor textColor() const { return m_textColor; }
    FXColor alternateTextColor() const { return m_alternateTextColor; }

    // The frame's part, progress and total, the bar size, the font as an
    // object reference and the four colours; the range is not kept.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntRange(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: the frame's default, the rest filled by load.
    FXProgressBar();

private:
    // Tells the theme of the change from `oldValue`, or repaints the
    // interior when it declines.
    void showChange(uint32_t newValue, uint32_t oldValue);
    void paintDial(FXDC& dc);
    void paintVertical(FXDC& dc);
    void paintHorizontal(FXDC& dc);

    uint32_t m_progress { 0 };
    int32_t m_rangeLow { 0 };
    int32_t m_rangeHigh { 0 };
    uint32_t m_total { 100 };
    int32_t m_barSize { 5 };
    FXFont* m_font { nullptr };
    FXColor m_barBackColor { 0 };
    FXColor m_barColor { 0xFFFF0000 };
    FXColor m_textColor { 0xFFFF0000 };
    FXColor m_alternateTextColor { 0xFFFFFFFF };
};
