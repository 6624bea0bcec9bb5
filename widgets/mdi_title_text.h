#pragma once

#include "foundation/FXWString.h"
#include "windowing/text_fitting.h"

#include <cstdint>

// The part of a multiple-document child's title that its title bar shows in
// `room` pixels: the whole title when it fits; else the longest start that
// leaves room for "...", followed by "..."; when not even one character and
// the dots fit, the first character alone.
FXWString fxmdititletext(const FXWString& title, int32_t room, const FXTextMeasure& measure);
