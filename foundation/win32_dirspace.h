#pragma once

#include "foundation/file_object.h"

// The disk seen as a space of named files. Names are 8-bit paths handed to the
// ANSI Win32 calls as they are, so relative names are relative to the current
// directory. Every operation sets the space's error byte.
class win32_dirspace final : public dirspace_reader, public dirspace_writer, public dirspace_lister {
public:
    win32_dirspace() = default;
    ~win32_dirspace() override = default;

    file_writer* open_write(const char* name) override;
    file_writer* create(const char* name) override;
    void destroy(unsigned flags) override;
    dir_iterator* open_dir_iterator() override;
    void make_dir(const char* name);
    void remove_dir(const char* name);
    file_reader* open_read(const char* name) override;
    file_writer* open_read_write(const char* name);
    void remove(const char* name) override;
    void move(const char* from, const char* to) override;

private:
    class win32_file* open(const char* name, uint32_t access, uint32_t disposition);
};

// The one disk space of the process, over the current directory, built at
// start-up. Every disk file of the system is opened through it.
win32_dirspace* root_dirspace();
