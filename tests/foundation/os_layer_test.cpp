#include "foundation/FXWin32.h"
#include "foundation/FXWin9x.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <shlobj.h>
#include <string>
#include <vector>

namespace {

LPCWSTR w(const char16_t* text)
{
    return reinterpret_cast<LPCWSTR>(text);
}

LPCWSTR w(const std::u16string& text)
{
    return w(text.c_str());
}

std::u16string u16(LPCWSTR text, size_t length)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

std::u16string u16(LPCWSTR text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

// UTF-8 for readable failure messages.
std::string utf8(const std::u16string& text)
{
    int bytes = WideCharToMultiByte(CP_UTF8, 0, w(text), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w(text), int(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

std::u16string current_directory()
{
    WCHAR buffer[1024];
    DWORD length = GetCurrentDirectoryW(1024, buffer);
    return u16(buffer, length);
}

void make_file(const std::u16string& name, const char* content = "x")
{
    HANDLE file = CreateFileW(w(name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << utf8(name);
    DWORD written = 0;
    WriteFile(file, content, DWORD(std::strlen(content)), &written, nullptr);
    CloseHandle(file);
}

// Both forms side by side in this process, whatever the running system.
struct both_forms {
    FXWin32 wide;
    FXWin9x ansi;
    FXWin32* forms[2] { &wide, &ansi };
};

// A scratch registry key under the current user, removed again at the end.
class scratch_key {
public:
    scratch_key()
    {
        m_path = u"Software\\zntbld-tests\\os-layer";
        RegDeleteTreeW(HKEY_CURRENT_USER, w(m_path));
        RegCreateKeyExW(HKEY_CURRENT_USER, w(m_path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    }
    ~scratch_key()
    {
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, w(m_path));
    }
    HKEY key() const { return m_key; }
    const std::u16string& path() const { return m_path; }

private:
    std::u16string m_path;
    HKEY m_key { nullptr };
};

void set_text(HKEY key, const char16_t* name, const std::u16string& text)
{
    RegSetValueExW(key, w(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
        DWORD((text.size() + 1) * sizeof(char16_t)));
}

int CALLBACK collect_face(const LOGFONTW* found, const TEXTMETRICW*, DWORD, LPARAM faces)
{
    reinterpret_cast<std::vector<std::u16string>*>(faces)->push_back(u16(found->lfFaceName));
    return 1;
}

}

TEST(OsLayer, TheVersionWordChoosesTheForm)
{
    FXWin32* layer = fxoslayer();
    ASSERT_NE(layer, nullptr);
    bool nineX = GetVersion() >= 0x80000000;
    EXPECT_EQ(dynamic_cast<FXWin9x*>(layer) != nullptr, nineX);

    // The harness says which family this run was started as.
    const char* command = GetCommandLineA();
    if (std::strstr(command, "--windows-family=9x")) {
        EXPECT_TRUE(nineX) << "version word " << std::hex << GetVersion();
    }
    if (std::strstr(command, "--windows-family=nt")) {
        EXPECT_FALSE(nineX) << "version word " << std::hex << GetVersion();
    }
}

TEST(OsLayer, BothFormsGiveTheSameResults)
{
    both_forms layers;
    const std::u16string here = current_directory();
    const std::u16string listing = here + u"\\list-\u00e9";
    CreateDirectoryW(w(listing), nullptr);
    make_file(listing + u"\\\u00e9.txt");
    make_file(listing + u"\\plain.txt");
    CreateDirectoryW(w(listing + u"\\\u00fc-dir"), nullptr);

    // A directory whose full path is 259 characters long.
    std::u16string deep = here;
    while (deep.size() < 259 - 20)
        CreateDirectoryW(w(deep += u"\\d\u00e9ep-level"), nullptr);
    deep += u"\\" + std::u16string(259 - deep.size() - 1, u'\u00e9');
    CreateDirectoryW(w(deep), nullptr);
    ASSERT_EQ(deep.size(), 259u);

    scratch_key scratch;
    set_text(scratch.key(), u"Gr\u00fc\u00dfe", u"Gr\u00fc\u00dfe aus K\u00f6ln");
    set_text(scratch.key(), std::u16string(150, u'v').c_str(), u"long name");
    HKEY child = nullptr;
    RegCreateKeyExW(scratch.key(), w(u"Schl\u00fcssel"), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
    RegCloseKey(child);
    SetEnvironmentVariableW(w(u"ZN_OS_LAYER"), w(u"caf\u00e9"));

    struct parity_case {
        const char* what;
        std::function<std::u16string(FXWin32&)> run;
        std::u16string shows;  // part of the result, so that a case cannot pass by failing on both
    };
    std::vector<parity_case> cases = {
        { "find over a directory with non-ASCII names", [&](FXWin32& os) {
             WIN32_FIND_DATAW data;
             std::vector<std::u16string> names;
             HANDLE find = os.findFirstFile(w(listing + u"\\*"), &data);
             if (find == INVALID_HANDLE_VALUE)
                 return std::u16string(u"no find");
             do
                 names.push_back(u16(data.cFileName) + (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? u"/" : u""));
             while (os.findNextFile(find, &data));
             FindClose(find);
             std::sort(names.begin(), names.end());
             std::u16string all;
             for (auto& name : names)
                 all += name + u";";
             return all;
         }, u"../;./;plain.txt;\u00e9.txt;\u00fc-dir/;" },
        { "file attributes", [&](FXWin32& os) {
             return std::u16string(1, char16_t(u'0' + (os.getFileAttributes(w(listing + u"\\\u00fc-dir")) & 0x10 ? 1 : 0)))
                 + char16_t(u'0' + (os.getFileAttributes(w(listing + u"\\missing-\u00e9")) == INVALID_FILE_ATTRIBUTES));
         }, u"11" },
        { "current directory of 259 characters", [&](FXWin32& os) {
             WCHAR buffer[300];
             os.setCurrentDirectory(w(deep));
             DWORD length = os.getCurrentDirectory(300, buffer);
             SetCurrentDirectoryW(w(here));
             return u16(buffer, std::min<DWORD>(length, 299)) + u"|" + char16_t(u'0' + length % 10);
         }, deep },
        { "full path and its file part", [&](FXWin32& os) {
             WCHAR buffer[MAX_PATH];
             LPWSTR part = nullptr;
             DWORD length = os.getFullPathName(w(u"list-\u00e9\\\u00e9.txt"), MAX_PATH, buffer, &part);
             return u16(buffer, length) + u"|" + (part ? u16(part) : u"none");
         }, u"\\list-\u00e9\\\u00e9.txt|\u00e9.txt" },
        { "make, copy, move and remove", [&](FXWin32& os) {
             std::u16string a = listing + u"\\\u00e4-made", b = listing + u"\\\u00f6-copy", c = listing + u"\\\u00df-moved";
             std::u16string steps;
             steps += os.createDirectory(w(a), nullptr) ? u"m" : u"-";
             steps += os.copyFile(w(listing + u"\\\u00e9.txt"), w(b), TRUE) ? u"c" : u"-";
             steps += os.copyFile(w(listing + u"\\\u00e9.txt"), w(b), TRUE) ? u"c" : u"-";
             steps += os.moveFile(w(b), w(c)) ? u"v" : u"-";
             steps += os.deleteFile(w(c)) ? u"d" : u"-";
             steps += os.removeDirectory(w(a)) ? u"r" : u"-";
             return steps;
         }, u"mc-vdr" },
        { "drive strings and type", [&](FXWin32& os) {
             WCHAR buffer[512];
             DWORD length = os.getLogicalDriveStrings(512, buffer);
             return u16(buffer, length) + u"|" + char16_t(u'0' + os.getDriveType(w(u"C:\\")));
         }, u"C:\\" },
        { "registry text written by the wide form", [&](FXWin32& os) {
             WCHAR buffer[64];
             DWORD size = sizeof buffer, type = 0;
             LONG status = os.regQueryValueEx(scratch.key(), w(u"Gr\u00fc\u00dfe"), nullptr, &type,
                 reinterpret_cast<BYTE*>(buffer), &size);
             return u16(buffer) + u"|" + char16_t(u'0' + status) + char16_t(u'0' + type) + char16_t(u'0' + size / 2);
         }, u"Gr\u00fc\u00dfe aus K\u00f6ln|01" },
        { "registry text written through the form", [&](FXWin32& os) {
             std::u16string text = u"\u00e0 la carte";
             os.regSetValueEx(scratch.key(), w(u"\u00e9crit"), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 DWORD((text.size() + 1) * 2));
             WCHAR buffer[64];
             DWORD size = sizeof buffer;
             RegQueryValueExW(scratch.key(), w(u"\u00e9crit"), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
             RegDeleteValueW(scratch.key(), w(u"\u00e9crit"));
             return u16(buffer) + u"|" + char16_t(u'0' + size / 2);
         }, u"\u00e0 la carte|" },
        { "value enumeration, a 150-character name in 200 units", [&](FXWin32& os) {
             std::u16string all;
             for (DWORD index = 0;; ++index) {
                 WCHAR name[200];
                 BYTE data[128];
                 DWORD nameLength = 200, size = sizeof data, type = 0;
                 LONG status = os.regEnumValue(scratch.key(), index, name, &nameLength, nullptr, &type, data, &size);
                 if (status != ERROR_SUCCESS)
                     return all + u"end " + char16_t(u'0' + status % 10);
                 all += u16(name) + u"=" + u16(reinterpret_cast<LPCWSTR>(data)) + u"(" + char16_t(u'0' + nameLength % 10)
                     + char16_t(u'0' + size % 10) + u");";
             }
         }, u"Gr\u00fc\u00dfe=Gr\u00fc\u00dfe aus K\u00f6ln(" },
        { "key enumeration", [&](FXWin32& os) {
             WCHAR name[64];
             DWORD length = 64;
             LONG status = os.regEnumKeyEx(scratch.key(), 0, name, &length, nullptr, nullptr, nullptr, nullptr);
             HKEY opened = nullptr;
             LONG open = os.regOpenKeyEx(scratch.key(), w(u"Schl\u00fcssel"), 0, KEY_READ, &opened);
             RegCloseKey(opened);
             return u16(name) + u"|" + char16_t(u'0' + status) + char16_t(u'0' + length) + char16_t(u'0' + open);
         }, u"Schl\u00fcssel|090" },
        { "environment expansion", [&](FXWin32& os) {
             WCHAR buffer[64];
             DWORD length = os.expandEnvironmentStrings(w(u"%ZN_OS_LAYER%\\cr\u00e8me"), buffer, 64);
             return u16(buffer) + u"|" + char16_t(u'0' + length);
         }, u"caf\u00e9\\cr\u00e8me|;" },
        { "clipboard format names", [&](FXWin32& os) {
             UINT format = os.registerClipboardFormat(w(u"zn-Format-\u00e9"));
             WCHAR name[64];
             int length = os.getClipboardFormatName(format, name, 64);
             return u16(name, length);
         }, u"zn-Format-\u00e9" },
        { "key translation", [&](FXWin32& os) {
             BYTE state[256] {};
             WCHAR text[4] {};
             int count = os.toUnicodeEx('A', MapVirtualKeyW('A', MAPVK_VK_TO_VSC), state, text, 4, 0, GetKeyboardLayout(0),
                 CP_ACP);
             return u16(text, std::max(count, 0));
         }, u"a" },
        { "system font metrics", [&](FXWin32& os) {
             NONCLIENTMETRICSW metrics {};
             metrics.cbSize = sizeof metrics;
             BOOL got = os.systemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
             return u16(metrics.lfMessageFont.lfFaceName) + u"|" + char16_t(u'0' + got)
                 + char16_t(u'0' + metrics.iCaptionHeight % 10);
         }, u"|1" },
        { "a font and its metrics", [&](FXWin32& os) {
             LOGFONTW font {};
             font.lfHeight = -13;
             std::memcpy(font.lfFaceName, u"Tahoma", sizeof u"Tahoma");
             HFONT made = os.createFontIndirect(&font);
             HDC dc = CreateCompatibleDC(nullptr);
             HGDIOBJ old = SelectObject(dc, made);
             TEXTMETRICW metrics {};
             BOOL got = os.getTextMetrics(dc, &metrics);
             WCHAR face[LF_FACESIZE];
             int length = GetTextFaceW(dc, LF_FACESIZE, face);
             SelectObject(dc, old);
             DeleteDC(dc);
             DeleteObject(made);
             return u16(face, std::max(length - 1, 0)) + u"|" + char16_t(u'0' + got)
                 + char16_t(u'0' + metrics.tmHeight % 10) + char16_t(u'0' + metrics.tmAscent % 10);
         }, u"|1" },
        { "font families", [&](FXWin32& os) {
             LOGFONTW font {};
             font.lfCharSet = DEFAULT_CHARSET;
             std::vector<std::u16string> faces;
             HDC dc = CreateCompatibleDC(nullptr);
             os.enumFontFamiliesEx(dc, &font, collect_face, reinterpret_cast<LPARAM>(&faces), 0);
             DeleteDC(dc);
             std::sort(faces.begin(), faces.end());
             faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
             std::u16string all;
             for (auto& face : faces)
                 all += face + u";";
             return all;
         }, u";" },
        { "shell path of a folder", [&](FXWin32& os) {
             LPITEMIDLIST list = nullptr;
             if (FAILED(SHGetFolderLocation(nullptr, CSIDL_WINDOWS, nullptr, 0, &list)))
                 return std::u16string(u"no folder");
             WCHAR path[MAX_PATH] {};
             BOOL got = os.shGetPathFromIDList(list, path);
             CoTaskMemFree(list);
             return u16(path) + u"|" + char16_t(u'0' + got);
         }, u"C:\\windows|1" },
    };
    for (auto& c : cases) {
        std::u16string wide = c.run(layers.wide);
        std::u16string ansi = c.run(layers.ansi);
        EXPECT_EQ(utf8(ansi), utf8(wide)) << c.what;
        EXPECT_NE(wide.find(c.shows), std::u16string::npos) << c.what << ": " << utf8(wide);
    }
}

TEST(OsLayer, TooSmallBuffersAreLeftAloneAndAnsweredAsByTheWideForm)
{
    both_forms layers;
    scratch_key scratch;
    set_text(scratch.key(), u"t\u00e9xt", u"a value of some length, \u00e9");
    SetEnvironmentVariableW(w(u"ZN_OS_LAYER"), w(u"caf\u00e9 au lait"));

    // Each case is given `capacity` units (or that many bytes' worth for
    // registry data) of a buffer that runs on with a canary.
    constexpr WCHAR canary = 0xFDFD;
    constexpr size_t capacity = 8;
    struct bound_case {
        const char* what;
        std::function<LONG(FXWin32&, LPWSTR, LPDWORD)> run;  // the result; the size or length it reports
    };
    std::vector<bound_case> cases = {
        { "current directory", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             return LONG(*reported = os.getCurrentDirectory(capacity, buffer));
         } },
        { "registry value", [&](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             *reported = capacity * sizeof(WCHAR);
             return os.regQueryValueEx(scratch.key(), w(u"t\u00e9xt"), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                 reported);
         } },
        { "environment expansion", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             return LONG(*reported = os.expandEnvironmentStrings(w(u"%ZN_OS_LAYER%"), buffer, capacity));
         } },
        { "value enumeration, the data", [&](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             WCHAR name[32];
             DWORD nameLength = 32;
             *reported = capacity * sizeof(WCHAR);
             return os.regEnumValue(scratch.key(), 0, name, &nameLength, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                 reported);
         } },
        { "value enumeration, the name", [&](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             *reported = 4;
             return os.regEnumValue(scratch.key(), 0, buffer, reported, nullptr, nullptr, nullptr, nullptr);
         } },
        { "drive strings", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             return LONG(*reported = os.getLogicalDriveStrings(2, buffer));
         } },
        { "full path", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             LPWSTR part = nullptr;
             return LONG(*reported = os.getFullPathName(w(u"\u00e9.txt"), capacity, buffer, &part));
         } },
    };
    for (auto& c : cases) {
        LONG results[2];
        DWORD reported[2];
        for (int form = 0; form < 2; ++form) {
            std::vector<WCHAR> buffer(capacity + 8, canary);
            results[form] = c.run(*layers.forms[form], buffer.data(), &reported[form]);
            for (size_t i = capacity; i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], canary) << c.what << " overran its buffer, form " << form;
            if (form == 1) {
                EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](WCHAR u) { return u == canary; }))
                    << c.what << ": the ANSI form wrote into a buffer too small";
            }
        }
        EXPECT_EQ(results[1], results[0]) << c.what;
        EXPECT_EQ(reported[1], reported[0]) << c.what;
    }
}

TEST(OsLayer, WhatTheAnsiFormCannotOfferFails)
{
    FXWin9x ansi;
    DWORD needed = 99, returned = 99;
    EXPECT_FALSE(ansi.enumPrinters(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &needed, &returned));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(returned, 0u);

    HANDLE handle = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(ansi.wNetOpenEnum(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, nullptr, &handle), DWORD(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(handle, nullptr);

    // A key that produces no character gives nothing.
    BYTE state[256] {};
    WCHAR text[4] {};
    EXPECT_EQ(ansi.toUnicodeEx(VK_F1, MapVirtualKeyW(VK_F1, MAPVK_VK_TO_VSC), state, text, 4, 0, GetKeyboardLayout(0),
                  CP_ACP),
        0);
}
