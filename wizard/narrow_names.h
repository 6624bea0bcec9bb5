#pragma once

#include "foundation/FXWString.h"

// A file or path name of the build (8-bit text of the default code page) in
// UTF-16, for the texts that show it.
FXWString widenedName(const char* name);
