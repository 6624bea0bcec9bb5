#include "foundation/win32_file.h"

#include <new>
#include <windows.h>

namespace {

// A view begins on a multiple of the allocation granularity; the range asked
// for starts that far into it.
class win32_file_view final : public file_view {
public:
    win32_file_view(void* base, const uint8_t* bytes)
        : file_view(bytes)
        , m_base(base)
    {
    }
    ~win32_file_view() override { UnmapViewOfFile(m_base); }

private:
    void* m_base;
};

uint64_t allocation_granularity()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwAllocationGranularity;
}

int write_through_win32(void* handle, const void* buffer, uint32_t length, uint32_t* written)
{
    DWORD count = 0;
    BOOL ok = WriteFile(handle, buffer, length, &count, nullptr);
    *written = count;
    return ok;
}

win32_file::write_function current_write_function = write_through_win32;

}

void win32_file::set_write_function(write_function function)
{
    current_write_function = function ? function : write_through_win32;
}

win32_file::~win32_file()
{
    CloseHandle(m_handle);
}

void win32_file::destroy(unsigned flags)
{
    if (flags & FILE_DESTROY_FREE)
        delete this;
    else
        this->~win32_file();
}

void win32_file::read(void* buffer, uint32_t length, uint32_t* got)
{
    *got = 0;
    if (error())
        return;
    DWORD count = 0;
    if (!ReadFile(m_handle, buffer, length, &count, nullptr)) {
        set_error(FILE_ERROR_READ);
        return;
    }
    *got = count;
}

// One WriteFile normally does it all. A full disk takes fewer bytes than asked
// (or none): then the requests halve, so that as many bytes as the disk still
// takes are placed, and the call ends with `written` below `length` and no
// error; the caller compares the counts. ERROR_DISK_FULL itself is not an error.
void win32_file::write(const void* buffer, uint32_t length, uint32_t* written)
{
    *written = 0;
    if (error())
        return;
    auto position = static_cast<const uint8_t*>(buffer);
    uint32_t left = length;
    uint32_t request = length;
    for (;;) {
        uint32_t count = 0;
        if (!current_write_function(m_handle, position, request, &count) && GetLastError() != ERROR_DISK_FULL) {
            set_error(FILE_ERROR_WRITE);
            return;
        }
        if (count == 0) {
            if (request < 2)
                return;
            request = (request + 1) / 2;
            continue;
        }
        *written += count;
        position += count;
        left -= count;
        if (left == 0 || count != request)
            return;
        if (left <= request)
            request = (left + 1) / 2;
    }
}

void win32_file::flush()
{
    if (error())
        return;
    if (!FlushFileBuffers(m_handle))
        set_error(FILE_ERROR_WRITE);
}

void win32_file::truncate(int64_t position)
{
    if (error())
        return;
    seek_begin(position);
    if (error())
        return;
    if (!SetEndOfFile(m_handle))
        set_error(FILE_ERROR_WRITE);
}

int64_t win32_file::seek(int64_t distance, uint32_t method)
{
    LONG high = static_cast<LONG>(distance >> 32);
    // A low half of 0xFFFFFFFF is a valid answer; only a fresh last error
    // tells a failure from it, so clear the stale one first.
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(m_handle, static_cast<LONG>(distance & 0xFFFFFFFF), &high, method);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        set_error(FILE_ERROR_SEEK);
        return 0;
    }
    return (static_cast<int64_t>(high) << 32) | low;
}

int64_t win32_file::seek_begin(int64_t position)
{
    return seek(position, FILE_BEGIN);
}

int64_t win32_file::seek_current(int64_t delta)
{
    return seek(delta, FILE_CURRENT);
}

int64_t win32_file::seek_end(int64_t delta)
{
    return seek(delta, FILE_END);
}

void win32_file::rewind()
{
    seek_begin(0);
}

uint64_t win32_file::size()
{
    int64_t position = seek_current(0);
    int64_t end = seek_end(0);
    seek_begin(position);
    return end;
}

file_view_ptr win32_file::map(uint64_t position, uint32_t length)
{
    if (error() || length == 0)
        return nullptr;
    LARGE_INTEGER file_size;
    if (!GetFileSizeEx(m_handle, &file_size) || position + length > uint64_t(file_size.QuadPart))
        return nullptr;
    HANDLE mapping = CreateFileMappingA(m_handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping)
        return nullptr;
    uint64_t start = position - position % allocation_granularity();
    size_t span = size_t(position - start) + length;
    void* base = MapViewOfFile(mapping, FILE_MAP_READ, DWORD(start >> 32), DWORD(start & 0xFFFFFFFF), span);
    // The view holds the mapping open by itself.
    CloseHandle(mapping);
    if (!base)
        return nullptr;
    file_view_ptr view(new (std::nothrow) win32_file_view(base, static_cast<const uint8_t*>(base) + (position - start)));
    if (!view)
        UnmapViewOfFile(base);
    return view;
}
