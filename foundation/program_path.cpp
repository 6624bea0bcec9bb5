#include "foundation/program_path.h"

#include "foundation/startup.h"

#include <cstring>
#include <string>
#include <windows.h>

namespace {

// Constant-initialised, so that it is already there when the start-up step
// fills it, before any dynamic initialiser runs.
constinit std::string path;
char stem_buffer[256];

// The text a call writes into a buffer of a given size, answering its length.
// The system cuts a module path that does not fit and answers the buffer's
// size, so an answer that fills the buffer is asked again with a larger one.
template<typename Char, typename Call>
std::basic_string<Char> read_whole(Call call)
{
    std::basic_string<Char> text(MAX_PATH + 1, Char());
    for (;;) {
        DWORD length = call(text.data(), DWORD(text.size()));
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

std::u16string wide_module_name()
{
    return read_whole<char16_t>([](char16_t* buffer, DWORD size) {
        return GetModuleFileNameW(nullptr, reinterpret_cast<LPWSTR>(buffer), size);
    });
}

// Whether the ANSI text reads back as the wide one: a name with characters
// outside the ANSI code page comes out of the ANSI call with "?" or a
// look-alike letter in their place, and names no file.
bool names_same(const std::string& ansi, const std::u16string& wide)
{
    std::u16string back(ansi.size(), u'\0');
    back.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), reinterpret_cast<LPWSTR>(back.data()),
        int(back.size())));
    return back == wide;
}

// The short form of a wide path in the ANSI code page, or nothing when the
// system has no short form that the ANSI file calls take.
std::string ansi_short_form(const std::u16string& wide)
{
    std::u16string shorter = read_whole<char16_t>([&](char16_t* buffer, DWORD size) {
        return GetShortPathNameW(reinterpret_cast<LPCWSTR>(wide.c_str()), reinterpret_cast<LPWSTR>(buffer), size);
    });
    std::string ansi(shorter.size() * 2, '\0');
    ansi.resize(WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(shorter.data()), int(shorter.size()),
        ansi.data(), int(ansi.size()), nullptr, nullptr));
    return names_same(ansi, shorter) && ansi.size() < MAX_PATH ? ansi : std::string();
}

// The ANSI file calls take no path of MAX_PATH characters or more, nor one
// that the ANSI code page cannot spell (a folder named in another script), so
// the program file there is named by its short form, which names the same
// file in plain letters. The 9x family answers no wide module name: there the
// ANSI name is all there is.
std::string openable(const std::string& module)
{
    std::u16string wide = wide_module_name();
    if (wide.empty() || (module.size() < MAX_PATH && names_same(module, wide)))
        return module;
    std::string shorter = ansi_short_form(wide);
    return shorter.empty() ? module : shorter;
}

void init_program_path()
{
    std::string module = read_whole<char>([](char* buffer, DWORD size) {
        return GetModuleFileNameA(nullptr, buffer, size);
    });
    take_program_stem(module.c_str(), stem_buffer);
    path = openable(module);
}

}

ZN_STARTUP_STEP(STARTUP_PROGRAM_PATH, init_program_path);

const char* program_path()
{
    return path.c_str();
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
