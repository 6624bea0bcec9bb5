// The toolkit's ANSI conversions against the system's own, in whatever ANSI
// code page the run was started in (the harness runs it in the double-byte
// and Thai locales as well as the plain one).
#include "foundation/FXWString.h"
#include "foundation/FXWin9x.h"
#include "foundation/code_pages.h"
#include "foundation/fxmemory.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <windows.h>

namespace {

LPCWSTR w(const std::u16string& text)
{
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

// The system's ANSI bytes for one character, when it maps it exactly: the
// bytes turn back into the very character, so no best fit and no default
// character stood in for it.
bool system_maps_exactly(char16_t character, std::string& bytes)
{
    char buffer[8];
    BOOL defaulted = FALSE;
    int length = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(&character), 1, buffer, sizeof buffer,
        nullptr, &defaulted);
    if (length <= 0 || defaulted)
        return false;
    WCHAR back[2];
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, buffer, length, back, 2) != 1 || back[0] != character)
        return false;
    bytes.assign(buffer, length);
    return true;
}

std::string toolkit_narrow(char16_t character)
{
    const char16_t text[] = { character, 0 };
    char* narrow = nullptr;
    fxwidetonarrowcopy(&narrow, text);
    std::string bytes = narrow ? narrow : "";
    fxrelease(&narrow);
    return bytes;
}

std::u16string toolkit_wide(const std::string& bytes)
{
    std::u16string wide(bytes.size(), u'\0');
    wide.resize(fxnarrowtowide(wide.data(), int32_t(bytes.size()), bytes.data()));
    return wide;
}

std::string hex(const std::string& bytes)
{
    std::ostringstream out;
    out << std::hex;
    for (unsigned char byte : bytes)
        out << int(byte) << ' ';
    return out.str();
}

}

TEST(CodePageParity, TheRunHasTheCodePageItWasStartedIn)
{
    const char* asked = std::strstr(GetCommandLineA(), "--ansi-code-page=");
    ASSERT_TRUE(asked);
    EXPECT_EQ(GetACP(), UINT(std::atoi(asked + std::strlen("--ansi-code-page="))));
}

TEST(CodePageParity, EveryCharacterTheSystemMapsExactlyConvertsToTheSameBytesBothWays)
{
    int exact = 0, differing = 0;
    std::ostringstream first;
    for (uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
        char16_t character = char16_t(unit);
        if (unit >= 0xD800 && unit <= 0xDFFF)
            continue;
        std::string bytes;
        if (!system_maps_exactly(character, bytes))
            continue;
        ++exact;
        std::string narrow = toolkit_narrow(character);
        std::u16string wide = toolkit_wide(bytes);
        if (narrow == bytes && wide == std::u16string(1, character))
            continue;
        if (++differing <= 10) {
            first << "\n  U+" << std::hex << unit << ": system " << hex(bytes) << "toolkit " << hex(narrow)
                  << "back " << (wide.empty() ? 0 : unsigned(wide[0]));
        }
    }
    // Every code page this runs in maps at least ASCII and some letters of its own.
    EXPECT_GT(exact, 200) << "code page " << GetACP();
    EXPECT_EQ(differing, 0) << "of " << exact << " characters the system maps exactly, in code page " << GetACP()
                            << first.str();
}

// The separator is the character that the wrong table turns into another, so
// paths go wrong first: a path through the ANSI form must come back as the
// wide form gives it.
TEST(CodePageParity, PathsWithSeparatorsSurviveTheAnsiForm)
{
    FXWin9x ansi;
    EXPECT_EQ(ansi.getFileAttributes(w(u"C:\\windows")), GetFileAttributesW(w(u"C:\\windows")));
    EXPECT_NE(ansi.getFileAttributes(w(u"C:\\windows")) & FILE_ATTRIBUTE_DIRECTORY, 0u);

    WCHAR here[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, here);
    ASSERT_GT(length, 0u);
    ASSERT_TRUE(ansi.setCurrentDirectory(w(u"C:\\windows\\system32")));
    WCHAR through[MAX_PATH];
    DWORD through_length = ansi.getCurrentDirectory(MAX_PATH - 1, through);
    SetCurrentDirectoryW(here);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(through), through_length),
        u"C:\\windows\\system32");
}

// Under a double-byte page a bounded conversion ends between whole
// characters: a text extracted into too few bytes loses the character that
// does not fit, never keeps its lead byte alone.
TEST(CodePageParity, ExtractIntoTooFewBytesLeavesOutTheCharacterThatDoesNotFit)
{
    std::u16string wide_pair;
    std::string pair;
    for (char16_t unit = 0x3000; unit < 0xA000 && wide_pair.size() < 2; ++unit) {
        std::string bytes;
        if (system_maps_exactly(unit, bytes) && bytes.size() == 2) {
            wide_pair += unit;
            pair += bytes;
        }
    }
    if (wide_pair.empty())
        GTEST_SKIP() << "code page " << GetACP() << " has no two-byte characters";
    FXWString text(u"a");
    text.append(icu::UnicodeString(wide_pair.data(), int32_t(wide_pair.size())));
    struct {
        int32_t capacity;
        std::string bytes;
    } cases[] = {
        { 1, "a" },
        { 2, "a" },
        { 3, "a" + pair.substr(0, 2) },
        { 4, "a" + pair.substr(0, 2) },
        { 5, "a" + pair },
        { 6, "a" + pair },
    };
    for (auto& c : cases) {
        char buffer[8];
        std::memset(buffer, 0x55, sizeof buffer);
        int32_t written = text.extract(buffer, c.capacity);
        EXPECT_EQ(std::string(buffer, written), c.bytes) << "capacity " << c.capacity;
        EXPECT_EQ(buffer[written], 0) << "capacity " << c.capacity;
    }
}
