#pragma once

#include "foundation/file_object.h"

#include <cstdint>
#include <memory>

class zip_file;

// The program's data files (the message catalogue, the pictures, the Unicode
// data) are opened by bare file name through one hook, never by a fixed path.
// The default looks in the current directory first, then in the data archive.
//
// The data archive is a ZIP: "<stem>.dat" in the current directory when that
// file exists (the stem of the running program file), else the program file
// itself, with the archive appended to it. It is opened on first use and kept,
// with the file it reads, until the process ends; the choice of file then
// holds for the rest of the run.

// Opens a data file for reading; the caller destroys the reader.
using data_file_opener_function = file_reader* (*)(const char* name);
extern data_file_opener_function data_file_opener;

// The opener's default: a file of that name in the current directory, else
// the archive's member.
file_reader* open_data_file(const char* name);

// The archive's member of that name, or null (no archive, or no such member).
// The diskette's files are opened here directly: they always come from the
// archive.
file_reader* open_archive_member(const char* name);

// The data archive, opened on first use; null while no archive file can be
// opened (the next call tries again). An archive that failed to load is kept
// and finds nothing.
zip_file* data_archive();

// Destroys the archive and the file it reads; the next use opens them again.
// Runs at exit; every member reader must be destroyed before.
void close_archive();

// Where the archive is looked for when there is no "<stem>.dat": the program
// file, unless a test names another file (null restores the program file).
void set_archive_program_file(const char* path);

// A whole data file read into memory.
struct data_block {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size { 0 };

    explicit operator bool() const { return bytes != nullptr; }
};

// Reads a whole data file through the opener. Empty (no bytes) when the file
// is missing, empty, unreadable, larger than 4 GiB, shorter than its size
// said, or an archive member whose CRC-32 does not match.
data_block read_data_file(const char* name);

// A whole data file in memory, to be used in place: mapped from the file that
// holds it where its bytes lie there as they are (a disk file, a stored
// archive member), else read into a block. Either way its bytes start on a
// boundary of alignof(std::max_align_t), as a block's do: a member mapped
// off that boundary is read instead.
struct data_view {
    file_view_ptr view;  // the bytes when mapped
    data_block block;    // the bytes when read
    uint32_t size { 0 };

    const uint8_t* bytes() const { return view ? view->bytes() : block.bytes.get(); }
    explicit operator bool() const { return bytes() != nullptr; }
};

// Maps, or else reads, a whole data file through the opener. Empty when
// read_data_file would be, or when a mapped member's CRC-32 does not match.
data_view map_data_file(const char* name);
