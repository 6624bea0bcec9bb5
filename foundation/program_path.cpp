#include "foundation/program_path.h"

#include "foundation/startup.h"

#include <cstring>
#include <windows.h>

namespace {

char path_buffer[MAX_PATH + 1];
char stem_buffer[256];

void init_program_path()
{
    DWORD length = GetModuleFileNameA(nullptr, path_buffer, sizeof path_buffer);
    path_buffer[length < sizeof path_buffer ? length : sizeof path_buffer - 1] = '\0';
    take_program_stem(path_buffer, stem_buffer);
}

}

ZN_STARTUP_STEP(STARTUP_PROGRAM_PATH, init_program_path);

const char* program_path()
{
    return path_buffer;
}

const char* program_stem()
{
    return stem_buffer;
}

void take_program_stem(const char* path, char* stem)
{
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    }
    const char* extension = std::strrchr(name, '.');
    size_t length = extension ? size_t(extension - name) : std::strlen(name);
    if (length > 255)
        length = 255;
    std::memcpy(stem, name, length);
    stem[length] = '\0';
}
