#pragma once

#include "foundation/FXEventRecord.h"

#include <cstdint>

// The pointer bookkeeping of the event record that needs no system: click
// counting on presses and the moved flag on motion.

// Counts a press of `button` (1 left, 2 middle, 3 right) at the record's time
// and positions, whose state already holds the button. A press of the same
// button within `clickSpeed` milliseconds of the last counted one, without the
// pointer having moved the drag delta since, adds one to the click count;
// any other press starts a new count of 1 there. A press with exactly one
// button down clears the moved flag.
void countPress(FXEventRecord& event, uint32_t button, uint32_t clickSpeed);

// Sets the moved flag once the pointer, at the record's root position, is at
// least `dragDelta` away from the last counted press on either axis. Only a
// press clears it.
void noteMotion(FXEventRecord& event, int32_t dragDelta);
