#pragma once

// Ends the process at once, as the run time does on a fatal start-up fault:
// "ABNORMAL TERMINATION" and a line end go to the standard error handle and
// the exit status is 255. Nothing else runs: no exit release, no destructor,
// no window.
[[noreturn]] void abnormal_termination();
