#pragma once

#include <cstdint>

// Sleeps for `microseconds` / 1000 milliseconds, at least one.
void fxpause(uint32_t microseconds);
// The milliseconds fxpause sleeps for.
uint32_t fxpausemilliseconds(uint32_t microseconds);

// The id of the running process.
uint32_t fxprocessid();
