/*
 * Gives simple controls their border, paddings and plain background. The constructor derives the
 * border width from the style options, and the preferred size, the interior and the painting all
 * work from that stored width. save and load carry the width along with the colours and paddings.
 */
#include "widgets/FXFrame.h"

#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"

FX_IMPLEMENT(FXFrame,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

FXFrame::FXFrame()
{
    addFlags(FLAG_SHOWN);
}

// The paddings arrive left, right, top, bottom, but the fields and the stream hold them top,
// bottom, left, right.
FXFrame::FXFrame(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
    int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXWindow(parent, options, x, y, width, height)
    , FXBorderDrawers(FXBorderColors::of(*app()))
    , m_padTop(padTop)
    , m_padBottom(padBottom)
    , m_padLeft(padLeft)
    , m_padRight(padRight)
    , m_border(fxborderwidth(options))
{
    addFlags(FLAG_SHOWN);
}

void FXFrame::updateInterior()
{
    update(m_border, m_border, width() - 2 * m_border, height() - 2 * m_border);
}

int32_t FXFrame::preferredWidth()
{
    return m_padLeft + m_padRight + 2 * m_border;
}

int32_t FXFrame::preferredHeight()
{
    return m_padTop + m_padBottom + 2 * m_border;
}

void FXFrame::drawBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    drawBorderOfStyle(dc, options(), x, y, w, h);
}

void FXFrame::save(FXStream& stream) const
{
    FXWindow::save(stream);
    saveColors(stream);
    stream << m_padTop << m_padBottom << m_padLeft << m_padRight << m_border;
}

void FXFrame::load(FXStream& stream)
{
    FXWindow::load(stream);
    loadColors(stream);
    stream >> m_padTop >> m_padBottom >> m_padLeft >> m_padRight >> m_border;
}

int32_t FXFrame::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    dc.setForeground(backColor());
    // Only the inside is filled: a 100 by 30 frame with a border of 2 gets 96 by 26 pixels at 2,2.
    dc.fillRectangle(m_border, m_border, width() - 2 * m_border, height() - 2 * m_border);
    drawBorder(dc, 0, 0, width(), height());
    return 1;
}
