#pragma once

#include "foundation/file_object.h"

// An open Win32 file, owning its handle. Only win32_dirspace makes one.
// The read, write, flush and truncate do nothing while the error byte is set;
// the seeks do not look at it.
class win32_file final : public file_writer, public file_reader, public file_seeker, public file_sizer, public file_mapper {
public:
    // The Win32 call the write loop goes through. Tests replace it to script a
    // disk that fills up or fails; everything else runs through ::WriteFile.
    using write_function = int (*)(void* handle, const void* buffer, uint32_t length, uint32_t* written);
    static void set_write_function(write_function function);

    // file_writer, with the reading and seeking operations after it
    void write(const void* buffer, uint32_t length, uint32_t* written) override;
    void flush() override;
    void destroy(unsigned flags) override;
    void truncate(int64_t position) override;
    void read(void* buffer, uint32_t length, uint32_t* got) override;
    int64_t seek_begin(int64_t position) override;
    int64_t seek_current(int64_t delta) override;
    int64_t seek_end(int64_t delta) override;

    // file_seeker and file_sizer share these
    void rewind() override;
    uint64_t size() override;

    // Maps a range that lies inside the file; an empty range, or one past
    // its end, cannot be mapped. Nothing is mapped while the error byte is set.
    file_view_ptr map(uint64_t position, uint32_t length) override;

private:
    friend class win32_dirspace;
    explicit win32_file(void* handle)
        : m_handle(handle)
    {
    }
    ~win32_file() override;

    int64_t seek(int64_t distance, uint32_t method);

    void* m_handle;
};
