#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXFrame.h"

class FXFont;
class FXIcon;

// Label options: bits of the options word above the frame style. Neither
// justification bit of an axis centres on it; both put the icon and the text
// at opposite ends. Before wins over after, above over below.
constexpr uint32_t LABEL_JUSTIFY_LEFT = 0x8000;
constexpr uint32_t LABEL_JUSTIFY_RIGHT = 0x10000;
constexpr uint32_t LABEL_JUSTIFY_TOP = 0x20000;
constexpr uint32_t LABEL_JUSTIFY_BOTTOM = 0x40000;
constexpr uint32_t LABEL_ICON_AFTER = 0x80000;
constexpr uint32_t LABEL_ICON_BEFORE = 0x100000;
constexpr uint32_t LABEL_ICON_ABOVE = 0x200000;
constexpr uint32_t LABEL_ICON_BELOW = 0x400000;

// A text, an icon, or both, inside a frame. The constructor's text holds
// three fields separated by tabs: the label proper, its tool tip and its
// status-line help; an '&' in the label marks its hot key, which gives the
// focus to the widget the label stands for. The text wraps at the line
// breaks the application's line-break iterator finds, to the label's width;
// a label whose wrapped size changed asks its parent for a new layout.
// Icon and font are not owned.
class FXLabel : public FXFrame {
    FX_DECLARE_CLASS(FXLabel, FXFrame);

public:
    // Set by construction and by a layout that found another wrapped size;
    // the next update then asks the parent for layout.
    static constexpr uint32_t FLAG_RELAYOUT = FLAG_INITIAL;

    // Enabled, in the application's normal font and fore colour. The hot key
    // is registered only when the window is created.
    FXLabel(FXWindow* parent, const FXWString& text, FXIcon* icon, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);
    // Unbinds the hot key.
    ~FXLabel() override;

    // Registers the hot key, then makes the window, the font and the icon.
    void create() override;
    void detach() override;
    // Wraps the text to the width; a new wrapped size gives the label the
    // width it prefers (unless it fills or keeps its width) and asks the
    // parent, at the next update, for layout.
    void layout() override;
    int32_t preferredWidth() override;
    // The height of the text wrapped to wrapWidth().
    int32_t preferredHeight() override;
    // The height of the text wrapped to `width`.
    int32_t preferredHeightForWidth(int32_t width) override;
    // A change of state repaints the whole window.
    void enable() override;
    void disable() override;

    // The room the text may wrap into: the width inside border and paddings,
    // less the icon and its gap when the icon stands beside the text.
    virtual int32_t wrapWidth() const;
    // The icon's width, 0 without one; the radio and check buttons answer
    // their indicator's.
    virtual int32_t iconWidth() const;

    // Takes field 0 of the text; a different label rebinds the hot key and
    // asks for layout and repaint. Tip and help stay.
    void setText(const FXWString& text);
    const FXWString& text() const { return m_label; }
    void setIcon(FXIcon* icon);
    FXIcon* icon() const { return m_icon; }
    // A null font is reported and changes nothing.
    void setFont(FXFont* font);
    FXFont* font() const { return m_font; }
    void setTextColor(FXColor colour);
    FXColor textColor() const { return m_textColor; }
    const FXWString& tip() const { return m_tip; }
    const FXWString& help() const { return m_help; }
    uint32_t hotKey() const { return m_hotKey; }
    // Where the marking '&' stood in the text given, -1 for none.
    int32_t hotOffset() const { return m_hotOffset; }
    // The index in the label of the letter drawn underlined: the hot offset
    // less the ampersands taken out before it; -1 for none.
    int32_t hotIndex() const { return m_hotIndex; }
    // The wrapped text's size at the last layout.
    int32_t cachedTextWidth() const { return m_textWidth; }
    int32_t cachedTextHeight() const { return m_textHeight; }

    // The width of the widest line of the text wrapped to `wrap`; with a
    // wrap below 2 the whole text's. -1 answers the cached width when it is
    // above 1.
    int32_t labelWidth(const FXWString& text, int32_t wrap) const;
    // The font height times the lines of the text wrapped to `wrap` (0 for
    // an empty text); with a wrap below 2 times 1 + its newlines. -1 answers
    // the cached height when it is 2 or more.
    int32_t labelHeight(const FXWString& text, int32_t wrap) const;
    // The length of the first line of the `count` units: as many line-break
    // pieces as fit the wrap (at least one), up to and with a newline. A wrap
    // of 1 or less breaks at newlines only; without an iterator the whole
    // rest is one line.
    int32_t lineBreak(const char16_t* text, int32_t count, int32_t wrap) const;

    // Where the text and the icon of the given sizes go inside the border
    // and the paddings, by the justification and icon-position options.
    void horizontalPlacement(int32_t textWidth, int32_t iconWidth, int32_t& textX, int32_t& iconX) const;
    void verticalPlacement(int32_t textHeight, int32_t iconHeight, int32_t& textY, int32_t& iconY) const;
    // Draws the wrapped lines of the text that meet the device context's
    // clip, each justified in the box x, y, w, h, in the foreground colour,
    // with the letter at `hotIndex` underlined. Opaque drawing fills the
    // rest of the box's lines in the background colour.
    void drawLabel(FXDC& dc, const FXWString& text, int32_t hotIndex, int32_t x, int32_t y, int32_t w, int32_t h,
        bool transparent) const;

    // FXFrame's part, the label, the icon and the font as object references,
    // the hot key, the hot offset, the text colour, the tip and the help.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    // Focuses the first widget after the label that takes the focus.
    int32_t onHotKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetStringValue(FXObject* sender, FXSelector selector, void* data);
    // Answer the asker with the tip (while armed) or the help (while hot).
    int32_t onQueryTip(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: icon and font not set until load, the cached
    // size 1 x 1, no hot key, enabled.
    FXLabel();

    // The text and icon sizes the paint places: the cached wrapped size, or
    // the font height alone with neither text nor icon.
    void contentSize(int32_t& textWidth, int32_t& textHeight, int32_t& iconWidth, int32_t& iconHeight) const;
    // The buttons' text: drawn transparent in the box in the label's font,
    // in the text colour when enabled, else etched (the hilite colour a
    // pixel right and down, then the shadow colour in place).
    void drawButtonText(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;

    FXWString m_label;
    FXIcon* m_icon { nullptr };
    FXFont* m_font { nullptr };
    uint32_t m_hotKey { 0 };
    int32_t m_hotOffset { -1 };
    FXColor m_textColor { 0 };
    FXWString m_tip;
    FXWString m_help;
    int16_t m_textWidth { 1 };
    int16_t m_textHeight { 1 };

private:
    void takeHotKey(const FXWString& text);
    int32_t contentWidth(int32_t textWidth) const;

    int32_t m_hotIndex { -1 };
};
