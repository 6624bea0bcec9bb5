// The few system services the portable foundation asks for, on Linux, for the
// native build: the ANSI code page is the one the program meets under Wine,
// reports go to standard error, an error report ends the process as it does
// on Windows without a debugger, and disk files are the C library's.
#include "foundation/code_pages.h"
#include "foundation/disk_file.h"
#include "foundation/fxkeys.h"
#include "foundation/fxreport.h"
#include "foundation/fxsystem.h"
#include "foundation/startup.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>

// The name is built in a static buffer, so the returned pointer stays valid after the call; each
// call writes the same text again.
const char* fxdefaultcodepagename()
{
    static char name[24];
    fxcodepagename(1252, name, sizeof name);
    return name;
}

void fxdefaultreportsink(report_kind kind, const char16_t* text)
{
    std::string utf8;
    icu::UnicodeString(text).toUTF8String(utf8);
    std::fputs(utf8.c_str(), stderr);
    // _Exit runs neither the at_process_exit handlers nor static destructors; the text is already
    // out, since stderr is unbuffered.
    if (kind == report_kind::error)
        std::_Exit(255);
}

// Rounds down to whole milliseconds but never to zero: 2500 gives 2, while 999 and 0 both give 1.
uint32_t fxpausemilliseconds(uint32_t microseconds)
{
    uint32_t milliseconds = microseconds / 1000;
    return milliseconds ? milliseconds : 1;
}

void fxpause(uint32_t microseconds)
{
    usleep(fxpausemilliseconds(microseconds) * 1000);
}

uint32_t fxprocessid()
{
    return static_cast<uint32_t>(getpid());
}

uint32_t fxmodifierstate()
{
    return 0;
}

void at_process_exit(void (*run)())
{
    std::atexit(run);
}

namespace {

// A disk file over the C library's stream, with the file layer's sticky error
// byte.
class posix_file final : public file_writer, public file_reader, public file_seeker, public file_sizer {
public:
    // Takes ownership of the open stream, which the destructor closes.
    explicit posix_file(std::FILE* file)
        : m_file(file)
    {
    }
    ~posix_file() override { std::fclose(m_file); }

    void write(const void* buffer, uint32_t length, uint32_t* written) override
    {
        *written = 0;
        // Once an error is set, nothing more is written and the count stays 0.
        if (error())
            return;
        *written = uint32_t(std::fwrite(buffer, 1, length, m_file));
        if (*written != length)
            set_error(FILE_ERROR_WRITE);
    }
    void flush() override
    {
        if (!error() && std::fflush(m_file) != 0)
            set_error(FILE_ERROR_WRITE);
    }
    void truncate(int64_t position) override
    {
        if (error())
            return;
        // The stream's buffered bytes must reach the descriptor before ftruncate cuts the file
        // there, or a later flush could write them past the cut. The position is left at the new
        // end.
        seek_begin(position);
        if (!error() && (std::fflush(m_file) != 0 || ftruncate(fileno(m_file), position) != 0))
            set_error(FILE_ERROR_WRITE);
    }
    void read(void* buffer, uint32_t length, uint32_t* got) override
    {
        *got = 0;
        if (error())
            return;
        *got = uint32_t(std::fread(buffer, 1, length, m_file));
        // A short count alone is no error, as it also marks the end of the file; ferror tells the
        // two apart.
        if (std::ferror(m_file))
            set_error(FILE_ERROR_READ);
    }
    void destroy(unsigned flags) override
    {
        // Without the flag only the destructor runs, closing the stream and leaving the memory to
        // the caller.
        if (flags & FILE_DESTROY_FREE)
            delete this;
        else
            this->~posix_file();
    }
    int64_t seek_begin(int64_t position) override { return seek(position, SEEK_SET); }
    int64_t seek_current(int64_t delta) override { return seek(delta, SEEK_CUR); }
    int64_t seek_end(int64_t delta) override { return seek(delta, SEEK_END); }
    void rewind() override { seek_begin(0); }
    uint64_t size() override
    {
        // Measures by seeking to the end, then goes back so that the next read or write continues
        // where it was.
        int64_t here = seek_current(0);
        int64_t end = seek_end(0);
        seek_begin(here);
        return uint64_t(end);
    }

private:
    // Returns the new position from the file's start, or 0 with the error byte set when the seek
    // fails.
    int64_t seek(int64_t distance, int whence)
    {
        if (fseeko(m_file, distance, whence) != 0) {
            set_error(FILE_ERROR_SEEK);
            return 0;
        }
        return ftello(m_file);
    }

    std::FILE* m_file;
};

posix_file* open_posix_file(const char* name, const char* mode)
{
    std::FILE* file = std::fopen(name, mode);
    if (!file)
        return nullptr;
    auto opened = new (std::nothrow) posix_file(file);
    // No object took the stream over, so it is closed here.
    if (!opened)
        std::fclose(file);
    return opened;
}

}

file_reader* open_disk_file(const char* name)
{
    return open_posix_file(name, "rb");
}

file_writer* create_disk_file(const char* name)
{
    // Mode "wb" empties a file that already exists; the result is null if it can't be opened.
    return open_posix_file(name, "wb");
}
