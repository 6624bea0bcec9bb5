/*
 * Measures, lays out and paints a wrapped text with an icon, and passes the focus on when the
 * label's hot key is pressed. Measuring and drawing both cut the text with lineBreak, so they
 * follow the same rules for where a line ends. layout stores the wrapped size, and onPaint places
 * the text by that stored size instead of wrapping to find it. When the size changes, layout
 * leaves FLAG_RELAYOUT set and the next onUpdate turns it into a layout request. The setters for
 * text, icon and font request layout and repaint themselves.
 */
#include "widgets/FXLabel.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxkeys.h"
#include "foundation/fxreport.h"
#include "widgets/hot_key_text.h"
#include "widgets/label_placement.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRegion.h"
#include "windowing/layout_hints.h"

#include <algorithm>

FX_IMPLEMENT(FXLabel,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_KEYPRESS, CMD_HOTKEY, onHotKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, CMD_HOTKEY, onHotKeyRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETSTRINGVALUE, onCmdSetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETSTRINGVALUE, onCmdGetStringValue),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_TIP, onQueryTip),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp))

namespace {

// The room between an icon and a text that stand side by side.
constexpr int32_t icon_gap = 4;

bool iconBeside(uint32_t options)
{
    return options & (LABEL_ICON_BEFORE | LABEL_ICON_AFTER);
}

bool iconOverOrUnder(uint32_t options)
{
    return options & (LABEL_ICON_ABOVE | LABEL_ICON_BELOW);
}

int32_t widthOf(const FXFont* font, const char16_t* text, int32_t length)
{
    return font->getTextWidth(text, static_cast<uint32_t>(length));
}

} // namespace

FXLabel::FXLabel()
    : m_icon(fxnotset<FXIcon>())
    , m_font(fxnotset<FXFont>())
    , m_hotOffset(0)
    , m_hotIndex(0)
{
    addFlags(FLAG_ENABLED);
}

FXLabel::FXLabel(FXWindow* parent, const FXWString& text, FXIcon* icon, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_label(fxshowntext(text))
    , m_icon(icon)
    , m_font(app()->normalFont())
    , m_textColor(app()->foreColor())
    , m_tip(text.field(1, u'\t'))
    , m_help(text.field(2, u'\t'))
{
    takeHotKey(text);
    // The cache starts from the width given. With width 0 and paddings of 2 it becomes -4, which
    // labelWidth does not accept as a cached width, so the text is measured until a layout stores
    // a real size.
    m_textWidth = static_cast<int16_t>(FXLabel::wrapWidth());
    m_textHeight = static_cast<int16_t>(height);
    addFlags(FLAG_ENABLED);
}

FXLabel::~FXLabel()
{
    removeHotKey(m_hotKey);
}

void FXLabel::takeHotKey(const FXWString& text)
{
    // For "Save &As" the offset is 5, where the '&' stood, and the index is 5 too, the 'A' in the
    // shown "Save As". The two differ only when ampersands were taken out earlier in the text.
    const FXHotKeyText hot = fxhotkeytext(text);
    m_hotKey = hot.key;
    m_hotOffset = hot.offset;
    m_hotIndex = hot.index;
}

void FXLabel::create()
{
    addHotKey(m_hotKey);
    FXFrame::create();
    m_font->create();
    if (m_icon)
        m_icon->create();
}

void FXLabel::detach()
{
    FXFrame::detach();
    m_font->detach();
    if (m_icon)
        m_icon->detach();
}

void FXLabel::enable()
{
    if (isEnabled())
        return;
    FXFrame::enable();
    update();
}

void FXLabel::disable()
{
    if (!isEnabled())
        return;
    FXFrame::disable();
    update();
}

int32_t FXLabel::wrapWidth() const
{
    // Width 100, paddings 2 and 2, border 1 and a 16 pixel icon beside the text leave 100 - 4 - 2
    // - 20 = 74. A narrow label can give 0 or less, which the measuring methods take as no
    // wrapping.
    int32_t wrap = width() - m_padLeft - m_padRight - 2 * m_border;
    if (m_icon && iconBeside(options()))
        wrap -= iconWidth() + icon_gap;
    return wrap;
}

int32_t FXLabel::iconWidth() const
{
    return m_icon ? m_icon->width() : 0;
}

void FXLabel::setText(const FXWString& text)
{
    FXWString label = fxshowntext(text);
    if (label == m_label)
        return;
    // The old key has to go before takeHotKey overwrites m_hotKey; afterwards nothing here would
    // know which binding to remove.
    removeHotKey(m_hotKey);
    takeHotKey(text);
    addHotKey(m_hotKey);
    m_label = label;
    requestLayout();
    update();
}

void FXLabel::setIcon(FXIcon* icon)
{
    if (icon == m_icon)
        return;
    // The icon is only stored. create() makes the icon and font held at the time it runs, and
    // neither setIcon nor setFont makes a new one.
    m_icon = icon;
    requestLayout();
    update();
}

void FXLabel::setFont(FXFont* font)
{
    if (!font) {
        fxreporterror(u"%s::setFont: NULL font specified.\n", className());
        return;
    }
    if (font == m_font)
        return;
    m_font = font;
    requestLayout();
    update();
}

void FXLabel::setTextColor(FXColor colour)
{
    if (colour == m_textColor)
        return;
    m_textColor = colour;
    update();
}

int32_t FXLabel::lineBreak(const char16_t* text, int32_t count, int32_t wrap) const
{
    icu::BreakIterator* breaks = app()->getBreakIterator2();
    if (!breaks)
        return count;
    // The iterator reads these units in place; positions count from the
    // line's start.
    UErrorCode status = U_ZERO_ERROR;
    // The iterator keeps a shallow clone of this UText, so it can be closed at once, but the units
    // themselves must stay in place while the iterator is used. ICU calls do nothing once the
    // status has failed, so one check after all of them is enough.
    UText units = UTEXT_INITIALIZER;
    utext_openUChars(&units, text, count, &status);
    breaks->setText(&units, status);
    utext_close(&units);
    if (U_FAILURE(status))
        return count;

    // Pieces are added until one overflows. With a wrap of 50 and pieces of 20, 20 and 20, the sum
    // reaches 60 at the third and the line ends after the second. A first piece of 80 is taken
    // whole, because `previous` is still 0: callers advance by the result and would loop forever
    // on 0.
    int32_t previous = 0;
    int32_t sum = 0;
    while (previous < count) {
        const int32_t next = breaks->following(previous);
        if (next == icu::BreakIterator::DONE || next > count)
            return count;
        sum += widthOf(m_font, text + previous, next - previous);
        if (text[next - 1] == u'\n') {
            // A piece ending in a newline closes the line if it fits, and the newline counts in
            // the length returned. If it does not fit, the line ends before it and the piece opens
            // the next line.
            if (previous == 0 || wrap <= 1 || sum <= wrap)
                return next;
            return previous;
        }
        if (wrap > 1 && previous > 0 && sum > wrap)
            return previous;
        previous = next;
    }
    return count;
}

int32_t FXLabel::labelWidth(const FXWString& text, int32_t wrap) const
{
    // -1 asks for the cached size. While the cache holds no usable width, the call falls through
    // to the branch below 2 and measures the text unwrapped.
    if (wrap == -1 && m_textWidth > 1)
        return m_textWidth;
    const char16_t* units = text.getBuffer();
    const int32_t length = text.length();
    if (wrap < 2)
        return widthOf(m_font, units, length);
    int32_t widest = 0;
    for (int32_t start = 0; start < length;) {
        const int32_t line = lineBreak(units + start, length - start, wrap);
        widest = std::max(widest, widthOf(m_font, units + start, line));
        start += line;
    }
    return widest;
}

int32_t FXLabel::labelHeight(const FXWString& text, int32_t wrap) const
{
    if (wrap == -1 && m_textHeight >= 2)
        return m_textHeight;
    const int32_t lineHeight = m_font->getFontHeight();
    const char16_t* units = text.getBuffer();
    const int32_t length = text.length();
    // For "a\nb" in a font 14 high this gives 14 * (1 + 1) = 28.
    if (wrap < 2)
        return lineHeight * (1 + static_cast<int32_t>(std::count(units, units + length, u'\n')));
    int32_t lines = 0;
    for (int32_t start = 0; start < length; ++lines)
        start += lineBreak(units + start, length - start, wrap);
    return lineHeight * lines;
}

int32_t FXLabel::contentWidth(int32_t textWidth) const
{
    const int32_t iconSize = iconWidth();
    // The gap counts only with both a text and an icon. A 16 pixel icon beside a text of 50 takes
    // 70; above or below it the two share the width and take 50.
    const int32_t gap = textWidth && iconSize ? icon_gap : 0;
    const int32_t content = iconBeside(options()) ? iconSize + gap + textWidth : std::max(iconSize, textWidth);
    return content + m_padLeft + m_padRight + 2 * m_border;
}

int32_t FXLabel::preferredWidth()
{
    return contentWidth(m_label.isEmpty() ? 0 : labelWidth(m_label, wrapWidth()));
}

int32_t FXLabel::preferredHeight()
{
    return preferredHeightForWidth(wrapWidth());
}

int32_t FXLabel::preferredHeightForWidth(int32_t width)
{
    // An empty label with an icon adds no text height, but one with neither still keeps the height
    // of a line.
    const int32_t textHeight = !m_label.isEmpty() ? labelHeight(m_label, width)
        : m_icon                                  ? 0
                                                  : m_font->getFontHeight();
    const int32_t iconHeight = m_icon ? m_icon->getVisibleHeight() : 0;
    const int32_t content
        = iconOverOrUnder(options()) ? iconHeight + textHeight : std::max(iconHeight, textHeight);
    return content + m_padTop + m_padBottom + 2 * m_border;
}

void FXLabel::layout()
{
    FXFrame::layout();
    const int32_t textWidth = labelWidth(m_label, wrapWidth());
    // The height is measured at the widest line, not at the wrap width. If a wrap of 100 gave
    // lines of 80 and 60, a wrap of 80 cuts at the same places: a piece that overflowed 100
    // overflows 80 too.
    const int32_t textHeight = labelHeight(m_label, textWidth);
    clearFlags(FLAG_RELAYOUT);
    if (textWidth != m_textWidth || textHeight != m_textHeight) {
        // Stored before position() is called, because a layout run from there compares against
        // these values and must find them equal.
        m_textWidth = static_cast<int16_t>(textWidth);
        m_textHeight = static_cast<int16_t>(textHeight);
        // The native window takes the width now: the parent's next layout,
        // finding the field already at it, would leave the window as it was.
        // Laid out again at that width, the label finds its size unchanged.
        if (!(options() & (HINT_FIXED_WIDTH | HINT_FILL_X)))
            position(x(), y(), contentWidth(textWidth), height());
        // Set after position(), since a nested layout clears the flag on its way. It is set only
        // when the size changed; otherwise each layout would lead to another request.
        addFlags(FLAG_RELAYOUT);
    }
    clearFlags(FLAG_LAYOUT);
}

void FXLabel::horizontalPlacement(int32_t textWidth, int32_t iconWidth, int32_t& textX, int32_t& iconX) const
{
    const uint32_t o = options();
    const label_icon_side side = o & LABEL_ICON_BEFORE ? label_icon_side::before
        : o & LABEL_ICON_AFTER                         ? label_icon_side::after
                                                       : label_icon_side::other;
    // The parameter iconWidth hides the virtual method of that name, so the caller decides which
    // size is placed.
    const int32_t gap = textWidth && iconWidth ? icon_gap : 0;
    const label_position at = fxplacelabel(m_padLeft + m_border, width() - m_padRight - m_border, textWidth,
        iconWidth, gap, { bool(o & LABEL_JUSTIFY_LEFT), bool(o & LABEL_JUSTIFY_RIGHT) }, side);
    textX = at.text;
    iconX = at.icon;
}

void FXLabel::verticalPlacement(int32_t textHeight, int32_t iconHeight, int32_t& textY, int32_t& iconY) const
{
    const uint32_t o = options();
    const label_icon_side side = o & LABEL_ICON_ABOVE ? label_icon_side::before
        : o & LABEL_ICON_BELOW                        ? label_icon_side::after
                                                      : label_icon_side::other;
    // The gap is 0 on this axis, in step with preferredHeightForWidth, which adds the icon and
    // text heights with nothing between them.
    const label_position at = fxplacelabel(m_padTop + m_border, height() - m_padBottom - m_border, textHeight,
        iconHeight, 0, { bool(o & LABEL_JUSTIFY_TOP), bool(o & LABEL_JUSTIFY_BOTTOM) }, side);
    textY = at.text;
    iconY = at.icon;
}

void FXLabel::drawLabel(FXDC& dc, const FXWString& text, int32_t hotIndex, int32_t x0, int32_t y0, int32_t w,
    int32_t h, bool transparent) const
{
    // At least 1, because the line height divides below.
    const int32_t lineHeight = std::max(m_font->getFontHeight(), 1);
    const int32_t ascent = m_font->getFontAscent();
    const FXRectangle& clip = dc.clipRectangle();
    const int32_t first = std::max((clip.y - y0) / lineHeight, 0);
    const int32_t last = first + (clip.h + lineHeight - 1) / lineHeight;
    const int32_t limit = y0 + h + lineHeight;
    const char16_t* units = text.getBuffer();
    const int32_t length = text.length();
    const FXColor foreground = dc.foreground();
    // Lines are broken at the label's own wrap width; `w` serves only to justify them and to fill
    // beside them.
    const int32_t wrap = wrapWidth();

    int32_t baseline = y0 + ascent;
    int32_t start = 0;
    for (int32_t n = 1; start < length && baseline < limit && n <= last + 1; ++n) {
        // Lines above the clip are broken too, though not drawn: where a line starts is known only
        // from the end of the one before.
        const int32_t end = start + lineBreak(units + start, length - start, wrap);
        if (n > first) {
            // The closing newline is neither drawn nor measured, so it does not shift a centred or
            // right-justified line.
            const int32_t shown = end > start && units[end - 1] == u'\n' ? end - 1 : end;
            const int32_t lineWidth = widthOf(m_font, units + start, shown - start);
            const uint32_t o = options();
            // In a box 100 wide at 10, a line of 60 starts at 10 on the left, at 50 on the right
            // and at 30 centred. With both bits set, left wins here.
            const int32_t x = o & LABEL_JUSTIFY_LEFT ? x0
                : o & LABEL_JUSTIFY_RIGHT            ? x0 + w - lineWidth
                                                     : x0 + (w - lineWidth) / 2;
            const uint32_t count = static_cast<uint32_t>(shown - start);
            if (transparent) {
                dc.drawText(x, baseline, units + start, count);
            } else {
                // A line wider than the box leaves nothing to fill beside it.
                dc.setForeground(dc.background());
                if (x > x0)
                    dc.fillRectangle(x0, baseline - ascent, x - x0, lineHeight);
                if (x0 + w > x + lineWidth)
                    dc.fillRectangle(x + lineWidth, baseline - ascent, x0 + w - x - lineWidth, lineHeight);
                dc.setForeground(foreground);
                dc.drawImageText(x, baseline, units + start, count);
            }
            // An index of -1 matches no line, since `start` is never negative. The underline runs
            // between the widths of the text before and through the letter: 30 and 38 give pixels
            // 30 to 37.
            if (hotIndex >= start && hotIndex < shown) {
                const int32_t from = x + widthOf(m_font, units + start, hotIndex - start);
                const int32_t to = x + widthOf(m_font, units + start, hotIndex + 1 - start) - 1;
                dc.drawLine(from, baseline + 1, to, baseline + 1);
            }
        }
        baseline += lineHeight;
        start = end;
    }
    // The opaque mode also clears what is left below the last line reached, then restores the
    // caller's foreground.
    if (!transparent && baseline < limit) {
        dc.setForeground(dc.background());
        dc.fillRectangle(x0, baseline - ascent, w, limit - baseline);
        dc.setForeground(foreground);
    }
}

void FXLabel::contentSize(int32_t& textWidth, int32_t& textHeight, int32_t& iconWidth, int32_t& iconHeight) const
{
    textWidth = 0;
    textHeight = 0;
    if (!m_label.isEmpty()) {
        // -1 takes the size kept by the last layout, so the text and its placement agree with the
        // space the label asked for.
        textWidth = labelWidth(m_label, -1);
        textHeight = labelHeight(m_label, -1);
    } else if (!m_icon) {
        textHeight = m_font->getFontHeight();
    }
    iconWidth = m_icon ? m_icon->width() : 0;
    iconHeight = m_icon ? m_icon->getVisibleHeight() : 0;
}

// Only the border and what lies around the icon and the text are filled,
// so that neither flickers.
int32_t FXLabel::onPaint(FXObject*, FXSelector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    // Starts as the whole exposed rectangle; the icon and text boxes are cut out as they are
    // drawn, and the rest is filled at the end.
    FXRegion around(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    int32_t tw, th, iw, ih;
    contentSize(tw, th, iw, ih);
    int32_t tx, ty, ix, iy;
    horizontalPlacement(tw, iw, tx, ix);
    verticalPlacement(th, ih, ty, iy);
    // An icon with transparent pixels shows what lies under it, and the
    // window keeps no background of its own there: the back colour goes
    // under it first. An opaque icon covers its rectangle itself.
    if (m_icon && !(m_icon->options() & IMG_OPAQUE)) {
        dc.setForeground(backColor());
        dc.fillRectangle(ix, iy, iw, ih);
    }
    dc.setForeground(m_textColor);
    dc.setBackground(backColor());
    if (m_icon) {
        if (isEnabled())
            dc.drawIcon(m_icon, ix, iy);
        else
            dc.drawIconSunken(m_icon, ix, iy);
        around -= FXRegion(ix, iy, iw, ih);
    }
    if (!m_label.isEmpty()) {
        dc.setTextFont(m_font);
        if (isEnabled()) {
            dc.setForeground(m_textColor);
            drawLabel(dc, m_label, m_hotIndex, tx, ty, tw, th, false);
            around -= FXRegion(tx, ty, tw, th);
        } else {
            dc.setForeground(hiliteColor());
            // The highlight copy is drawn opaque and first, one pixel right and down. The shadow
            // copy goes over it transparently, since an opaque one would erase it.
            drawLabel(dc, m_label, m_hotIndex, tx + 1, ty + 1, tw, th, false);
            dc.setForeground(shadowColor());
            drawLabel(dc, m_label, m_hotIndex, tx, ty, tw, th, true);
            around -= FXRegion(tx + 1, ty + 1, tw, th);
        }
    }
    dc.setForeground(backColor());
    dc.setClipRegion(around);
    // The clip region limits this fill to what neither icon nor text covered. The border comes
    // last, with the clip removed, because the fill runs over its pixels as well.
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    dc.clearClipRectangle();
    drawBorder(dc, 0, 0, width(), height());
    return 1;
}

void FXLabel::drawButtonText(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    dc.setTextFont(m_font);
    if (isEnabled()) {
        dc.setForeground(m_textColor);
        // Transparent in each pass, so the box's background is left to the caller.
        drawLabel(dc, m_label, m_hotIndex, x, y, w, h, true);
        return;
    }
    dc.setForeground(hiliteColor());
    drawLabel(dc, m_label, m_hotIndex, x + 1, y + 1, w, h, true);
    dc.setForeground(shadowColor());
    drawLabel(dc, m_label, m_hotIndex, x, y, w, h, true);
}

int32_t FXLabel::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    // The flag is not cleared here but in layout, so the request is repeated at each update until
    // the label has been laid out.
    if (flags() & FLAG_RELAYOUT)
        requestLayout();
    return FXFrame::onUpdate(sender, selector, data);
}

// The widget a label stands for is the first one after it that takes the
// focus, inside the first composite that follows with children.
int32_t FXLabel::onHotKeyPress(FXObject*, FXSelector, void* data)
{
    FXWindow* window = nextSibling();
    // A composite with children is entered, an empty one passed over. With an empty frame followed
    // by a frame holding a disabled button and a text field, the search enters the second frame,
    // skips the button and focuses the field. It does not climb back out of a composite once
    // inside.
    while (window && window->isComposite())
        window = window->firstChild() ? window->firstChild() : window->nextSibling();
    for (; window; window = window->nextSibling()) {
        if (window->isEnabled() && window->canFocus()) {
            window->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
            break;
        }
    }
    return 1;
}

int32_t FXLabel::onHotKeyRelease(FXObject*, FXSelector, void*)
{
    return 1;
}

int32_t FXLabel::onCmdSetStringValue(FXObject*, FXSelector, void* data)
{
    // `data` must point to an FXWString. Going through setText keeps the hot key, layout and
    // repaint in step with the new label.
    setText(*static_cast<const FXWString*>(data));
    return 1;
}

int32_t FXLabel::onCmdGetStringValue(FXObject*, FXSelector, void* data)
{
    *static_cast<FXWString*>(data) = m_label;
    return 1;
}

int32_t FXLabel::onQueryTip(FXObject* sender, FXSelector, void*)
{
    if (m_tip.isEmpty() || !(flags() & FLAG_TIP))
        return 0;
    // The answer goes back to the asker as a string command carrying a pointer to the label's own
    // m_tip.
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_tip);
    return 1;
}

int32_t FXLabel::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_help);
    return 1;
}

void FXLabel::save(FXStream& stream) const
{
    // The order written here is the order load reads. The cached text size is not stored, so it
    // has to be measured again by a layout after loading.
    FXFrame::save(stream);
    stream << m_label;
    stream.saveObject(m_icon);
    stream.saveObject(m_font);
    stream << m_hotKey << m_hotOffset << m_textColor << m_tip << m_help;
}

// The text the hot offset was taken from is not kept: the underlined letter
// is the one at the offset itself.
void FXLabel::load(FXStream& stream)
{
    FXFrame::load(stream);
    stream >> m_label;
    stream.loadObject(m_icon);
    stream.loadObject(m_font);
    // Only the key's value is restored; create() registers it.
    stream >> m_hotKey >> m_hotOffset >> m_textColor >> m_tip >> m_help;
    m_hotIndex = m_hotOffset;
}
