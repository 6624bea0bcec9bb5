#pragma once

#include <cstdint>

// Where a top window comes up when it is shown with a placement.
enum FXPlacement : uint32_t {
    PLACE_KEEP = 0,        // where it is, at its size (also any unknown code)
    PLACE_VISIBLE = 1,     // where it is, pulled onto the screen
    PLACE_NEAR_CURSOR = 2, // around the pointer, pulled onto the screen
    PLACE_ON_OWNER = 3,    // centred on the owner (the screen without one), pulled onto it
    PLACE_ON_SCREEN = 4,   // centred on the screen
    PLACE_FULL_SCREEN = 5, // covering the screen
};

// A client rectangle, its origin in screen coordinates.
struct FXPlacementBox {
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t width { 0 };
    int32_t height { 0 };

    bool operator==(const FXPlacementBox&) const = default;
};

// What the placement rules read.
struct FXPlacementScene {
    FXPlacementBox window;
    bool hasOwner { false };
    FXPlacementBox owner;
    int32_t screenWidth { 0 };
    int32_t screenHeight { 0 };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
};

// Pixels between the pointer and the nearer edge of a window placed near it,
// and between the screen's edge and a window pulled onto the screen.
constexpr int32_t placement_cursor_inset = 20;
constexpr int32_t placement_screen_margin = 10;

// The window's rectangle under `placement`. Halving truncates toward zero.
FXPlacementBox fxplace(uint32_t placement, const FXPlacementScene& scene);
