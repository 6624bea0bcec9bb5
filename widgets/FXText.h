#pragma once

#include "foundation/FXByteSet.h"
#include "foundation/FXWString.h"
#include "widgets/FXScrollArea.h"
#include "widgets/FXTextBuffer.h"
#include "widgets/FXTextRows.h"
#include "widgets/text_search.h"

#include <cstdint>
#include <memory>
#include <vector>

class FXDC;
class FXFont;
struct FXEventRecord;
struct FXTimeoutRecord;

// The text view's own options, beside the scroll area's and the layout hints.
constexpr uint32_t TEXTVIEW_READONLY = 0x00100000;
constexpr uint32_t TEXTVIEW_WORDWRAP = 0x00200000;
constexpr uint32_t TEXTVIEW_OVERSTRIKE = 0x00400000;
constexpr uint32_t TEXTVIEW_FIXEDWRAP = 0x00800000;
constexpr uint32_t TEXTVIEW_NO_TABS = 0x01000000;
constexpr uint32_t TEXTVIEW_AUTOINDENT = 0x02000000;
constexpr uint32_t TEXTVIEW_SHOWCONTROL = 0x04000000;
// Focus and the cursor only while a bar is shown; needs TEXTVIEW_READONLY.
constexpr uint32_t TEXTVIEW_FOCUS_WHEN_SCROLLABLE = 0x08000000;
constexpr uint32_t TEXTVIEW_NO_SELECTION = 0x10000000;

// The multi-line text view: a scroll area over a UTF-16 text in a gap
// buffer, shown in rows (the lines, or with word wrap the parts of lines that
// fit), with an I-beam cursor. Only the visible rows have a table of their
// starts; everything else is counted from the top row when it is needed, and
// an edit re-measures only the rows it touches.
//
// Coordinates: content coordinates run from the top-left of the whole text;
// window coordinates add the scroll position. Row n of the text lies at
// content y = top margin + n x font height.
class FXText : public FXScrollArea {
    FX_DECLARE_CLASS(FXText, FXScrollArea);

public:
    static constexpr uint32_t FLAG_RECOUNT = 0x100;   // a full recount of the rows is due
    static constexpr uint32_t FLAG_CARET = 0x400;     // the cursor is drawn
    static constexpr uint32_t FLAG_CHANGED = 0x800;   // the text was edited through the commands
    // How a column of a row is drawn.
    static constexpr uint32_t STYLE_FILL = 0x200;     // past the row's end, or a tab: back colour only
    static constexpr uint32_t STYLE_SELECTED = 0x400;
    static constexpr uint32_t STYLE_CONTROL = 0x800;

    // The commands the view sends itself from keys and the mouse; a menu
    // entry or a button may send them as well.
    enum : uint32_t {
        CMD_TEXT_CURSOR_TOP = 51,
        CMD_TEXT_CURSOR_BOTTOM,
        CMD_TEXT_CURSOR_HOME,
        CMD_TEXT_CURSOR_END,
        CMD_TEXT_CURSOR_RIGHT,
        CMD_TEXT_CURSOR_LEFT,
        CMD_TEXT_CURSOR_UP,
        CMD_TEXT_CURSOR_DOWN,
        CMD_TEXT_CURSOR_WORD_LEFT,
        CMD_TEXT_CURSOR_WORD_RIGHT,
        CMD_TEXT_CURSOR_PAGEDOWN,
        CMD_TEXT_CURSOR_PAGEUP,
        CMD_TEXT_SCROLL_TO_CURSOR_TOP,
        CMD_TEXT_SCROLL_TO_CURSOR_BOTTOM,
        CMD_TEXT_SCROLL_TO_CURSOR_CENTER,
        CMD_TEXT_CURSOR_LINE_START,
        CMD_TEXT_CURSOR_LINE_END,
        CMD_TEXT_SCROLL_UP,
        CMD_TEXT_SCROLL_DOWN,
        CMD_TEXT_MARK,
        CMD_TEXT_EXTEND,
        CMD_TEXT_INSERT_CHAR,
        CMD_TEXT_INSERT_STRING,
        CMD_TEXT_INSERT_NEWLINE,
        CMD_TEXT_INSERT_TAB,
        CMD_TEXT_CUT,
        CMD_TEXT_COPY,
        CMD_TEXT_PASTE,
        CMD_TEXT_DELETE_SEL,
        CMD_TEXT_SELECT_CHAR,
        CMD_TEXT_SELECT_WORD,
        CMD_TEXT_SELECT_LINE,
        CMD_TEXT_SELECT_ALL,
        CMD_TEXT_SELECT_MATCHING,
        CMD_TEXT_SELECT_BRACE,   // + 0 braces, 1 brackets, 2 parentheses, 3 none
        CMD_TEXT_DESELECT_ALL = 89,
        CMD_TEXT_BACKSPACE,
        CMD_TEXT_BACKSPACE_WORD,
        CMD_TEXT_BACKSPACE_ROW,
        CMD_TEXT_DELETE,
        CMD_TEXT_DELETE_WORD,
        CMD_TEXT_DELETE_ROW_END,
        CMD_TEXT_DELETE_ROW,
        CMD_TEXT_TOGGLE_EDITABLE,
        CMD_TEXT_TOGGLE_OVERSTRIKE,
        CMD_TEXT_CURSOR_ROW,
        CMD_TEXT_CURSOR_COLUMN,
        CMD_TEXT_WRAP_COLUMNS,
        CMD_TEXT_TAB_COLUMNS,
        CMD_TEXT_TEXT_COLOR,
        CMD_TEXT_BACK_COLOR,
        CMD_TEXT_SELTEXT_COLOR,
        CMD_TEXT_SELBACK_COLOR,
        CMD_TEXT_CURSOR_COLOR,
        CMD_TEXT_TOGGLE_HARDTABS,
        CMD_TEXT_TOGGLE_AUTOINDENT,
        CMD_TEXT_CLEAN_INDENT,
        CMD_TEXT_SHIFT_LEFT,
        CMD_TEXT_SHIFT_RIGHT,
        CMD_TEXT_SHIFT_TAB_LEFT,
        CMD_TEXT_SHIFT_TAB_RIGHT,
        CMD_TEXT_UPPERCASE,
        CMD_TEXT_LOWERCASE,
        CMD_TEXT_GOTO_MATCHING,
        CMD_TEXT_GOTO_SELECTED,
        CMD_TEXT_GOTO_LINE,
        CMD_TEXT_SEARCH_FORWARD_SEL,
        CMD_TEXT_SEARCH_BACKWARD_SEL,
        CMD_TEXT_SEARCH,
        CMD_TEXT_REPLACE,
        CMD_TEXT_LEFT_BRACE,     // + k as CMD_TEXT_SELECT_BRACE
        CMD_TEXT_RIGHT_BRACE = 128,
    };

    // What the mouse is doing between a press and its release.
    enum mouse_mode : uint8_t {
        MOUSE_NONE,
        MOUSE_CHARS,        // selecting by characters
        MOUSE_WORDS,
        MOUSE_ROWS,
        MOUSE_SCROLL,       // the contents follow the pointer
        MOUSE_DRAG,         // dragging the selection out
        MOUSE_PASTE,        // a middle press waiting to paste the selection
        MOUSE_TRYDRAG,      // a middle press on the selection, not moved yet
    };

    // Selection granularity.
    enum : int32_t { SELECT_CHARS, SELECT_WORDS, SELECT_ROWS };

    FXText(FXWindow* parent, FXObject* target = nullptr, uint32_t message = 0, uint32_t options = 0,
        int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
    ~FXText() override;

    void create() override;
    void detach() override;
    void resize(int32_t width, int32_t height) override;
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void layout() override;
    void requestLayout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    bool canFocus() const override;
    void enable() override;
    void disable() override;
    int32_t contentWidth() override;
    int32_t contentHeight() override;
    void scrollContentTo(int32_t x, int32_t y) override;

    // The text. setText replaces it all without notifying anyone and answers
    // the new length; the others report a bad range and change nothing.
    int32_t setText(const FXWString& text);
    int32_t setText(const char16_t* text, int32_t n);
    FXWString getText() const;
    void getText(FXWString& text) const;
    void extractText(FXWString& text, int32_t p, int32_t n) const;
    // With notify the target gets MSG_REPLACED before the change (the
    // position, removed and inserted counts) and MSG_CHANGED after it.
    int32_t replaceText(int32_t p, int32_t m, const FXWString& text, bool notify = false);
    int32_t replaceText(int32_t p, int32_t m, const char16_t* text, int32_t n, bool notify = false);
    int32_t insertText(int32_t p, const FXWString& text, bool notify = false);
    int32_t removeText(int32_t p, int32_t n, bool notify = false);
    int32_t getLength() const { return m_buffer.length(); }
    // The unit at 0 <= p < length.
    char16_t getChar(int32_t p) const { return m_buffer.at(p); }
    bool isEditable() const { return !(options() & TEXTVIEW_READONLY); }

    // Lines, rows, words and braces over positions.
    int32_t lineStart(int32_t p) const { return m_rows.lineStart(p); }
    int32_t lineEnd(int32_t p) const { return m_rows.lineEnd(p); }
    int32_t nextLine(int32_t p, int32_t n = 1) const { return m_rows.nextLine(p, n); }
    int32_t prevLine(int32_t p, int32_t n = 1) const { return m_rows.prevLine(p, n); }
    int32_t rowStart(int32_t p) { return m_rows.rowStart(p); }
    int32_t rowEnd(int32_t p) { return m_rows.rowEnd(p); }
    int32_t nextRow(int32_t p, int32_t n = 1) { return m_rows.nextRow(p, n); }
    int32_t prevRow(int32_t p, int32_t n = 1) { return m_rows.prevRow(p, n); }
    int32_t countRows(int32_t start, int32_t end) { return m_rows.countRows(start, end); }
    int32_t wordStart(int32_t p) { return m_rows.wordStart(p); }
    int32_t wordEnd(int32_t p) { return m_rows.wordEnd(p); }
    int32_t leftWord(int32_t p) { return m_rows.leftWord(p); }
    int32_t rightWord(int32_t p) { return m_rows.rightWord(p); }
    int32_t findMatching(int32_t p, int32_t low, int32_t high, char16_t c, int32_t level) const
    {
        return m_rows.findMatching(p, low, high, c, level);
    }
    int32_t matchForward(int32_t from, int32_t to, char16_t opening, char16_t closing, int32_t level) const
    {
        return m_rows.matchForward(from, to, opening, closing, level);
    }
    int32_t matchBackward(int32_t from, int32_t downTo, char16_t opening, char16_t closing, int32_t level) const
    {
        return m_rows.matchBackward(from, downTo, opening, closing, level);
    }

    // Positions and points: content coordinates of a position, the position
    // under a window point.
    int32_t getYOfPos(int32_t p);
    int32_t getXOfPos(int32_t p);
    int32_t getPosAt(int32_t x, int32_t y);
    // Scrolls as little as shows the position's row and column.
    void makePositionVisible(int32_t p);
    // Scroll so that the position's row is at the top, bottom or centre.
    void setTopLine(int32_t p);
    void setBottomLine(int32_t p);
    void setCenterLine(int32_t p);
    // Repaints what shows the text between the two positions.
    void updateRange(int32_t a, int32_t b);

    // The insertion point: its row moves by the rows between the old and the
    // new row start, and the cursor is drawn again there.
    virtual void setCursorPos(int32_t p, bool notify = false);
    int32_t getCursorPos() const { return m_cursorPos; }
    int32_t getCursorRow() const { return m_cursorRow; }
    int32_t getCursorColumn() const { return m_cursorColumn; }
    // Moves the cursor to another row, keeping the preferred column in units.
    void setCursorRow(int32_t row, bool notify = false);
    // Moves the cursor within its row, at most to the row's end.
    void setCursorColumn(int32_t column, bool notify = false);
    void setAnchorPos(int32_t p);
    int32_t getAnchorPos() const { return m_anchor; }

    // The selection runs from the anchor to a position, widened to words or
    // rows; true when the selected range changed. Nothing is selected with
    // TEXTVIEW_NO_SELECTION. With notify the target hears MSG_SELECTED or
    // MSG_DESELECTED with the start and the length.
    virtual bool extendSelection(int32_t p, int32_t granularity = SELECT_CHARS, bool notify = false);
    // Releases the selection the view owns; false when it owns none.
    virtual bool killSelection(bool notify = false);
    // Selects the n units from p, with the cursor after them.
    void setSelection(int32_t p, int32_t n, bool notify = false);
    // Whether the view owns the selection and it holds p, both ends counted.
    bool isPosSelected(int32_t p) const;
    int32_t getSelStartPos() const { return m_selStart; }
    int32_t getSelEndPos() const { return m_selEnd; }

    // Whether the commands edited the text since the flag was last cleared.
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    mouse_mode getMouseMode() const { return m_mouseMode; }
    // The text the last cut or copy put on the clipboard.
    const FXWString& getClippedText() const { return m_clipped; }
    int32_t getBraceMatchTime() const { return m_braceMatchTime; }

    // Finds the pattern by collation from `start` with the search flags of
    // widgets/text_search.h: the match's start, its end in `end` when given,
    // or -1.
    int32_t findText(const FXWString& pattern, int32_t start, uint32_t flags, int32_t* end = nullptr);

    // Rewrites the lines of start .. end with their indents moved by `amount`
    // columns (0 only tidies them), with notify; the new length of the range.
    int32_t shiftText(int32_t start, int32_t end, int32_t amount, bool notify = false);
    // Draws or erases the I-beam; off for good on a focus-when-scrollable
    // view that shows no bar.
    void showCursor(bool shown);

    // At least 1; each change asks for a layout with a recount.
    void setWrapColumns(int32_t columns);
    int32_t getWrapColumns() const { return m_wrapColumns; }
    void setTabColumns(int32_t columns);
    int32_t getTabColumns() const { return m_tabColumns; }
    void setTextColor(FXColor colour);
    FXColor getTextColor() const { return m_textColor; }
    void setSelBackColor(FXColor colour);
    FXColor getSelBackColor() const { return m_selBackColor; }
    void setSelTextColor(FXColor colour);
    FXColor getSelTextColor() const { return m_selTextColor; }
    void setCursorColor(FXColor colour);
    FXColor getCursorColor() const { return m_cursorColor; }
    // The preferred size in rows and columns; 0 for the scroll area's.
    void setVisibleRows(int32_t rows);
    void setVisibleColumns(int32_t columns);

    // The rows as they stand: the row count of the whole text, the first
    // visible row, the rows the window shows and their starts (index 0 to
    // visibleRowCount(), the last the start after the last visible row).
    int32_t getRowCount() const { return m_rowCount; }
    int32_t getTopRow() const { return m_topRow; }
    int32_t getTopPos() const { return m_topPos; }
    int32_t getVisibleRowCount() const { return m_visibleRowCount; }
    int32_t getVisibleRowStart(int32_t index) const { return m_visibleRows[index]; }
    int32_t getTextWidth() const { return m_textWidth; }
    int32_t getTextHeight() const { return m_textHeight; }
    int32_t getWrapWidth() const { return m_wrapWidth; }
    FXFont* getFont() const { return m_font; }

    // The drag types every text view offers, registered by the first view
    // created and kept for the process: "DELETE" and "text/plain".
    static uint32_t deleteType() { return s_deleteType; }
    static uint32_t textType() { return s_textType; }

    // Shown only with TEXTVIEW_SHOWCONTROL, or when not a control character.
    virtual bool isVisibleChar(char16_t unit) const { return m_rows.isVisibleChar(unit); }
    // Draws the units of one run of equal style at (x, y).
    virtual void drawTextFragment(FXDC& dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t p,
        int32_t count, uint32_t style);
    // Draws the columns of visible row `row` from the first column that
    // reaches `left` until one reaches `right`.
    virtual void drawTextRow(FXDC& dc, int32_t row, int32_t left, int32_t right, int32_t firstColumn,
        int32_t lastColumn);
    // The change itself, without checks or notification: the rows, the
    // selection and the cursor follow it, and what changed is repainted.
    virtual int32_t replace(int32_t p, int32_t m, const char16_t* text, int32_t n);

    // FXWindow's part, the text, the visible row table, the columns, the
    // margins, the delimiters, the font, the colours, help and tip, and the
    // brace-match time. Loading refuses a length the stream cannot hold, a
    // row count below 1 and row starts outside the text.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    int32_t onBlink(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetStringValue(FXObject* sender, FXSelector selector, void* data);

    // Keys and the mouse (FXText_input.cpp).
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onAutoScroll(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onMiddleBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onMiddleBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onRightBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onRightBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);

    // The selection, the clipboard and drag and drop (FXText_transfer.cpp).
    int32_t onBeginDrag(FXObject* sender, FXSelector selector, void* data);
    int32_t onDragged(FXObject* sender, FXSelector selector, void* data);
    int32_t onEndDrag(FXObject* sender, FXSelector selector, void* data);
    int32_t onDNDLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onDNDMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onDNDDrop(FXObject* sender, FXSelector selector, void* data);
    int32_t onDNDRequest(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelectionLost(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelectionRequest(FXObject* sender, FXSelector selector, void* data);
    int32_t onClipboardLost(FXObject* sender, FXSelector selector, void* data);
    int32_t onClipboardRequest(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCut(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCopy(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdPaste(FXObject* sender, FXSelector selector, void* data);

    // The commands (FXText_commands.cpp).
    int32_t onCmdCursorMove(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorUpDown(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorPage(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdScrollToCursor(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdScrollLine(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdMark(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdExtend(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdInsertChar(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdInsertString(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdInsertNewline(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdInsertTab(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDeleteSel(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelect(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelectAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDeselectAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBackspace(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDelete(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDeleteRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdToggle(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorRow(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCursorColumn(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdColumns(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdColor(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdShiftText(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdChangeCase(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGotoMatching(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelectMatching(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelectBlock(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBlockStart(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBlockEnd(FXObject* sender, FXSelector selector, void* data);
    // The selected text found again, and the line its number names.
    int32_t onCmdSearch(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGotoSelected(FXObject* sender, FXSelector selector, void* data);
    // Asks for a line number in the input dialog and goes there.
    int32_t onCmdGotoLine(FXObject* sender, FXSelector selector, void* data);
    // The search and replace dialogs, run until a search or replacement
    // ends them; Replace All replaces every match.
    int32_t onCmdSearchDialog(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdReplaceDialog(FXObject* sender, FXSelector selector, void* data);
    // Replaces every match from the start of the text: how many.
    int32_t replaceAll(const FXWString& search, const FXWString& replacement, uint32_t mode);
    // The answers to the update queries.
    int32_t onUpdToggle(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdCursorRow(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdCursorColumn(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdColumns(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdHaveSelection(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdPaste(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdColor(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryTip(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry, before load.
    FXText();

    // The view's own part of save and load, after the scroll area's.
    void saveContents(FXStream& stream) const;
    void loadContents(FXStream& stream);

private:
    void initialise(uint32_t options);
    void takeBreakIterators();
    void measureWithFont();
    int32_t wrapWidthForLayout() const;
    int32_t fontHeight() const;
    int32_t spaceWidth() const;
    int32_t rowsForHeight(int32_t height) const;
    void noteGeometry(int32_t width, int32_t height);
    int32_t textAreaWidth() const;
    int32_t textAreaHeight() const;
    int32_t measureText(int32_t start, int32_t end, int32_t& width, int32_t& height);
    void recompute();
    void calcVisRows(int32_t first, int32_t last);
    bool resizeVisibleRows(int32_t count);
    void restartAtTop();
    void mutation(int32_t start, int32_t newSpan, int32_t oldSpan, int32_t newRows, int32_t oldRows);
    // The visible rows that hold text (at least 1), and whether a position
    // lies in the rows below them.
    int32_t shownRows() const;
    bool belowVisibleRows(int32_t p) const;
    int32_t visibleRowOf(int32_t p, int32_t index = 0) const;
    int32_t rowTop(int32_t visibleRow) const;
    void repaintRows(int32_t first, int32_t last);
    int32_t changeBeginning(int32_t p);
    int32_t changeEnd(int32_t p) const;
    uint32_t styleOf(int32_t rowStart, int32_t rowLength, int32_t column) const;
    void drawContents(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
    int32_t cursorX();
    bool cursorRowShown() const;
    void drawCursor(bool shown);
    void drawCursor(FXDC& dc, bool shown);
    void eraseCursorOverhang();
    bool barShown() const;
    void clipToTextArea(FXDC& dc) const;
    bool ownsSelection() const;
    // Sends this view one of its own commands.
    int32_t command(uint32_t id, void* data = nullptr);
    void beep();
    // After an edit by a command: the cursor shown and the view edited.
    void edited();
    // The selected text, and the range a mouse mode's granularity extends.
    FXWString selectedText() const;
    void notifySelection(uint32_t type, int32_t start, int32_t length);
    // Replaces what a command edits, with notify, then shows the cursor.
    void editText(int32_t p, int32_t m, const FXWString& text);
    void moveCursor(int32_t p);
    void flashPartner(char16_t typed);
    void extendByMouse(int32_t x, int32_t y);
    void placeCursorByMouse(int32_t x, int32_t y);
    int32_t offerPress(uint32_t type, void* data);
    bool endPress();
    bool preparedEdit(bool deleteOnly);
    int32_t keyCommand(const FXEventRecord& event);
    bool isTableKey(uint32_t code) const;
    void setOption(uint32_t option, bool on);
    int32_t dialogSearchStart(uint32_t mode) const;
    search_text searchWindows(std::vector<char16_t>& window) const;
    int32_t findFromDialog(const FXWString& text, uint32_t mode, int32_t& end);
    // Stores a colour that differs and repaints the view.
    void setColour(FXColor& field, FXColor colour);

    static inline uint32_t s_deleteType { 0 };
    static inline uint32_t s_textType { 0 };

    FXTextBuffer m_buffer;
    FXTextRows m_rows { m_buffer };
    std::unique_ptr<int32_t[]> m_visibleRows;
    int32_t m_rowCount { 1 };
    int32_t m_visibleRowCount { 20 };
    int32_t m_topPos { 0 };
    int32_t m_keepPos { 0 };
    int32_t m_topRow { 0 };
    int32_t m_selStart { 0 };
    int32_t m_selEnd { 0 };
    int32_t m_anchor { 0 };
    int32_t m_cursorPos { 0 };
    int32_t m_cursorRow { 0 };
    int32_t m_cursorColumn { 0 };
    int32_t m_preferredColumn { -1 };
    int32_t m_marginTop { 2 };
    int32_t m_marginBottom { 2 };
    int32_t m_marginLeft { 3 };
    int32_t m_marginRight { 3 };
    int32_t m_wrapWidth { 80 };
    int32_t m_wrapColumns { 80 };
    int32_t m_tabWidth { 8 };
    int32_t m_tabColumns { 8 };
    FXFont* m_font { nullptr };
    FXColor m_textColor { 0 };
    FXColor m_selBackColor { 0 };
    FXColor m_selTextColor { 0 };
    FXColor m_cursorColor { 0xFF0000C0 };
    FXTimeoutRecord* m_blinkTimer { nullptr };
    int32_t m_textWidth { 0 };
    int32_t m_textHeight { 0 };
    FXByteSet m_delimiters;
    int32_t m_visibleRowsHint { 0 };
    int32_t m_visibleColumnsHint { 0 };
    FXWString m_help;
    FXWString m_tip;
    int32_t m_braceMatchTime { 0 };
    bool m_modified { false };
    mouse_mode m_mouseMode { MOUSE_NONE };
    // The pointer's offset from the scroll position while the contents follow it.
    int32_t m_grabX { 0 };
    int32_t m_grabY { 0 };
    FXWString m_clipped;
    // The action this view's own drag last asked for.
    uint8_t m_dragAction { 0 };
};
