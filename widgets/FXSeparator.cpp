/*
 * Draws a dividing line, or a shadow and hilite pair, through the middle of a frame, across its
 * width or down its height. A paint first fills the exposed rectangle and draws the border, then
 * centres the lines in what border and padding leave, passing a small drawing callback to the
 * shared choice of colours. One thickness figure feeds both the preferred size and the centring,
 * so the space reserved and the space drawn in agree.
 */
#include "widgets/FXSeparator.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXDCWindow.h"

FX_IMPLEMENT(FXHorizontalSeparator,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

FX_IMPLEMENT(FXVerticalSeparator,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

namespace {

// The lines' thickness: two lines for groove and ridge, else one.
int32_t thickness(uint32_t options)
{
    return options & (SEPARATOR_GROOVE | SEPARATOR_RIDGE) ? 2 : 1;
}

// Draws the separator's lines in their colours; `line` draws one at the
// offset 0 (the first) or 1 (the second) across the separator.
template<class Line>
void drawLines(FXDC& dc, const FXBorderDrawers& colors, uint32_t options, Line line)
{
    if (options & SEPARATOR_GROOVE) {
        dc.setForeground(colors.shadowColor());
        line(0);
        dc.setForeground(colors.hiliteColor());
        line(1);
    } else if (options & SEPARATOR_RIDGE) {
        dc.setForeground(colors.hiliteColor());
        line(0);
        dc.setForeground(colors.shadowColor());
        line(1);
    } else if (options & SEPARATOR_LINE) {
        dc.setForeground(colors.borderColor());
        line(0);
    }
}

// Fills the exposed rectangle with the back colour and draws the border.
void paintFrame(FXFrame& frame, FXDC& dc, const FXEventRecord& event)
{
    dc.setForeground(frame.backColor());
    dc.fillRectangle(event.rectangle.x, event.rectangle.y, event.rectangle.width, event.rectangle.height);
    // The border comes after the fill, which would otherwise paint over it wherever the exposed
    // rectangle reaches the frame's edge.
    frame.drawBorder(dc, 0, 0, frame.width(), frame.height());
}

}

FXHorizontalSeparator::FXHorizontalSeparator(FXWindow* parent, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
{
}

int32_t FXHorizontalSeparator::preferredHeight()
{
    return FXFrame::preferredHeight() + thickness(options());
}

int32_t FXHorizontalSeparator::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    paintFrame(*this, dc, *event);
    const int32_t b = m_border;
    // Centres the one or two lines between the paddings. With height 10, padding 1 above and
    // below, no border and a groove, y is 1 + (10 - 2 - 1 - 1) / 2 = 4: rows 4 and 5, with three
    // interior rows on either side.
    const int32_t y = m_padTop + b + (height() - m_padTop - m_padBottom - 2 * b - 1 - (thickness(options()) - 1)) / 2;
    const int32_t x1 = m_padLeft + b;
    const int32_t x2 = width() - m_padRight - b;
    drawLines(dc, *this, options(), [&](int32_t offset) { dc.drawLine(x1, y + offset, x2, y + offset); });
    return 1;
}

FXVerticalSeparator::FXVerticalSeparator(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width,
    int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
{
}

int32_t FXVerticalSeparator::preferredWidth()
{
    return FXFrame::preferredWidth() + thickness(options());
}

int32_t FXVerticalSeparator::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    paintFrame(*this, dc, *event);
    const int32_t b = m_border;
    // An odd spare pixel ends up on the right: a single line in a bare width of 4 gets x = (4 - 1)
    // / 2 = 1, one column before it and two after.
    const int32_t x = m_padLeft + b + (width() - m_padLeft - m_padRight - 2 * b - 1 - (thickness(options()) - 1)) / 2;
    const int32_t y1 = m_padTop + b;
    const int32_t y2 = height() - m_padBottom - b;
    drawLines(dc, *this, options(), [&](int32_t offset) { dc.drawLine(x + offset, y1, x + offset, y2); });
    return 1;
}
