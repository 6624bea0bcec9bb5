/*
 * Shows, lays out and edits a text held in a gap buffer, as a scrolling widget. Partial edits go
 * through replace(), which measures the touched lines before and after the buffer changes and has
 * mutation() patch m_visibleRows, the table of where the shown rows start. Painting, hit testing
 * and cursor drawing read that table, so it must be current before they run. Larger changes set
 * FLAG_LAYOUT or FLAG_RECOUNT, and recompute() rebuilds table and counts when the content size is
 * next asked for. m_topRow, m_topPos and m_positionY describe one scroll state and must move
 * together.
 */
#include "widgets/FXText.h"

#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/data_transfer.h"
#include "windowing/window_watch.h"

#include <algorithm>
#include <climits>
#include <vector>

// Entries made with FX_MAPFUNCS cover a run of ids including both ends, so the ids between them
// must stay consecutive: CMD_TEXT_SELECT_BRACE + 3 takes in four commands handled by one function.
FX_IMPLEMENT(FXText,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_DRAGGED, 0, onDragged),
    FX_MAPFUNC(MSG_BEGINDRAG, 0, onBeginDrag),
    FX_MAPFUNC(MSG_ENDDRAG, 0, onEndDrag),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_BLINK, onBlink),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_AUTOSCROLL, onAutoScroll),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftBtnPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftBtnRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onMiddleBtnPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onMiddleBtnRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onRightBtnPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onRightBtnRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_DND_ENTER, 0, onForward),
    FX_MAPFUNC(MSG_DND_LEAVE, 0, onDNDLeave),
    FX_MAPFUNC(MSG_DND_DROP, 0, onDNDDrop),
    FX_MAPFUNC(MSG_DND_MOTION, 0, onDNDMotion),
    FX_MAPFUNC(MSG_DND_REQUEST, 0, onDNDRequest),
    FX_MAPFUNC(MSG_SELECTION_LOST, 0, onSelectionLost),
    FX_MAPFUNC(MSG_SELECTION_GAINED, 0, onForwardAlways),
    FX_MAPFUNC(MSG_SELECTION_REQUEST, 0, onSelectionRequest),
    FX_MAPFUNC(MSG_CLIPBOARD_LOST, 0, onClipboardLost),
    FX_MAPFUNC(MSG_CLIPBOARD_GAINED, 0, onForwardAlways),
    FX_MAPFUNC(MSG_CLIPBOARD_REQUEST, 0, onClipboardRequest),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_TIP, onQueryTip),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_CUT, onUpdHaveSelection),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_COPY, onUpdHaveSelection),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_PASTE, onUpdPaste),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_DELETE_SEL, onUpdHaveSelection),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_TOGGLE_EDITABLE, onUpdToggle),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_TOGGLE_OVERSTRIKE, onUpdToggle),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_CURSOR_ROW, onUpdCursorRow),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_CURSOR_COLUMN, onUpdCursorColumn),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_WRAP_COLUMNS, onUpdColumns),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_TAB_COLUMNS, onUpdColumns),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_TEXT_COLOR, onUpdColor),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_BACK_COLOR, onUpdColor),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_SELTEXT_COLOR, onUpdColor),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_SELBACK_COLOR, onUpdColor),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_CURSOR_COLOR, onUpdColor),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_TOGGLE_HARDTABS, onUpdToggle),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_TOGGLE_AUTOINDENT, onUpdToggle),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_UPPERCASE, onUpdHaveSelection),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXT_LOWERCASE, onUpdHaveSelection),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETSTRINGVALUE, onCmdSetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETSTRINGVALUE, onCmdGetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_TOP, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_BOTTOM, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_HOME, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_END, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_RIGHT, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_LEFT, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_UP, onCmdCursorUpDown),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_DOWN, onCmdCursorUpDown),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_WORD_LEFT, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_WORD_RIGHT, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_PAGEDOWN, onCmdCursorPage),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_PAGEUP, onCmdCursorPage),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SCROLL_TO_CURSOR_TOP, onCmdScrollToCursor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SCROLL_TO_CURSOR_BOTTOM, onCmdScrollToCursor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SCROLL_TO_CURSOR_CENTER, onCmdScrollToCursor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_LINE_START, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_LINE_END, onCmdCursorMove),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SCROLL_UP, onCmdScrollLine),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SCROLL_DOWN, onCmdScrollLine),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_MARK, onCmdMark),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_EXTEND, onCmdExtend),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_INSERT_CHAR, onCmdInsertChar),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_INSERT_STRING, onCmdInsertString),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_INSERT_NEWLINE, onCmdInsertNewline),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_INSERT_TAB, onCmdInsertTab),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CUT, onCmdCut),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_COPY, onCmdCopy),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_PASTE, onCmdPaste),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_DELETE_SEL, onCmdDeleteSel),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELECT_CHAR, onCmdSelect),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELECT_WORD, onCmdSelect),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELECT_LINE, onCmdSelect),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELECT_ALL, onCmdSelectAll),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELECT_MATCHING, onCmdSelectMatching),
    FX_MAPFUNCS(MSG_COMMAND, CMD_TEXT_SELECT_BRACE, CMD_TEXT_SELECT_BRACE + 3, onCmdSelectBlock),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_DESELECT_ALL, onCmdDeselectAll),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_BACKSPACE, onCmdBackspace),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_BACKSPACE_WORD, onCmdDeleteRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_BACKSPACE_ROW, onCmdDeleteRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_DELETE, onCmdDelete),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_DELETE_WORD, onCmdDeleteRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_DELETE_ROW_END, onCmdDeleteRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_DELETE_ROW, onCmdDeleteRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_TOGGLE_EDITABLE, onCmdToggle),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_TOGGLE_OVERSTRIKE, onCmdToggle),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_ROW, onCmdCursorRow),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_COLUMN, onCmdCursorColumn),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_WRAP_COLUMNS, onCmdColumns),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_TAB_COLUMNS, onCmdColumns),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_TEXT_COLOR, onCmdColor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_BACK_COLOR, onCmdColor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELTEXT_COLOR, onCmdColor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SELBACK_COLOR, onCmdColor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_CURSOR_COLOR, onCmdColor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_TOGGLE_HARDTABS, onCmdToggle),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_TOGGLE_AUTOINDENT, onCmdToggle),
    FX_MAPFUNCS(MSG_COMMAND, CMD_TEXT_CLEAN_INDENT, CMD_TEXT_SHIFT_TAB_RIGHT, onCmdShiftText),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_UPPERCASE, onCmdChangeCase),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_LOWERCASE, onCmdChangeCase),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_GOTO_MATCHING, onCmdGotoMatching),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_GOTO_SELECTED, onCmdGotoSelected),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_GOTO_LINE, onCmdGotoLine),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SEARCH_FORWARD_SEL, onCmdSearch),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SEARCH_BACKWARD_SEL, onCmdSearch),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_SEARCH, onCmdSearchDialog),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXT_REPLACE, onCmdReplaceDialog),
    FX_MAPFUNCS(MSG_COMMAND, CMD_TEXT_LEFT_BRACE, CMD_TEXT_LEFT_BRACE + 3, onCmdBlockStart),
    FX_MAPFUNCS(MSG_COMMAND, CMD_TEXT_RIGHT_BRACE, CMD_TEXT_RIGHT_BRACE + 3, onCmdBlockEnd))

namespace {

constexpr char16_t newline = 10;
constexpr int32_t initial_visible_rows = 20;
constexpr char16_t word_delimiters[] = u"~.,/\\`'!@#$%^&*()-=+{}|[]\":;<>?";

// Focus only while scrollable makes sense only for a view nobody types in.
uint32_t ownOptions(uint32_t options)
{
    // The flag goes before the base class is constructed, so canFocus() and showCursor() see it
    // only in a view that began as read-only.
    if (!(options & TEXTVIEW_READONLY))
        options &= ~TEXTVIEW_FOCUS_WHEN_SCROLLABLE;
    return options;
}

// Where a position moves when the units p .. p + m - 1 become n others.
int32_t followEdit(int32_t q, int32_t p, int32_t m, int32_t n)
{
    // With p = 10, m = 3 and n = 5, position 20 moves to 22, 11 lies in the replaced units and
    // lands behind the new ones at 15, and 9 stays. A pure insertion has m = 0, so a position
    // exactly at p ends up after the inserted units.
    if (q >= p + m)
        return q + n - m;
    if (q >= p)
        return p + n;
    return q;
}

bool isSeparator(char16_t unit)
{
    // Tab and newline are control characters to ICU and not separators, which is why getPosAt()
    // tests for the newline on its own.
    const int8_t type = u_charType(unit);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

} // namespace

FXText::FXText()
{
    // No application is known at this point, so font, colours and break iterators are left alone
    // here; load() and create() supply what depends on them.
    initialise(0);
}

FXText::FXText(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height)
    : FXScrollArea(parent, ownOptions(options), x, y, width, height)
{
    setTarget(target);
    setMessageId(message);
    FXApp* application = app();
    m_font = application->normalFont();
    m_textColor = application->foreColor();
    m_selBackColor = application->selbackColor();
    m_selTextColor = application->selforeColor();
    setDefaultCursor(application->stockCursor(FXApp::textCursor));
    setDragCursor(application->stockCursor(FXApp::textCursor));
    addFlags(FLAG_ENABLED | FLAG_TAKES_RETURN);
    takeBreakIterators();
    initialise(options);
    measureWithFont();
}

// A view made by its class name learns its application only as it loads:
// the iterators are taken then.
void FXText::takeBreakIterators()
{
    m_rows.setLineBreaks(app()->getBreakIterator2());
    m_rows.setWordBreaks(app()->getBreakIterator());
}

void FXText::measureWithFont()
{
    // The width source keeps the font pointer it captured, so a change of m_font has no effect on
    // measuring until this runs again. Each UTF-16 unit is measured by itself.
    if (m_font)
        m_rows.setWidthSource([font = m_font](char16_t unit) { return font->getTextWidth(&unit, 1); });
}

void FXText::initialise(uint32_t options)
{
    // The table holds one entry more than there are rows: entry i + 1 is where row i ends, so the
    // last row needs an end too.
    m_visibleRows = std::make_unique<int32_t[]>(initial_visible_rows + 1);
    m_visibleRowCount = initial_visible_rows;
    m_delimiters = FXByteSet::fromText(word_delimiters);
    m_rows.setWordWrap(options & TEXTVIEW_WORDWRAP);
    m_rows.setShowControl(options & TEXTVIEW_SHOWCONTROL);
    m_rows.setWrapWidth(m_wrapWidth);
    m_rows.setTabWidth(m_tabWidth);
}

FXText::~FXText()
{
    // A drag still running ends here, unfinished, taking its type list along.
    // A view made by its class name and never loaded has no application, so
    // neither a drag nor a timer.
    if (app<FXObject>() == fxnotset<FXObject>())
        return;
    if (isDragging())
        endDrag(false);
    if (m_blinkTimer)
        m_blinkTimer = app()->removeTimeout(m_blinkTimer);
}

void FXText::create()
{
    FXScrollArea::create();
    if (!m_font)
        return;
    m_font->create();
    // The drag types are shared by the views of this class, so only the first one created with a
    // font registers them.
    if (!s_deleteType) {
        s_deleteType = app()->registerDragType(u"DELETE");
        s_textType = app()->registerDragType(u"text/plain");
    }
    // Widths measured before the font existed are not the font's.
    measureWithFont();
    // Wrap and tab widths are kept in pixels but set in columns, so they have to be worked out
    // again once the font can give its real space width.
    if (options() & TEXTVIEW_FIXEDWRAP)
        m_wrapWidth = m_wrapColumns * spaceWidth();
    m_tabWidth = m_tabColumns * spaceWidth();
    m_rows.setTabWidth(m_tabWidth);
    addFlags(FLAG_DROP);
    // Row breaks found with the earlier widths no longer hold, and this asks for a full recount as
    // well as a new layout.
    requestLayout();
}

void FXText::detach()
{
    FXScrollArea::detach();
    if (m_font)
        m_font->detach();
}

int32_t FXText::fontHeight() const
{
    // At least 1, because row numbers are found by dividing pixels by this height.
    return m_font ? std::max(m_font->getFontHeight(), 1) : 1;
}

int32_t FXText::spaceWidth() const
{
    return m_font ? m_font->getTextWidth(u" ", 1) : 1;
}

int32_t FXText::rowsForHeight(int32_t height) const
{
    const int32_t fh = fontHeight();
    // Rounds up and adds one, since a partly scrolled view cuts a row at the top and another at
    // the bottom. With a font height of 10 and 100 pixels between the margins this gives (100 + 20
    // - 1) / 10 = 11 rows; 101 pixels give 12.
    return std::max((height + 2 * fh - m_marginTop - m_marginBottom - 1) / fh, 1);
}

int32_t FXText::wrapWidthForLayout() const
{
    if (options() & TEXTVIEW_FIXEDWRAP)
        return m_wrapColumns * spaceWidth();
    // The bar's room stays free whether or not it shows, so that showing it
    // never changes the wrap.
    int32_t room = width() - m_marginLeft - m_marginRight;
    if (!(options() & SCROLLER_VERTICAL_NEVER) && m_vertical)
        room -= m_vertical->preferredWidth();
    return room;
}

// ---------------------------------------------------------------------------
// The text

int32_t FXText::setText(const FXWString& text)
{
    return setText(text.getBuffer(), text.length());
}

int32_t FXText::setText(const char16_t* text, int32_t n)
{
    // A refused call leaves the text alone and returns its present length. A null pointer is
    // accepted only together with n = 0.
    if (n < 0 || (n > 0 && !text)) {
        fxreporterror(u"%s::setText: bad argument range.\n", className());
        return getLength();
    }
    if (!m_buffer.assign(text, n)) {
        fxreporterror(u"%s::setText: out of memory.\n", className());
        return getLength();
    }
    // The rows are told of the new text before anything measures it, as after every other change
    // of the buffer here.
    m_rows.textChanged();
    // Positions in the old text may lie beyond the end of the new one, so scroll state, selection,
    // anchor and cursor go back to zero before the layout below reads them.
    m_topPos = m_keepPos = m_topRow = 0;
    m_selStart = m_selEnd = m_anchor = 0;
    m_cursorPos = m_cursorRow = m_cursorColumn = 0;
    m_preferredColumn = -1;
    m_positionX = m_positionY = 0;
    requestLayout();
    layout();
    update();
    return n;
}

FXWString FXText::getText() const
{
    FXWString text;
    getText(text);
    return text;
}

void FXText::getText(FXWString& text) const
{
    m_buffer.extract(text, 0, m_buffer.length());
}

void FXText::extractText(FXWString& text, int32_t p, int32_t n) const
{
    // Written as a subtraction because p + n could overflow. n is known not to be negative by
    // then, so getLength() - n cannot.
    if (p < 0 || n < 0 || p > getLength() - n) {
        fxreporterror(u"%s::extractText: bad argument range.\n", className());
        return;
    }
    m_buffer.extract(text, p, n);
}

int32_t FXText::replaceText(int32_t p, int32_t m, const FXWString& text, bool notify)
{
    return replaceText(p, m, text.getBuffer(), text.length(), notify);
}

int32_t FXText::replaceText(int32_t p, int32_t m, const char16_t* text, int32_t n, bool notify)
{
    // The signs of m and n are tested first, which keeps getLength() - m from overflowing. p may
    // equal the length, which appends.
    if (n < 0 || m < 0 || p < 0 || p > getLength() - m || (n > 0 && !text)) {
        fxreporterror(u"%s::replaceText: bad argument range.\n", className());
        return 0;
    }
    // MSG_REPLACED goes out while the old text still stands, so the target can read the units
    // about to go, given as position, units removed and units inserted. MSG_CHANGED follows the
    // edit and carries the cursor position. The array lives on the stack and is valid only during
    // the call.
    if (notify && target()) {
        int32_t what[3] { p, m, n };
        target()->handleMessage(this, fxmakeselector(MSG_REPLACED, messageId()), what);
    }
    const int32_t inserted = replace(p, m, text, n);
    if (notify && target())
        target()->handleMessage(this, fxmakeselector(MSG_CHANGED, messageId()), reinterpret_cast<void*>(intptr_t { m_cursorPos }));
    return inserted;
}

int32_t FXText::insertText(int32_t p, const FXWString& text, bool notify)
{
    return replaceText(p, 0, text, notify);
}

int32_t FXText::removeText(int32_t p, int32_t n, bool notify)
{
    return replaceText(p, n, u"", 0, notify);
}

int32_t FXText::changeBeginning(int32_t p)
{
    const int32_t start = lineStart(p);
    if (!m_rows.wordWrap())
        return start;
    // One row early: an edit can pull text back into the row before.
    const int32_t row = rowStart(p);
    // Take the rows "aaa " and "bbbbb": a space typed after "bb" can let "bb " fit on the first
    // row, so measuring has to begin there. The paragraph's first row has no such neighbour, since
    // wrapping does not cross a newline.
    return row <= start ? start : prevRow(row, 1);
}

int32_t FXText::changeEnd(int32_t p) const
{
    // The end lies just behind the newline. On the last line, which has none, it is one past the
    // text, the same limit recompute() uses to count a last row that no newline ends.
    const int32_t end = lineEnd(p);
    return end < getLength() ? end + 1 : getLength() + 1;
}

int32_t FXText::measureText(int32_t start, int32_t end, int32_t& width, int32_t& height)
{
    const int32_t rows = m_rows.measureText(start, end, width);
    height = rows * fontHeight();
    return rows;
}

int32_t FXText::replace(int32_t p, int32_t m, const char16_t* text, int32_t n)
{
    // The cursor is erased while rows and positions still describe what is on screen; after the
    // edit its old pixels could not be found again.
    showCursor(false);
    const int32_t begin = changeBeginning(p);
    // Found in the old text. Since it is a line boundary behind the edit, the same boundary lies
    // at end + shift in the new text, so both measurements cover matching ranges.
    const int32_t end = changeEnd(p + m);
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    // Must come before the buffer changes, because the old row count can only be measured on the
    // old text.
    const int32_t oldRows = measureText(begin, end, oldWidth, oldHeight);
    if (!m_buffer.replace(p, m, text, n)) {
        fxreporterror(u"%s::sizegap: out of memory.\n", className());
        return 0;
    }
    m_rows.textChanged();
    const int32_t shift = n - m;
    int32_t newWidth = 0;
    int32_t newHeight = 0;
    const int32_t newRows = measureText(begin, end + shift, newWidth, newHeight);
    // A newline typed into a line of one row that covers units 0 to 10 gives begin 0, end 11, a
    // new span of 12, an old span of 11, and two rows where there was one.
    mutation(begin, end + shift - begin, end - begin, newRows, oldRows);
    // Height follows the difference exactly, while width only grows here: after the widest row is
    // shortened it stays too large until the next full recount.
    m_textHeight += newHeight - oldHeight;
    m_textWidth = std::max(m_textWidth, newWidth);

    m_selEnd = followEdit(m_selEnd, p, m, n);
    m_selStart = followEdit(m_selStart, p, m, n);
    m_anchor = followEdit(m_anchor, p, m, n);
    // A cursor behind the measured lines only shifts. At the end of the text this branch is not
    // taken, because end is then one past the length, and the row is counted afresh below.
    if (m_cursorPos >= end) {
        m_cursorPos += shift;
        m_cursorRow += newRows - oldRows;
    } else if (m_cursorPos >= begin) {
        m_cursorPos = followEdit(m_cursorPos, p, m, n);
        const int32_t start = rowStart(m_cursorPos);
        // Counts from the top row, which mutation() has already corrected, so the work depends on
        // the cursor's distance from the view and not on the length of the text.
        m_cursorRow = start >= m_topPos ? m_topRow + countRows(m_topPos, start) : m_topRow - countRows(start, m_topPos);
        m_cursorColumn = m_cursorPos - start;
    }
    // The base layout is enough for scroll bars and range. The view's own layout() would also
    // repaint everything, while mutation() has already marked just the rows that changed.
    FXScrollArea::layout();
    m_preferredColumn = -1;
    return n;
}

// ---------------------------------------------------------------------------
// Rows

int32_t FXText::shownRows() const
{
    // With 25 rows in all, the top at row 20 and a table of 10, five table rows hold text and the
    // rest are filler. The result is at least 1, so that index 0 can be used even for an empty
    // text.
    return std::clamp(m_rowCount - m_topRow, 1, m_visibleRowCount);
}

bool FXText::belowVisibleRows(int32_t p) const
{
    // When the text ends inside the table, the last entry is the text length, and that position
    // belongs to the last row and not below it. The row count has to be asked first for that
    // reason.
    return m_rowCount > m_topRow + m_visibleRowCount && p >= m_visibleRows[m_visibleRowCount];
}

int32_t FXText::visibleRowOf(int32_t p, int32_t index) const
{
    // Walks forward from index, so a caller that knows an earlier row can start there. With starts
    // 0, 8, 15 and p = 8 the answer is row 1. Stopping at the last shown row puts the end of the
    // text in a real row and not in the filler.
    for (const int32_t last = shownRows() - 1; index < last && p >= m_visibleRows[index + 1];)
        ++index;
    return index;
}

void FXText::recompute()
{
    const int32_t fh = fontHeight();
    // Without this flag only the table is rebuilt and the counts stand. With it the vertical
    // offset is rebuilt too: at a font height of 10, an offset of -37 and a new top row 5 become
    // -57, which keeps the 7 pixels of partial scroll.
    if (flags() & FLAG_RECOUNT) {
        // m_keepPos is a unit that should stay in the top row, and after a rewrap it may lie in
        // the middle of one. It is not moved to the row start found here, so narrowing a view and
        // widening it again returns to the same row.
        m_keepPos = std::clamp(m_keepPos, 0, getLength());
        m_topPos = rowStart(m_keepPos);
        const int32_t cursorStart = rowStart(m_cursorPos);
        m_cursorColumn = m_cursorPos - cursorStart;
        // The text is measured in three pieces, cut at the cursor's row and at the top row in
        // whichever order they lie. One pass then gives the cursor row, the top row, the total and
        // the size.
        int32_t widths[3] {};
        int32_t heights[3] {};
        int32_t below = 0;
        if (cursorStart < m_topPos) {
            m_cursorRow = measureText(0, cursorStart, widths[0], heights[0]);
            m_topRow = m_cursorRow + measureText(cursorStart, m_topPos, widths[1], heights[1]);
            below = measureText(m_topPos, getLength() + 1, widths[2], heights[2]);
            m_rowCount = m_topRow + below;
        } else {
            m_topRow = measureText(0, m_topPos, widths[0], heights[0]);
            m_cursorRow = m_topRow + measureText(m_topPos, cursorStart, widths[1], heights[1]);
            below = measureText(cursorStart, getLength() + 1, widths[2], heights[2]);
            m_rowCount = m_cursorRow + below;
        }
        m_textWidth = std::max({ widths[0], widths[1], widths[2] });
        m_textHeight = heights[0] + heights[1] + heights[2];
        // A partly scrolled top row stays partly scrolled.
        m_positionY = -(m_topRow * fh) - ((-m_positionY) % fh);
    }
    const int32_t rows = rowsForHeight(height());
    // If the larger table cannot be had, the old count stays and the view works with the rows it
    // covers; count and table must agree.
    if (resizeVisibleRows(rows))
        m_visibleRowCount = rows;
    calcVisRows(0, m_visibleRowCount);
    clearFlags(FLAG_LAYOUT | FLAG_RECOUNT);
}

bool FXText::resizeVisibleRows(int32_t count)
{
    if (count == m_visibleRowCount)
        return true;
    // A table that cannot grow keeps the old one, and the rows it covers.
    std::unique_ptr<int32_t[]> table(new (std::nothrow) int32_t[count + 1]);
    if (!table)
        return false;
    // The new entries hold no values yet. The caller must set the count and then fill the whole
    // table, as recompute() does right after this.
    m_visibleRows = std::move(table);
    return true;
}

void FXText::calcVisRows(int32_t first, int32_t last)
{
    first = std::clamp(first, 0, m_visibleRowCount);
    last = std::clamp(last, 0, m_visibleRowCount);
    if (last < first)
        return;
    // Row 0 has no entry before it to start from, so it comes from m_topPos. For a later first
    // row, entry first - 1 must already be right.
    if (first == 0) {
        m_visibleRows[0] = m_topPos;
        first = 1;
    }
    const int32_t length = getLength();
    int32_t p = m_visibleRows[first - 1];
    // For "ab", a newline and "cd", with the top at 0 and a table of four rows, the entries become
    // 0, 3, 5, 5, 5: once p reaches the length, the remaining entries are filled with it below.
    for (; first <= last && p < length; ++first) {
        p = m_rows.wordWrap() ? m_rows.wrap(p) : nextLine(p, 1);
        m_visibleRows[first] = p;
    }
    for (; first <= last; ++first)
        m_visibleRows[first] = length;
}

void FXText::restartAtTop()
{
    // Only the scroll state is reset; the table still starts at the old top until the caller runs
    // calcVisRows().
    m_topRow = 0;
    m_topPos = 0;
    m_keepPos = 0;
    m_positionY = 0;
}

void FXText::mutation(int32_t start, int32_t newSpan, int32_t oldSpan, int32_t newRows, int32_t oldRows)
{
    // The buffer already holds the new text while the table still describes the old one. Lookups
    // in the table therefore use old positions, and entries behind the change need shift added
    // before they are valid again.
    const int32_t delta = newRows - oldRows;
    const int32_t shift = newSpan - oldSpan;
    const int32_t fh = fontHeight();
    const int32_t count = m_visibleRowCount;
    int32_t* rows = m_visibleRows.get();
    const int32_t oldEnd = start + oldSpan;

    // Below what is shown: only the count changes.
    if (belowVisibleRows(start)) {
        m_rowCount += delta;
        return;
    }
    // Above what is shown: the shown rows keep their pixels and move in
    // number and position.
    if (oldEnd <= m_topPos) {
        // With a font height of 10 and two more rows above, the top row goes from 5 to 7 and the
        // offset from -50 to -70. rowTop() then gives the same pixels as before, so nothing is
        // repainted.
        m_rowCount += delta;
        m_topRow += delta;
        m_topPos += shift;
        m_keepPos += shift;
        for (int32_t i = 0; i <= count; ++i)
            rows[i] += shift;
        m_positionY -= delta * fh;
        return;
    }
    // From above the top into the shown rows.
    if (start < m_topPos) {
        // Read against the table as it was, before the count changes.
        const int32_t lastShown = shownRows() - 1;
        // m is the first row behind the change, the one whose text and pixels can be kept.
        const int32_t m = visibleRowOf(oldEnd) + 1;
        m_rowCount += delta;
        // The change reaches into the last shown row, so no row below it can serve as an anchor.
        // The view keeps its top row number if that row still exists, and finds its start by
        // counting from the beginning of the text.
        if (oldEnd > rows[lastShown]) {
            if (m_topRow >= m_rowCount) {
                restartAtTop();
            } else {
                m_topPos = m_keepPos = nextRow(0, m_topRow);
            }
            calcVisRows(0, count);
            update();
            return;
        }
        // Too few rows may be left above the kept row to fill the view down to it, so the view
        // goes back to the start of the text.
        if (m >= m_topRow + delta) {
            restartAtTop();
            calcVisRows(0, count);
            update();
            return;
        }
        m_topRow += delta;
        // Row m now starts at its old position plus shift, and going back m rows from there gives
        // the new top. Starting from the old top would not do, as that position lay inside the
        // changed units.
        m_topPos = m_keepPos = prevRow(rows[m] + shift, m);
        m_positionY -= delta * fh;
        calcVisRows(0, count);
        // The rows from m on have kept their pixels, so only the strip above them is repainted.
        update(0, 0, width(), m_marginTop + m_positionY + (m_topRow + m) * fh);
        return;
    }
    // Inside the shown rows.
    const int32_t i = visibleRowOf(start);
    // start is a row start, so row i keeps its entry and the first one to change is i + 1.
    const int32_t m = i + 1;
    m_rowCount += delta;
    if (delta > 0) {
        // Entries move down the table, so the copy runs from the end to avoid overwriting what is
        // still to be read. With count 5, i = 1 and one added row, entries 5 to 3 take the old 4
        // to 2, and then entries 2 and 3 are computed afresh.
        for (int32_t j = count; j >= m + delta; --j)
            rows[j] = rows[j - delta] + shift;
        calcVisRows(m, i + newRows);
        repaintRows(i, count);
    } else if (delta < 0) {
        // Entries move up, so the copy runs forward. With count 5 and one row gone, the last entry
        // to be copied is 4, and the rows that come into view at the bottom are computed below.
        for (int32_t j = m; j - delta <= count; ++j)
            rows[j] = rows[j - delta] + shift;
        calcVisRows(m, i + newRows);
        calcVisRows(count + delta, count);
        repaintRows(i, count);
    } else {
        for (int32_t j = m; j <= count; ++j)
            rows[j] += shift;
        calcVisRows(m, i + newRows);
        // With the number of rows unchanged, the rows below keep their pixels. Typing within a
        // single row therefore repaints only that row.
        if (newRows > 1) {
            repaintRows(i, i + newRows - 1);
        } else {
            const int32_t x = m_positionX + getXOfPos(start);
            update(x, rowTop(i), width() - x, fh);
        }
    }
}

int32_t FXText::rowTop(int32_t visibleRow) const
{
    // m_positionY is zero or negative as the text is scrolled down. With margin 2, font height 10,
    // top row 3 and offset -37, row 0 begins at -5, cut off by the top edge.
    return m_marginTop + m_positionY + (m_topRow + visibleRow) * fontHeight();
}

void FXText::repaintRows(int32_t first, int32_t last)
{
    const int32_t top = rowTop(first);
    update(0, top, width(), rowTop(last + 1) - top);
}

// ---------------------------------------------------------------------------
// Geometry

void FXText::resize(int32_t w, int32_t h)
{
    // Runs before the base class changes the size, because it compares the new width with the one
    // still in force. The flags also have to be set by the time the base class lays out.
    noteGeometry(w, h);
    FXScrollArea::resize(w, h);
}

void FXText::position(int32_t x, int32_t y, int32_t w, int32_t h)
{
    noteGeometry(w, h);
    FXScrollArea::position(x, y, w, h);
}

void FXText::noteGeometry(int32_t w, int32_t h)
{
    // Only wrapping to the view's width depends on that width. A fixed wrap or no wrap keeps its
    // row breaks, and then at most the table needs a new size.
    if ((options() & TEXTVIEW_WORDWRAP) && !(options() & TEXTVIEW_FIXEDWRAP) && w != width())
        addFlags(FLAG_LAYOUT | FLAG_RECOUNT);
    if (rowsForHeight(h) != m_visibleRowCount)
        addFlags(FLAG_LAYOUT);
}

void FXText::requestLayout()
{
    // The base class marks the layout; the extra flag makes recompute() measure the whole text
    // again. Code that changes neither text nor widths, such as setVisibleRows(), calls the base
    // version and avoids that cost.
    FXScrollArea::requestLayout();
    addFlags(FLAG_RECOUNT);
}

void FXText::layout()
{
    // The wrap width is set first, because a request for the content size during the base layout
    // leads into recompute(), which breaks rows by it.
    m_wrapWidth = wrapWidthForLayout();
    m_rows.setWrapWidth(m_wrapWidth);
    FXScrollArea::layout();
    if (m_vertical)
        m_vertical->setLine(fontHeight());
    if (m_horizontal)
        m_horizontal->setLine(spaceWidth());
    update();
    clearFlags(FLAG_LAYOUT);
}

int32_t FXText::contentWidth()
{
    // Whichever of width and height is asked for first does the work and clears the flag, so the
    // other finds the results ready.
    if (flags() & FLAG_LAYOUT)
        recompute();
    return m_marginLeft + m_marginRight + m_textWidth;
}

int32_t FXText::contentHeight()
{
    if (flags() & FLAG_LAYOUT)
        recompute();
    return m_marginTop + m_marginBottom + m_textHeight;
}

int32_t FXText::preferredWidth()
{
    // A hint of 0 means none was given, and the base class decides. Columns are counted in widths
    // of the digit 8.
    if (m_visibleColumnsHint > 0)
        return m_marginLeft + m_marginRight + m_visibleColumnsHint * (m_font ? m_font->getTextWidth(u"8", 1) : 1);
    return FXScrollArea::preferredWidth();
}

int32_t FXText::preferredHeight()
{
    if (m_visibleRowsHint > 0)
        return m_marginTop + m_marginBottom + m_visibleRowsHint * fontHeight();
    return FXScrollArea::preferredHeight();
}

void FXText::setVisibleRows(int32_t rows)
{
    m_visibleRowsHint = std::max(rows, 0);
    FXScrollArea::requestLayout();
}

void FXText::setVisibleColumns(int32_t columns)
{
    m_visibleColumnsHint = std::max(columns, 0);
    FXScrollArea::requestLayout();
}

void FXText::scrollContentTo(int32_t x, int32_t y)
{
    // The cursor can stick out into the margins, which lie outside the area scrolled below; left
    // there, that part would stay behind.
    eraseCursorOverhang();
    const int32_t fh = fontHeight();
    const int32_t count = m_visibleRowCount;
    int32_t* rows = m_visibleRows.get();
    // Offsets are negative, so -37 at a font height of 10 wants row 3 on top, the row still partly
    // in view.
    const int32_t wanted = -y / fh;
    const int32_t oldTop = m_topRow;
    if (wanted < m_topRow) {
        if (wanted <= 0) {
            m_topPos = 0;
            m_topRow = 0;
        } else {
            m_topPos = prevRow(m_topPos, m_topRow - wanted);
            m_topRow = wanted;
        }
    } else if (wanted > m_topRow) {
        // At or past the last row the start is taken from the end of the text, since there may be
        // no further row to count to.
        if (wanted < m_rowCount - 1) {
            m_topPos = nextRow(m_topPos, wanted - m_topRow);
            m_topRow = wanted;
        } else {
            m_topPos = rowStart(getLength());
            m_topRow = m_rowCount - 1;
        }
    }
    // Whole rows that stay in view keep their starts, moved in the table.
    const int32_t d = m_topRow - oldTop;
    if (d < 0 && -d < count) {
        // Scrolling back by two in a table of five, entries 5 to 2 take the old 3 to 0, copied
        // from the end because the ranges overlap; the first entries are then computed from the
        // new top.
        for (int32_t j = count; j >= -d; --j)
            rows[j] = rows[j + d];
        calcVisRows(0, -d);
    } else if (d > 0 && d < count) {
        // Scrolling forward by two, entries 0 to 3 take the old 2 to 5, and calcVisRows()
        // continues from entry 2 to fill the rest.
        for (int32_t j = 0; j + d <= count; ++j)
            rows[j] = rows[j + d];
        calcVisRows(count - d, count);
    } else if (d != 0) {
        calcVisRows(0, count);
    }
    // Scrolling picks a new unit to hold at the top, which later rewraps will follow.
    m_keepPos = m_topPos;
    const int32_t dx = x - m_positionX;
    const int32_t dy = y - m_positionY;
    m_positionX = x;
    m_positionY = y;
    scroll(m_marginLeft, m_marginTop, textAreaWidth(), textAreaHeight(), dx, dy);
}

int32_t FXText::textAreaWidth() const
{
    return m_viewportWidth - m_marginLeft - m_marginRight;
}

int32_t FXText::textAreaHeight() const
{
    return m_viewportHeight - m_marginTop - m_marginBottom;
}

// ---------------------------------------------------------------------------
// Positions and points

int32_t FXText::getYOfPos(int32_t p)
{
    p = std::clamp(p, 0, getLength());
    const int32_t* rows = m_visibleRows.get();
    int32_t row = 0;
    // Outside the table the rows are counted between row starts, which both
    // ways of counting (wrapped rows, newlines) agree on.
    if (p < rows[0])
        row = m_topRow - countRows(rowStart(p), rows[0]);
    else if (belowVisibleRows(p))
        row = m_topRow + m_visibleRowCount + countRows(rows[m_visibleRowCount], rowStart(p));
    else
        row = m_topRow + visibleRowOf(p);
    // Measured from the top of the content, margin included. Callers add m_positionY to get a
    // window coordinate, just as they add m_positionX to the result of getXOfPos().
    return row * fontHeight() + m_marginTop;
}

int32_t FXText::getXOfPos(int32_t p)
{
    const int32_t start = rowStart(p);
    return m_marginLeft + m_rows.textWidth(start, p - start);
}

int32_t FXText::getPosAt(int32_t x, int32_t y)
{
    // x and y are window coordinates, so the scroll offset is taken out first. A point above the
    // text gives position 0, and one below the last row gives the length.
    const int32_t fromTop = y - m_positionY - m_marginTop;
    if (fromTop < 0)
        return 0;
    const int32_t row = fromTop / fontHeight();
    if (row >= m_rowCount)
        return getLength();
    int32_t begin = 0;
    int32_t end = 0;
    const int32_t index = row - m_topRow;
    // A row in the table is read straight from it. Others, as when a drag leaves the view, are
    // found by walking from the top row.
    if (index >= 0 && index < shownRows()) {
        begin = m_visibleRows[index];
        end = m_visibleRows[index + 1];
    } else {
        begin = index < 0 ? prevRow(m_topPos, -index) : nextRow(m_topPos, index);
        end = nextRow(begin, 1);
    }
    x -= m_positionX + m_marginLeft;
    if (x < 0)
        return begin;
    // The newline or break space belongs to this row, but the position behind it is the start of
    // the next one. Dropping it keeps a click to the right of a row on that row.
    if (end > begin && (getChar(end - 1) == newline || isSeparator(getChar(end - 1))))
        --end;
    // The running width is handed to charWidth() because a tab's width depends on where it starts.
    for (int32_t q = begin, sum = 0; q < end; ++q) {
        const int32_t w = m_rows.charWidth(q, sum);
        // The nearer edge of a unit wins. With units 10 wide, x = 14 falls in the left half of
        // unit 1 and gives 1, while x = 16 gives 2.
        if (sum + w / 2 >= x)
            return q;
        sum += w;
    }
    return end;
}

void FXText::makePositionVisible(int32_t p)
{
    const int32_t x = getXOfPos(p);
    const int32_t y = getYOfPos(p);
    const int32_t fh = fontHeight();
    int32_t newX = m_positionX;
    int32_t newY = m_positionY;
    // When the view has to move vertically it also goes back to the left edge, and the tests below
    // move it right again only if the position would then be out of sight.
    if (y + m_positionY < m_marginTop) {
        newY = m_marginTop - y;
        newX = 0;
    } else if (y + m_positionY + fh > m_viewportHeight - m_marginBottom) {
        // With a viewport of 100, a bottom margin of 2, a font height of 10 and y = 152, the new
        // offset is -64. The row then runs from 88 to 98, flush with the bottom margin.
        newY = m_viewportHeight - fh - m_marginBottom - y;
        newX = 0;
    }
    if (x + newX < m_marginLeft)
        newX = m_marginLeft - x;
    else if (x + newX > m_viewportWidth - m_marginRight)
        newX = m_viewportWidth - m_marginRight - x;
    if (newX != m_positionX || newY != m_positionY)
        setPosition(newX, newY);
}

void FXText::setTopLine(int32_t p)
{
    // The margin is part of getYOfPos() and cancels out, so row 7 at a font height of 10 gives an
    // offset of -70.
    setPosition(m_positionX, m_marginTop - getYOfPos(p));
}

void FXText::setBottomLine(int32_t p)
{
    setPosition(m_positionX, m_viewportHeight - fontHeight() - m_marginBottom - getYOfPos(p));
}

void FXText::setCenterLine(int32_t p)
{
    setPosition(m_positionX, fontHeight() / 2 + m_viewportHeight / 2 - getYOfPos(p));
}

void FXText::updateRange(int32_t a, int32_t b)
{
    // Callers pass the old and new edge of a selection in either order.
    if (a > b)
        std::swap(a, b);
    a = std::max(a, m_visibleRows[0]);
    b = std::min(b, m_visibleRows[m_visibleRowCount]);
    if (a >= b)
        return;
    const int32_t first = visibleRowOf(a);
    // The search goes on from the first row, which cannot lie behind the last. If b is the start
    // of a row, that row is repainted as well.
    const int32_t last = visibleRowOf(b, first);
    if (first != last) {
        repaintRows(first, last);
        return;
    }
    const int32_t left = m_positionX + getXOfPos(a);
    // The space behind a row's text takes the selection colour too, so a range that reaches the
    // row's end is repainted up to the window's edge.
    const int32_t right = b >= rowEnd(a) ? width() : m_positionX + getXOfPos(b);
    update(left, rowTop(first), right - left, fontHeight());
}

void FXText::setCursorPos(int32_t p, bool notify)
{
    p = std::clamp(p, 0, getLength());
    if (p == m_cursorPos)
        return;
    showCursor(false);
    const int32_t oldStart = rowStart(m_cursorPos);
    const int32_t newStart = rowStart(p);
    // Only the rows between the two places are counted, which makes a short move cheap however
    // long the text is.
    m_cursorRow += newStart >= oldStart ? countRows(oldStart, newStart) : -countRows(newStart, oldStart);
    m_cursorPos = p;
    m_cursorColumn = p - newStart;
    showCursor(true);
    m_preferredColumn = -1;
    if (notify && target())
        target()->handleMessage(this, fxmakeselector(MSG_CHANGED, messageId()), reinterpret_cast<void*>(intptr_t { p }));
}

void FXText::setCursorRow(int32_t row, bool notify)
{
    if (row == m_cursorRow)
        return;
    row = std::clamp(row, 0, m_rowCount - 1);
    // Going down from column 30 through a row of 5 units puts the cursor at its end but remembers
    // 30, so the next long row gets it back at column 30.
    const int32_t column = m_preferredColumn >= 0 ? m_preferredColumn : m_cursorColumn;
    const int32_t q = row > m_cursorRow ? nextRow(m_cursorPos, row - m_cursorRow) : prevRow(m_cursorPos, m_cursorRow - row);
    setCursorPos(std::min(rowEnd(q), q + column), notify);
    // setCursorPos() forgets the preferred column, so it has to be stored after that call.
    m_preferredColumn = column;
}

void FXText::setCursorColumn(int32_t column, bool notify)
{
    if (column == m_cursorColumn)
        return;
    const int32_t start = rowStart(m_cursorPos);
    setCursorPos(std::clamp(start + column, start, rowEnd(m_cursorPos)), notify);
}

void FXText::setAnchorPos(int32_t p)
{
    m_anchor = std::clamp(p, 0, getLength());
}

void FXText::notifySelection(uint32_t type, int32_t start, int32_t length)
{
    int32_t what[2] { start, length };
    if (target())
        target()->handleMessage(this, fxmakeselector(type, messageId()), what);
}

bool FXText::extendSelection(int32_t p, int32_t granularity, bool notify)
{
    if (options() & TEXTVIEW_NO_SELECTION)
        return false;
    p = std::clamp(p, 0, getLength());
    const int32_t low = std::min(m_anchor, p);
    const int32_t high = std::max(m_anchor, p);
    int32_t start = low;
    int32_t end = high;
    // Both ends are widened outward from the anchor and p, while m_anchor itself keeps the exact
    // position, so the next call can shrink the selection again.
    if (granularity == SELECT_WORDS) {
        start = wordStart(low);
        end = wordEnd(high);
    } else if (granularity == SELECT_ROWS) {
        start = rowStart(low);
        end = nextRow(high, 1);
    }
    // Nothing left to select: a selection the view owned is given up.
    if (start == end && ownsSelection()) {
        // Sent before the range is changed, so the target is told which units were selected.
        if (notify)
            notifySelection(MSG_DESELECTED, m_selStart, m_selEnd - m_selStart);
        releaseSelection();
    }
    bool changed = false;
    // Only what lies between the old and new edge is repainted: growing a selection from 10..20 to
    // 10..25 touches just 20..25.
    if (start != m_selStart) {
        updateRange(start, m_selStart);
        m_selStart = start;
        changed = true;
    }
    if (end != m_selEnd) {
        updateRange(end, m_selEnd);
        m_selEnd = end;
        changed = true;
    }
    if (start != end) {
        if (!ownsSelection())
            acquireSelection(&textTransferType, 1);
        if (notify)
            notifySelection(MSG_SELECTED, m_selStart, m_selEnd - m_selStart);
    }
    return changed;
}

bool FXText::killSelection(bool notify)
{
    if ((options() & TEXTVIEW_NO_SELECTION) || !ownsSelection())
        return false;
    if (notify)
        notifySelection(MSG_DESELECTED, m_selStart, m_selEnd - m_selStart);
    const int32_t start = m_selStart;
    const int32_t end = m_selEnd;
    releaseSelection();
    updateRange(start, end);
    // An empty range at the anchor is where the next extendSelection() starts comparing from.
    m_selStart = m_selEnd = m_anchor;
    return true;
}

void FXText::setSelection(int32_t p, int32_t n, bool notify)
{
    // n may be negative: p = 10 and n = -3 select 7..10 with the anchor at 10 and the cursor in
    // front. setCursorPos() limits the sum to the text, and the selection uses the limited
    // position.
    m_anchor = std::clamp(p, 0, getLength());
    setCursorPos(p + n);
    extendSelection(m_cursorPos, SELECT_CHARS, notify);
}

bool FXText::isPosSelected(int32_t p) const
{
    // p is a place between units here, so the end of the selection counts as inside. styleOf()
    // asks about units and leaves the end out.
    return ownsSelection() && m_selStart <= p && p <= m_selEnd;
}

// ---------------------------------------------------------------------------
// Painting

bool FXText::ownsSelection() const
{
    return hasSelection();
}

void FXText::clipToTextArea(FXDC& dc) const
{
    dc.setClipRectangle(m_marginLeft, m_marginTop, textAreaWidth(), textAreaHeight());
}

int32_t FXText::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    dc.setTextFont(m_font);
    // Partly scrolled rows reach into the margins, so text is held to the area between them. The
    // clip is lifted again before the four margin strips are filled.
    clipToTextArea(dc);
    drawContents(dc, event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    dc.clearClipRectangle();
    dc.setForeground(backColor());
    const int32_t vw = m_viewportWidth;
    const int32_t vh = m_viewportHeight;
    dc.fillRectangle(0, 0, vw, m_marginTop);
    dc.fillRectangle(0, m_marginTop, m_marginLeft, textAreaHeight());
    dc.fillRectangle(vw - m_marginRight, m_marginTop, m_marginRight, textAreaHeight());
    dc.fillRectangle(0, vh - m_marginBottom, vw, m_marginBottom);
    // The cursor comes last because its serifs may lie over a margin that has just been filled.
    if (flags() & FLAG_CARET)
        drawCursor(dc, true);
    return 1;
}

void FXText::drawContents(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    const int32_t fh = fontHeight();
    const int32_t top = m_topRow * fh + m_marginTop + m_positionY;
    // Rows below the end of the text are drawn too: their filler entries make them empty, and
    // drawTextRow() fills them with background.
    const int32_t first = std::clamp((y - top) / fh, 0, m_visibleRowCount - 1);
    const int32_t last = std::clamp((y + h - top) / fh, 0, m_visibleRowCount - 1);
    for (int32_t row = first; row <= last; ++row)
        drawTextRow(dc, row, x, x + w, 0, INT_MAX);
}

uint32_t FXText::styleOf(int32_t start, int32_t n, int32_t column) const
{
    // Behind the text the style is that of the unit ending the row. For "abc" and a newline at 10,
    // a selection 11..14 takes in the newline at 13 and colours the rest of the row, while 11..13
    // does not.
    const bool pastEnd = column >= n;
    uint32_t style = pastEnd ? STYLE_FILL : 0;
    const int32_t q = start + std::min(column, n);
    if (ownsSelection() && m_selStart <= q && q < m_selEnd)
        style |= STYLE_SELECTED;
    if (pastEnd)
        return style;
    const char16_t unit = getChar(q);
    // A tab has no glyph and is painted as a filled box. drawTextFragment() tests for the fill
    // first, so that wins even where the control style is set as well.
    if (unit == u'\t')
        style |= STYLE_FILL;
    if (FXTextRows::isControlChar(unit))
        style |= STYLE_CONTROL;
    return style;
}

void FXText::drawTextRow(FXDC& dc, int32_t row, int32_t left, int32_t right, int32_t firstColumn, int32_t lastColumn)
{
    const int32_t start = m_visibleRows[row];
    int32_t n = m_visibleRows[row + 1] - start;
    // The newline or break space that ends the row is not drawn as text.
    if (n > 0 && FXTextRows::isRowEndSpace(getChar(start + n - 1)))
        --n;
    const int32_t fh = fontHeight();
    const int32_t y = rowTop(row);
    const int32_t origin = m_positionX + m_marginLeft;
    const int32_t space = m_rows.unitWidth(u' ');
    auto widthOf = [&](int32_t column, int32_t x) { return column < n ? m_rows.charWidth(start + column, x) : space; };

    int32_t column = 0;
    int32_t sum = 0;
    // Skips columns that end left of the repainted strip but still adds their widths, since later
    // columns and tabs depend on the sum.
    for (; column < n && (column < firstColumn || origin + sum + widthOf(column, sum) < left); ++column)
        sum += widthOf(column, sum);
    if (column >= n && space > 0 && firstColumn > column) {
        sum += (firstColumn - column) * space;
        column = firstColumn;
    }
    while (column <= lastColumn) {
        const uint32_t style = styleOf(start, n, column);
        const int32_t x = origin + sum;
        // This return also ends the loop for callers that pass INT_MAX as the last column.
        if (column >= n) {
            // Past the row's end every column looks the same: one fill to the right.
            if (right > x)
                drawTextFragment(dc, x, y, right - x, fh, start + n, 0, style);
            return;
        }
        const int32_t first = column;
        // Neighbouring columns of one style are drawn in a single call. In "ab", a tab and "c"
        // with only "b" selected, the pieces are "a", "b", the tab and "c".
        do {
            sum += widthOf(column, sum);
            ++column;
        } while (column < n && column <= lastColumn && styleOf(start, n, column) == style);
        drawTextFragment(dc, x, y, origin + sum - x, fh, start + first, column - first, style);
        if (origin + sum >= right)
            return;
    }
}

void FXText::drawTextFragment(FXDC& dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t p,
    int32_t count, uint32_t style)
{
    const bool selected = style & STYLE_SELECTED;
    const FXColor back = selected ? m_selBackColor : backColor();
    if (style & STYLE_FILL) {
        dc.setForeground(back);
        dc.fillRectangle(x, y, width, height);
        return;
    }
    dc.setForeground(selected ? m_selTextColor : m_textColor);
    dc.setBackground(back);
    // Text is placed by its baseline, while y arrives as the top of the row.
    y += m_font->getFontAscent();
    if (style & STYLE_CONTROL) {
        if (!isVisibleChar(getChar(p)))
            return;
        for (int32_t q = p; q < p + count; ++q) {
            // Adding the bit 0x40 gives the letter of the usual caret notation: unit 1 becomes
            // 0x41 and is shown as ^A.
            const char16_t shown = static_cast<char16_t>(getChar(q) | 0x40);
            dc.drawImageText(x, y, u"^", 1);
            x += m_rows.unitWidth(u'^');
            dc.drawImageText(x, y, &shown, 1);
            x += m_rows.unitWidth(shown);
        }
        return;
    }
    // The units as they lie: before the gap, after it, or in two pieces.
    const int32_t gap = m_buffer.gapStart();
    // With the gap at 10, p = 8 and five units, two come from before the gap and three from the
    // start of what follows it. With the gap at 3, before is 0 and the drawing starts five units
    // into the second part.
    const int32_t before = std::clamp(gap - p, 0, count);
    if (before > 0)
        dc.drawImageText(x, y, m_buffer.beforeGap() + p, static_cast<uint32_t>(before));
    if (count > before) {
        x += m_rows.textWidth(p, before);
        const int32_t from = p + before;
        dc.drawImageText(x, y, m_buffer.afterGap() + (from - gap), static_cast<uint32_t>(count - before));
    }
}

int32_t FXText::cursorX()
{
    return m_positionX + getXOfPos(m_cursorPos);
}

bool FXText::cursorRowShown() const
{
    return m_cursorRow >= m_topRow && m_cursorRow < m_topRow + m_visibleRowCount;
}

void FXText::drawCursor(FXDC& dc, bool shown)
{
    const int32_t x = cursorX();
    // The I-beam covers x - 3 to x + 2, so one that is partly in view is still drawn.
    if (!cursorRowShown() || x + 2 < 0 || x - 3 >= m_viewportWidth)
        return;
    const int32_t fh = fontHeight();
    const int32_t top = m_marginTop + m_positionY + m_cursorRow * fh;
    dc.setForeground(shown ? m_cursorColor : backColor());
    // An I-beam: a stem two pixels wide with a serif of six at either end.
    dc.fillRectangle(x - 1, top, 2, fh);
    dc.fillRectangle(x - 3, top, 6, 1);
    dc.fillRectangle(x - 3, top + fh - 1, 6, 1);
    // Hiding first paints the shape in the background colour, which also removes glyph and
    // selection pixels under it. The piece of the row beneath is therefore drawn again below.
    if (shown)
        return;
    clipToTextArea(dc);
    // The clip is the cursor's box cut down to the text area, so the redrawn row neither spills
    // into the margins nor touches other glyphs.
    dc.setClipRectangle(std::max(x - 4, m_marginLeft), std::max(top, m_marginTop),
        std::min(x + 3, m_viewportWidth - m_marginRight) - std::max(x - 4, m_marginLeft),
        std::min(top + fh, m_viewportHeight - m_marginBottom) - std::max(top, m_marginTop));
    drawTextRow(dc, m_cursorRow - m_topRow, x - 4, x + 3, 0, INT_MAX);
    dc.clearClipRectangle();
}

void FXText::drawCursor(bool shown)
{
    // Before the window exists nothing is drawn, but showCursor() has already recorded the state
    // in FLAG_CARET, and onPaint() goes by that.
    if (!handle() || !cursorRowShown())
        return;
    FXDCWindow dc(this);
    dc.setTextFont(m_font);
    drawCursor(dc, shown);
}

void FXText::showCursor(bool shown)
{
    if (shown && (options() & TEXTVIEW_FOCUS_WHEN_SCROLLABLE) && !barShown())
        shown = false;
    // FLAG_CARET says whether the cursor is on screen. Returning when nothing changes lets callers
    // hide or show it freely without drawing twice.
    if (static_cast<bool>(flags() & FLAG_CARET) == shown)
        return;
    if (shown)
        addFlags(FLAG_CARET);
    else
        clearFlags(FLAG_CARET);
    drawCursor(shown);
}

bool FXText::barShown() const
{
    return (m_horizontal && m_horizontal->isShown()) || (m_vertical && m_vertical->isShown());
}

void FXText::eraseCursorOverhang()
{
    // Only the pixels in the margins are painted over and FLAG_CARET stays set, since the part
    // inside the text area moves with the scrolled picture.
    if (!(flags() & FLAG_CARET) || !handle() || !cursorRowShown())
        return;
    const int32_t x = cursorX();
    const int32_t fh = fontHeight();
    const int32_t top = m_marginTop + m_positionY + m_cursorRow * fh;
    FXDCWindow dc(this);
    dc.setForeground(backColor());
    if (x - 3 < m_marginLeft)
        dc.fillRectangle(0, top, m_marginLeft, fh);
    if (x + 2 >= m_viewportWidth - m_marginRight)
        dc.fillRectangle(m_viewportWidth - m_marginRight, top, m_marginRight, fh);
    if (top < m_marginTop)
        dc.fillRectangle(x - 3, 0, 6, m_marginTop);
    if (top + fh > m_viewportHeight - m_marginBottom)
        dc.fillRectangle(x - 3, m_viewportHeight - m_marginBottom, 6, m_marginBottom);
}

// ---------------------------------------------------------------------------
// Focus, state and setters

int32_t FXText::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    FXScrollArea::onUpdate(sender, selector, data);
    return 1;
}

// A target told of the focus change may delete the text; it then gets no
// timer and nothing of it is touched.
int32_t FXText::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXScrollArea::onFocusIn(sender, selector, data);
    if (!self.alive())
        return 1;
    // A timer already running is kept, so the view has one blink timer at a time.
    if (!m_blinkTimer)
        m_blinkTimer = app()->addTimeout(static_cast<int32_t>(app()->blinkSpeed()), this, CMD_BLINK);
    showCursor(true);
    return 1;
}

int32_t FXText::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXScrollArea::onFocusOut(sender, selector, data);
    if (!self.alive())
        return 1;
    m_blinkTimer = app()->removeTimeout(m_blinkTimer);
    showCursor(false);
    addFlags(FLAG_UPDATE);
    return 1;
}

int32_t FXText::onBlink(FXObject*, FXSelector, void*)
{
    // The timer has fired and its handle is spent, so it is cleared first. Each blink flips the
    // cursor and then arms the next one.
    m_blinkTimer = nullptr;
    showCursor(!(flags() & FLAG_CARET));
    m_blinkTimer = app()->addTimeout(static_cast<int32_t>(app()->blinkSpeed()), this, CMD_BLINK);
    return 0;
}

bool FXText::canFocus() const
{
    return !(options() & TEXTVIEW_FOCUS_WHEN_SCROLLABLE) || barShown();
}

void FXText::enable()
{
    if (isEnabled())
        return;
    FXScrollArea::enable();
    addFlags(FLAG_TAKES_RETURN);
    update(0, 0, m_viewportWidth, m_viewportHeight);
}

void FXText::disable()
{
    if (!isEnabled())
        return;
    FXScrollArea::disable();
    clearFlags(FLAG_TAKES_RETURN);
    update(0, 0, m_viewportWidth, m_viewportHeight);
}

void FXText::setWrapColumns(int32_t columns)
{
    // Below one column no unit would fit in a row.
    columns = std::max(columns, 1);
    if (columns == m_wrapColumns)
        return;
    m_wrapColumns = columns;
    // Without a fixed wrap the columns are only remembered; layout() takes the width from the view
    // instead.
    if (options() & TEXTVIEW_FIXEDWRAP)
        m_wrapWidth = m_wrapColumns * spaceWidth();
    requestLayout();
    update();
}

void FXText::setTabColumns(int32_t columns)
{
    columns = std::max(columns, 1);
    if (columns == m_tabColumns)
        return;
    m_tabColumns = columns;
    m_tabWidth = m_tabColumns * spaceWidth();
    // The rows learn the tab width at once, but each row with a tab may now break elsewhere, so
    // the whole text is recounted.
    m_rows.setTabWidth(m_tabWidth);
    requestLayout();
    update();
}

void FXText::setColour(FXColor& field, FXColor colour)
{
    if (colour != field) {
        field = colour;
        update();
    }
}

void FXText::setTextColor(FXColor colour)
{
    setColour(m_textColor, colour);
}

void FXText::setSelBackColor(FXColor colour)
{
    setColour(m_selBackColor, colour);
}

void FXText::setSelTextColor(FXColor colour)
{
    setColour(m_selTextColor, colour);
}

void FXText::setCursorColor(FXColor colour)
{
    if (colour == m_cursorColor)
        return;
    // The cursor comes back only where it was shown.
    const bool shown = flags() & FLAG_CARET;
    showCursor(false);
    m_cursorColor = colour;
    showCursor(shown);
}

int32_t FXText::onCmdSetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data) {
        fxreporterror(u"%s::onCmdSetStringValue: NULL pointer.\n", className());
        return 1;
    }
    setText(*static_cast<FXWString*>(data));
    return 1;
}

int32_t FXText::onCmdGetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data) {
        fxreporterror(u"%s::onCmdGetStringValue: NULL pointer.\n", className());
        return 1;
    }
    getText(*static_cast<FXWString*>(data));
    return 1;
}

// ---------------------------------------------------------------------------
// Save and load

void FXText::save(FXStream& stream) const
{
    FXScrollArea::save(stream);
    saveContents(stream);
}

void FXText::load(FXStream& stream)
{
    FXScrollArea::load(stream);
    // A stream that failed before the application came leaves it unknown.
    if (stream.status() == STREAM_OK && app())
        takeBreakIterators();
    loadContents(stream);
}

void FXText::saveContents(FXStream& stream) const
{
    // The order and types written here must match loadContents() value for value, as nothing in
    // the stream names them.
    stream << getLength();
    // The text goes out as its two pieces around the gap. The stream then holds plain consecutive
    // units, and where the gap happened to lie leaves no trace.
    stream.save(m_buffer.beforeGap(), static_cast<size_t>(m_buffer.gapStart()));
    stream.save(m_buffer.afterGap(), static_cast<size_t>(m_buffer.afterGapLength()));
    // The count is followed by one entry more than it says, because the table also holds the end
    // of the last row.
    stream << m_visibleRowCount;
    for (int32_t i = 0; i <= m_visibleRowCount; ++i)
        stream << m_visibleRows[i];
    stream << m_wrapColumns << m_tabColumns << m_marginTop << m_marginBottom << m_marginLeft << m_marginRight;
    m_delimiters.save(stream);
    stream.saveObject(m_font);
    stream << m_textColor << m_selBackColor << m_selTextColor << m_cursorColor;
    stream << m_help << m_tip << m_braceMatchTime;
}

namespace {

// n values read piece by piece, so that a count the stream cannot hold is
// refused as bad object data before anything large is allocated.
template<class T>
bool loadPieces(FXStream& stream, std::vector<T>& values, int32_t n)
{
    constexpr int32_t piece = 4096;
    values.clear();
    for (int32_t done = 0; done < n;) {
        // 10000 values are read as 4096, 4096 and 1808. A false count of two billion fails on the
        // first piece that cannot be filled, with storage grown by one piece at most beyond what
        // was read.
        const int32_t take = std::min(piece, n - done);
        values.resize(static_cast<size_t>(done + take));
        stream.load(values.data() + done, static_cast<size_t>(take));
        // Running out of data in the middle of a promised count means the count was wrong, so the
        // plain end of the stream is reported as a bad object.
        if (stream.status() == STREAM_END)
            stream.setStatus(STREAM_BAD_OBJECT);
        if (stream.status() != STREAM_OK)
            return false;
        done += take;
    }
    return true;
}

} // namespace

void FXText::loadContents(FXStream& stream)
{
    if (stream.status() != STREAM_OK)
        return;
    int32_t length = 0;
    stream >> length;
    if (stream.status() != STREAM_OK)
        return;
    // Leaves room for the gap's slack on top of the text, so that the sum still fits in 32 bits.
    if (length < 0 || length > INT32_MAX - FXTextBuffer::gap_slack) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    std::vector<char16_t> text;
    if (!loadPieces(stream, text, length))
        return;
    int32_t rowCount = 0;
    stream >> rowCount;
    if (stream.status() != STREAM_OK)
        return;
    // One row is the least the other methods can work with, and the largest value is refused
    // because rowCount + 1 would overflow.
    if (rowCount < 1 || rowCount == INT32_MAX) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    // Read as unsigned, so that a negative start turns into a huge number, -1 into 4294967295, and
    // the single test against the length catches both ends.
    std::vector<uint32_t> starts;
    if (!loadPieces(stream, starts, rowCount + 1))
        return;
    if (std::any_of(starts.begin(), starts.end(), [length](uint32_t s) { return s > static_cast<uint32_t>(length); })) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    // Table and text are both obtained before the members for the table change, so a failure here
    // leaves m_visibleRows and its count matching each other.
    std::unique_ptr<int32_t[]> table(new (std::nothrow) int32_t[starts.size()]);
    if (!table || !m_buffer.assign(text.data(), length)) {
        stream.setStatus(STREAM_NO_MEMORY);
        return;
    }
    std::copy(starts.begin(), starts.end(), table.get());
    m_visibleRows = std::move(table);
    m_visibleRowCount = rowCount;
    m_rows.textChanged();
    stream >> m_wrapColumns >> m_tabColumns >> m_marginTop >> m_marginBottom >> m_marginLeft >> m_marginRight;
    m_delimiters.load(stream);
    stream.loadObject(m_font);
    stream >> m_textColor >> m_selBackColor >> m_selTextColor >> m_cursorColor;
    stream >> m_help >> m_tip >> m_braceMatchTime;
    // A view made by its class name set these up with no options at all, so they are taken again
    // from the options it has after the base class has loaded.
    m_rows.setWordWrap(options() & TEXTVIEW_WORDWRAP);
    m_rows.setShowControl(options() & TEXTVIEW_SHOWCONTROL);
}
