/*
 * Lets the user resize a shell by dragging a grip. A press grabs the pointer, notes how far it is
 * from the grip's far edges and draws a band of the shell's size; each motion replaces the band,
 * and the release removes it and resizes the shell. The band is drawn by inversion, so every draw
 * must be matched by a second one with the same origin and size, or a trace stays on the screen.
 */
#include "widgets/FXDragCorner.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXRootWindow.h"
#include "windowing/layout_hints.h"

#include <algorithm>

FX_IMPLEMENT(FXDragCorner,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftBtnPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftBtnRelease),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion))

namespace {

constexpr int32_t grip_size = 17;

}

FXDragCorner::FXDragCorner()
{
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

FXDragCorner::FXDragCorner(FXWindow* parent)
    : FXWindow(parent, HINT_X_RIGHT | HINT_Y_BOTTOM, 0, 0, 0, 0)
    , m_hiliteColor(app()->hiliteColor())
    , m_shadowColor(app()->shadowColor())
{
    FXWindow::setBackColor(app()->baseColor());
    setDefaultCursor(app()->stockCursor(FXApp::dragTLCursor));
    setDragCursor(app()->stockCursor(FXApp::dragTLCursor));
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

int32_t FXDragCorner::preferredWidth()
{
    return grip_size;
}

int32_t FXDragCorner::preferredHeight()
{
    return grip_size;
}

void FXDragCorner::save(FXStream& stream) const
{
    FXWindow::save(stream);
    stream << m_hiliteColor << m_shadowColor;
}

void FXDragCorner::load(FXStream& stream)
{
    FXWindow::load(stream);
    // Read in the order save writes them; a change to one needs the same change in the other.
    stream >> m_hiliteColor >> m_shadowColor;
}

int32_t FXDragCorner::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    const int32_t w = width();
    const int32_t h = height();
    dc.setForeground(m_shadowColor);
    // Three pairs of diagonals, six pixels apart, each hilite line three pixels up and left of its
    // shadow. In a 17 by 17 grip the first shadow line runs from 15,16 to 17,14 and the first
    // hilite line from 12,16 to 17,11.
    for (int32_t i = 0; i < 3; ++i)
        dc.drawLine(w - 2 - 6 * i, h - 1, w, h - 3 - 6 * i);
    dc.setForeground(m_hiliteColor);
    for (int32_t i = 0; i < 3; ++i)
        dc.drawLine(w - 5 - 6 * i, h - 1, w, h - 6 - 6 * i);
    return 1;
}

// The first band shows the shell as it is; the motions then follow the
// pointer.
int32_t FXDragCorner::onLeftBtnPress(FXObject*, FXSelector, void* data)
{
    const FXEventRecord* event = static_cast<const FXEventRecord*>(data);
    const FXWindow* shell = getShell();
    grab();
    // Keeps the corner from jumping to the pointer. Pressed at x 5 in a 17 wide grip, the offset
    // is 12; in a 500 wide shell with the grip at its right edge the pointer is at 488, and 488 +
    // 12 gives 500 again.
    m_offsetX = width() - event->windowX;
    m_offsetY = height() - event->windowY;
    m_bandWidth = shell->width();
    m_bandHeight = shell->height();
    invertBand();
    addFlags(flag_pressed);
    return 1;
}

int32_t FXDragCorner::onMotion(FXObject*, FXSelector, void* data)
{
    if (!isDragging())
        return 0;
    int32_t x = 0;
    int32_t y = 0;
    pointerInShell(*static_cast<const FXEventRecord*>(data), x, y);
    // The old band must be inverted away while its size is still in the fields; only then may they
    // change.
    invertBand();
    m_bandWidth = x + m_offsetX;
    m_bandHeight = y + m_offsetY;
    invertBand();
    return 1;
}

// A release that no press of this grip began leaves the shell alone; the
// new size is at least one pixel each way, however far up or left the
// pointer went.
int32_t FXDragCorner::onLeftBtnRelease(FXObject*, FXSelector, void* data)
{
    if (!isDragging())
        return 0;
    ungrab();
    int32_t x = 0;
    int32_t y = 0;
    pointerInShell(*static_cast<const FXEventRecord*>(data), x, y);
    // Removed before the resize and with the last drawn size, since invertBand takes its origin
    // from the shell as it stands.
    invertBand();
    clearFlags(flag_pressed);
    getShell()->resize(std::max(1, x + m_offsetX), std::max(1, y + m_offsetY));
    return 1;
}

void FXDragCorner::invertBand()
{
    FXRootWindow* root = app()->rootWindow();
    int32_t x = 0;
    int32_t y = 0;
    getShell()->translateCoordinatesTo(x, y, root, 0, 0);
    FXDCWindow dc(root);
    // Lets the outline cross the windows that lie on the root instead of being cut off at them.
    dc.clipChildren(false);
    // With all bits set, XOR flips each pixel, and flipping it twice gives the old one back.
    dc.setFunction(ROP_SRC_XOR_DST);
    dc.setForeground(0xFFFFFFFF);
    dc.drawRectangle(x, y, m_bandWidth, m_bandHeight);
}

void FXDragCorner::pointerInShell(const FXEventRecord& event, int32_t& x, int32_t& y) const
{
    getShell()->translateCoordinatesFrom(x, y, this, event.windowX, event.windowY);
}
