#pragma once

#include "foundation/FXWString.h"
#include "windowing/FXWindow.h"

class FXFont;
class FXIcon;

// Caption options: bits of the options word above the frame style. They act
// when the target does not answer the update query.
constexpr uint32_t CAPTION_GRAY_UNANSWERED = 0x10000;
constexpr uint32_t CAPTION_HIDE_UNANSWERED = 0x20000;

// The plain menu entry: an optional icon, a text with an underlined hot-key
// letter, and a help text for a status line. Its hot key is bound in the
// nearest accelerator table up its parents, the menu pane's. The icon and
// the font are not owned.
class FXMenuCaption : public FXWindow {
    FX_DECLARE_CLASS(FXMenuCaption, FXWindow);

public:
    // The text is the label, then after tabs a field of its own and the
    // help; the font and the colours are the application's.
    FXMenuCaption(FXWindow* parent, const FXWString& text, FXIcon* icon, uint32_t options);
    // Unbinds the hot key.
    ~FXMenuCaption() override;

    // Makes the window, the font and the icon.
    void create() override;
    void detach() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    // A change of state repaints.
    void enable() override;
    void disable() override;

    // Takes field 0 of the text, without its ampersands; another label, hot
    // key or hot-key place rebinds the hot key and asks for layout and
    // repaint.
    void setText(const FXWString& text);
    const FXWString& text() const { return m_label; }
    const FXWString& help() const { return m_help; }
    void setHelpText(const FXWString& help) { m_help = help; }
    FXIcon* icon() const { return m_icon; }
    FXFont* font() const { return m_font; }
    uint32_t hotKey() const { return m_hotKey; }
    int32_t hotOffset() const { return m_hotOffset; }
    // The index in the label of the letter drawn underlined, -1 for none.
    int32_t hotIndex() const { return m_hotIndex; }
    FXColor textColor() const { return m_textColor; }
    FXColor selBackColor() const { return m_selBackColor; }
    FXColor selTextColor() const { return m_selTextColor; }
    FXColor hiliteColor() const { return m_hiliteColor; }
    FXColor shadowColor() const { return m_shadowColor; }

    // FXWindow's part, the label, the help, the icon and the font as object
    // references, the hot-key place, the hot key and the five colours.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    // Without an answer from the target: hides itself with
    // CAPTION_HIDE_UNANSWERED, disables itself with CAPTION_GRAY_UNANSWERED.
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetStringValue(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: shown, no hot key, icon and font not set until
    // load.
    FXMenuCaption();

    // The icon when one is set.
    FXIcon* shownIcon() const;
    // The widths of the label's first `count` units and of the unit there.
    int32_t prefixWidth(int32_t count) const;
    int32_t unitWidth(int32_t index) const;

    FXWString m_label;
    FXWString m_help;
    FXIcon* m_icon { nullptr };
    FXFont* m_font { nullptr };
    int32_t m_hotOffset { -1 };
    uint32_t m_hotKey { 0 };
    FXColor m_textColor { 0 };
    FXColor m_selBackColor { 0 };
    FXColor m_selTextColor { 0 };
    FXColor m_hiliteColor { 0 };
    FXColor m_shadowColor { 0 };

private:
    int32_t m_hotIndex { -1 };
};
