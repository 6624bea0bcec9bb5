/*
 * Measures and paints the button around its icon, or around a picture made of lines when m_icon is
 * null. The two size methods and onPaint choose between them by the same test, so a change to one
 * must be made in the others. Posting, grabbing and key handling stay with FXMenuButton, whose
 * isPosted is read here to shift the drawing.
 */
#include "widgets/FXMDIWindowButton.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXIcon.h"
#include "windowing/FXTheme.h"

FX_IMPLEMENT(FXMDIWindowButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

namespace {

// The size of the window picture drawn in place of a missing icon.
constexpr int32_t picture_width = 16;
constexpr int32_t picture_height = 14;

} // namespace

FXMDIWindowButton::FXMDIWindowButton(FXWindow* parent, FXPopup* menu, uint32_t options, int32_t padLeft,
    int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXMenuButton(parent, u"", nullptr, menu, options, 0, 0, 0, 0, padLeft, padRight, padTop, padBottom)
{
}

int32_t FXMDIWindowButton::preferredWidth()
{
    // Without an icon, paddings of 2 and a border of 1 give 2 + 2 + 2 + 16 = 22.
    return m_padLeft + m_padRight + 2 * m_border + (m_icon ? m_icon->width() : picture_width);
}

int32_t FXMDIWindowButton::preferredHeight()
{
    return m_padTop + m_padBottom + 2 * m_border + (m_icon ? m_icon->getVisibleHeight() : picture_height);
}

void FXMDIWindowButton::drawWindowPicture(FXDC& dc, int32_t x, int32_t y) const
{
    // Takes coordinates relative to the picture's corner, so the numbers below hold wherever
    // onPaint places it.
    const auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        dc.drawLine(x + x1, y + y1, x + x2, y + y2);
    };
    dc.setForeground(shadowColor());
    line(0, 0, 15, 0);
    line(0, 0, 0, 13);
    line(0, 12, 14, 12);
    line(1, 4, 14, 4);
    line(14, 0, 14, 12);
    dc.setForeground(baseColor());
    line(1, 1, 13, 1);
    line(1, 1, 1, 11);
    dc.setForeground(textColor());
    line(0, 13, 16, 13);
    line(15, 0, 15, 13);
    line(2, 2, 14, 2);
    line(2, 3, 14, 3);
    // The body is filled after the frame lines, and the three points go over the title line drawn
    // at row 3.
    dc.setForeground(hiliteColor());
    dc.fillRectangle(x + 2, y + 5, 12, 7);
    dc.drawPoint(x + 12, y + 3);
    dc.drawPoint(x + 10, y + 3);
    dc.drawPoint(x + 8, y + 3);
}

int32_t FXMDIWindowButton::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    // A theme that draws the button itself ends the painting here.
    if (app()->theme()->drawMDIWindowButton(this, event))
        return 1;
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    drawBorder(dc, 0, 0, width(), height());
    const int32_t iw = m_icon ? m_icon->width() : picture_width;
    const int32_t ih = m_icon ? m_icon->getVisibleHeight() : picture_height;
    // A posted button draws one pixel right and down: 22 wide with a 16 wide icon gives x 3
    // instead of 2.
    const int32_t shift = isPosted() ? 1 : 0;
    const int32_t x = (width() - iw) / 2 + shift;
    const int32_t y = (height() - ih) / 2 + shift;
    if (m_icon)
        dc.drawIcon(m_icon, x, y);
    else
        drawWindowPicture(dc, x, y);
    return 1;
}
