/*
 * Holds one header label with its icon, arrow and size, and measures and draws it with the
 * header's font, colours and padding. Along the header the measure is the stored size, across it
 * what the content needs. Drawing goes left to right through icon, label and arrow, each working
 * in the room left over. The setters here just store: repainting or a new layout is left to the
 * caller, as in FXHeader::setItemSize.
 */
#include "widgets/FXHeaderItem.h"

#include "foundation/FXStream.h"
#include "widgets/FXHeader.h"
#include "windowing/FXDC.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"

#include <algorithm>

FX_IMPLEMENT(FXHeaderItem)

namespace {

constexpr char16_t dots[] = u"...";
// The room after an icon before the text, and before the arrow.
constexpr int32_t icon_gap = 4;
constexpr int32_t arrow_gap = 8;

}

FXHeaderItem::FXHeaderItem(const FXWString& text, FXIcon* icon, int32_t size, void* data)
    : m_label(text)
    , m_icon(icon)
    , m_size(std::max(size, 0))
    , m_data(data)
{
}

void FXHeaderItem::setText(const FXWString& text)
{
    m_label = text;
}

void FXHeaderItem::setIcon(FXIcon* icon)
{
    m_icon = icon;
}

void FXHeaderItem::setSize(int32_t size)
{
    m_size = std::max(size, 0);
}

// In a horizontal header this is the stored size. In a vertical one, icon 16, text 40, gap 4,
// paddings 4 + 4 and border 2 give 16 + 40 + 4 + 8 + 4 = 72; the gap counts only with both icon
// and text.
int32_t FXHeaderItem::getWidth(const FXHeader* header) const
{
    if (!header->isVertical())
        return m_size;
    const int32_t iw = m_icon ? m_icon->width() : 0;
    const int32_t tw = m_label.isEmpty() ? 0 : header->font()->getTextWidth(m_label);
    const int32_t gap = iw && tw ? icon_gap : 0;
    return iw + tw + gap + header->padLeft() + header->padRight() + 2 * header->borderWidth();
}

int32_t FXHeaderItem::getHeight(const FXHeader* header) const
{
    if (header->isVertical())
        return m_size;
    const int32_t ih = m_icon ? m_icon->height() : 0;
    const int32_t th = m_label.isEmpty() ? 0 : header->font()->getFontHeight();
    return std::max(ih, th) + header->padTop() + header->padBottom() + 2 * header->borderWidth();
}

void FXHeaderItem::create()
{
    if (m_icon)
        m_icon->create();
}

void FXHeaderItem::detach()
{
    if (m_icon)
        m_icon->detach();
}

void FXHeaderItem::destroy()
{
}

void FXHeaderItem::draw(const FXHeader* header, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    // Keeps text and icon from running into the next item; cleared at the end, as the caller goes
    // on drawing with the same dc.
    dc.setClipRectangle(x, y, w, h);
    const int32_t border = header->borderWidth();
    // cx and cw move in step below, so cx + cw stays the right end of the room.
    int32_t cx = x + border + header->padLeft();
    const int32_t cy = y + border + header->padTop();
    int32_t cw = w - 2 * border - header->padLeft() - header->padRight();
    const int32_t ch = h - 2 * border - header->padTop() - header->padBottom();
    bool drewIcon = false;
    // An icon wider than the room is left out whole, and the label starts in its place.
    if (m_icon && m_icon->width() <= cw) {
        dc.drawIcon(m_icon, cx, cy + (ch - m_icon->height()) / 2);
        cx += m_icon->width();
        cw -= m_icon->width();
        drewIcon = true;
    }
    if (!m_label.isEmpty() && cw > 0) {
        if (drewIcon) {
            cx += icon_gap;
            cw -= icon_gap;
        }
        const int32_t drawn = drawLabel(header, dc, cx, cy, cw, ch);
        cx += drawn;
        cw -= drawn;
    }
    if (m_arrow != ARROW_NONE) {
        if (m_icon || !m_label.isEmpty()) {
            cx += arrow_gap;
            cw -= arrow_gap;
        }
        // Made odd so that the tip falls on a middle pixel: font height 17 gives 14 | 1 = 15.
        // drawArrow works out the same side again, so the two formulas must agree.
        const int32_t a = (header->font()->getFontHeight() - 3) | 1;
        if (a < cw)
            drawArrow(header, dc, cx, cy, ch);
    }
    dc.clearClipRectangle();
}

// The whole label when it fits; else the longest start that fits with
// "..." after it; else its first unit alone when that fits. The width drawn.
int32_t FXHeaderItem::drawLabel(const FXHeader* header, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    const FXFont* font = header->font();
    const char16_t* units = m_label.getBuffer();
    const int32_t length = m_label.length();
    const int32_t baseline = y + (h - font->getFontHeight()) / 2 + font->getFontAscent();
    dc.setTextFont(header->font());
    dc.setForeground(header->textColor());
    const int32_t whole = font->getTextWidth(units, uint32_t(length));
    if (whole <= w) {
        dc.drawText(x, baseline, units, uint32_t(length));
        return whole;
    }
    const int32_t dw = font->getTextWidth(dots, 3);
    // Tries the longest start first. With letters 10 wide, dots 9 and room 45, a label of 6 goes
    // 59, 49, 39: three letters and the dots are drawn, and 39 is returned.
    for (int32_t n = length - 1; n >= 1; --n) {
        const int32_t tw = font->getTextWidth(units, uint32_t(n));
        if (tw + dw <= w) {
            dc.drawText(x, baseline, units, uint32_t(n));
            dc.drawText(x + tw, baseline, dots, 3);
            return tw + dw;
        }
    }
    const int32_t first = font->getTextWidth(units, 1);
    if (first > w)
        return 0;
    dc.drawText(x, baseline, units, 1);
    return first;
}

// A triangle a x a with light edges towards the bottom right and dark ones
// towards the top left, pointing up or down.
void FXHeaderItem::drawArrow(const FXHeader* header, FXDC& dc, int32_t x, int32_t y, int32_t h) const
{
    const int32_t a = (header->font()->getFontHeight() - 3) | 1;
    const int32_t t = y + (h - a) / 2;
    const int32_t b = t + a;
    const int32_t l = x;
    const int32_t r = l + a;
    const int32_t m = l + a / 2;
    if (m_arrow == ARROW_UP) {
        dc.setForeground(header->hiliteColor());
        dc.drawLine(m, t, r - 1, b);
        dc.drawLine(l, b, r, b);
        dc.setForeground(header->shadowColor());
        dc.drawLine(m, t, l, b);
        return;
    }
    // Anything but ARROW_UP points down here; draw has already ruled out ARROW_NONE.
    dc.setForeground(header->hiliteColor());
    dc.drawLine(m, b, r - 1, t);
    dc.setForeground(header->shadowColor());
    dc.drawLine(m, b, l, t);
    dc.drawLine(l, t, r, t);
}

void FXHeaderItem::save(FXStream& stream) const
{
    FXObject::save(stream);
    stream << m_label;
    stream.saveObject(m_icon);
    // m_data is not written: a raw pointer means nothing in another run.
    stream << m_size << m_arrow;
}

void FXHeaderItem::load(FXStream& stream)
{
    FXObject::load(stream);
    stream >> m_label;
    stream.loadObject(m_icon);
    stream >> m_size >> m_arrow;
    // A negative size in the stream becomes 0, as in the constructor and setSize; the offsets
    // FXHeader sums from the sizes count on it.
    m_size = std::max(m_size, 0);
}
