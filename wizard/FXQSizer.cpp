/*
 * Paints a slider as a bar divided at its head, with a text in each part. setValue lets FXSlider
 * settle the value, updateTexts turns it into a share and two strings, and onPaint only reads
 * these. m_share remembers the last share, so that a move too small to alter it writes no text.
 */
#include "wizard/FXQSizer.h"

#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"

#include <algorithm>
#include <limits>

FX_IMPLEMENT(FXQSizer,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

namespace {

// The split is blue on the left and white on the right.
constexpr FXColor first_colour = 0xFFFF0000;

int32_t toInt(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}

FXQSizer::FXQSizer()
    : m_font(FXApp::instance() ? FXApp::instance()->normalFont() : nullptr)
{
    setSlotColor(first_colour);
}

FXQSizer::FXQSizer(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height)
    : FXSlider(parent, target, message, options, x, y, width, height, 0, 0, 0, 0)
    , m_font(app()->normalFont())
{
    setSlotColor(first_colour);
}

int32_t FXQSizer::preferredHeight()
{
    return m_font->getFontHeight() + 10;
}

// The texts are written for the value the slider kept, within its range,
// so that they state the split the head shows.
void FXQSizer::setValue(int32_t value)
{
    FXSlider::setValue(value);
    updateTexts(this->value());
}

void FXQSizer::updateTexts(int32_t value)
{
    // The span is taken in 64 bits because a range from a low negative to a high positive bound
    // can exceed 32. In a range of 0 to 200, the value 50 of a total of 100 gives a share of 25,
    // and the right text gets 75.
    const int64_t span = int64_t(rangeHigh()) - rangeLow();
    const int32_t share = span > 0 ? toInt(int64_t(value) * m_total / span) : 0;
    // An empty m_share equals no number, so the first call writes the texts even for a share of 0.
    if (m_share == share)
        return;
    m_share = share;
    m_leftText.format(m_leftFormat.getTerminatedBuffer(), share, value);
    m_rightText.format(m_rightFormat.getTerminatedBuffer(), toInt(int64_t(m_total) - share),
        toInt(int64_t(rangeHigh()) - value));
    update();
}

// The head is drawn over the left part's far end; the right part starts
// after it.
int32_t FXQSizer::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const auto [x0, y0, w, h] = interior();
    const int32_t head = headPosition();
    const int32_t baseline = (h - m_font->getFontHeight()) / 2 + m_font->getFontAscent();

    drawBorder(dc, 0, 0, width(), height());
    fillPaddings(dc);
    drawDoubleSunkenBorder(dc, x0, y0, w, h);
    dc.setTextFont(m_font);

    dc.setForeground(firstColor());
    dc.fillRectangle(x0 + 2, y0 + 2, head, h - 4);
    dc.setClipRectangle(x0 + 2, y0 + 2, head, h - 4);
    dc.setForeground(m_secondColor);
    // A head at 100 and a text 40 wide start the text at 30. A text wider than its part starts at
    // 2 and loses its end to the clip rectangle.
    const int32_t leftX = std::max(2, (head - m_font->getTextWidth(m_leftText)) / 2);
    dc.drawText(leftX, baseline, m_leftText.getBuffer(), static_cast<uint32_t>(m_leftText.length()));
    // The clip must go before the head is drawn, since the head lies outside it.
    dc.clearClipRectangle();

    drawSlider(dc, head, y0 + 2, headSize(), h - 4);

    const int32_t rightStart = head + headSize();
    const int32_t rightWidth = w - rightStart;
    dc.setForeground(m_secondColor);
    dc.fillRectangle(rightStart, y0 + 2, rightWidth, h - 4);
    dc.setClipRectangle(rightStart, y0 + 2, rightWidth - 4, h - 4);
    dc.setForeground(firstColor());
    // With the right part starting at 108 and 92 wide, a text of 20 starts at 144.
    const int32_t rightX = std::max(rightStart, (rightWidth - m_font->getTextWidth(m_rightText)) / 2 + rightStart);
    dc.drawText(rightX, baseline, m_rightText.getBuffer(), static_cast<uint32_t>(m_rightText.length()));
    dc.clearClipRectangle();
    return 1;
}
