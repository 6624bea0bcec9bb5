#pragma once

#include <cstdint>

// The hash of a NUL-terminated UTF-16 text that the class table and the
// dictionaries use: the ELF hash over 16-bit units. A null text hashes as
// an empty one.
uint32_t fxhashwide(const char16_t* text);
