#pragma once

#include <cstdint>

// The application's event record: filled from each Windows message by the
// event translation and passed, by address, as the data of the message sent
// to the window. It is reused for every message; a handler copies what it
// keeps. It lives in the foundation because the accelerator tables read it.
struct FXEventRecord {
    uint32_t type { 0 };        // the message type sent
    uint32_t time { 0 };        // message time in milliseconds
    int32_t windowX { 0 };      // pointer in the receiving window's client area
    int32_t windowY { 0 };
    int32_t rootX { 0 };        // pointer on the screen
    int32_t rootY { 0 };
    uint32_t state { 0 };       // modifier and button state (foundation/fxkeys.h)
    uint32_t code { 0 };        // key code, button number, wheel amount or crossing mode
    int32_t lastX { 0 };        // window position of the previous pointer event
    int32_t lastY { 0 };
    int32_t clickX { 0 };       // window position of the last counted press
    int32_t clickY { 0 };
    int32_t rootClickX { 0 };   // screen position of that press
    int32_t rootClickY { 0 };
    uint32_t clickTime { 0 };
    uint32_t clickButton { 0 };
    uint32_t clickCount { 0 };  // 1 for a single press, 2 for a double, ...
    uint8_t moved { 0 };        // the pointer has travelled the drag delta since the press
    struct {
        int16_t x { 0 };
        int16_t y { 0 };
        int16_t width { 0 };
        int16_t height { 0 };
    } rectangle;                // paint rectangle, or new geometry
    uint8_t paint { 0 };        // set by paint events
    uint32_t target { 0 };      // data type of a clipboard or drag-and-drop request
};
