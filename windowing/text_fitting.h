#pragma once

#include "foundation/FXWString.h"

#include <cstdint>
#include <functional>

// The width in pixels of the first `length` units of a text.
using FXTextMeasure = std::function<int32_t(const char16_t* text, int32_t length)>;

// The longest start of the text that the measure fits into the width, found
// by a binary search over its length; with dots set a cut text is followed by
// "...", whose width is taken from the room first. A text that fits comes
// back whole.
FXWString fxfittext(const FXWString& text, int32_t width, bool dots, const FXTextMeasure& measure);
