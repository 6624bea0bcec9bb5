/*
 * Measures, hit-tests and draws one entry of an icon list and keeps its state word. Measuring
 * starts in metrics(), which gathers icon and text sizes for a view; the functions of
 * widgets/icon_item_layout.h turn these into a width, a height or boxes to hit. Drawing goes from
 * draw() to one method per view, where fxfiticontext decides how much of the text is shown. The
 * list comes in with the call, because the item keeps no pointer to it and takes view, font and
 * colours from there. Icons are plain pointers, and the ownership bits decide which ones the
 * destructor deletes.
 */
#include "widgets/FXIconItem.h"

#include "foundation/FXStream.h"
#include "widgets/FXHeader.h"
#include "widgets/FXHeaderItem.h"
#include "widgets/FXIconList.h"
#include "windowing/FXDC.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"

FX_IMPLEMENT(FXIconItem)

namespace {

constexpr char16_t dots[] = u"...";
constexpr char16_t tab = 9;
// A text box's margin around its text, and the gap between an icon and the
// text beside or below it.
constexpr int32_t text_margin = 4;
constexpr int32_t icon_gap = 2;

int32_t dotsWidth(const FXFont* font)
{
    return font->getTextWidth(dots, 3);
}

// The end of the TAB-separated column that starts at `start`.
int32_t columnEnd(const FXWString& text, int32_t start)
{
    // indexOf answers below 0 when no TAB is left, so the last column runs to the end of the text.
    // For ab, TAB, cde a start of 0 gives 2 and a start of 3 gives 6.
    const int32_t end = text.indexOf(tab, start);
    return end < 0 ? text.length() : end;
}

}

// The state word starts at 0, so the icons stay the caller's until setIconOwned() says otherwise.
FXIconItem::FXIconItem(const FXWString& text, FXIcon* bigIcon, FXIcon* miniIcon, void* data)
    : m_label(text)
    , m_bigIcon(bigIcon)
    , m_miniIcon(miniIcon)
    , m_data(data)
{
}

FXIconItem::~FXIconItem()
{
    if (m_state & BIGICONOWNED)
        delete m_bigIcon;
    if (m_state & MINIICONOWNED)
        delete m_miniIcon;
}

int32_t FXIconItem::firstColumnLength() const
{
    return columnEnd(m_label, 0);
}

icon_item_metrics FXIconItem::metrics(const FXIconList* list, icon_view view, bool measureText) const
{
    // The details view shows the mini icon, so it shares that branch with the mini view.
    const FXIcon* icon = view == icon_view::big ? m_bigIcon : m_miniIcon;
    const FXFont* font = list->getFont();
    icon_item_metrics item;
    item.hasIcon = icon != nullptr;
    item.hasLabel = !m_label.isEmpty();
    item.iconWidth = icon ? icon->width() : 0;
    item.iconHeight = icon ? icon->height() : 0;
    if (measureText && item.hasLabel)
        item.textWidth = font->getTextWidth(m_label.getBuffer(), uint32_t(firstColumnLength()));
    item.fontHeight = font->getFontHeight();
    return item;
}

int32_t FXIconItem::getWidth(const FXIconList* list) const
{
    // In the details view the header's items set the column widths, so the text is not measured
    // there.
    const icon_view view = list->view();
    return fxiconitemwidth(view, metrics(list, view, view != icon_view::details));
}

int32_t FXIconItem::getHeight(const FXIconList* list) const
{
    // The height needs no text widths, the costly part of a measure.
    const icon_view view = list->view();
    return fxiconitemheight(view, metrics(list, view, false));
}

int32_t FXIconItem::hitItem(const FXIconList* list, int32_t rx, int32_t ry, int32_t rw, int32_t rh) const
{
    const icon_view view = list->view();
    // The boxes are laid out in a cell of the list's item spacing by its item height, the size in
    // which the icon views draw.
    const icon_item_boxes boxes
        = fxiconitemboxes(view, metrics(list, view, true), list->getItemSpace(), list->getItemHeight());
    return fxhiticonitem(boxes, rx, ry, rw, rh);
}

void FXIconItem::draw(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    switch (list->view()) {
    case icon_view::big:
        return drawBigIcon(list, dc, x, y, w, h);
    case icon_view::mini:
        return drawMiniIcon(list, dc, x, y, w, h);
    case icon_view::details:
        break;
    }
    drawDetails(list, dc, x, y, w, h);
}

void FXIconItem::drawTextBox(const FXIconList* list, FXDC& dc, const icon_text_fit& fit, int32_t tx, int32_t ty) const
{
    const FXFont* font = list->getFont();
    // The box is the shown text, the margin and, when the text is shortened, the dots: 40 of text
    // and 9 of dots give 53. The text starts 2 inside it, half the margin.
    const int32_t boxWidth = fit.width + text_margin + fit.dotsWidth;
    const int32_t boxHeight = font->getFontHeight() + text_margin;
    if (isSelected()) {
        dc.setForeground(list->getSelBackColor());
        dc.fillRectangle(tx, ty, boxWidth, boxHeight);
        dc.setForeground(list->getSelTextColor());
    } else {
        dc.setForeground(list->getTextColor());
    }
    const int32_t baseline = ty + font->getFontAscent() + 2;
    if (fit.units > 0)
        dc.drawText(tx + 2, baseline, m_label.getBuffer(), uint32_t(fit.units));
    if (fit.dotsWidth > 0)
        dc.drawText(tx + fit.width + 2, baseline, dots, 3);
    // The focus comes last because drawFocus() leaves its own foreground and background in the dc.
    if (hasFocus())
        drawFocus(list, dc, tx, ty, boxWidth, boxHeight);
}

void FXIconItem::drawBigIcon(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    const FXFont* font = list->getFont();
    const int32_t fh = font->getFontHeight();
    int32_t th = 0;
    int32_t gap = 0;
    if (!m_label.isEmpty()) {
        const char16_t* units = m_label.getBuffer();
        const icon_text_fit fit = fxfiticontext(firstColumnLength(), w - text_margin, text_margin, dotsWidth(font),
            [&](int32_t n) { return font->getTextWidth(units, uint32_t(n)); });
        if (fit.drawn) {
            const int32_t tw = fit.width + text_margin;
            // The box is centred with its dots and ends 3 above the cell's bottom: with h 70 and a
            // font height of 14 it starts at 49, is 18 high and ends at 67.
            drawTextBox(list, dc, fit, x + (w - tw - fit.dotsWidth) / 2, y + h - fh - 7);
        }
        // Set even when the fit draws nothing, so the icon keeps its place in a cell too narrow
        // for text.
        th = fh + text_margin;
        gap = icon_gap;
    }
    if (m_bigIcon) {
        const int32_t ix = x + (w - m_bigIcon->width()) / 2;
        // The icon is centred in what the text leaves, with 3 kept free above and below: h 70, th
        // 18, gap 2 and an icon 32 high give 12 / 2 + 3 = 9.
        const int32_t iy = y + (h - th - gap - m_bigIcon->height() - 6) / 2 + 3;
        if (isSelected())
            dc.drawIconShaded(m_bigIcon, ix, iy);
        else
            dc.drawIcon(m_bigIcon, ix, iy);
    }
}

void FXIconItem::drawMiniIcon(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    x += 2;
    w -= 4;
    if (m_miniIcon) {
        const int32_t iy = y + (h - m_miniIcon->height()) / 2;
        if (isSelected())
            dc.drawIconShaded(m_miniIcon, x, iy);
        else
            dc.drawIcon(m_miniIcon, x, iy);
        // The icon takes its width and the gap from the text's room: in a cell 100 wide an icon of
        // 16 moves the text from 2 to 20 and cuts w from 96 to 78.
        x += m_miniIcon->width() + icon_gap;
        w -= m_miniIcon->width() + icon_gap;
    }
    if (m_label.isEmpty())
        return;
    const FXFont* font = list->getFont();
    const char16_t* units = m_label.getBuffer();
    const icon_text_fit fit = fxfiticontext(firstColumnLength(), w, text_margin, dotsWidth(font),
        [&](int32_t n) { return font->getTextWidth(units, uint32_t(n)); });
    if (fit.drawn)
        drawTextBox(list, dc, fit, x, y + (h - font->getFontHeight() - text_margin) / 2);
}

void FXIconItem::drawDetails(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t, int32_t h) const
{
    const FXHeader* header = list->getHeader();
    // The first column's size is read from header item 0 below, so a header without items draws
    // nothing, not even the selection.
    if (header->getNumItems() == 0)
        return;
    const int32_t rowWidth = header->width();
    if (isSelected()) {
        dc.setForeground(list->getSelBackColor());
        dc.fillRectangle(x, y, rowWidth, h);
    }
    if (hasFocus())
        drawFocus(list, dc, x, y, rowWidth, h);
    int32_t start = x + 2;
    int32_t room = header->getItem(0)->size() - text_margin;
    if (m_miniIcon) {
        dc.drawIcon(m_miniIcon, x + 2, y + (h - m_miniIcon->height()) / 2);
        // What the icon takes from the start it also takes from the room, so both still add up to
        // the column: size 100 and an icon 16 wide give x + 20 and 80, and column 1 begins at x +
        // 100.
        start = x + m_miniIcon->width() + text_margin;
        room = header->getItem(0)->size() - m_miniIcon->width() - text_margin;
    }
    const FXFont* font = list->getFont();
    // Set after drawFocus(), which leaves another foreground behind.
    dc.setForeground(isSelected() ? list->getSelTextColor() : list->getTextColor());
    const int32_t baseline = y + (h - font->getFontHeight() - text_margin) / 2 + font->getFontAscent() + 2;
    const int32_t dw = dotsWidth(font);
    const char16_t* units = m_label.getBuffer();
    int32_t from = 0;
    // After the last column `from` is the length plus 1, which ends the loop. Equal to the length
    // it stands for an empty column behind a closing TAB.
    for (int32_t j = 0; j < header->getNumItems() && from <= m_label.length(); ++j) {
        if (j > 0) {
            start += room;
            room = header->getItem(j)->size();
        }
        const int32_t end = columnEnd(m_label, from);
        const char16_t* column = units + from;
        const icon_text_fit fit = fxfiticontext(end - from, room - text_margin, 0, dw,
            [&](int32_t n) { return font->getTextWidth(column, uint32_t(n)); });
        if (fit.drawn && fit.units > 0) {
            dc.drawText(start + 2, baseline, column, uint32_t(fit.units));
            if (fit.dotsWidth > 0)
                dc.drawText(start + 2 + fit.width, baseline, dots, 3);
        }
        from = end + 1;
    }
}

void FXIconItem::drawFocus(const FXIconList* list, FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    dc.setFillStyle(FILL_OPAQUESTIPPLED);
    // The pattern starts at the box's corner, so the dots look the same wherever the box lies.
    dc.setStipple(STIPPLE_8, x, y);
    dc.setForeground(list->getTextColor());
    dc.setBackground(list->backColor());
    dc.drawRectangle(x + 1, y + 1, w - 3, h - 3);
    // Fill style and stipple go back to plain for the drawing that follows; the colours do not, so
    // callers set theirs again.
    dc.setFillStyle(FILL_SOLID);
    dc.setStipple(STIPPLE_0, 0, 0);
}

void FXIconItem::setText(const FXWString& text)
{
    // The item cannot tell the list, so a shown item's text is changed through
    // FXIconList::setItemText(), which also asks for a layout.
    m_label = text;
}

void FXIconItem::setOwnedIcon(FXIcon*& field, FXIcon* icon, uint32_t ownedBit)
{
    // Setting the same icon again must neither delete it nor drop its ownership bit.
    if (icon == field)
        return;
    if (m_state & ownedBit) {
        delete field;
        // The bit goes with the old icon; left set, it would make the destructor delete the new
        // one.
        m_state &= ~ownedBit;
    }
    field = icon;
}

void FXIconItem::setBigIcon(FXIcon* icon)
{
    setOwnedIcon(m_bigIcon, icon, BIGICONOWNED);
}

void FXIconItem::setMiniIcon(FXIcon* icon)
{
    setOwnedIcon(m_miniIcon, icon, MINIICONOWNED);
}

namespace {

void setBit(uint32_t& state, uint32_t bit, bool on)
{
    state = on ? state | bit : state & ~bit;
}

}

void FXIconItem::setFocus(bool focus)
{
    setBit(m_state, FOCUS, focus);
}

void FXIconItem::setSelected(bool selected)
{
    setBit(m_state, SELECTED, selected);
}

void FXIconItem::setEnabled(bool enabled)
{
    // Stored as its opposite, so a state of 0 is an enabled item.
    setBit(m_state, DISABLED, !enabled);
}

void FXIconItem::setDraggable(bool draggable)
{
    setBit(m_state, DRAGGABLE, draggable);
}

void FXIconItem::setIconOwned(uint32_t mask)
{
    // Bits of `mask` other than the two ownership bits are dropped, so selection and focus cannot
    // change here.
    m_state = (m_state & ~ICONS_OWNED) | (mask & ICONS_OWNED);
}

void FXIconItem::create()
{
    if (m_bigIcon)
        m_bigIcon->create();
    if (m_miniIcon)
        m_miniIcon->create();
}

void FXIconItem::detach()
{
    if (m_bigIcon)
        m_bigIcon->detach();
    if (m_miniIcon)
        m_miniIcon->detach();
}

void FXIconItem::destroy()
{
    if (m_bigIcon && (m_state & BIGICONOWNED))
        m_bigIcon->destroy();
    if (m_miniIcon && (m_state & MINIICONOWNED))
        m_miniIcon->destroy();
}

void FXIconItem::save(FXStream& stream) const
{
    // The order of the fields is the stream's format, and load() reads them in the same order.
    FXObject::save(stream);
    stream << m_label;
    stream.saveObject(m_bigIcon);
    stream.saveObject(m_miniIcon);
    stream << m_state;
}

void FXIconItem::load(FXStream& stream)
{
    FXObject::load(stream);
    stream >> m_label;
    stream.loadObject(m_bigIcon);
    stream.loadObject(m_miniIcon);
    // The ownership bits come back with the rest, so a loaded item deletes the icons its saved
    // self owned.
    stream >> m_state;
}
