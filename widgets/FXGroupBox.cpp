/*
 * Lays out, measures and paints a packer with an optional caption in its border, and passes a
 * radio button's check on to the other children. With an empty caption, layout and the preferred
 * sizes fall back on the plain packer and onPaint draws an uncut border. The pixel constants of
 * layout, measuring and painting belong together, so a change to one needs the others looked at.
 */
#include "widgets/FXGroupBox.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"

#include <algorithm>

FX_IMPLEMENT(FXGroupBox,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_RADIO_CHECKED, 0, onRadioChecked))

FXGroupBox::FXGroupBox()
    : m_font(fxnotset<FXFont>())
{
}

FXGroupBox::FXGroupBox(FXWindow* parent, const FXWString& caption, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom,
    int32_t hSpacing, int32_t vSpacing)
    : FXPacker(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom, hSpacing, vSpacing)
    , m_caption(caption)
    , m_font(app()->normalFont())
    , m_textColor(app()->foreColor())
{
    addFlags(FLAG_ENABLED);
}

void FXGroupBox::create()
{
    FXPacker::create();
    m_font->create();
}

void FXGroupBox::detach()
{
    FXPacker::detach();
    m_font->detach();
}

void FXGroupBox::layout()
{
    if (hasCaption()) {
        const int32_t padTop = m_padTop;
        // The top padding is raised just for this call and put back after it, or it would grow
        // with each layout. With padding 2, font height 14 and border 2, the packer works with 2 +
        // 14 - 2 + 4 = 18.
        m_padTop += m_font->getFontHeight() - m_border + 4;
        FXPacker::layout();
        m_padTop = padTop;
    } else {
        FXPacker::layout();
    }
    clearFlags(FLAG_LAYOUT);
}

int32_t FXGroupBox::preferredWidth()
{
    const int32_t packed = FXPacker::preferredWidth();
    return hasCaption() ? std::max(packed, m_font->getTextWidth(m_caption) + 16) : packed;
}

int32_t FXGroupBox::preferredHeight()
{
    const int32_t packed = FXPacker::preferredHeight();
    return hasCaption() ? packed + m_font->getFontHeight() + 4 : packed;
}

void FXGroupBox::enable()
{
    if (isEnabled())
        return;
    FXPacker::enable();
    update();
}

void FXGroupBox::disable()
{
    if (!isEnabled())
        return;
    FXPacker::disable();
    update();
}

void FXGroupBox::save(FXStream& stream) const
{
    FXPacker::save(stream);
    stream << m_caption;
    stream.saveObject(m_font);
    stream << m_textColor;
}

void FXGroupBox::load(FXStream& stream)
{
    // Reads in the order save writes; a field added to one has to go at the same place in the
    // other.
    FXPacker::load(stream);
    stream >> m_caption;
    stream.loadObject(m_font);
    stream >> m_textColor;
}

int32_t FXGroupBox::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    if (!hasCaption()) {
        drawBorder(dc, 0, 0, width(), height());
        return 1;
    }

    const int32_t textWidth = m_font->getTextWidth(m_caption);
    const int32_t ascent = m_font->getFontAscent();
    // With ascent 11 the border starts at 11 / 2 + 2 = 7, about the middle of text whose baseline
    // is at 13.
    const int32_t borderTop = ascent / 2 + 2;
    drawBorder(dc, 0, borderTop, width(), height() - borderTop);

    // x is the left end of the gap; the text starts 4 further in. For width 200 and text 60 it is
    // 124 on the right, 66 centred (text from 70 to 130) and 8 on the left.
    const int32_t x = options() & GROUPBOX_TITLE_RIGHT ? width() - textWidth - 16
        : options() & GROUPBOX_TITLE_CENTER            ? (width() - textWidth) / 2 - 4
                                                       : 8;
    // The border's drawing left its own colour selected: cut it behind the
    // caption in the back colour.
    dc.setForeground(backColor());
    dc.fillRectangle(x, borderTop, textWidth + 8, 2);
    dc.setTextFont(m_font);
    const char16_t* text = m_caption.getBuffer();
    const uint32_t length = static_cast<uint32_t>(m_caption.length());
    if (isEnabled()) {
        dc.setForeground(m_textColor);
        dc.drawText(x + 4, ascent + 2, text, length);
    } else {
        // The light copy goes one pixel down and right, and first, so that the dark text lies over
        // it and looks engraved.
        dc.setForeground(hiliteColor());
        dc.drawText(x + 5, ascent + 3, text, length);
        dc.setForeground(shadowColor());
        dc.drawText(x + 4, ascent + 2, text, length);
    }
    return 1;
}

int32_t FXGroupBox::onRadioChecked(FXObject* sender, FXSelector, void*)
{
    // Reaches direct children, not theirs. The sender is skipped, or it would be told to clear its
    // own check.
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        if (child != sender)
            child->handleMessage(sender, fxmakeselector(MSG_RADIO_UNCHECK, 0), nullptr);
    return 1;
}
