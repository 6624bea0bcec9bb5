#pragma once

#include "foundation/file_object.h"
#include "wizard/diskette_files.h"

#include <cstddef>
#include <cstdint>

// The diskette build: the drive's boot sector read and checked first, so that
// a drive the boot code cannot go into gets no file; then the files of each
// list of disketteFileLists copied from the data archive to the root of the
// chosen drive in blocks of copy_block_size bytes, and after the first list
// the boot sector read again and patched from bootSectorTemplate. Every
// failure is told in a box of the build feedback (wizard/build_feedback.h)
// and ends the build; files already written stay on the diskette.

constexpr uint32_t copy_block_size = 32768;

// The root of the drive the wizard builds onto: "?:\" until the wizard puts
// the chosen drive's letter first.
extern char targetDrivePath[4];

// What copyStream and copyToTarget answer.
enum copy_result : int {
    COPY_DONE = 0,
    COPY_READ_ERROR = 1,     // reading the source failed (a CRC-32 mismatch too)
    COPY_WRITE_ERROR = 2,    // writing the target failed
    COPY_CREATE_FAILED = 3,  // the target could not be created
    COPY_DISK_FULL = 4,      // the target took fewer bytes than were read
};

// The whole build onto the drive whose root path ("A:\") is given: true only
// when every list was copied and the boot sector patched. Every window and
// box it opened is closed when it returns. The build pumps events while it
// runs; a call made meanwhile answers false and does nothing.
bool buildDiskettes(const char* drivePath);

// Copies one list to the drive with the progress window, after a size pass
// that checks every source opens before anything is created. A target that
// cannot be created asks whether to go on; Yes copies the list again from its
// first file.
bool copyFileList(const char* drivePath, const BootFileEntry* list);

// The sum of the sources' sizes, or -1 after telling which source is missing.
int64_t totalSourceSize(const BootFileEntry* list);

// Creates (or empties) the target on the root dirspace and copies the source
// into it.
copy_result copyToTarget(file_reader* source, const char* targetPath);

// Copies the source to its end into the target, through the list's copy
// buffer, advancing the progress by each block.
copy_result copyStream(file_reader* source, file_writer* target);

// Where the build's blocks (the copy buffer and the sector buffer) come from:
// the standard library, or a test's, to make one fail. Answers the one before.
using build_allocator = void* (*)(size_t bytes);
build_allocator setBuildAllocator(build_allocator allocator);
