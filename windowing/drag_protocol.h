#pragma once

#include <cstdint>

// The private window messages through which toolkit programs drag and drop
// to each other; the request for the data and its reply are
// data_transfer.h's. Each but the status carries the sender's native window as
// its second parameter; positions travel as two signed 16-bit halves of the
// first (x low, y high).
namespace drag_protocol {

// To the window under the pointer: a drag comes in, its types are in the
// "XdndTypeList" section; and it goes out again.
constexpr uint32_t enter = 0x8002;
constexpr uint32_t leave = 0x8003;
// The pointer at a screen position (first parameter), plus the action asked.
constexpr uint32_t position = 0x8004;
// The answer to a position, plus the accepted action: the rectangle (x, y
// first parameter; width, height second) in which it stays valid.
constexpr uint32_t status = 0x8009;
constexpr uint32_t drop = 0x800E;
// The dropping side has taken the drop.
constexpr uint32_t finished = 0x800F;

// Actions travel as an offset to `position` and `status`; the status
// messages begin where the positions of action 5 would.
constexpr uint8_t highest_action = 4;

// The name of the section of the dragged types: a 32-bit count, then that
// many 32-bit type numbers. Peers open it by this name.
constexpr const char* type_list_name = "XdndTypeList";

// The dragging side waits for each answer this many passes of this many
// milliseconds; a data request starts the count again.
constexpr uint32_t wait_passes = 1000;
constexpr uint32_t pass_milliseconds = 10;

} // namespace drag_protocol
