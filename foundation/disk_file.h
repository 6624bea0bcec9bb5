#pragma once

#include "foundation/file_object.h"

// Disk files by name, for the foundation's code that needs no more of the
// file system than opening one file: the platform gives them (on Windows the
// root dirspace's opens, so names are 8-bit paths of the ANSI code page).
// Null when the file cannot be opened; the caller destroys what it gets.

// An existing file, for reading.
file_reader* open_disk_file(const char* name);
// A file created, or emptied when it exists, for writing.
file_writer* create_disk_file(const char* name);
