#include "widgets/FXTextField.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxkeys.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/data_transfer.h"
#include "windowing/window_watch.h"

#include <algorithm>
#include <string>

FX_IMPLEMENT(FXTextField,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_BLINK, onBlink),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_AUTOSCROLL, onAutoScroll),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onMiddleButtonPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onMiddleButtonRelease),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_VERIFY, 0, onVerify),
    FX_MAPFUNC(MSG_SELECTION_LOST, 0, onSelectionLost),
    FX_MAPFUNC(MSG_SELECTION_GAINED, 0, onSelectionGained),
    FX_MAPFUNC(MSG_SELECTION_REQUEST, 0, onSelectionRequest),
    FX_MAPFUNC(MSG_CLIPBOARD_LOST, 0, onClipboardLost),
    FX_MAPFUNC(MSG_CLIPBOARD_GAINED, 0, onClipboardGained),
    FX_MAPFUNC(MSG_CLIPBOARD_REQUEST, 0, onClipboardRequest),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_FOCUS_SELF, 0, onFocusSelf),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_TIP, onQueryTip),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXTFIELD_TOGGLE_EDITABLE, onUpdToggleEditable),
    FX_MAPFUNC(MSG_UPDATE, CMD_TEXTFIELD_TOGGLE_OVERSTRIKE, onUpdToggleOverstrike),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETREALVALUE, onCmdSetRealValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETSTRINGVALUE, onCmdSetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETREALVALUE, onCmdGetRealValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETSTRINGVALUE, onCmdGetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_CURSOR_HOME, onCmdCursorHome),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_CURSOR_END, onCmdCursorEnd),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_CURSOR_RIGHT, onCmdCursorRight),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_CURSOR_LEFT, onCmdCursorLeft),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_SET_ANCHOR, onCmdSetAnchor),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_EXTEND, onCmdExtend),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_SELECT_ALL, onCmdSelectAll),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_DESELECT_ALL, onCmdDeselectAll),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_CUT, onCmdCut),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_COPY, onCmdCopy),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_PASTE, onCmdPaste),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_DELETE_SELECTION, onCmdDeleteSelection),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_TYPE_CHARACTER, onCmdTypeCharacter),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_INSERT_STRING, onCmdInsertString),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_BACKSPACE, onCmdBackspace),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_DELETE, onCmdDelete),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_TOGGLE_EDITABLE, onCmdToggleEditable),
    FX_MAPFUNC(MSG_COMMAND, CMD_TEXTFIELD_TOGGLE_OVERSTRIKE, onCmdToggleOverstrike))

namespace {

// The keys of the field's own table, the keypad's forms beside the main ones.
constexpr uint32_t key_backspace = 0x80FF08;
constexpr uint32_t key_delete = 0x80FFFF;
constexpr uint32_t key_keypad_delete = 0x80FF9F;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_keypad_enter = 0x80FF8D;
constexpr uint32_t key_home = 0x80FF50;
constexpr uint32_t key_keypad_home = 0x80FF95;
constexpr uint32_t key_end = 0x80FF57;
constexpr uint32_t key_keypad_end = 0x80FF9C;
constexpr uint32_t key_left = 0x80FF51;
constexpr uint32_t key_keypad_left = 0x80FF96;
constexpr uint32_t key_right = 0x80FF53;
constexpr uint32_t key_keypad_right = 0x80FF98;
constexpr uint32_t key_insert = 0x80FF63;
constexpr uint32_t key_keypad_insert = 0x80FF9E;
constexpr uint32_t table_keys[] = { key_backspace, key_delete, key_keypad_delete, key_return, key_keypad_enter,
    key_home, key_keypad_home, key_end, key_keypad_end, key_left, key_keypad_left, key_right, key_keypad_right,
    key_insert, key_keypad_insert };

// The letters that Control makes editing keys.
constexpr uint32_t letter_select_all = 'a';
constexpr uint32_t letter_copy = 'c';
constexpr uint32_t letter_paste = 'v';
constexpr uint32_t letter_cut = 'x';

// Characters below this are not typed into the text.
constexpr uint32_t first_printable = 32;

constexpr uint32_t text_types[] = { textTransferType };

bool isTableKey(uint32_t code)
{
    return std::find(std::begin(table_keys), std::end(table_keys), code) != std::end(table_keys);
}

bool isControlLetter(uint32_t code)
{
    return code == letter_select_all || code == letter_copy || code == letter_paste || code == letter_cut;
}

uint32_t typedUnit(const FXEventRecord& event)
{
    return fxkeysymtochar(event.code, event.state) & 0xFFFF;
}

FXSelector command(uint32_t id)
{
    return fxmakeselector(MSG_COMMAND, id);
}

// The data word of a message that carries a text: the NUL-terminated units.
void* textData(FXWString& text)
{
    return const_cast<char16_t*>(text.getTerminatedBuffer());
}

} // namespace

FXTextField::FXTextField()
    : m_font(fxnotset<FXFont>())
{
    addFlags(FLAG_ENABLED);
}

FXTextField::FXTextField(FXWindow* parent, int32_t columns, FXObject* target, uint32_t message, uint32_t options,
    int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
    int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_font(app()->normalFont())
    , m_textColor(app()->foreColor())
    , m_selbackColor(app()->selbackColor())
    , m_seltextColor(app()->selforeColor())
    , m_columns(std::max(columns, 0))
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
    setBackColor(app()->backColor());
    FXCursor* textCursor = app()->stockCursor(FXApp::textCursor);
    setDragCursor(textCursor);
    if (!(options & FIELD_READ_ONLY))
        setDefaultCursor(textCursor);
}

FXTextField::~FXTextField()
{
    if (m_blinkTimer)
        app()->removeTimeout(m_blinkTimer);
    if (m_scrollTimer)
        app()->removeTimeout(m_scrollTimer);
}

void FXTextField::create()
{
    FXFrame::create();
    m_font->create();
}

bool FXTextField::isRightAligned() const
{
    return options() & LABEL_JUSTIFY_RIGHT;
}

int32_t FXTextField::areaLeft() const
{
    return m_border + m_padLeft;
}

int32_t FXTextField::areaRight() const
{
    return width() - m_border - m_padRight;
}

int32_t FXTextField::lineTop() const
{
    const int32_t fontHeight = m_font->getFontHeight();
    switch (options() & (LABEL_JUSTIFY_TOP | LABEL_JUSTIFY_BOTTOM)) {
    case LABEL_JUSTIFY_TOP:
        return m_padTop + m_border;
    case LABEL_JUSTIFY_BOTTOM:
        return height() - m_padBottom - m_border - fontHeight;
    default:
        return m_padTop + m_border + (height() - m_padBottom - m_padTop - 2 * m_border - fontHeight) / 2;
    }
}

// Positions outside the text measure as its ends.
int32_t FXTextField::widthOf(int32_t from, int32_t to) const
{
    from = std::clamp(from, 0, m_text.length());
    to = std::clamp(to, from, m_text.length());
    if (options() & FIELD_PASSWORD)
        return (to - from) * m_font->getTextWidth(u"*", 1);
    return m_font->getTextWidth(m_text.getBuffer() + from, uint32_t(to - from));
}

int32_t FXTextField::offsetOf(int32_t pos) const
{
    return isRightAligned() ? -widthOf(pos, m_text.length()) : widthOf(0, pos);
}

int32_t FXTextField::coord(int32_t pos) const
{
    return (isRightAligned() ? areaRight() : areaLeft()) + m_shift + offsetOf(pos);
}

// The first position whose unit's middle (in whole-run widths, the ones coord
// draws with) lies beyond x: a click lands where the caret is drawn. The
// middles grow with the position, so a binary search finds it.
int32_t FXTextField::index(int32_t x) const
{
    const int32_t d = x - m_shift - (isRightAligned() ? areaRight() : areaLeft());
    int32_t low = 0;
    int32_t high = m_text.length();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (offsetOf(middle) + offsetOf(middle + 1) > 2 * d)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void FXTextField::layout()
{
    if (!handle())
        return;
    const int32_t room = areaRight() - areaLeft();
    if (room < 1) {
        m_shift = 0;
    } else {
        const int32_t textExtent = textWidth();
        if (!isRightAligned()) {
            if (m_shift > 0 || textExtent <= room)
                m_shift = 0;
            else if (textExtent + m_shift < room)
                m_shift = room - textExtent;
        } else {
            if (m_shift < 0 || textExtent <= room)
                m_shift = 0;
            else if (textExtent < room + m_shift)
                m_shift = textExtent - room;
        }
    }
    update();
    clearFlags(FLAG_LAYOUT);
}

void FXTextField::makePositionVisible(int32_t pos)
{
    if (!handle())
        return;
    pos = std::clamp(pos, 0, m_text.length());
    const int32_t room = areaRight() - areaLeft();
    const int32_t before = m_shift;
    if (!isRightAligned()) {
        const int32_t extent = widthOf(0, pos);
        if (extent + m_shift < 0)
            m_shift = -extent;
        else if (extent + m_shift >= room)
            m_shift = room - extent;
    } else {
        const int32_t extent = widthOf(pos, m_text.length());
        if (m_shift - extent > 0)
            m_shift = extent;
        else if (m_shift - extent < -room)
            m_shift = extent - room;
    }
    if (m_shift != before)
        updateInterior();
}

int32_t FXTextField::preferredWidth()
{
    const int32_t widest = std::max(m_font->getTextWidth(u"W", 1), m_font->getTextWidth(u"M", 1));
    return m_padLeft + m_padRight + 2 * m_border + m_columns * widest;
}

int32_t FXTextField::preferredHeight()
{
    return m_padTop + m_padBottom + 2 * m_border + m_font->getFontHeight();
}

bool FXTextField::canFocus() const
{
    return true;
}

// Taking or losing the focus tells the target, which may delete the field.
void FXTextField::setFocus()
{
    const window_watch self(this);
    FXFrame::setFocus();
    if (self.alive())
        clearFlags(FLAG_UPDATE);
}

void FXTextField::killFocus()
{
    const window_watch self(this);
    FXFrame::killFocus();
    if (!self.alive() || !(flags() & FLAG_CHANGED))
        return;
    clearFlags(FLAG_CHANGED);
    if (!(options() & FIELD_ENTER_ONLY))
        forward(command(0), textData(m_text));
}

void FXTextField::enable()
{
    if (isEnabled())
        return;
    FXFrame::enable();
    update();
}

void FXTextField::disable()
{
    if (!isEnabled())
        return;
    FXFrame::disable();
    endDrag();
    update();
}

void FXTextField::setText(const FXWString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_anchor = std::min(m_anchor, m_text.length());
    m_cursor = std::min(m_cursor, m_text.length());
    if (m_anchor == m_cursor)
        killSelection();
    if (handle())
        layout();
    makePositionVisible(m_cursor);
    updateInterior();
}

void FXTextField::selectAll()
{
    setAnchorPos(0);
    setCursorPos(m_text.length());
    extendSelection(m_cursor);
}

void FXTextField::setCursorPos(int32_t pos)
{
    pos = std::clamp(pos, 0, m_text.length());
    if (pos == m_cursor)
        return;
    drawCursor(0);
    m_cursor = pos;
    if (isEditable() && hasFocus())
        drawCursor(FLAG_CARET);
}

void FXTextField::setAnchorPos(int32_t pos)
{
    m_anchor = std::clamp(pos, 0, m_text.length());
}

void FXTextField::extendSelection(int32_t pos)
{
    pos = std::clamp(pos, 0, m_text.length());
    if (pos == m_anchor)
        releaseSelection();
    else if (!hasSelection())
        acquireSelection(text_types, 1);
    updateInterior();
}

void FXTextField::killSelection()
{
    if (!hasSelection())
        return;
    releaseSelection();
    updateInterior();
}

bool FXTextField::hasSelectedText() const
{
    return hasSelection() && m_anchor != m_cursor;
}

FXWString FXTextField::selectedText() const
{
    const int32_t from = std::min(m_anchor, m_cursor);
    return FXWString(m_text.getBuffer() + from, std::max(m_anchor, m_cursor) - from);
}

FXWString FXTextField::shownText(const FXWString& text) const
{
    if (options() & FIELD_PASSWORD)
        return FXWString(u'*', text.length());
    return text;
}

FXTextFilter FXTextField::filter() const
{
    FXTextFilter filter;
    filter.limited = options() & FIELD_LIMITED;
    filter.limit = m_columns;
    if (options() & FIELD_INTEGER)
        filter.grammar = FXTextFilter::integer_text;
    else if (options() & FIELD_REAL)
        filter.grammar = FXTextFilter::real_text;
    return filter;
}

void FXTextField::endDrag()
{
    clearFlags(FLAG_PRESSED);
    if (m_scrollTimer)
        m_scrollTimer = app()->removeTimeout(m_scrollTimer);
}

int32_t FXTextField::sendSelf(uint32_t type, uint32_t id, void* data)
{
    return handleMessage(this, fxmakeselector(type, id), data);
}

bool FXTextField::fetchText(uint32_t origin, FXWString& text) const
{
    return handle() && getDNDDataString(origin, textTransferType, text);
}

void FXTextField::notifyChanged()
{
    forward(fxmakeselector(MSG_CHANGED, 0), textData(m_text));
}

// The caret is erased where the old text put it, before positions past the
// new text's end could be measured.
void FXTextField::takeEdit(const FXWString& text, int32_t cursor)
{
    drawCursor(0);
    m_text = text;
    m_cursor = std::clamp(cursor, 0, m_text.length());
    m_anchor = m_cursor;
    layout();
    makePositionVisible(m_cursor);
    if (isEditable() && hasFocus())
        drawCursor(FLAG_CARET);
    updateInterior();
    addFlags(FLAG_CHANGED);
    notifyChanged();
}

// The selection and the insertion are one edit: the text they make together
// is verified before anything changes, so that a refusal keeps the selected
// units too.
void FXTextField::replaceAndNotify(const FXWString& insertion, bool overstrike)
{
    if (!isEditable()) {
        app()->beep();
        return;
    }
    const bool replacesSelection = hasSelectedText();
    int32_t from = m_cursor;
    int32_t to = m_cursor;
    if (replacesSelection) {
        from = std::min(m_anchor, m_cursor);
        to = std::max(m_anchor, m_cursor);
    } else if (overstrike && m_cursor < m_text.length()) {
        to = m_cursor + 1;
    }
    FXWString proposed(m_text);
    proposed.replace(from, to - from, insertion);
    if (sendSelf(MSG_VERIFY, 0, textData(proposed))) {
        app()->beep();
        return;
    }
    if (replacesSelection)
        killSelection();
    takeEdit(proposed, from + insertion.length());
}

void FXTextField::drawTextRange(FXDC& dc, int32_t from, int32_t to)
{
    if (from >= to)
        return;
    const int32_t baseline = lineTop() + m_font->getFontAscent();
    const auto plain = [&](int32_t first, int32_t last) {
        if (options() & FIELD_PASSWORD) {
            for (int32_t at = first; at < last; ++at)
                dc.drawText(coord(at), baseline, u"*", 1);
        } else {
            dc.drawText(coord(first), baseline, m_text.getBuffer() + first, uint32_t(last - first));
        }
    };
    dc.setTextFont(m_font);
    dc.setForeground(m_textColor);
    const int32_t start = std::min(m_anchor, m_cursor);
    const int32_t end = std::max(m_anchor, m_cursor);
    if (!hasSelection() || start >= to || end <= from) {
        plain(from, to);
        return;
    }
    if (from < start)
        plain(from, start);
    if (end < to)
        plain(end, to);
    from = std::max(from, start);
    to = std::min(to, end);
    const int32_t top = m_padTop + m_border;
    const int32_t bottom = height() - m_padBottom - m_border;
    const int32_t left = coord(from);
    dc.setForeground(hasFocus() ? m_selbackColor : baseColor());
    dc.fillRectangle(left, top, coord(to) - left, bottom - top);
    dc.setForeground(hasFocus() ? m_seltextColor : m_textColor);
    plain(from, to);
}

namespace {

// The I-beam: a stem left of the position, bars over the caret's whole line.
void drawIBeam(FXDC& dc, int32_t x, int32_t top, int32_t bottom)
{
    dc.drawLine(x - 1, top, x - 1, bottom);
    dc.drawLine(x - 3, top, x + 1, top);
    dc.drawLine(x - 3, bottom, x + 1, bottom);
}

} // namespace

void FXTextField::drawCursor(uint32_t state)
{
    if (!handle() || !((state ^ flags()) & FLAG_CARET))
        return;
    FXDCWindow dc(this);
    dc.setClipRectangle(m_border, m_border, width() - 2 * m_border, height() - 2 * m_border);
    const int32_t x = coord(m_cursor);
    const int32_t top = m_padTop + m_border;
    const int32_t bottom = height() - m_border - m_padBottom - 1;
    if (state & FLAG_CARET) {
        dc.setForeground(m_textColor);
        drawIBeam(dc, x, top, bottom);
        addFlags(FLAG_CARET);
        return;
    }
    dc.setForeground(backColor());
    drawIBeam(dc, x, top, bottom);
    drawTextRange(dc, std::max(m_cursor - 1, 0), std::min(m_cursor + 1, m_text.length()));
    clearFlags(FLAG_CARET);
}

// A shown caret is part of the picture: the repaint of an edit draws it
// again, so that it stays where the caret flag says it is.
int32_t FXTextField::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const int32_t innerWidth = width() - 2 * m_border;
    const int32_t innerHeight = height() - 2 * m_border;
    drawBorder(dc, 0, 0, width(), height());
    dc.setForeground(isEnabled() ? backColor() : baseColor());
    dc.fillRectangle(m_border, m_border, innerWidth, innerHeight);
    dc.setClipRectangle(m_border, m_border, innerWidth, innerHeight);
    drawTextRange(dc, 0, m_text.length());
    if (flags() & FLAG_CARET) {
        dc.setForeground(m_textColor);
        drawIBeam(dc, coord(m_cursor), m_padTop + m_border, height() - m_border - m_padBottom - 1);
    }
    dc.clearClipRectangle();
    return 1;
}

// In the timer handlers the record that fired is off the timer list and its
// removal does nothing; a timeout sent directly takes the pending one's place.
int32_t FXTextField::onBlink(FXObject*, FXSelector, void*)
{
    m_blinkTimer = app()->removeTimeout(m_blinkTimer);
    drawCursor(flags() ^ FLAG_CARET);
    m_blinkTimer = app()->addTimeout(int32_t(app()->blinkSpeed()), this, CMD_BLINK);
    return 0;
}

// A target told of the focus change may delete the field; it then gets no
// timer and nothing of it is touched.
int32_t FXTextField::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXFrame::onFocusIn(sender, selector, data);
    if (!self.alive())
        return 1;
    if (isEditable()) {
        if (!m_blinkTimer)
            m_blinkTimer = app()->addTimeout(int32_t(app()->blinkSpeed()), this, CMD_BLINK);
        drawCursor(FLAG_CARET);
    }
    if (hasSelection())
        updateInterior();
    return 1;
}

int32_t FXTextField::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXFrame::onFocusOut(sender, selector, data);
    if (!self.alive())
        return 1;
    if (m_blinkTimer)
        m_blinkTimer = app()->removeTimeout(m_blinkTimer);
    drawCursor(0);
    if (hasSelection())
        updateInterior();
    return 1;
}

// Focus operations send this without an event; only a key's event selects.
// Taking the focus may delete the field, as a target told of it may.
int32_t FXTextField::onFocusSelf(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    if (!FXFrame::onFocusSelf(sender, selector, data))
        return 0;
    if (!self.alive())
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (event && (event->type == MSG_KEYPRESS || event->type == MSG_KEYRELEASE))
        sendSelf(MSG_COMMAND, CMD_TEXTFIELD_SELECT_ALL);
    return 1;
}

int32_t FXTextField::onLeftButtonPress(FXObject*, FXSelector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    clearFlags(FLAG_TIP);
    sendSelf(MSG_FOCUS_SELF, 0, data);
    if (!isEnabled())
        return 0;
    grab();
    if (forward(fxmakeselector(MSG_LEFTBUTTONPRESS, 0), data))
        return 1;
    if (event->clickCount != 1) {
        setAnchorPos(0);
        setCursorPos(m_text.length());
        extendSelection(m_text.length());
        makePositionVisible(m_cursor);
        return 1;
    }
    const int32_t pos = index(event->windowX);
    setCursorPos(pos);
    if (event->state & STATE_SHIFT) {
        extendSelection(pos);
    } else {
        killSelection();
        setAnchorPos(pos);
    }
    makePositionVisible(pos);
    addFlags(FLAG_PRESSED);
    clearFlags(FLAG_UPDATE);
    return 1;
}

int32_t FXTextField::onLeftButtonRelease(FXObject*, FXSelector, void* data)
{
    if (!isEnabled())
        return 0;
    ungrab();
    endDrag();
    forward(fxmakeselector(MSG_LEFTBUTTONRELEASE, 0), data);
    return 1;
}

int32_t FXTextField::onMotion(FXObject*, FXSelector, void* data)
{
    if (!(flags() & FLAG_PRESSED))
        return 0;
    const int32_t x = static_cast<const FXEventRecord*>(data)->windowX;
    if (x < areaLeft() || x > areaRight()) {
        if (!m_scrollTimer)
            m_scrollTimer = app()->addTimeout(int32_t(app()->scrollSpeed()), this, CMD_AUTOSCROLL);
        return 1;
    }
    const int32_t pos = index(x);
    if (pos != m_cursor) {
        drawCursor(0);
        m_cursor = pos;
        extendSelection(pos);
    }
    return 1;
}

// Each tick moves the text by the pointer's distance beyond the edge, and
// comes again while the text can still move that way. A grab that was taken
// away ends the drag here.
int32_t FXTextField::onAutoScroll(FXObject*, FXSelector, void*)
{
    m_scrollTimer = app()->removeTimeout(m_scrollTimer);
    if (!(flags() & FLAG_PRESSED))
        return 1;
    if (!holdsGrab()) {
        endDrag();
        return 1;
    }
    int32_t x = 0;
    int32_t y = 0;
    uint32_t state = 0;
    getCursorPosition(x, y, state);
    const int32_t left = areaLeft();
    const int32_t right = areaRight();
    const int32_t overflow = textWidth() - (right - left);
    const int32_t before = m_shift;
    // The shift's bounds: the text's far end at the area's edge, and none.
    const int32_t lowest = isRightAligned() ? 0 : std::min(-overflow, 0);
    const int32_t highest = isRightAligned() ? std::max(overflow, 0) : 0;
    bool again = false;
    int32_t pos = m_cursor;
    if (x < left || x > right) {
        const int32_t edge = x < left ? left : right;
        if (overflow > 0) {
            m_shift += edge - x;
            again = m_shift > lowest && m_shift < highest;
            m_shift = std::clamp(m_shift, lowest, highest);
        }
        pos = index(edge);
    }
    if (again)
        m_scrollTimer = app()->addTimeout(int32_t(app()->scrollSpeed()), this, CMD_AUTOSCROLL);
    if (pos != m_cursor) {
        drawCursor(0);
        m_cursor = pos;
        extendSelection(pos);
    } else if (m_shift != before) {
        updateInterior();
    }
    return 1;
}

int32_t FXTextField::onMiddleButtonPress(FXObject*, FXSelector, void* data)
{
    clearFlags(FLAG_TIP);
    sendSelf(MSG_FOCUS_SELF, 0, data);
    if (!isEnabled())
        return 0;
    grab();
    if (forward(fxmakeselector(MSG_MIDDLEBUTTONPRESS, 0), data))
        return 1;
    setCursorPos(index(static_cast<const FXEventRecord*>(data)->windowX));
    setAnchorPos(m_cursor);
    makePositionVisible(m_cursor);
    updateInterior();
    clearFlags(FLAG_UPDATE);
    return 1;
}

// Only a release of the press the field took pastes: the field grabs on
// that press, and a release whose press went to another window (one that
// took no grab) reaches the field where the pointer is let go.
int32_t FXTextField::onMiddleButtonRelease(FXObject*, FXSelector, void* data)
{
    if (!isEnabled())
        return 0;
    const bool pressedHere = holdsGrab();
    ungrab();
    if (forward(fxmakeselector(MSG_MIDDLEBUTTONRELEASE, 0), data))
        return 1;
    if (!pressedHere)
        return 0;
    if (!isEditable()) {
        app()->beep();
        return 0;
    }
    FXWString selection;
    if (!fetchText(selectionOrigin, selection))
        return 0;
    sendSelf(MSG_COMMAND, CMD_TEXTFIELD_INSERT_STRING, textData(selection));
    return 1;
}

int32_t FXTextField::onKeyPress(FXObject*, FXSelector, void* data)
{
    const auto& event = *static_cast<const FXEventRecord*>(data);
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    if (forward(fxmakeselector(MSG_KEYPRESS, 0), data))
        return 1;
    clearFlags(FLAG_UPDATE);
    const bool shift = event.state & STATE_SHIFT;
    const bool control = event.state & STATE_CONTROL;
    // A move extends the selection with Shift, else it drops the selection
    // and the anchor follows.
    const auto move = [&](uint32_t id) {
        if (shift) {
            sendSelf(MSG_COMMAND, id);
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_EXTEND);
        } else {
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_DESELECT_ALL);
            sendSelf(MSG_COMMAND, id);
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_SET_ANCHOR);
        }
        return 1;
    };
    // An edit, or a beep in a read-only field.
    const auto edit = [&](uint32_t id) {
        if (isEditable())
            sendSelf(MSG_COMMAND, id);
        else
            app()->beep();
        return 1;
    };
    switch (event.code) {
    case key_backspace:
        return edit(hasSelectedText() ? CMD_TEXTFIELD_DELETE_SELECTION : CMD_TEXTFIELD_BACKSPACE);
    case key_delete:
    case key_keypad_delete:
        return edit(hasSelectedText() ? CMD_TEXTFIELD_DELETE_SELECTION : CMD_TEXTFIELD_DELETE);
    case key_return:
    case key_keypad_enter:
        if (!isEditable()) {
            app()->beep();
            return 1;
        }
        clearFlags(FLAG_CHANGED);
        addFlags(FLAG_UPDATE);
        forward(command(0), textData(m_text));
        return 1;
    case key_home:
    case key_keypad_home:
        return move(CMD_TEXTFIELD_CURSOR_HOME);
    case key_end:
    case key_keypad_end:
        return move(CMD_TEXTFIELD_CURSOR_END);
    case key_left:
    case key_keypad_left:
        return move(CMD_TEXTFIELD_CURSOR_LEFT);
    case key_right:
    case key_keypad_right:
        return move(CMD_TEXTFIELD_CURSOR_RIGHT);
    case key_insert:
    case key_keypad_insert:
        if (control)
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_COPY);
        else if (shift)
            edit(CMD_TEXTFIELD_PASTE);
        else
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_TOGGLE_OVERSTRIKE);
        return 1;
    }
    if (event.state & STATE_ALT)
        return 0;
    if (control) {
        switch (event.code) {
        case letter_select_all:
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_SELECT_ALL);
            return 1;
        case letter_copy:
            sendSelf(MSG_COMMAND, CMD_TEXTFIELD_COPY);
            return 1;
        case letter_paste:
            return edit(CMD_TEXTFIELD_PASTE);
        case letter_cut:
            return edit(CMD_TEXTFIELD_CUT);
        }
        return 0;
    }
    const uint32_t unit = typedUnit(event);
    if (unit < first_printable)
        return 0;
    if (!isEditable()) {
        app()->beep();
        return 1;
    }
    sendSelf(MSG_COMMAND, CMD_TEXTFIELD_TYPE_CHARACTER, reinterpret_cast<void*>(uintptr_t(unit)));
    return 1;
}

int32_t FXTextField::onKeyRelease(FXObject*, FXSelector, void* data)
{
    const auto& event = *static_cast<const FXEventRecord*>(data);
    if (!isEnabled())
        return 0;
    if (forward(fxmakeselector(MSG_KEYRELEASE, 0), data))
        return 1;
    if (isTableKey(event.code))
        return 1;
    if (event.state & STATE_ALT)
        return 0;
    if (event.state & STATE_CONTROL)
        return isControlLetter(event.code) ? 1 : 0;
    return typedUnit(event) >= first_printable ? 1 : 0;
}

int32_t FXTextField::onVerify(FXObject*, FXSelector, void* data)
{
    const auto* text = static_cast<const char16_t*>(data);
    const int32_t length = text ? int32_t(std::char_traits<char16_t>::length(text)) : 0;
    if (!filter().accepts(text, length))
        return 1;
    return forward(fxmakeselector(MSG_VERIFY, 0), data);
}

int32_t FXTextField::onSelectionLost(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onForwardAlways(sender, selector, data);
    update();
    return 1;
}

int32_t FXTextField::onSelectionGained(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onForwardAlways(sender, selector, data);
    update();
    return 1;
}

int32_t FXTextField::onSelectionRequest(FXObject* sender, FXSelector selector, void* data)
{
    if (FXFrame::onForward(sender, selector, data))
        return 1;
    if (static_cast<const FXEventRecord*>(data)->target != textTransferType)
        return 0;
    setDNDDataString(selectionOrigin, textTransferType, shownText(selectedText()));
    return 1;
}

int32_t FXTextField::onClipboardLost(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onForwardAlways(sender, selector, data);
    m_clipped.remove();
    return 1;
}

int32_t FXTextField::onClipboardGained(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onForwardAlways(sender, selector, data);
    return 1;
}

int32_t FXTextField::onClipboardRequest(FXObject* sender, FXSelector selector, void* data)
{
    if (FXFrame::onForward(sender, selector, data))
        return 1;
    if (static_cast<const FXEventRecord*>(data)->target != textTransferType)
        return 0;
    setDNDDataString(clipboardOrigin, textTransferType, shownText(m_clipped));
    return 1;
}

int32_t FXTextField::onQueryTip(FXObject* sender, FXSelector, void*)
{
    if (m_tip.isEmpty() || !(flags() & FLAG_TIP))
        return 0;
    sender->handleMessage(this, command(CMD_SETSTRINGVALUE), &m_tip);
    return 1;
}

int32_t FXTextField::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    sender->handleMessage(this, command(CMD_SETSTRINGVALUE), &m_help);
    return 1;
}

namespace {

// Checks or unchecks the asker by the option, and shows and enables it.
int32_t answerToggle(FXObject* sender, FXObject* field, bool on)
{
    sender->handleMessage(field, command(on ? CMD_CHECK : CMD_UNCHECK), nullptr);
    sender->handleMessage(field, command(CMD_SHOW), nullptr);
    sender->handleMessage(field, command(CMD_ENABLE), nullptr);
    return 1;
}

} // namespace

int32_t FXTextField::onUpdToggleEditable(FXObject* sender, FXSelector, void*)
{
    return answerToggle(sender, this, isEditable());
}

int32_t FXTextField::onUpdToggleOverstrike(FXObject* sender, FXSelector, void*)
{
    return answerToggle(sender, this, options() & FIELD_OVERSTRIKE);
}

int32_t FXTextField::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    setText(FXWString(static_cast<const char16_t*>(data)));
    return 1;
}

int32_t FXTextField::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    setText(FXWString::formatted(u"%d", *static_cast<const int32_t*>(data)));
    return 1;
}

int32_t FXTextField::onCmdSetRealValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    setText(FXWString::fromReal(*static_cast<const double*>(data), 6, 2));
    return 1;
}

int32_t FXTextField::onCmdSetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    setText(*static_cast<const FXWString*>(data));
    return 1;
}

int32_t FXTextField::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    *static_cast<int32_t*>(data) = fxreadinteger(m_text.getBuffer(), m_text.length());
    return 1;
}

int32_t FXTextField::onCmdGetRealValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    *static_cast<double*>(data) = fxreadreal(m_text.getBuffer(), m_text.length());
    return 1;
}

int32_t FXTextField::onCmdGetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    *static_cast<FXWString*>(data) = m_text;
    return 1;
}

int32_t FXTextField::onCmdCursorHome(FXObject*, FXSelector, void*)
{
    setCursorPos(0);
    makePositionVisible(0);
    return 1;
}

int32_t FXTextField::onCmdCursorEnd(FXObject*, FXSelector, void*)
{
    setCursorPos(m_text.length());
    makePositionVisible(m_cursor);
    return 1;
}

int32_t FXTextField::onCmdCursorRight(FXObject*, FXSelector, void*)
{
    setCursorPos(m_cursor + 1);
    makePositionVisible(m_cursor);
    return 1;
}

int32_t FXTextField::onCmdCursorLeft(FXObject*, FXSelector, void*)
{
    setCursorPos(m_cursor - 1);
    makePositionVisible(m_cursor);
    return 1;
}

int32_t FXTextField::onCmdSetAnchor(FXObject*, FXSelector, void*)
{
    setAnchorPos(m_cursor);
    return 1;
}

int32_t FXTextField::onCmdExtend(FXObject*, FXSelector, void*)
{
    extendSelection(m_cursor);
    return 1;
}

int32_t FXTextField::onCmdSelectAll(FXObject*, FXSelector, void*)
{
    selectAll();
    makePositionVisible(m_cursor);
    return 1;
}

int32_t FXTextField::onCmdDeselectAll(FXObject*, FXSelector, void*)
{
    killSelection();
    return 1;
}

int32_t FXTextField::onCmdCopy(FXObject*, FXSelector, void*)
{
    if (hasSelection() && acquireClipboard(text_types, 1))
        m_clipped = selectedText();
    return 1;
}

int32_t FXTextField::onCmdCut(FXObject*, FXSelector, void*)
{
    if (!hasSelectedText())
        return 1;
    if (!isEditable()) {
        app()->beep();
        return 1;
    }
    if (acquireClipboard(text_types, 1)) {
        m_clipped = selectedText();
        sendSelf(MSG_COMMAND, CMD_TEXTFIELD_DELETE_SELECTION);
    }
    return 1;
}

int32_t FXTextField::onCmdPaste(FXObject*, FXSelector, void*)
{
    if (!isEditable()) {
        app()->beep();
        return 1;
    }
    FXWString pasted;
    if (fetchText(clipboardOrigin, pasted))
        sendSelf(MSG_COMMAND, CMD_TEXTFIELD_INSERT_STRING, textData(pasted));
    return 1;
}

int32_t FXTextField::onCmdDeleteSelection(FXObject*, FXSelector, void*)
{
    if (!hasSelectedText())
        return 1;
    if (!isEditable()) {
        app()->beep();
        return 1;
    }
    const int32_t from = std::min(m_anchor, m_cursor);
    FXWString rest(m_text);
    rest.remove(from, std::max(m_anchor, m_cursor) - from);
    killSelection();
    takeEdit(rest, from);
    return 1;
}

int32_t FXTextField::onCmdTypeCharacter(FXObject*, FXSelector, void* data)
{
    const char16_t unit = char16_t(reinterpret_cast<uintptr_t>(data));
    replaceAndNotify(FXWString(unit, 1), options() & FIELD_OVERSTRIKE);
    return 1;
}

int32_t FXTextField::onCmdInsertString(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    replaceAndNotify(FXWString(static_cast<const char16_t*>(data)), false);
    return 1;
}

int32_t FXTextField::onCmdBackspace(FXObject*, FXSelector, void*)
{
    if (!isEditable() || m_cursor == 0) {
        app()->beep();
        return 1;
    }
    FXWString rest(m_text);
    rest.remove(m_cursor - 1, 1);
    takeEdit(rest, m_cursor - 1);
    return 1;
}

int32_t FXTextField::onCmdDelete(FXObject*, FXSelector, void*)
{
    if (!isEditable() || m_cursor >= m_text.length()) {
        app()->beep();
        return 1;
    }
    FXWString rest(m_text);
    rest.remove(m_cursor, 1);
    takeEdit(rest, m_cursor);
    return 1;
}

int32_t FXTextField::onCmdToggleEditable(FXObject*, FXSelector, void*)
{
    setOptions(options() ^ FIELD_READ_ONLY);
    return 1;
}

int32_t FXTextField::onCmdToggleOverstrike(FXObject*, FXSelector, void*)
{
    setOptions(options() ^ FIELD_OVERSTRIKE);
    return 1;
}

void FXTextField::save(FXStream& stream) const
{
    FXFrame::save(stream);
    // A password stays out of every stream: the layout keeps an empty text.
    stream << ((options() & FIELD_PASSWORD) ? FXWString() : m_text);
    stream.saveObject(m_font);
    stream << m_textColor << m_selbackColor << m_seltextColor << m_columns << m_help << m_tip;
}

void FXTextField::load(FXStream& stream)
{
    FXFrame::load(stream);
    stream >> m_text;
    stream.loadObject(m_font);
    stream >> m_textColor >> m_selbackColor >> m_seltextColor >> m_columns >> m_help >> m_tip;
    m_columns = std::max(m_columns, 0);
}
