/*
 * Locates the program's data files and loads them whole. Two pointers shared across the file hold
 * the archive and the file beneath it, which data_archive fills on demand and close_archive
 * clears. Whole-file loads go through the opener hook, settle the size first and give an empty
 * result on any reader error.
 */
#include "foundation/data_file.h"

#include "foundation/program_path.h"
#include "foundation/startup.h"
#include "foundation/win32_dirspace.h"
#include "foundation/zip_file.h"

#include <cstddef>
#include <new>
#include <string>

data_file_opener_function data_file_opener = open_data_file;

namespace {

file_reader* container = nullptr;
zip_file* archive = nullptr;
const char* program_file_override = nullptr;

void register_archive_cleanup()
{
    register_exit_release("data archive", close_archive);
}

}

ZN_STARTUP_STEP(STARTUP_MODULES, register_archive_cleanup);

file_reader* open_data_file(const char* name)
{
    file_reader* file = root_dirspace()->open_read(name);
    return file ? file : open_archive_member(name);
}

zip_file* data_archive()
{
    // The two pointers are tested separately: if allocating the archive fails, the open container
    // is kept and the next call retries only the archive. A changed program file therefore counts
    // only while no container is open.
    if (!container) {
        std::string separate = std::string(program_stem()) + ".dat";
        container = root_dirspace()->open_read(separate.c_str());
        if (!container)
            container = root_dirspace()->open_read(program_file_override ? program_file_override : program_path());
        if (!container)
            return nullptr;
    }
    if (!archive)
        archive = new (std::nothrow) zip_file(container);
    return archive;
}

file_reader* open_archive_member(const char* name)
{
    zip_file* zip = data_archive();
    return zip ? zip->open(name) : nullptr;
}

void close_archive()
{
    // The archive reads through the container, so it is destroyed first. Clearing both pointers
    // makes a repeated call harmless and lets data_archive open them afresh.
    if (archive)
        archive->destroy(FILE_DESTROY_FREE);
    if (container)
        container->destroy(FILE_DESTROY_FREE);
    archive = nullptr;
    container = nullptr;
}

void set_archive_program_file(const char* path)
{
    // Only the pointer is kept, so the caller's string must stay alive while it may be used.
    program_file_override = path;
}

namespace {

// The size of a file that a data_block can hold, or 0 when it cannot.
uint32_t whole_size(file_reader* reader)
{
    file_sizer* sizer = sizer_of(reader);
    uint64_t size = sizer ? sizer->size() : 0;
    // The error is checked after the size is asked for, so a failure in finding the size also
    // gives 0.
    if (size > UINT32_MAX || reader->error() != FILE_OK)
        return 0;
    return uint32_t(size);
}

data_block read_whole(file_reader* reader, uint32_t size)
{
    data_block block { std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]), size };
    if (!block)
        return {};
    uint32_t got = 0;
    reader->read(block.bytes.get(), block.size, &got);
    if (reader->error() != FILE_OK || got != block.size)
        return {};
    // One read past the end: an archive member compares its CRC-32 here, and
    // a disk file shows that it held no more than its size said.
    uint8_t beyond;
    reader->read(&beyond, 1, &got);
    if (reader->error() != FILE_OK || got != 0)
        return {};
    return block;
}

bool on_block_boundary(const uint8_t* bytes)
{
    return reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t) == 0;
}

}

data_block read_data_file(const char* name)
{
    reader_ptr reader(data_file_opener(name));
    uint32_t size = reader ? whole_size(reader.get()) : 0;
    return size ? read_whole(reader.get(), size) : data_block {};
}

data_view map_data_file(const char* name)
{
    reader_ptr reader(data_file_opener(name));
    uint32_t size = reader ? whole_size(reader.get()) : 0;
    if (size == 0)
        return {};
    auto mapper = dynamic_cast<file_mapper*>(reader.get());
    file_view_ptr view = mapper ? mapper->map(0, size) : nullptr;
    if (view && on_block_boundary(view->bytes()))
        return { std::move(view), {}, size };
    // A missing or misaligned view without an error falls through to reading; a reader error ends
    // the load here.
    if (reader->error() != FILE_OK)
        return {};
    data_block block = read_whole(reader.get(), size);
    // Taken from the block, so a failed read gives size 0 along with null bytes.
    uint32_t read_size = block.size;
    return { nullptr, std::move(block), read_size };
}
