/*
 * Supplies the neutral theme, which holds no resources and so has nothing to create or destroy.
 * Hooks that return false leave their out values untouched and send the widget back to its own
 * drawing or measuring. Only the check and scrollbar size hooks answer true, each with a constant
 * from the class.
 */
#include "windowing/FXTheme.h"

void FXTheme::create() { }

void FXTheme::destroy() { }

bool FXTheme::getColor(FXColor&, int32_t) { return false; }

bool FXTheme::drawButton(FXButton*, FXEventRecord*) { return false; }

bool FXTheme::drawHeader(FXHeader*, FXEventRecord*) { return false; }

bool FXTheme::getMDITitleHeight(FXMDIChild*, int32_t&) { return false; }

bool FXTheme::getMDIBorderWidth(FXMDIChild*, int32_t&) { return false; }

bool FXTheme::getWindowRegion(FXWindow*, FXRegion&) { return false; }

bool FXTheme::drawMDIChild(FXMDIChild*, FXEventRecord*) { return false; }

bool FXTheme::layoutMDIChild(FXMDIChild*) { return false; }

bool FXTheme::getMDIButtonWidth(FXButton*, int32_t&) { return false; }

bool FXTheme::getMDIButtonHeight(FXButton*, int32_t&) { return false; }

bool FXTheme::drawMDIButton(FXButton*, int32_t, FXEventRecord*) { return false; }

bool FXTheme::drawMDIWindowButton(FXMDIWindowButton*, FXEventRecord*) { return false; }

bool FXTheme::getCheckSize(int32_t& size, int32_t)
{
    // The kind is ignored: radio and check both get 13.
    size = classic_check_size;
    return true;
}

bool FXTheme::drawCheck(FXWindow*, int32_t, int32_t, FXEventRecord*) { return false; }

bool FXTheme::getScrollbarSize(int32_t& size)
{
    size = classic_scrollbar_size;
    return true;
}

bool FXTheme::drawScrollbar(FXScrollbar*, FXEventRecord*, int32_t, int32_t, int32_t) { return false; }

bool FXTheme::drawMDIClient(FXWindow*, FXEventRecord*) { return false; }

bool FXTheme::drawProgressBar(FXProgressBar*, FXEventRecord*) { return false; }

// False leaves repainting the changed part to the progress bar.
bool FXTheme::progressChanged(FXProgressBar*, uint32_t, uint32_t) { return false; }

bool FXTheme::isHotTracking() { return false; }
