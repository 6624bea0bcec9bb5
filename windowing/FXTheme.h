#pragma once

#include "windowing/fxdrawtypes.h"

#include <cstdint>

struct FXEventRecord;
class FXApp;
class FXButton;
class FXHeader;
class FXMDIChild;
class FXMDIWindowButton;
class FXProgressBar;
class FXRegion;
class FXScrollbar;
class FXWindow;

// The hooks through which a look replaces the widgets' own drawing. A widget
// asks the application's theme before it draws or measures: true means the
// theme has done the work, false that the widget draws (or measures) its
// classic look itself. An out value is written only by a hook that answers
// true. This plain theme declines every drawing hook and answers the two size
// hooks with the classic sizes, so with it every widget keeps its own look.
// The drawing hooks get the paint event and make their own device context.
class FXTheme {
public:
    FXTheme() = default;
    FXTheme(const FXTheme&) = delete;
    FXTheme& operator=(const FXTheme&) = delete;
    virtual ~FXTheme() = default;

    // Called by the application's create, after the cursors and before the
    // root window, and by its destroy, after the root window.
    virtual void create();
    virtual void destroy();

    virtual bool getColor(FXColor& colour, int32_t index);
    virtual bool drawButton(FXButton* button, FXEventRecord* event);
    virtual bool drawHeader(FXHeader* header, FXEventRecord* event);
    virtual bool getMDITitleHeight(FXMDIChild* child, int32_t& height);
    virtual bool getMDIBorderWidth(FXMDIChild* child, int32_t& width);
    virtual bool getWindowRegion(FXWindow* window, FXRegion& region);
    virtual bool drawMDIChild(FXMDIChild* child, FXEventRecord* event);
    virtual bool layoutMDIChild(FXMDIChild* child);
    virtual bool getMDIButtonWidth(FXButton* button, int32_t& width);
    virtual bool getMDIButtonHeight(FXButton* button, int32_t& height);
    // kind: 0 close, 1 maximise, 2 minimise, 3 restore.
    virtual bool drawMDIButton(FXButton* button, int32_t kind, FXEventRecord* event);
    virtual bool drawMDIWindowButton(FXMDIWindowButton* button, FXEventRecord* event);
    // kind: 0 radio, 1 check.
    virtual bool getCheckSize(int32_t& size, int32_t kind);
    // kind: 1 check, 0 radio; state is the button's check state.
    virtual bool drawCheck(FXWindow* button, int32_t kind, int32_t state, FXEventRecord* event);
    virtual bool getScrollbarSize(int32_t& size);
    virtual bool drawScrollbar(FXScrollbar* scrollbar, FXEventRecord* event, int32_t pressedPart,
        int32_t thumbSize, int32_t thumbPosition);
    virtual bool drawMDIClient(FXWindow* client, FXEventRecord* event);
    virtual bool drawProgressBar(FXProgressBar* bar, FXEventRecord* event);
    // True when the theme has repainted what changed itself.
    virtual bool progressChanged(FXProgressBar* bar, uint32_t newValue, uint32_t oldValue);
    // True makes widgets repaint on every crossing, focus change, press and
    // release, so that a theme can draw hover states.
    virtual bool isHotTracking();

    // The classic sizes the size hooks answer.
    static constexpr int32_t classic_check_size = 13;
    static constexpr int32_t classic_scrollbar_size = 15;
};
