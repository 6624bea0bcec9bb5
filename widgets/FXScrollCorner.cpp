/*
 * Handles paint messages itself and leaves all others to FXWindow; both constructors set the shown
 * and enabled flags, and nothing here clears them.
 */
#include "widgets/FXScrollCorner.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"

FX_IMPLEMENT(FXScrollCorner,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

FXScrollCorner::FXScrollCorner()
{
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

FXScrollCorner::FXScrollCorner(FXWindow* parent)
    : FXWindow(parent, 0, 0, 0, 0, 0)
{
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

// Empty, as is disable(), so that neither call changes the flags set at construction.
void FXScrollCorner::enable()
{
}

void FXScrollCorner::disable()
{
}

int32_t FXScrollCorner::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    return 1;
}
