/*
 * Keeps a progress value against a total and draws it as a horizontal bar, a vertical bar or a
 * dial, with an optional percentage. Changes come through the setters or the command handlers,
 * which lead to the same setters; the value is held at or below the total, and a real change goes
 * through showChange() or straight to a repaint. Painting is offered to the theme first and falls
 * back to one of three painters chosen from the options. These derive their geometry from the
 * current size at each paint and share filled() and percentage(), so nothing about the drawing is
 * cached.
 */
#include "widgets/FXProgressBar.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/FXWString.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXImage.h"
#include "windowing/FXTheme.h"

#include <algorithm>
#include <cstdint>

FX_IMPLEMENT(FXProgressBar,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTRANGE, onCmdSetIntRange))

namespace {

// A full turn of the dial, in 64ths of a degree, and where its fill starts
// (the top).
constexpr int32_t full_turn = 23040;
// 90 degrees times 64. Positive angles run counter-clockwise from there and negative ones
// clockwise.
constexpr int32_t dial_start = 5760;

// The share of `length` that progress of total stands for, truncated; none
// with total 0.
int32_t filled(uint32_t progress, uint32_t total, int32_t length)
{
    // Guards the division below, which works in double so that a large progress times the length
    // cannot overflow. Progress 1 of 3 over a length of 200 gives 66.
    if (total == 0)
        return 0;
    return static_cast<int32_t>(static_cast<double>(progress) * length / total);
}

// The percentage as the bar shows it: 100 with total 0.
FXWString percentage(uint32_t progress, uint32_t total)
{
    // Truncated, so 2 of 3 shows 66% and 100% appears only when the progress has reached the
    // total.
    const int32_t percent = total == 0 ? 100 : static_cast<int32_t>(static_cast<double>(progress) * 100 / total);
    return FXWString::formatted(u"%d%%", percent);
}

// Sizes are measured with this text and not with the current one, so the preferred size and the
// dial's decision to show text do not change as the progress moves.
const FXWString& widest_percentage()
{
    static const FXWString text(u"100%");
    return text;
}

}

FXProgressBar::FXProgressBar()
    : m_font(fxnotset<FXFont>())
{
}

// The window's own background is set to the colour of the unfilled part. The bar size is the
// diameter asked for by a dial, or the thickness of a straight bar.
FXProgressBar::FXProgressBar(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_barSize(options & PROGRESS_DIAL ? 60 : 5)
    , m_font(app()->normalFont())
    , m_barBackColor(app()->backColor())
{
    setTarget(target);
    setMessageId(message);
    FXWindow::setBackColor(m_barBackColor);
}

void FXProgressBar::create()
{
    FXFrame::create();
    m_font->create();
}

void FXProgressBar::detach()
{
    FXFrame::detach();
    m_font->detach();
}

// The border is counted on both sides, as for every other frame, so that a
// bar of its preferred size keeps its whole bar size inside the border.
int32_t FXProgressBar::preferredWidth()
{
    // A horizontal bar has no width of its own to ask for, so it reports 1 plus the frame's share
    // and relies on the layout to stretch it. The other two ask for the bar size, widened to the
    // text if need be: size 5 with a text 30 wide gives 30.
    int32_t content = 1;
    if (options() & (PROGRESS_VERTICAL | PROGRESS_DIAL)) {
        content = m_barSize;
        if (options() & PROGRESS_PERCENT)
            content = std::max(content, m_font->getTextWidth(widest_percentage()));
    }
    return content + FXFrame::preferredWidth();
}

int32_t FXProgressBar::preferredHeight()
{
    int32_t content = 1;
    // The dial option wins over the vertical one, as it does in onPaint. The 6 extra pixels leave
    // room around the text: a font 13 high asks for 19 even with a bar size of 5.
    if (options() & PROGRESS_DIAL || !(options() & PROGRESS_VERTICAL)) {
        content = m_barSize;
        if (options() & PROGRESS_PERCENT)
            content = std::max(content, m_font->getFontHeight() + 6);
    }
    return content + FXFrame::preferredHeight();
}

void FXProgressBar::setProgress(uint32_t value)
{
    // Values above the total are cut to it, and a value that is then unchanged causes no repaint.
    value = std::min(value, m_total);
    if (value == m_progress)
        return;
    showChange(value, m_progress);
    m_progress = value;
}

void FXProgressBar::increment(uint32_t amount)
{
    // Works with the room that is left instead of adding first, so a huge amount cannot wrap
    // around. With total 100 and progress 95, an amount of 10 is cut to 5. The inner min keeps the
    // subtraction from going below zero.
    const uint32_t room = m_total - std::min(m_progress, m_total);
    const uint32_t value = m_progress + std::min(amount, room);
    if (value == m_progress)
        return;
    const uint32_t old = m_progress;
    m_progress = value;
    showChange(value, old);
}

void FXProgressBar::setTotal(uint32_t total)
{
    if (total == m_total)
        return;
    // The sign is tested first because a negative high end would turn into a very large unsigned
    // number and seem to exceed the total already.
    if (m_rangeHigh < 0 || static_cast<uint32_t>(m_rangeHigh) < total)
        m_rangeHigh = static_cast<int32_t>(total);
    // A smaller total pulls the progress down with it: 80 of 100 becomes 50 of 50.
    m_progress = std::min(m_progress, total);
    m_total = total;
    updateInterior();
}

void FXProgressBar::showChange(uint32_t newValue, uint32_t oldValue)
{
    // The theme is made when the application opens the display.
    FXTheme* theme = app()->theme();
    // A theme that answers true has taken care of showing the change; otherwise, or without a
    // theme, the interior is repainted.
    if (!theme || !theme->progressChanged(this, newValue, oldValue))
        updateInterior();
}

// The order of the fields is the stream format and must stay the same as in load().
void FXProgressBar::save(FXStream& stream) const
{
    FXFrame::save(stream);
    stream << m_progress << m_total << m_barSize;
    stream.saveObject(m_font);
    stream << m_barBackColor << m_barColor << m_textColor << m_alternateTextColor;
}

void FXProgressBar::load(FXStream& stream)
{
    FXFrame::load(stream);
    stream >> m_progress >> m_total >> m_barSize;
    stream.loadObject(m_font);
    stream >> m_barBackColor >> m_barColor >> m_textColor >> m_alternateTextColor;
}

int32_t FXProgressBar::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    FXTheme* theme = app()->theme();
    // A true answer means the theme has drawn the whole bar, border included, so nothing is
    // painted over it.
    if (theme && theme->drawProgressBar(this, event))
        return 1;
    FXDCWindow dc(this, event);
    drawBorder(dc, 0, 0, width(), height());
    if (options() & PROGRESS_DIAL)
        paintDial(dc);
    else if (options() & PROGRESS_VERTICAL)
        paintVertical(dc);
    else
        paintHorizontal(dc);
    return 1;
}

void FXProgressBar::paintDial(FXDC& dc)
{
    const int32_t b = m_border;
    const int32_t w = width() - 2 * b - m_padLeft - m_padRight;
    const int32_t h = height() - 2 * b - m_padTop - m_padBottom;
    // The dial is the largest square that fits between the paddings, centred along the longer
    // side. The arcs are inset by 2 pixels on each side, hence d - 4.
    const int32_t d = std::min(w, h);
    const int32_t x0 = b + m_padLeft + (w - d) / 2;
    const int32_t y0 = b + m_padTop + (h - d) / 2;
    // A total of 0 counts as a full dial, in line with the 100 that percentage() gives for it.
    const int32_t angle = m_total == 0 ? full_turn : filled(m_progress, m_total, full_turn);

    dc.setForeground(baseColor());
    // The whole interior is painted first, since the round dial leaves the corners uncovered.
    dc.fillRectangle(b, b, width() - 2 * b, height() - 2 * b);
    // The two arcs start at the top and run in opposite directions until they meet. At 25 of 100
    // the angle is 5760: the rest covers 17280 counter-clockwise and the fill 5760 clockwise,
    // together one full turn.
    if (angle != full_turn) {
        dc.setForeground(m_barBackColor);
        dc.fillArc(x0 + 2, y0 + 2, d - 4, d - 4, dial_start, full_turn - angle);
    }
    if (angle != 0) {
        dc.setForeground(m_barColor);
        dc.fillArc(x0 + 2, y0 + 2, d - 4, d - 4, dial_start, -angle);
    }
    if (!(options() & PROGRESS_PERCENT))
        return;
    // No text is drawn when it would crowd the dial: with d 60, the widest text may take 41 pixels
    // and the font 30.
    if (m_font->getTextWidth(widest_percentage()) > d * 11 / 16 || m_font->getFontHeight() > d / 2)
        return;

    // Text output ignores the raster function, so the white text is drawn
    // into a black picture that is blitted with XOR: it inverts what lies
    // under the letters and leaves the rest.
    const FXWString text = percentage(m_progress, m_total);
    const uint32_t length = static_cast<uint32_t>(text.length());
    // Measured without the percent sign, so that the digits are centred and the sign hangs to
    // their right. The text has at least one digit and the sign, so length - 1 is at least 1.
    const int32_t tw = m_font->getTextWidth(text.getBuffer(), length - 1);
    const int32_t textWidth = m_font->getTextWidth(text);
    const int32_t textHeight = m_font->getFontHeight();
    const int32_t ascent = m_font->getFontAscent();
    FXImage letters(app(), nullptr, 0, textWidth, textHeight);
    letters.create();
    {
        // The inner block ends the drawing into the picture before the picture is copied.
        FXDCWindow picture(&letters);
        picture.setForeground(0xFF000000);
        picture.fillRectangle(0, 0, textWidth, textHeight);
        picture.setTextFont(m_font);
        picture.setForeground(0xFFFFFFFF);
        picture.drawText(0, ascent, text.getBuffer(), length);
    }
    const int32_t x = x0 + d / 2 - tw / 2;
    // Puts the top of the letters 5 pixels below the middle of the dial; drawArea() needs that
    // top, so the ascent is taken off again.
    const int32_t baseline = y0 + d / 2 + ascent + 5;
    dc.setFunction(ROP_SRC_XOR_DST);
    dc.drawArea(&letters, 0, 0, textWidth, textHeight, x, baseline - ascent);
    dc.setFunction(ROP_SRC);
}

void FXProgressBar::paintVertical(FXDC& dc)
{
    const int32_t b = m_border;
    const int32_t length = height() - 2 * b;
    const int32_t fill = filled(m_progress, m_total, length);
    // The fill grows from the bottom. With height 104, border 2 and 30 of 100, it is 30 high and
    // starts at 72, and the background covers 2 up to 72, so the two meet without overlap.
    const int32_t top = height() - b - fill;
    if (fill > 0) {
        dc.setForeground(m_barColor);
        dc.fillRectangle(b, top, width() - 2 * b, fill);
    }
    if (fill < length) {
        dc.setForeground(m_barBackColor);
        dc.fillRectangle(b, b, width() - 2 * b, length - fill);
    }
    if (!(options() & PROGRESS_PERCENT))
        return;

    const FXWString text = percentage(m_progress, m_total);
    const uint32_t length16 = static_cast<uint32_t>(text.length());
    const int32_t fontHeight = m_font->getFontHeight();
    const int32_t tw = m_font->getTextWidth(text);
    const int32_t y = (height() - fontHeight) / 2 + m_font->getFontAscent();
    const int32_t x = (width() - tw) / 2;
    dc.setTextFont(m_font);
    // The text takes the colour that suits what lies behind it. With height 104, font height 12
    // and ascent 10, the baseline y is 56: a fill starting at 72 is below the text, one starting
    // at 40 covers it, and one starting at 50 cuts through it. In that last case the text is drawn
    // twice, each time clipped to one part.
    if (top > y) {
        dc.setForeground(m_textColor);
        dc.drawText(x, y, text.getBuffer(), length16);
    } else if (y - fontHeight > top) {
        dc.setForeground(m_alternateTextColor);
        dc.drawText(x, y, text.getBuffer(), length16);
    } else {
        dc.setForeground(m_alternateTextColor);
        dc.setClipRectangle(b, top, width() - 2 * b, fill);
        dc.drawText(x, y, text.getBuffer(), length16);
        dc.setForeground(m_textColor);
        dc.setClipRectangle(b, b, width() - 2 * b, length - fill);
        dc.drawText(x, y, text.getBuffer(), length16);
        // Lifts the clip, so that later drawing with this context is not confined to the unfilled
        // part.
        dc.clearClipRectangle();
    }
}

void FXProgressBar::paintHorizontal(FXDC& dc)
{
    const int32_t b = m_border;
    const int32_t length = width() - 2 * b;
    const int32_t fill = filled(m_progress, m_total, length);
    if (fill > 0) {
        dc.setForeground(m_barColor);
        dc.fillRectangle(b, b, fill, height() - 2 * b);
    }
    if (fill < length) {
        dc.setForeground(m_barBackColor);
        dc.fillRectangle(b + fill, b, length - fill, height() - 2 * b);
    }
    if (!(options() & PROGRESS_PERCENT))
        return;

    const FXWString text = percentage(m_progress, m_total);
    const uint32_t length16 = static_cast<uint32_t>(text.length());
    const int32_t tw = m_font->getTextWidth(text.getBuffer(), length16 - 1);
    const int32_t y = (height() - m_font->getFontHeight()) / 2 + m_font->getFontAscent();
    const int32_t x = (width() - tw) / 2;
    const int32_t right = b + fill;
    dc.setTextFont(m_font);
    // The same three cases along x, measured on the digits. With width 104, border 2 and digits 14
    // wide, x is 45: a fill ending at 32 lies before them, one ending at 62 passes their end at
    // 59, and one ending at 52 splits them.
    if (right <= x) {
        dc.setForeground(m_textColor);
        dc.drawText(x, y, text.getBuffer(), length16);
    } else if (x + tw <= right) {
        dc.setForeground(m_alternateTextColor);
        dc.drawText(x, y, text.getBuffer(), length16);
    } else {
        dc.setForeground(m_alternateTextColor);
        dc.setClipRectangle(b, b, fill, height());
        dc.drawText(x, y, text.getBuffer(), length16);
        dc.setForeground(m_textColor);
        dc.setClipRectangle(b + fill, b, length - fill, height());
        dc.drawText(x, y, text.getBuffer(), length16);
        dc.clearClipRectangle();
    }
}

// The value travels in the pointer itself and is never dereferenced, unlike in the integer
// commands below, where the data points to an int32_t.
int32_t FXProgressBar::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    setProgress(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)));
    return 1;
}

int32_t FXProgressBar::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    setProgress(static_cast<uint32_t>(*static_cast<int32_t*>(data)));
    return 1;
}

int32_t FXProgressBar::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = static_cast<int32_t>(m_progress);
    return 1;
}

// Expects two integers, low then high, and stores them; progress and total stay as they are and
// nothing is repainted.
int32_t FXProgressBar::onCmdSetIntRange(FXObject*, FXSelector, void* data)
{
    const int32_t* range = static_cast<const int32_t*>(data);
    m_rangeLow = range[0];
    m_rangeHigh = range[1];
    return 1;
}
