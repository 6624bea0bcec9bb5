/*
 * Offers each paint message to the theme and falls back to plain window painting, bypassing
 * FXMDIClient, when it declines.
 */
#include "widgets/FXRootMDIClient.h"

#include "windowing/FXApp.h"
#include "windowing/FXTheme.h"

FX_IMPLEMENT(FXRootMDIClient,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint))

int32_t FXRootMDIClient::onPaint(FXObject* sender, FXSelector selector, void* data)
{
    if (app()->theme()->drawMDIClient(this, static_cast<FXEventRecord*>(data)))
        return 1;
    return FXWindow::onPaint(sender, selector, data);
}
