#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/number_text.h"

class FXFont;
struct FXTimeoutRecord;

// Text field options, beside the label's justification bits (right, top,
// bottom) that place the text.
// Every unit is shown, measured and handed out as "*"; nothing of the text
// is saved.
constexpr uint32_t FIELD_PASSWORD = 0x00800000;
// Only what reads as an integer, or as a real number, is accepted.
constexpr uint32_t FIELD_INTEGER = 0x01000000;
constexpr uint32_t FIELD_REAL = 0x02000000;
// Editing keys and commands beep.
constexpr uint32_t FIELD_READ_ONLY = 0x04000000;
// The command goes out on Enter only, not when the focus leaves after an
// edit.
constexpr uint32_t FIELD_ENTER_ONLY = 0x08000000;
// The text may not grow longer than the column count.
constexpr uint32_t FIELD_LIMITED = 0x10000000;
// A typed character replaces the one at the cursor.
constexpr uint32_t FIELD_OVERSTRIKE = 0x20000000;

// The one-line text entry: a bordered frame showing one line of UTF-16 text
// with an I-beam caret, selection by mouse and keyboard, cut, copy and paste
// through the clipboard and the selection, and input filters. It tells its
// target MSG_CHANGED with the text after every edit and MSG_COMMAND on Enter
// and when it loses the focus after an edit; raw keys and button events are
// offered to the target first. Every editing action is a command of its own
// that the field sends itself, so that others may drive it the same way.
//
// Positions are indexes of UTF-16 units, 0 to the length; the selection runs
// between the anchor and the cursor while the field owns the selection.
class FXTextField : public FXFrame {
    FX_DECLARE_CLASS(FXTextField, FXFrame);

public:
    // The caret is shown; the text was edited since the last command. The
    // frame's FLAG_PRESSED marks a left-button selection drag under way.
    static constexpr uint32_t FLAG_CARET = 0x400;
    static constexpr uint32_t FLAG_CHANGED = 0x800;

    enum : uint32_t {
        CMD_TEXTFIELD_CURSOR_HOME = 51,
        CMD_TEXTFIELD_CURSOR_END,
        CMD_TEXTFIELD_CURSOR_RIGHT,
        CMD_TEXTFIELD_CURSOR_LEFT,
        CMD_TEXTFIELD_SET_ANCHOR,
        CMD_TEXTFIELD_EXTEND,
        CMD_TEXTFIELD_SELECT_ALL,
        CMD_TEXTFIELD_DESELECT_ALL,
        CMD_TEXTFIELD_CUT,
        CMD_TEXTFIELD_COPY,
        CMD_TEXTFIELD_PASTE,
        CMD_TEXTFIELD_DELETE_SELECTION,
        CMD_TEXTFIELD_TYPE_CHARACTER,
        CMD_TEXTFIELD_INSERT_STRING,
        CMD_TEXTFIELD_BACKSPACE,
        CMD_TEXTFIELD_DELETE,
        CMD_TEXTFIELD_TOGGLE_EDITABLE,
        CMD_TEXTFIELD_TOGGLE_OVERSTRIKE,
    };

    // Enabled, empty, in the application's normal font and colours, with
    // the I-beam as its drag cursor and (unless read-only) its default one.
    // Negative columns count as 0.
    FXTextField(FXWindow* parent, int32_t columns, FXObject* target, uint32_t message, uint32_t options,
        int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
        int32_t padBottom);
    // Removes the blink and auto-scroll timers.
    ~FXTextField() override;

    // The window, then the font.
    void create() override;
    // Keeps the shift within what the text and the width allow, repaints.
    void layout() override;
    // The columns' room in the wider of "W" and "M", the paddings and the
    // border.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    bool canFocus() const override;
    // Stops the target's update answers while the field has the focus.
    void setFocus() override;
    // After an edit, tells the target MSG_COMMAND (unless FIELD_ENTER_ONLY).
    void killFocus() override;
    void enable() override;
    // Also ends a selection drag and its auto-scroll.
    void disable() override;

    // Replaces the text (the same text changes nothing), keeping anchor and
    // cursor inside it; tells the target nothing.
    void setText(const FXWString& text);
    const FXWString& text() const { return m_text; }
    void selectAll();
    void setCursorPos(int32_t pos);
    int32_t cursorPos() const { return m_cursor; }
    void setAnchorPos(int32_t pos);
    int32_t anchorPos() const { return m_anchor; }
    // Takes the selection (anchor to pos) unless it already owns it, or
    // releases it when pos is the anchor.
    void extendSelection(int32_t pos);
    void killSelection();
    bool isEditable() const { return !(options() & FIELD_READ_ONLY); }
    // Whether the field owns a selection of at least one unit.
    bool hasSelectedText() const;
    // Scrolls the text so that the position is inside the text area.
    void makePositionVisible(int32_t pos);
    // The position nearest to the window x.
    int32_t index(int32_t x) const;
    // The window x of the position.
    int32_t coord(int32_t pos) const;
    // Shows (state has FLAG_CARET) or hides the caret.
    void drawCursor(uint32_t state);
    // Draws the units from..to, the selected ones highlighted.
    void drawTextRange(FXDC& dc, int32_t from, int32_t to);

    int32_t columns() const { return m_columns; }
    int32_t shift() const { return m_shift; }
    FXFont* font() const { return m_font; }
    FXColor textColor() const { return m_textColor; }
    FXColor selBackColor() const { return m_selbackColor; }
    FXColor selTextColor() const { return m_seltextColor; }
    const FXWString& help() const { return m_help; }
    const FXWString& tip() const { return m_tip; }

    // FXFrame's part, the text (empty for a password field), the font as an
    // object reference, the three colours, the columns, the help and the tip.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    // Flips the caret; answers 0, so that a blink alone asks for no update
    // walk.
    int32_t onBlink(FXObject* sender, FXSelector selector, void* data);
    int32_t onAutoScroll(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onMiddleButtonPress(FXObject* sender, FXSelector selector, void* data);
    // Pastes the selection's text, of whichever owner, at the cursor.
    int32_t onMiddleButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    // The filters of the options, then the target's say: 1 rejects.
    int32_t onVerify(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelectionLost(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelectionGained(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelectionRequest(FXObject* sender, FXSelector selector, void* data);
    int32_t onClipboardLost(FXObject* sender, FXSelector selector, void* data);
    int32_t onClipboardGained(FXObject* sender, FXSelector selector, void* data);
    int32_t onClipboardRequest(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    // A focus that came by key selects the whole text.
    int32_t onFocusSelf(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryTip(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdToggleEditable(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdToggleOverstrike(FXObject* sender, FXSelector selector, void* data);
    // The value commands; null data answers 0 and changes nothing.
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetRealValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetRealValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetStringValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorHome(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorEnd(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorRight(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorLeft(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetAnchor(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdExtend(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelectAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDeselectAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCut(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCopy(FXObject* sender, FXSelector selector, void* data);
    // Fetches the clipboard's text first; none changes nothing.
    int32_t onCmdPaste(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDeleteSelection(FXObject* sender, FXSelector selector, void* data);
    // The character (the data word) or the text (a NUL-terminated one) takes
    // the selection's place, or goes in at the cursor; the whole result is
    // verified once before anything changes.
    int32_t onCmdTypeCharacter(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdInsertString(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBackspace(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDelete(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdToggleEditable(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdToggleOverstrike(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: enabled, no font until load.
    FXTextField();

private:
    // The text area's edges in window x, and its width.
    int32_t areaLeft() const;
    int32_t areaRight() const;
    // The top of the text line by the vertical justification.
    int32_t lineTop() const;
    bool isRightAligned() const;
    // The width of the units from..to as shown (asterisks in password mode).
    int32_t widthOf(int32_t from, int32_t to) const;
    int32_t textWidth() const { return widthOf(0, m_text.length()); }
    // The x of the position relative to where the shift puts the text's
    // reference end: the left end for left-aligned text (0 up), the right
    // end for right-aligned text (0 down).
    int32_t offsetOf(int32_t pos) const;
    // The units shown for the selection's or the clipboard's text.
    FXWString shownText(const FXWString& text) const;
    FXTextFilter filter() const;
    // The units from the smaller to the larger of anchor and cursor.
    FXWString selectedText() const;
    // Replaces the selected units (or, without a selection, the empty range
    // at the cursor, or in overstrike the unit at it) by `insertion` once
    // verification accepts the result; else beeps.
    void replaceAndNotify(const FXWString& insertion, bool overstrike);
    // Every edit ends here: the text becomes `text` with the cursor and the
    // anchor at `cursor`, laid out and shown, with the changed flag and
    // MSG_CHANGED.
    void takeEdit(const FXWString& text, int32_t cursor);
    void notifyChanged();
    // The end of a selection drag: its auto-scroll timer goes.
    void endDrag();
    int32_t sendSelf(uint32_t type, uint32_t id, void* data = nullptr);
    // The text of the data transfer's origin in the one text type.
    bool fetchText(uint32_t origin, FXWString& text) const;

    FXWString m_text;
    FXFont* m_font { nullptr };
    FXColor m_textColor { 0 };
    FXColor m_selbackColor { 0 };
    FXColor m_seltextColor { 0 };
    int32_t m_cursor { 0 };
    int32_t m_anchor { 0 };
    FXTimeoutRecord* m_blinkTimer { nullptr };
    int32_t m_columns { 0 };
    int32_t m_shift { 0 };
    FXWString m_clipped;
    FXWString m_help;
    FXWString m_tip;
    // The one auto-scroll timer a drag keeps pending.
    FXTimeoutRecord* m_scrollTimer { nullptr };
};
