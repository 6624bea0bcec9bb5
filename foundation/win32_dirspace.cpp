/*
 * Opens, creates, moves and deletes disk files through the ANSI Win32 calls and leaves the outcome
 * in the error byte. The open and create variants differ only in the access and disposition they
 * hand to one private open, which wraps the handle in a win32_file. A start-up step builds the
 * single root object, and the disk file helpers at the end go through it, so they need that step
 * to have run.
 */
#include "foundation/win32_dirspace.h"

#include "foundation/disk_file.h"
#include "foundation/startup.h"
#include "foundation/win32_file.h"

#include <new>
#include <windows.h>

win32_file* win32_dirspace::open(const char* name, uint32_t access, uint32_t disposition)
{
    // Write access shares with nobody, so another open of the same file fails until this handle is
    // closed; readers can share with each other.
    DWORD share = (access & GENERIC_WRITE) ? 0 : FILE_SHARE_READ;
    HANDLE handle = CreateFileA(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        set_error(FILE_ERROR_OPEN);
        return nullptr;
    }
    auto file = new (std::nothrow) win32_file(handle);
    // Only a constructed win32_file owns the handle, so a failed allocation has to close it here.
    if (!file) {
        CloseHandle(handle);
        set_error(FILE_ERROR_NO_MEMORY);
        return nullptr;
    }
    clear_error();
    return file;
}

file_reader* win32_dirspace::open_read(const char* name)
{
    return open(name, GENERIC_READ, OPEN_EXISTING);
}

file_writer* win32_dirspace::open_write(const char* name)
{
    return open(name, GENERIC_WRITE, OPEN_EXISTING);
}

file_writer* win32_dirspace::open_read_write(const char* name)
{
    return open(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
}

file_writer* win32_dirspace::create(const char* name)
{
    // CREATE_ALWAYS empties a file that already exists.
    return open(name, GENERIC_WRITE, CREATE_ALWAYS);
}

void win32_dirspace::remove(const char* name)
{
    set_error(DeleteFileA(name) ? FILE_OK : FILE_ERROR_DELETE);
}

void win32_dirspace::move(const char* from, const char* to)
{
    set_error(MoveFileA(from, to) ? FILE_OK : FILE_ERROR_MOVE);
}

void win32_dirspace::make_dir(const char* name)
{
    set_error(CreateDirectoryA(name, nullptr) ? FILE_OK : FILE_ERROR_DELETE);
}

void win32_dirspace::remove_dir(const char* name)
{
    set_error(RemoveDirectoryA(name) ? FILE_OK : FILE_ERROR_DELETE);
}

dir_iterator* win32_dirspace::open_dir_iterator()
{
    set_error(FILE_ERROR_UNSUPPORTED);
    return nullptr;
}

void win32_dirspace::destroy(unsigned flags)
{
    if (flags & FILE_DESTROY_FREE)
        delete this;
    else
        this->~win32_dirspace();
}

namespace {

// Static storage, which is why the exit release calls destroy with 0: the destructor runs and
// nothing is freed.
alignas(win32_dirspace) unsigned char root_storage[sizeof(win32_dirspace)];
win32_dirspace* root = nullptr;

void release_root_dirspace()
{
    root->destroy(0);
    root = nullptr;
}

void init_root_dirspace()
{
    root = new (root_storage) win32_dirspace;
    register_exit_release("root dirspace", release_root_dirspace);
}

}

ZN_STARTUP_STEP(STARTUP_ROOT_DIRSPACE, init_root_dirspace);

win32_dirspace* root_dirspace()
{
    return root;
}

file_reader* open_disk_file(const char* name)
{
    return root_dirspace()->open_read(name);
}

file_writer* create_disk_file(const char* name)
{
    return root_dirspace()->create(name);
}
