#include "wizard/diskette_build.h"

#include "foundation/data_file.h"
#include "foundation/message_catalogue.h"
#include "foundation/win32_dirspace.h"
#include "wizard/boot_sector_access.h"
#include "wizard/boot_sector_patch.h"
#include "wizard/build_feedback.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

char targetDrivePath[4] = "?:\\";

namespace {

// The catalogue's texts of the build's windows.
constexpr uint32_t product_name_text = 857;
constexpr uint32_t initializing_text = 466;
constexpr uint32_t reading_sector_text = 724;
constexpr uint32_t writing_sector_text = 860;

struct block_freer {
    void operator()(uint8_t* block) const { std::free(block); }
};
using block_ptr = std::unique_ptr<uint8_t[], block_freer>;

build_allocator allocate_block = std::malloc;

// The one buffer of the list being copied: made by its first copy, freed when
// the list ends.
block_ptr copyBuffer;

// Set while a build runs: its pumping of events lets input in, and a second
// build must not start from there.
bool building = false;

block_ptr new_block(size_t bytes)
{
    return block_ptr(static_cast<uint8_t*>(allocate_block(bytes)));
}

bool have_copy_buffer()
{
    if (!copyBuffer)
        copyBuffer = new_block(copy_block_size);
    return copyBuffer != nullptr;
}

reader_ptr open_source(const BootFileEntry& entry)
{
    return reader_ptr(entry.from_archive ? open_archive_member(entry.source) : root_dirspace()->open_read(entry.source));
}

// The drive path followed by the target name, or by the source's name after
// its last "\".
std::string target_path(const char* drivePath, const BootFileEntry& entry)
{
    const char* name = entry.target;
    if (!name) {
        const char* separator = std::strrchr(entry.source, '\\');
        name = separator ? separator + 1 : entry.source;
    }
    return std::string(drivePath) + name;
}

// Copies the list's files in order; a create failure answered Yes starts the
// list again from its first file, with the progress back at 0 and the total
// kept.
bool copy_entries(const char* drivePath, const BootFileEntry* list, build_feedback& feedback)
{
    bool succeeded = false;
    for (const BootFileEntry* entry = list; entry->source;) {
        reader_ptr source = open_source(*entry);
        // The size pass opened it a moment ago; should it fail now, the user
        // is still told which file is missing.
        if (!source) {
            feedback.reportFileNotFound(entry->source);
            return false;
        }
        std::string targetPathBuffer = target_path(drivePath, *entry);
        feedback.showCopyingFile(entry->source);
        copy_result code = copyToTarget(source.get(), targetPathBuffer.c_str());
        source.reset();
        switch (code) {
        case COPY_DONE:
            succeeded = true;
            ++entry;
            break;
        case COPY_READ_ERROR:
            feedback.reportReadError(entry->source);
            return false;
        case COPY_WRITE_ERROR:
            feedback.reportWriteError(targetPathBuffer.c_str());
            return false;
        case COPY_DISK_FULL:
            feedback.reportDiskFull();
            return false;
        case COPY_CREATE_FAILED:
            if (!feedback.askContinueAfterCreateFailure(targetPathBuffer.c_str()))
                return false;
            feedback.focusProgressWindow();
            feedback.setProgressValue(0);
            entry = list;
            break;
        }
    }
    return succeeded;
}

// Reads the drive's boot sector under the reading window, or tells that it
// cannot be read; the window is closed either way.
block_ptr read_drive_boot_sector(const char* drivePath, build_feedback& feedback)
{
    feedback.openWaitWindow(message_text(product_name_text), message_text(reading_sector_text));
    block_ptr sector = new_block(boot_sector_size);
    bool read = sector != nullptr;
    if (read) {
        // Zeroed first, so that a read that moves fewer bytes than it says
        // leaves no stale bytes that could pass for a parameter block.
        std::memset(sector.get(), 0, boot_sector_size);
        read = readBootSector(drivePath, sector.get());
    }
    if (!read) {
        feedback.reportBootSectorReadError();
        sector.reset();
    }
    feedback.closeProgressWindow();
    return sector;
}

// Before any file is copied: a drive whose boot sector cannot be read, or is
// not one the code can go into, gets nothing at all, rather than files of a
// diskette that could never start.
bool drive_takes_boot_code(const char* drivePath, build_feedback& feedback)
{
    block_ptr sector = read_drive_boot_sector(drivePath, feedback);
    if (!sector)
        return false;
    releaseBootSector();
    if (isFatDisketteSector(sector.get()))
        return true;
    feedback.reportBootSectorWriteError();
    return false;
}

// Reads the drive's boot sector again, now that the files are on it, checks
// that it is still a FAT12/16 diskette's (the user may have changed the
// diskette when a file could not be created) and writes it back with the
// template's code.
bool patch_drive_boot_sector(const char* drivePath, build_feedback& feedback)
{
    block_ptr sector = read_drive_boot_sector(drivePath, feedback);
    if (!sector)
        return false;
    feedback.openWaitWindow(message_text(product_name_text), message_text(writing_sector_text));
    // On any other volume bytes 0x3E to 0x1FD are its file system's: it is
    // left as it is.
    bool written = isFatDisketteSector(sector.get());
    if (written) {
        patchBootSector(sector.get(), bootSectorTemplate);
        written = writeBootSector(drivePath, sector.get());
    } else {
        releaseBootSector();
    }
    if (!written)
        feedback.reportBootSectorWriteError();
    feedback.closeProgressWindow();
    return written;
}

bool build_lists(const char* drivePath)
{
    build_feedback& feedback = buildFeedback();
    if (!drive_takes_boot_code(drivePath, feedback))
        return false;
    for (const BootFileEntry* const* list = disketteFileLists; *list; ++list) {
        if (!copyFileList(drivePath, *list))
            return false;
        if (list == disketteFileLists && !patch_drive_boot_sector(drivePath, feedback))
            return false;
        if (list[1])
            feedback.promptNextDiskette();
    }
    return true;
}

}

bool buildDiskettes(const char* drivePath)
{
    if (building)
        return false;
    building = true;
    bool built = build_lists(drivePath);
    building = false;
    return built;
}

bool copyFileList(const char* drivePath, const BootFileEntry* list)
{
    build_feedback& feedback = buildFeedback();
    feedback.openWaitWindow(message_text(product_name_text), message_text(initializing_text));
    int64_t total = totalSourceSize(list);
    feedback.closeProgressWindow();
    if (total < 0)
        return false;
    feedback.openProgressWindow(message_text(product_name_text), uint32_t(total));
    bool copied = copy_entries(drivePath, list, feedback);
    copyBuffer.reset();
    feedback.closeProgressWindow();
    return copied;
}

int64_t totalSourceSize(const BootFileEntry* list)
{
    int64_t total = 0;
    for (const BootFileEntry* entry = list; entry->source; ++entry) {
        reader_ptr source = open_source(*entry);
        bool readable = source != nullptr;
        if (readable) {
            total += int64_t(sizer_of(source.get())->size());
            readable = source->error() == FILE_OK;
        }
        if (!readable) {
            buildFeedback().reportFileNotFound(entry->source);
            return -1;
        }
    }
    return total;
}

copy_result copyToTarget(file_reader* source, const char* targetPath)
{
    // Without a buffer nothing can be read; the target is not touched.
    if (!have_copy_buffer())
        return COPY_READ_ERROR;
    writer_ptr target(root_dirspace()->create(targetPath));
    if (!target)
        return COPY_CREATE_FAILED;
    return copyStream(source, target.get());
}

copy_result copyStream(file_reader* source, file_writer* target)
{
    if (!have_copy_buffer())
        return COPY_READ_ERROR;
    for (;;) {
        uint32_t got = 0;
        source->read(copyBuffer.get(), copy_block_size, &got);
        if (source->error() != FILE_OK)
            return COPY_READ_ERROR;
        if (got == 0)
            return COPY_DONE;
        uint32_t written = 0;
        target->write(copyBuffer.get(), got, &written);
        if (target->error() != FILE_OK)
            return COPY_WRITE_ERROR;
        if (written != got)
            return COPY_DISK_FULL;
        buildFeedback().advanceProgress(got);
    }
}

build_allocator setBuildAllocator(build_allocator allocator)
{
    build_allocator previous = allocate_block;
    allocate_block = allocator ? allocator : std::malloc;
    return previous;
}
