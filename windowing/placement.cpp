#include "windowing/placement.h"

namespace {

FXPlacementBox centredOn(FXPlacementBox window, const FXPlacementBox& on)
{
    window.x = on.x + (on.width - window.width) / 2;
    window.y = on.y + (on.height - window.height) / 2;
    return window;
}

FXPlacementBox centredOnOwner(const FXPlacementScene& scene)
{
    if (scene.hasOwner)
        return centredOn(scene.window, scene.owner);
    return centredOn(scene.window, { 0, 0, scene.screenWidth, scene.screenHeight });
}

// A window that starts before an edge of the screen moves in by the margin,
// one that ends past the far edge ends the margin before it.
FXPlacementBox pulledOntoScreen(FXPlacementBox window, const FXPlacementScene& scene)
{
    if (window.x < 0)
        window.x = placement_screen_margin;
    if (window.y < 0)
        window.y = placement_screen_margin;
    if (window.x + window.width > scene.screenWidth)
        window.x = scene.screenWidth - window.width - placement_screen_margin;
    if (window.y + window.height > scene.screenHeight)
        window.y = scene.screenHeight - window.height - placement_screen_margin;
    return window;
}

// Along one axis: a pointer before the window puts it the inset past the
// window's start, one past the window the inset before its end; a pointer
// within the window's extent leaves it.
int32_t nearPointer(int32_t start, int32_t length, int32_t pointer)
{
    if (pointer < start)
        return pointer - placement_cursor_inset;
    if (pointer >= start + length)
        return pointer - length + placement_cursor_inset;
    return start;
}

bool contains(const FXPlacementBox& box, int32_t x, int32_t y)
{
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

FXPlacementBox nearCursor(const FXPlacementScene& scene)
{
    FXPlacementBox window = scene.window;
    bool stays = contains(window, scene.pointerX, scene.pointerY) && (window.x != 0 || window.y != 0);
    if (!stays) {
        window = centredOnOwner(scene);
        window.x = nearPointer(window.x, window.width, scene.pointerX);
        window.y = nearPointer(window.y, window.height, scene.pointerY);
    }
    return pulledOntoScreen(window, scene);
}

} // namespace

FXPlacementBox fxplace(uint32_t placement, const FXPlacementScene& scene)
{
    switch (placement) {
    case PLACE_VISIBLE:
        return pulledOntoScreen(scene.window, scene);
    case PLACE_NEAR_CURSOR:
        return nearCursor(scene);
    case PLACE_ON_OWNER:
        return pulledOntoScreen(centredOnOwner(scene), scene);
    case PLACE_ON_SCREEN:
        return centredOn(scene.window, { 0, 0, scene.screenWidth, scene.screenHeight });
    case PLACE_FULL_SCREEN:
        return { 0, 0, scene.screenWidth, scene.screenHeight };
    default:
        return scene.window;
    }
}
