/*
 * Sizes and paints the title bar buttons, asking the theme first at each step and falling back to
 * built-in measures and drawing when it declines. The four classes differ only in the kind they
 * hand to the shared base, which selects the glyph and is passed to the theme's paint hook.
 */
#include "widgets/mdi_title_buttons.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXTheme.h"

// Each class maps the paint message to the one handler it inherits; a further kind needs its own
// entry here as well as a case in drawGlyph.
FX_IMPLEMENT(FXMDIDeleteButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))
FX_IMPLEMENT(FXMDIMaximizeButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))
FX_IMPLEMENT(FXMDIMinimizeButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))
FX_IMPLEMENT(FXMDIRestoreButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

namespace {

constexpr int32_t glyph_size = 8;

} // namespace

FXMDITitleButton::FXMDITitleButton(kind which, FXWindow* parent, FXObject* target, uint32_t message,
    uint32_t options, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXButton(parent, u"", nullptr, target, message, options, 0, 0, 0, 0, padLeft, padRight, padTop, padBottom)
    , m_kind(which)
{
}

int32_t FXMDITitleButton::preferredWidth()
{
    int32_t width = 0;
    if (app()->theme()->getMDIButtonWidth(this, width))
        return width;
    return m_padLeft + m_padRight + 2 * m_border + glyph_size;
}

int32_t FXMDITitleButton::preferredHeight()
{
    int32_t height = 0;
    if (app()->theme()->getMDIButtonHeight(this, height))
        return height;
    return m_padTop + m_padBottom + 2 * m_border + glyph_size;
}

void FXMDITitleButton::drawGlyph(FXDC& dc, int32_t x, int32_t y, FXColor glyph) const
{
    dc.setForeground(glyph);
    switch (m_kind) {
    case KIND_CLOSE:
        // Each diagonal is three lines, the middle one and a neighbour on either side, which makes
        // the stroke thick.
        dc.drawLine(x, y, x + 9, y + 9);
        dc.drawLine(x + 1, y, x + 9, y + 8);
        dc.drawLine(x, y + 1, x + 8, y + 9);
        dc.drawLine(x, y + 8, x + 9, y - 1);
        dc.drawLine(x + 1, y + 8, x + 9, y);
        dc.drawLine(x, y + 7, x + 8, y - 1);
        break;
    case KIND_MAXIMIZE:
        dc.fillRectangle(x, y, 8, 2);
        dc.drawRectangle(x, y, 8, 8);
        break;
    case KIND_MINIMIZE:
        dc.fillRectangle(x, y + 6, 8, 2);
        break;
    case KIND_RESTORE:
        dc.fillRectangle(x + 3, y, 6, 2);
        dc.drawRectangle(x + 3, y, 6, 5);
        // The front window overlaps the back one, so its area is first cleared with the face
        // colour; without this the back outline would show through. The glyph colour must then be
        // set again.
        dc.setForeground(backColor());
        dc.fillRectangle(x, y + 3, 6, 5);
        dc.setForeground(glyph);
        dc.fillRectangle(x, y + 3, 6, 2);
        dc.drawRectangle(x, y + 3, 6, 5);
        break;
    }
}

int32_t FXMDITitleButton::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    // A nonzero answer means the theme has painted the whole button, so nothing may be drawn over
    // it.
    if (app()->theme()->drawMDIButton(this, m_kind, event))
        return 1;
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    const bool pressed = state() != STATE_UP;
    if (pressed)
        drawSunkenBorder(dc, 0, 0, width(), height());
    else
        drawRaisedBorder(dc, 0, 0, width(), height());
    // The glyph is centred, then shifted when pressed: in a button 16 wide it begins at 4, or at 5
    // while pressed.
    const int32_t shift = pressed ? 1 : 0;
    drawGlyph(dc, (width() - glyph_size) / 2 + shift, (height() - glyph_size) / 2 + shift,
        isEnabled() ? textColor() : shadowColor());
    return 1;
}
