#pragma once

#include <cstdint>

// The Unicode library takes its data from the program's data, like every other
// data file: the file the library names for its version ("icudt72l.dat" for
// ICU 72), found through data_file_opener, so a loose file in the current
// directory wins over the data archive's member.
//
// Getting ICU ready: nothing to do. A start-up step (STARTUP_UNICODE_DATA,
// right after the message catalogue) maps the file whole (or reads it, where
// it cannot be mapped) and hands it to the library as its common data. Every
// module's start-up step (STARTUP_MODULES and later) and `main` may call ICU
// directly. Nothing that runs before that step may call ICU: the library
// would settle on the copy of the data built into its own shared library
// instead. When the file is missing or the library refuses it, the library
// keeps that built-in copy.
//
// The library reads its data in place for as long as it runs, so the mapping
// (or the block) is kept for the life of the process, never unmapped or freed.
//
// The library takes common data without its length, so a loose file from the
// current directory is first checked to be a whole package: its header, its
// table of contents, every item's name and every item's header lie inside the
// file. The items' contents are the library's to read.

// The data file's name.
const char* unicode_data_name();

// The data handed to the library, or null when none was.
const uint8_t* unicode_data();
uint32_t unicode_data_size();

// Whether the bytes are a whole common data package of this machine's byte
// order, as the library reads it: every offset of it stays inside the bytes.
bool is_data_package(const uint8_t* bytes, uint32_t size);
