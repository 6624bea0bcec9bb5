#pragma once

#include <cstdint>
#include <functional>

// What <windows.h> declares this as.
struct HWND__;

// The private window messages through which toolkit programs drag and drop
// to each other and hand over the dragged data, the waits for their answers
// and the checks of who takes part. Each message but the status carries the
// sender's native window as its second parameter; positions travel as two
// signed 16-bit halves of the first (x low, y high).
namespace drag_protocol {

// To the dragging window: the data of a type (first parameter) for the
// requesting window.
constexpr uint32_t request = 0x8001;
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
// To the requesting window: the section of the data, as a handle valid in
// its process (first parameter), or 0 for no data.
constexpr uint32_t reply = 0x8010;

// Actions travel as an offset to `position` and `status`; the status
// messages begin where the positions of action 5 would.
constexpr uint8_t highest_action = 4;

// The name of the section of the dragged types: a 32-bit count, then that
// many 32-bit type numbers. Peers open it by this name.
constexpr const char* type_list_name = "XdndTypeList";

// What one pass of a wait for a peer's answer found.
enum class pass_outcome : uint8_t {
    nothing,
    // The peer is still at work: the count of passes starts again.
    progress,
    answer,
};

// Waits for a peer's answer: `pass` looks once at once and once more after
// each of a thousand pauses of 10 ms. True when it found the answer.
bool awaitPeer(const std::function<pass_outcome()>& pass);

// The native window that takes part in drags for `window`: the window itself
// or the nearest of its native parents that carries the toolkit's aware
// property (named by the atom); none when no window up to its top-level one
// does.
HWND__* awareWindowOf(HWND__* window, uint16_t awareAtom);

} // namespace drag_protocol
