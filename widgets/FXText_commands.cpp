// The text view's commands: cursor moves, marking and selecting, edits,
// re-indenting, case mapping, brackets, toggles, values from the sender and
// the answers to the update queries. Every edit goes through replaceText
// with notify; on a read-only view an edit command does nothing.
#include "widgets/FXText.h"

#include "foundation/fxsystem.h"
#include "widgets/text_indent.h"
#include "windowing/FXApp.h"

#include <algorithm>

namespace {

constexpr char16_t newline = u'\n';
// One index gives both halves of a pair. The block commands derive it from their command id, so
// the order here must follow the order of the ids.
constexpr char16_t openings[] = u"{[(";
constexpr char16_t closings[] = u"}])";
// Each bracket range's last id indexes past the three pairs.
constexpr uint32_t pair_count = 3;

bool isSeparator(char16_t unit)
{
    const int8_t type = u_charType(unit);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

char16_t unitOf(void* data)
{
    // The unit travels in the pointer's own value, so data is not an address here and must not be
    // dereferenced.
    return static_cast<char16_t>(reinterpret_cast<uintptr_t>(data));
}

void answer(FXObject* sender, FXObject* self, uint32_t id, void* data = nullptr)
{
    // Sends a command back to the object that sent the message, with the view as its sender. For
    // the value requests, data points to a variable that the receiver may read or fill in during
    // the call.
    sender->handleMessage(self, fxmakeselector(MSG_COMMAND, id), data);
}

} // namespace

int32_t FXText::command(uint32_t id, void* data)
{
    // Runs a command with the view as its own sender, by the same message path as one from
    // outside.
    return handleMessage(this, fxmakeselector(MSG_COMMAND, id), data);
}

void FXText::beep()
{
    app()->beep();
}

void FXText::edited()
{
    // The common end of an edit. editText calls it, and onCmdShiftText calls it directly because
    // shiftText goes to replaceText without it.
    makePositionVisible(m_cursorPos);
    if (hasFocus())
        showCursor(true);
    m_modified = true;
    addFlags(FLAG_CHANGED);
}

void FXText::editText(int32_t p, int32_t m, const FXWString& text)
{
    // Replaces m units from p: m = 0 inserts, and an empty text deletes. Whether the view is
    // editable is not tested here, so each command has to do that first.
    replaceText(p, m, text, true);
    edited();
}

void FXText::moveCursor(int32_t p)
{
    setCursorPos(p, true);
    // Uses the member and not p, so the view scrolls to where the cursor really ended up. The
    // cursor must therefore be set first.
    makePositionVisible(m_cursorPos);
}

FXWString FXText::selectedText() const
{
    FXWString text;
    // Without ownership of the selection the result is an empty string.
    if (ownsSelection())
        m_buffer.extract(text, m_selStart, m_selEnd - m_selStart);
    return text;
}

void FXText::setOption(uint32_t option, bool on)
{
    setOptions(on ? options() | option : options() & ~option);
}

// ---------------------------------------------------------------------------
// The cursor and the view

int32_t FXText::onCmdCursorMove(FXObject*, FXSelector selector, void*)
{
    const int32_t p = m_cursorPos;
    // An id without a case leaves the target at the cursor itself.
    int32_t to = p;
    switch (fxselectorid(selector)) {
    case CMD_TEXT_CURSOR_TOP: to = 0; break;
    case CMD_TEXT_CURSOR_BOTTOM: to = getLength(); break;
    // Home and end go by the row as it is wrapped, while line start and line end further down go
    // by the newlines.
    case CMD_TEXT_CURSOR_HOME: to = rowStart(p); break;
    case CMD_TEXT_CURSOR_END: to = rowEnd(p); break;
    // Held at the text's ends, so a move right at the end or left at the start stays where it is.
    case CMD_TEXT_CURSOR_RIGHT: to = std::min(p + 1, getLength()); break;
    case CMD_TEXT_CURSOR_LEFT: to = std::max(p - 1, 0); break;
    case CMD_TEXT_CURSOR_WORD_LEFT: to = leftWord(p); break;
    case CMD_TEXT_CURSOR_WORD_RIGHT: to = rightWord(p); break;
    case CMD_TEXT_CURSOR_LINE_START: to = lineStart(p); break;
    case CMD_TEXT_CURSOR_LINE_END: to = lineEnd(p); break;
    }
    moveCursor(to);
    return 1;
}

// Up and down keep the column the moves started from, in units, across
// shorter rows.
int32_t FXText::onCmdCursorUpDown(FXObject*, FXSelector selector, void*)
{
    // A negative preferred column means that none is remembered, and the run of moves then starts
    // from the cursor's own column.
    const int32_t column = m_preferredColumn >= 0 ? m_preferredColumn : m_cursorColumn;
    const bool up = fxselectorid(selector) == CMD_TEXT_CURSOR_UP;
    const int32_t q = up ? prevRow(m_cursorPos, 1) : nextRow(m_cursorPos, 1);
    // With column 10, a row of 4 units puts the cursor at that row's end, and the next row of 10
    // or more puts it back at 10.
    moveCursor(std::min(rowEnd(q), q + column));
    // Stored after the move, so the column holds for the next press whatever the move itself did
    // to the field.
    m_preferredColumn = column;
    return 1;
}

int32_t FXText::onCmdCursorPage(FXObject*, FXSelector selector, void*)
{
    // Only whole rows count: a height of 205 with a font height of 20 gives 10.
    const int32_t n = m_viewportHeight / fontHeight();
    const int32_t column = m_preferredColumn >= 0 ? m_preferredColumn : m_cursorColumn;
    const bool up = fxselectorid(selector) == CMD_TEXT_CURSOR_PAGEUP;
    // The top of the view and the cursor go the same number of rows, so the cursor roughly keeps
    // its place on the screen unless an end of the text cuts one of the moves short.
    setTopLine(up ? prevRow(m_topPos, n) : nextRow(m_topPos, n));
    const int32_t q = up ? prevRow(m_cursorPos, n) : nextRow(m_cursorPos, n);
    moveCursor(std::min(rowEnd(q), q + column));
    m_preferredColumn = column;
    return 1;
}

int32_t FXText::onCmdScrollToCursor(FXObject*, FXSelector selector, void*)
{
    switch (fxselectorid(selector)) {
    case CMD_TEXT_SCROLL_TO_CURSOR_TOP: setTopLine(m_cursorPos); break;
    case CMD_TEXT_SCROLL_TO_CURSOR_BOTTOM: setBottomLine(m_cursorPos); break;
    default: setCenterLine(m_cursorPos); break;
    }
    return 1;
}

int32_t FXText::onCmdScrollLine(FXObject*, FXSelector selector, void*)
{
    const bool up = fxselectorid(selector) == CMD_TEXT_SCROLL_UP;
    // Only the top row is set here; the cursor position is not touched.
    setTopLine(up ? prevRow(m_topPos, 1) : nextRow(m_topPos, 1));
    return 1;
}

int32_t FXText::onCmdMark(FXObject*, FXSelector, void*)
{
    // Mark and extend work as a pair: this sets the anchor, the cursor is then moved by other
    // commands, and onCmdExtend selects from the anchor to wherever it stands.
    setAnchorPos(m_cursorPos);
    return 1;
}

int32_t FXText::onCmdExtend(FXObject*, FXSelector, void*)
{
    extendSelection(m_cursorPos, SELECT_CHARS, true);
    return 1;
}

int32_t FXText::onCmdSelect(FXObject*, FXSelector selector, void*)
{
    // The anchor comes first because the selection is extended from it. For words and rows both
    // ends are the cursor itself, so the extent has to come from the selection mode; only the
    // single character needs the + 1.
    setAnchorPos(m_cursorPos);
    switch (fxselectorid(selector)) {
    case CMD_TEXT_SELECT_CHAR: extendSelection(m_cursorPos + 1, SELECT_CHARS, true); break;
    case CMD_TEXT_SELECT_WORD: extendSelection(m_cursorPos, SELECT_WORDS, true); break;
    default: extendSelection(m_cursorPos, SELECT_ROWS, true); break;
    }
    return 1;
}

int32_t FXText::onCmdSelectAll(FXObject*, FXSelector, void*)
{
    setAnchorPos(0);
    extendSelection(getLength(), SELECT_CHARS, true);
    return 1;
}

int32_t FXText::onCmdDeselectAll(FXObject*, FXSelector, void*)
{
    killSelection(true);
    return 1;
}

// ---------------------------------------------------------------------------
// Edits

int32_t FXText::onCmdInsertChar(FXObject*, FXSelector, void* data)
{
    if (!isEditable())
        return 1;
    const char16_t c = unitOf(data);
    // Overstrike replaces one unit, but at the end of a line or of the text it inserts. Otherwise
    // typing there would swallow the newline and join two lines.
    const bool over = (options() & TEXTVIEW_OVERSTRIKE) && m_cursorPos < getLength() && getChar(m_cursorPos) != newline;
    editText(m_cursorPos, over ? 1 : 0, FXWString(&c, 1));
    // Must follow the edit: flashPartner takes the unit just before the cursor as the typed one.
    if (m_braceMatchTime > 0 && m_cursorPos > 0)
        flashPartner(c);
    return 1;
}

// Shows the opening partner of a typed bracket for the brace-match time, if
// it is on the screen; the thread waits meanwhile.
void FXText::flashPartner(char16_t typed)
{
    // A typed opening bracket is looked up too, forward within the visible rows, and a unit that
    // is no bracket gives -1. Level 1 asks for the direct partner.
    const int32_t partner = findMatching(m_cursorPos - 1, m_visibleRows[0], m_visibleRows[m_visibleRowCount], typed, 1);
    if (partner < 0)
        return;
    const int32_t back = m_cursorPos;
    setCursorPos(partner + 1);
    // The thread blocks in the pause, so the moved cursor has to be drawn before it starts. The
    // second refresh draws the cursor back in its old place.
    app()->refresh();
    fxpause(static_cast<uint32_t>(m_braceMatchTime) * 1000);
    setCursorPos(back);
    app()->refresh();
}

int32_t FXText::onCmdInsertString(FXObject*, FXSelector, void* data)
{
    // The data is a null-terminated string of UTF-16 units; a null pointer inserts nothing.
    if (isEditable() && data)
        editText(m_cursorPos, 0, FXWString(static_cast<const char16_t*>(data)));
    return 1;
}

int32_t FXText::onCmdInsertNewline(FXObject*, FXSelector, void*)
{
    if (!isEditable())
        return 1;
    FXWString text(u"\n");
    if (options() & TEXTVIEW_AUTOINDENT) {
        const int32_t start = lineStart(m_cursorPos);
        int32_t end = start;
        // Stops at the cursor, so that only the indent to its left is repeated. With four leading
        // spaces and the cursor after the second, the new line gets two.
        while (end < m_cursorPos && isSeparator(getChar(end)))
            ++end;
        FXWString indent;
        m_buffer.extract(indent, start, end - start);
        text.append(indent);
    }
    // The newline and its indent go in as one replacement, so they form a single edit.
    editText(m_cursorPos, 0, text);
    return 1;
}

int32_t FXText::onCmdInsertTab(FXObject*, FXSelector, void*)
{
    if (!isEditable())
        return 1;
    if (!(options() & TEXTVIEW_NO_TABS)) {
        editText(m_cursorPos, 0, FXWString(u"\t"));
        return 1;
    }
    const int32_t start = lineStart(m_cursorPos);
    FXWString line;
    m_buffer.extract(line, start, m_cursorPos - start);
    // The distance to the next stop depends on what stands before the cursor in its line, so that
    // text is handed over and not just a position.
    editText(m_cursorPos, 0, FXWString(u' ', spacesToTabStop(line.getBuffer(), line.length(), m_tabColumns)));
    return 1;
}

int32_t FXText::onCmdBackspace(FXObject*, FXSelector, void*)
{
    if (!isEditable())
        return 1;
    // With nothing to delete there is only a beep. editText is not called, so the text does not
    // become marked as modified.
    if (m_cursorPos == 0)
        beep();
    else
        editText(m_cursorPos - 1, 1, FXWString());
    return 1;
}

int32_t FXText::onCmdDelete(FXObject*, FXSelector, void*)
{
    if (!isEditable())
        return 1;
    // The forward counterpart: at the end of the text there is no unit to remove.
    if (m_cursorPos >= getLength())
        beep();
    else
        editText(m_cursorPos, 1, FXWString());
    return 1;
}

// The word and row deletes, each over its own range around the cursor.
int32_t FXText::onCmdDeleteRange(FXObject*, FXSelector selector, void*)
{
    if (!isEditable())
        return 1;
    const int32_t p = m_cursorPos;
    // Both bounds start at the cursor and each command moves the one it needs, so an unmoved pair
    // is an empty range.
    int32_t from = p;
    int32_t to = p;
    switch (fxselectorid(selector)) {
    case CMD_TEXT_BACKSPACE_WORD: from = leftWord(p); break;
    case CMD_TEXT_BACKSPACE_ROW: from = rowStart(p); break;
    case CMD_TEXT_DELETE_WORD: to = rightWord(p); break;
    // rowEnd lies before the newline that ends a row, so this empties the rest of the row without
    // joining it to the next.
    case CMD_TEXT_DELETE_ROW_END: to = rowEnd(p); break;
    case CMD_TEXT_DELETE_ROW:
        from = rowStart(p);
        // The start of the next row takes the row's newline in; on the last row this is the end of
        // the text.
        to = nextRow(p, 1);
        break;
    }
    // An empty range makes no edit, so a word delete at the very start or end of the text leaves
    // the modified mark alone.
    if (from < to)
        editText(from, to - from, FXWString());
    return 1;
}

int32_t FXText::onCmdDeleteSel(FXObject*, FXSelector, void*)
{
    if (!isEditable() || !ownsSelection())
        return 1;
    // The selection's bounds are read before the text changes, and the selection is dropped only
    // afterwards.
    editText(m_selStart, m_selEnd - m_selStart, FXWString());
    killSelection(true);
    return 1;
}

// The mapping may change the length ("ß" becomes "SS"): what is selected
// again is the new text.
int32_t FXText::onCmdChangeCase(FXObject*, FXSelector selector, void*)
{
    if (!isEditable() || !ownsSelection())
        return 1;
    FXWString text = selectedText();
    if (fxselectorid(selector) == CMD_TEXT_UPPERCASE)
        text.toUpper();
    else
        text.toLower();
    // Kept in a local, because the edit may move the selection's own bounds before the new text is
    // selected.
    const int32_t start = m_selStart;
    editText(start, m_selEnd - start, text);
    setSelection(start, text.length(), true);
    return 1;
}

int32_t FXText::shiftText(int32_t start, int32_t end, int32_t amount, bool notify)
{
    start = std::clamp(start, 0, getLength());
    // start is limited first because it is the lower bound for end. A range given backwards so
    // becomes an empty one at start.
    end = std::clamp(end, start, getLength());
    FXWString lines;
    m_buffer.extract(lines, start, end - start);
    const FXWString shifted = shiftedLines(lines.getBuffer(), lines.length(), amount, m_tabColumns,
        options() & TEXTVIEW_NO_TABS);
    replaceText(start, end - start, shifted, notify);
    // The new length can differ from the old one, so the caller needs it to find the end of the
    // shifted lines. Neither the read-only test nor edited() is done here; both are the caller's
    // part.
    return shifted.length();
}

// The selected lines, the last one whole, or the cursor's line.
int32_t FXText::onCmdShiftText(FXObject*, FXSelector selector, void*)
{
    if (!isEditable())
        return 1;
    // Indexed by the distance of the id from CMD_TEXT_CLEAN_INDENT, so the five ids must stay
    // consecutive and in this order: no shift, one column either way, then one tab width either
    // way.
    const int32_t amounts[] = { 0, -1, 1, -m_tabColumns, m_tabColumns };
    const int32_t amount = amounts[fxselectorid(selector) - CMD_TEXT_CLEAN_INDENT];
    int32_t start = lineStart(m_cursorPos);
    int32_t end = nextLine(m_cursorPos, 1);
    if (ownsSelection()) {
        start = lineStart(m_selStart);
        end = m_selEnd;
        // A selection that ends just after a newline does not draw in the line that follows. In
        // "ab\ncd\n" an end of 3 stays, while an end of 4 grows to 6. The test of end > 0 keeps
        // the look-back inside the text.
        if (end > 0 && getChar(end - 1) != newline)
            end = nextLine(end, 1);
    }
    const int32_t n = shiftText(start, end, amount, true);
    // start lies before everything that was replaced, so it is still valid. Selecting the result
    // lets the next shift work on the same lines.
    setAnchorPos(start);
    extendSelection(start + n, SELECT_CHARS, true);
    setCursorPos(start, true);
    edited();
    return 1;
}

// ---------------------------------------------------------------------------
// Brackets

int32_t FXText::onCmdGotoMatching(FXObject*, FXSelector, void*)
{
    // The bracket meant is the one just before the cursor. At the start of the text p is -1, which
    // is tested before a character is read.
    const int32_t p = m_cursorPos - 1;
    const int32_t partner = p >= 0 ? findMatching(p, 0, getLength(), getChar(p), 1) : -1;
    if (partner < 0) {
        beep();
        return 1;
    }
    // The cursor ends just after the partner, so a second call leads back. In "(ab)" it goes from
    // 1 to 4 and then from 4 to 1.
    setCursorPos(partner + 1);
    makePositionVisible(m_cursorPos);
    return 1;
}

int32_t FXText::onCmdSelectMatching(FXObject*, FXSelector, void*)
{
    const int32_t p = m_cursorPos - 1;
    const int32_t partner = p >= 0 ? findMatching(p, 0, getLength(), getChar(p), 1) : -1;
    if (partner < 0) {
        beep();
        return 1;
    }
    // Both branches take the two brackets in: for "(ab)" the selection is 0 .. 4 from either side.
    // In the second branch the cursor already stands just after the closing bracket.
    if (partner > p) {
        setAnchorPos(p);
        extendSelection(partner + 1, SELECT_CHARS, true);
    } else {
        setAnchorPos(partner);
        extendSelection(m_cursorPos, SELECT_CHARS, true);
    }
    return 1;
}

int32_t FXText::onCmdSelectBlock(FXObject*, FXSelector selector, void*)
{
    const uint32_t k = fxselectorid(selector) - CMD_TEXT_SELECT_BRACE;
    int32_t begin = 0;
    int32_t end = 0;
    // 0 and -1 form the empty range that enclosingBlock takes as no selection, so the innermost
    // pair is chosen. With a pair already selected, the next one outward is.
    const int32_t first = ownsSelection() ? m_selStart : 0;
    const int32_t last = ownsSelection() ? m_selEnd : -1;
    // k is tested before the arrays are indexed. It is unsigned, so an id below the base would
    // wrap to a large number and be refused as well.
    if (k >= pair_count || !m_rows.enclosingBlock(m_cursorPos, openings[k], closings[k], first, last, begin, end)) {
        beep();
        return 1;
    }
    setAnchorPos(begin);
    extendSelection(end, SELECT_CHARS, true);
    return 1;
}

int32_t FXText::onCmdBlockStart(FXObject*, FXSelector selector, void*)
{
    const uint32_t k = fxselectorid(selector) - CMD_TEXT_LEFT_BRACE;
    const int32_t p = m_cursorPos;
    int32_t found = -1;
    if (k < pair_count && p >= 2) {
        // A cursor just after an opening bracket is already at a block start, so the search begins
        // before that bracket and finds the block around it. In "{a{b}}" the cursor goes from 4 to
        // 3 and then to 1. The test of p >= 2 keeps p - 2 from going below 0.
        const int32_t from = getChar(p - 1) == openings[k] ? p - 2 : p - 1;
        found = matchBackward(from, 0, openings[k], closings[k], 1);
    }
    if (found < 0) {
        beep();
        return 1;
    }
    setCursorPos(found + 1);
    makePositionVisible(m_cursorPos);
    return 1;
}

int32_t FXText::onCmdBlockEnd(FXObject*, FXSelector selector, void*)
{
    const uint32_t k = fxselectorid(selector) - CMD_TEXT_RIGHT_BRACE;
    const int32_t p = m_cursorPos;
    int32_t found = -1;
    if (k < pair_count && p < getLength()) {
        // The mirror of the block start: a closing bracket right at the cursor is stepped over. In
        // "{a{b}}" the cursor goes from 3 to 4 and then to 5.
        const int32_t from = getChar(p) == closings[k] ? p + 1 : p;
        found = matchForward(from, getLength(), openings[k], closings[k], 1);
    }
    if (found < 0) {
        beep();
        return 1;
    }
    // The cursor stays before the closing bracket, so both block commands leave it inside the
    // block they found.
    setCursorPos(found);
    makePositionVisible(m_cursorPos);
    return 1;
}

// ---------------------------------------------------------------------------
// Toggles and values

namespace {

uint32_t toggledOption(uint32_t id)
{
    switch (id) {
    // This option and TEXTVIEW_NO_TABS mean the opposite of their commands' names, which is why
    // onUpdToggle turns their state round.
    case FXText::CMD_TEXT_TOGGLE_EDITABLE: return TEXTVIEW_READONLY;
    case FXText::CMD_TEXT_TOGGLE_OVERSTRIKE: return TEXTVIEW_OVERSTRIKE;
    case FXText::CMD_TEXT_TOGGLE_HARDTABS: return TEXTVIEW_NO_TABS;
    default: return TEXTVIEW_AUTOINDENT;
    }
}

} // namespace

int32_t FXText::onCmdToggle(FXObject*, FXSelector selector, void*)
{
    const uint32_t option = toggledOption(fxselectorid(selector));
    setOption(option, !(options() & option));
    return 1;
}

int32_t FXText::onUpdToggle(FXObject* sender, FXSelector selector, void*)
{
    const uint32_t id = fxselectorid(selector);
    const bool set = options() & toggledOption(id);
    bool checked = set;
    if (id == CMD_TEXT_TOGGLE_EDITABLE || id == CMD_TEXT_TOGGLE_OVERSTRIKE) {
        answer(sender, this, CMD_SHOW);
        answer(sender, this, CMD_ENABLE);
        // With the read-only option set, the editable toggle shows as unchecked; overstrike shows
        // its option directly.
        checked = id == CMD_TEXT_TOGGLE_EDITABLE ? !set : set;
    } else if (id == CMD_TEXT_TOGGLE_HARDTABS) {
        checked = !set;
    }
    answer(sender, this, checked ? CMD_CHECK : CMD_UNCHECK);
    return 1;
}

int32_t FXText::onCmdCursorRow(FXObject* sender, FXSelector, void*)
{
    // Rows are kept from 0 but exchanged from 1, so row 0 is offered as 1 and an answer of 1 leads
    // back to row 0. Columns are exchanged as they are kept.
    int32_t value = m_cursorRow + 1;
    answer(sender, this, CMD_GETINTVALUE, &value);
    setCursorRow(value - 1, true);
    makePositionVisible(m_cursorPos);
    return 1;
}

int32_t FXText::onCmdCursorColumn(FXObject* sender, FXSelector, void*)
{
    int32_t value = m_cursorColumn;
    // value starts as the present column, so without an answer the cursor is set to the column it
    // already has.
    answer(sender, this, CMD_GETINTVALUE, &value);
    setCursorColumn(value, true);
    makePositionVisible(m_cursorPos);
    return 1;
}

// A sender that does not answer leaves the value as it stands.
int32_t FXText::onCmdColumns(FXObject* sender, FXSelector selector, void*)
{
    const bool wrap = fxselectorid(selector) == CMD_TEXT_WRAP_COLUMNS;
    int32_t value = wrap ? m_wrapColumns : m_tabColumns;
    answer(sender, this, CMD_GETINTVALUE, &value);
    if (wrap)
        setWrapColumns(value);
    else
        setTabColumns(value);
    return 1;
}

int32_t FXText::onCmdColor(FXObject*, FXSelector selector, void* data)
{
    // The colour is packed into the pointer's value, the way onUpdColor sends it out.
    const auto colour = static_cast<FXColor>(reinterpret_cast<uintptr_t>(data));
    switch (fxselectorid(selector)) {
    case CMD_TEXT_TEXT_COLOR: setTextColor(colour); break;
    case CMD_TEXT_BACK_COLOR: setBackColor(colour); break;
    case CMD_TEXT_SELTEXT_COLOR: setSelTextColor(colour); break;
    case CMD_TEXT_SELBACK_COLOR: setSelBackColor(colour); break;
    // The cursor colour takes the ids not listed, and onUpdColor starts from the same one. A new
    // colour id needs a case in both.
    default: setCursorColor(colour); break;
    }
    return 1;
}

int32_t FXText::onUpdCursorRow(FXObject* sender, FXSelector, void*)
{
    int32_t value = m_cursorRow + 1;
    // value is a local, so the sender has to take it during the call and must not keep the
    // address.
    answer(sender, this, CMD_SETINTVALUE, &value);
    return 1;
}

int32_t FXText::onUpdCursorColumn(FXObject* sender, FXSelector, void*)
{
    int32_t value = m_cursorColumn;
    answer(sender, this, CMD_SETINTVALUE, &value);
    return 1;
}

int32_t FXText::onUpdColumns(FXObject* sender, FXSelector selector, void*)
{
    // Ids other than the wrap columns stand for the tab columns, as in onCmdColumns.
    int32_t value = fxselectorid(selector) == CMD_TEXT_WRAP_COLUMNS ? m_wrapColumns : m_tabColumns;
    answer(sender, this, CMD_SETINTVALUE, &value);
    return 1;
}

int32_t FXText::onUpdHaveSelection(FXObject* sender, FXSelector, void*)
{
    answer(sender, this, ownsSelection() ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXText::onUpdPaste(FXObject* sender, FXSelector, void*)
{
    answer(sender, this, CMD_ENABLE);
    return 1;
}

int32_t FXText::onUpdColor(FXObject* sender, FXSelector selector, void*)
{
    FXColor colour = m_cursorColor;
    switch (fxselectorid(selector)) {
    case CMD_TEXT_TEXT_COLOR: colour = m_textColor; break;
    case CMD_TEXT_BACK_COLOR: colour = backColor(); break;
    case CMD_TEXT_SELTEXT_COLOR: colour = m_selTextColor; break;
    case CMD_TEXT_SELBACK_COLOR: colour = m_selBackColor; break;
    }
    // Unlike the integer answers, the colour itself is passed and not the address of a variable.
    answer(sender, this, CMD_SETVALUE, reinterpret_cast<void*>(uintptr_t { colour }));
    return 1;
}

int32_t FXText::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    // Without a help text, or while the view is not flagged hot, the query gets 0 and the sender
    // is sent nothing.
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    answer(sender, this, CMD_SETSTRINGVALUE, &m_help);
    return 1;
}

int32_t FXText::onQueryTip(FXObject* sender, FXSelector, void*)
{
    if (m_tip.isEmpty() || !(flags() & FLAG_TIP))
        return 0;
    // Passes the address of the view's own string, so the sender reads the member itself and not a
    // copy.
    answer(sender, this, CMD_SETSTRINGVALUE, &m_tip);
    return 1;
}
