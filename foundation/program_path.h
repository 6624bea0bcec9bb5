#pragma once

// The program's full module path and its stem (the file name without
// directory and extension, such as "zntbld" for ...\zntbld.exe), both set once
// at start-up and never changed. A module path that the ANSI file calls do
// not take, too long or with letters outside the ANSI code page, is given in
// its short form, which names the same file; the stem is always that of the
// long name.
const char* program_path();
const char* program_stem();

// The stem of a path, split the way the run time splits a path into drive,
// directory, name and extension. `stem` has room for 256 bytes.
void take_program_stem(const char* path, char* stem);
