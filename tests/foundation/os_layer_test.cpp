/*
 * Compares the two forms of the system layer, FXWin32 with wide calls and FXWin9x with ANSI calls,
 * by running the same operations through both in one process. Each comparison case packs names,
 * lengths and status codes into one string; the strings of the two forms must be equal and must
 * contain a known part. Files, registry keys and an environment variable are set up with the wide
 * system calls directly, so that the form under test does not prepare its own input. The wide form
 * runs first, so a case has to leave the system as it found it. Further tests cover the choice of
 * the form, buffers that are too small and calls that the ANSI form refuses.
 */
#include "foundation/FXWin32.h"
#include "foundation/FXWin9x.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <shlobj.h>
#include <string>
#include <vector>

namespace {

// Only the pointer type changes and nothing is copied, so the text must outlive the use of the
// result. A temporary string passed within a call lives long enough.
LPCWSTR w(const char16_t* text)
{
    return reinterpret_cast<LPCWSTR>(text);
}

// A name outside ASCII that the running ANSI code page holds ("#" stands for
// one letter of it, "@" for another): the ANSI form can carry no other. Under
// the double-byte code page each takes two bytes.
std::u16string local(const char16_t* pattern)
{
    // Code page 932 is the double-byte Japanese one. Each mark becomes one UTF-16 unit in either
    // case, so lengths in units do not depend on the code page while lengths in bytes do: "names"
    // stays at five of both, "Schl@ssel" has nine units but ten bytes there.
    const bool doubleByte = GetACP() == 932;
    std::u16string text;
    for (const char16_t* unit = pattern; *unit; ++unit) {
        if (*unit == u'#')
            text += doubleByte ? u'\u65e5' : u'\u00e9';
        else if (*unit == u'@')
            text += doubleByte ? u'\u672c' : u'\u00fc';
        else
            text += *unit;
    }
    return text;
}

LPCWSTR w(const std::u16string& text)
{
    return w(text.c_str());
}

// Takes the length from the caller, so that zeros inside the text survive, as in a list of drives.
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
    // The first call only measures and the second fills. An empty text makes both return 0 and
    // gives an empty string.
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
    // Index 0 is the wide form, used as the reference, and index 1 the ANSI form. The pointers
    // refer to the members of this very object, so a copy would still point at the original.
    FXWin32* forms[2] { &wide, &ansi };
};

// A scratch registry key under the current user, removed again at the end.
class scratch_key {
public:
    scratch_key()
    {
        m_path = u"Software\\zntbld-tests\\os-layer";
        // Clears what an interrupted earlier run may have left, since the enumeration cases expect
        // exactly the values set by the test.
        RegDeleteTreeW(HKEY_CURRENT_USER, w(m_path));
        RegCreateKeyExW(HKEY_CURRENT_USER, w(m_path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    }
    ~scratch_key()
    {
        // The key is closed before its tree is deleted.
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, w(m_path));
    }
    HKEY key() const { return m_key; }
    const std::u16string& path() const { return m_path; }

private:
    std::u16string m_path;
    HKEY m_key { nullptr };
};

void set_text(HKEY key, const std::u16string& name, const std::u16string& text)
{
    // The registry counts bytes and wants the terminator included: ten characters make 22.
    RegSetValueExW(key, w(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
        DWORD((text.size() + 1) * sizeof(char16_t)));
}

int CALLBACK collect_face(const LOGFONTW* found, const TEXTMETRICW*, DWORD, LPARAM faces)
{
    // The last parameter carries the address of the caller's vector. Returning non-zero keeps the
    // enumeration going.
    reinterpret_cast<std::vector<std::u16string>*>(faces)->push_back(u16(found->lfFaceName));
    return 1;
}

// Chooses the file the dialog was opened with as soon as it is shown.
UINT_PTR CALLBACK choose_at_once(HWND dialog, UINT message, WPARAM, LPARAM)
{
    // Posted and not sent, so that the dialog finishes its set-up before it sees the OK button.
    // The other messages return 0, which leaves them to the dialog's own handling.
    if (message == WM_INITDIALOG)
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return message == WM_INITDIALOG;
}

}

TEST(OsLayer, TheVersionWordChoosesTheForm)
{
    FXWin32* layer = fxoslayer();
    ASSERT_NE(layer, nullptr);
    // The systems of the 9x family set the top bit of the version word.
    bool nineX = GetVersion() >= 0x80000000;
    EXPECT_EQ(dynamic_cast<FXWin9x*>(layer) != nullptr, nineX);

    // The harness says which family this run was started as.
    const char* command = GetCommandLineA();
    // Without such an option on the command line nothing more is checked, so the test can also be
    // started by hand.
    if (std::strstr(command, "--windows-family=9x")) {
        EXPECT_TRUE(nineX) << "version word " << std::hex << GetVersion();
    }
    if (std::strstr(command, "--windows-family=nt")) {
        EXPECT_FALSE(nineX) << "version word " << std::hex << GetVersion();
    }
}

TEST(OsLayer, TheRunHasTheCodePageItWasStartedIn)
{
    const char* command = GetCommandLineA();
    const char* asked = std::strstr(command, "--ansi-code-page=");
    if (asked) {
        // atoi stops at the first character that is no digit, so further options may follow the
        // number.
        EXPECT_EQ(GetACP(), UINT(std::atoi(asked + std::strlen("--ansi-code-page="))));
    }
}

TEST(OsLayer, BothFormsGiveTheSameResults)
{
    both_forms layers;
    const std::u16string here = current_directory();
    const std::u16string listing = here + local(u"\\list-#");
    // The result is ignored because the directory may be there from an earlier run.
    CreateDirectoryW(w(listing), nullptr);
    make_file(listing + local(u"\\#.txt"));
    make_file(listing + u"\\plain.txt");
    CreateDirectoryW(w(listing + local(u"\\@-dir")), nullptr);

    // A directory whose full path is 259 characters long.
    std::u16string deep = here;
    // Each pass adds 11 characters and the loop ends once the path has at least 239, which leaves
    // room for a last component. From 245, for example, a backslash and 13 letters make 259, the
    // longest path that fits MAX_PATH with its terminator.
    while (deep.size() < 259 - 20)
        CreateDirectoryW(w(deep += local(u"\\d#ep-level")), nullptr);
    deep += u"\\" + std::u16string(259 - deep.size() - 1, local(u"#")[0]);
    CreateDirectoryW(w(deep), nullptr);
    ASSERT_EQ(deep.size(), 259u);

    scratch_key scratch;
    set_text(scratch.key(), local(u"Gr@#e"), local(u"Gr@#e aus K#ln"));
    set_text(scratch.key(), std::u16string(150, u'v'), u"long name");
    HKEY names = nullptr;
    RegCreateKeyExW(scratch.key(), w(u"names"), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &names, nullptr);
    set_text(names, local(u"#@#"), u"x");
    RegCloseKey(names);
    HKEY child = nullptr;
    RegCreateKeyExW(scratch.key(), w(local(u"Schl@ssel")), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
    RegCloseKey(child);
    SetEnvironmentVariableW(w(u"ZN_OS_LAYER"), w(local(u"caf#")));

    // Small numbers are turned into one character by adding them to '0'. Values above 9 run on
    // into the characters behind the digits, so 11 appears as ';'.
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
             // Sorted so that the result does not depend on the order in which the system lists
             // the files. "../" comes before "./" because a full stop sorts before a slash.
             std::sort(names.begin(), names.end());
             std::u16string all;
             for (auto& name : names)
                 all += name + u";";
             return all;
         }, local(u"../;./;plain.txt;#.txt;@-dir/;") },
        { "file attributes", [&](FXWin32& os) {
             // The first digit tells that the directory bit is set, the second that a missing name
             // gives the error value; both must be 1.
             return std::u16string(1, char16_t(u'0' + (os.getFileAttributes(w(listing + local(u"\\@-dir"))) & 0x10 ? 1 : 0)))
                 + char16_t(u'0' + (os.getFileAttributes(w(listing + local(u"\\missing-#"))) == INVALID_FILE_ATTRIBUTES));
         }, u"11" },
        { "current directory of 259 characters", [&](FXWin32& os) {
             WCHAR buffer[300];
             os.setCurrentDirectory(w(deep));
             DWORD length = os.getCurrentDirectory(300, buffer);
             // Goes back by the direct system call before the next case, which resolves a relative
             // path from here.
             SetCurrentDirectoryW(w(here));
             return u16(buffer, std::min<DWORD>(length, 299)) + u"|" + char16_t(u'0' + length % 10);
         }, deep },
        { "full path and its file part", [&](FXWin32& os) {
             WCHAR buffer[MAX_PATH];
             LPWSTR part = nullptr;
             DWORD length = os.getFullPathName(w(local(u"list-#\\#.txt")), MAX_PATH, buffer, &part);
             // The file part is a pointer into the buffer, so the ANSI form has to place it by
             // units and not by bytes.
             return u16(buffer, length) + u"|" + (part ? u16(part) : u"none");
         }, local(u"\\list-#\\#.txt|#.txt") },
        { "make, copy, move and remove", [&](FXWin32& os) {
             std::u16string a = listing + local(u"\\#-made"), b = listing + local(u"\\@-copy"), c = listing + local(u"\\#@-moved");
             std::u16string steps;
             steps += os.createDirectory(w(a), nullptr) ? u"m" : u"-";
             steps += os.copyFile(w(listing + local(u"\\#.txt")), w(b), TRUE) ? u"c" : u"-";
             // The same copy again must fail, because the last argument forbids replacing an
             // existing file; that is the "-" in "mc-vdr". The later steps remove everything made
             // here, so the second form starts from the same state.
             steps += os.copyFile(w(listing + local(u"\\#.txt")), w(b), TRUE) ? u"c" : u"-";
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
             LONG status = os.regQueryValueEx(scratch.key(), w(local(u"Gr@#e")), nullptr, &type,
                 reinterpret_cast<BYTE*>(buffer), &size);
             // Status 0 and type 1 (REG_SZ) give the expected "01". The size is in bytes of the
             // wide text, so half of it is the length with its terminator.
             return u16(buffer) + u"|" + char16_t(u'0' + status) + char16_t(u'0' + type) + char16_t(u'0' + size / 2);
         }, local(u"Gr@#e aus K#ln|01") },
        { "registry text written through the form", [&](FXWin32& os) {
             std::u16string text = local(u"# la carte");
             os.regSetValueEx(scratch.key(), w(local(u"#crit")), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 DWORD((text.size() + 1) * 2));
             WCHAR buffer[64];
             DWORD size = sizeof buffer;
             RegQueryValueExW(scratch.key(), w(local(u"#crit")), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
             // Read back and deleted with the wide calls, so only the writing is under test and
             // the enumeration cases do not meet an extra value.
             RegDeleteValueW(scratch.key(), w(local(u"#crit")));
             return u16(buffer) + u"|" + char16_t(u'0' + size / 2);
         }, local(u"# la carte|") },
        { "value enumeration, a 150-character name in 200 units", [&](FXWin32& os) {
             std::u16string all;
             for (DWORD index = 0;; ++index) {
                 WCHAR name[200];
                 BYTE data[128];
                 // Set anew for each value, because the call replaces both capacities with the
                 // lengths it found. The name of 150 units would fit no small fixed buffer, and
                 // its length shows as the digit 0.
                 DWORD nameLength = 200, size = sizeof data, type = 0;
                 LONG status = os.regEnumValue(scratch.key(), index, name, &nameLength, nullptr, &type, data, &size);
                 if (status != ERROR_SUCCESS)
                     return all + u"end " + char16_t(u'0' + status % 10);
                 all += u16(name) + u"=" + u16(reinterpret_cast<LPCWSTR>(data)) + u"(" + char16_t(u'0' + nameLength % 10)
                     + char16_t(u'0' + size % 10) + u");";
             }
         }, local(u"Gr@#e=Gr@#e aus K#ln(") },
        { "a name that fits in units, not in bytes", [&](FXWin32& os) {
             HKEY key = nullptr;
             os.regOpenKeyEx(scratch.key(), w(u"names"), 0, KEY_READ, &key);
             // Three characters and a terminator fill these four units exactly. In the double-byte
             // code page the same name takes seven bytes, so the ANSI form must not use the
             // caller's count as a byte count.
             WCHAR name[4];
             DWORD length = 4;
             LONG status = os.regEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
             RegCloseKey(key);
             return u16(name, std::min<DWORD>(length, 3)) + u"|" + char16_t(u'0' + status) + char16_t(u'0' + length);
         }, local(u"#@#|03") },
        { "key enumeration", [&](FXWin32& os) {
             std::u16string all;
             for (DWORD index = 0;; ++index) {
                 WCHAR name[64];
                 DWORD length = 64;
                 LONG status = os.regEnumKeyEx(scratch.key(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
                 if (status != ERROR_SUCCESS)
                     break;
                 all += u16(name) + u"(" + char16_t(u'0' + length) + u");";
             }
             HKEY opened = nullptr;
             LONG open = os.regOpenKeyEx(scratch.key(), w(local(u"Schl@ssel")), 0, KEY_READ, &opened);
             RegCloseKey(opened);
             return all + u"|" + char16_t(u'0' + open);
         }, local(u"names(5);Schl@ssel(9);|0") },
        { "environment expansion", [&](FXWin32& os) {
             WCHAR buffer[64];
             // The expanded text has ten units, and the returned count includes the terminator:
             // 11, which shows as ';'.
             DWORD length = os.expandEnvironmentStrings(w(local(u"%ZN_OS_LAYER%\\cr#me")), buffer, 64);
             return u16(buffer) + u"|" + char16_t(u'0' + length);
         }, local(u"caf#\\cr#me|;") },
        { "clipboard format names, whole and cut to the buffer", [&](FXWin32& os) {
             UINT format = os.registerClipboardFormat(w(local(u"zn-Format-#")));
             WCHAR name[64];
             int length = os.getClipboardFormatName(format, name, 64);
             // Six units hold five characters and the terminator, hence "zn-Fo".
             WCHAR cut[6];
             int cutLength = os.getClipboardFormatName(format, cut, 6);
             return u16(name, length) + u"|" + u16(cut, cutLength);
         }, local(u"zn-Format-#|zn-Fo") },
        { "open-file dialog", [&](FXWin32& os) {
             WCHAR file[MAX_PATH] {};
             std::u16string chosen = local(u"#.txt");
             std::memcpy(file, chosen.c_str(), (chosen.size() + 1) * sizeof(char16_t));
             std::u16string caption = local(u"Choisir #");
             WCHAR title[64] {};
             OPENFILENAMEW record {};
             record.lStructSize = sizeof record;
             // Pairs of label and pattern separated by zeros. The literal's own terminator adds
             // the second zero that ends the list, so the text must be passed on as a pointer and
             // not as a string cut at its first zero.
             record.lpstrFilter = w(u"Texts\0*.txt\0All\0*.*\0");
             record.lpstrFile = file;
             record.nMaxFile = MAX_PATH;
             record.lpstrFileTitle = title;
             record.nMaxFileTitle = 64;
             record.lpstrInitialDir = w(listing);
             record.lpstrTitle = w(caption);
             record.Flags = OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
             record.lpfnHook = choose_at_once;
             BOOL done = os.getOpenFileName(&record);
             // Both offsets count units from the start of the path, so the texts found there show
             // whether they still fit after the path was converted. The expected title is empty.
             return u16(file) + u"|" + u16(title) + u"|" + char16_t(u'0' + done)
                 + u16(file + record.nFileOffset) + u"|" + u16(file + record.nFileExtension);
         }, local(u"\\list-#\\#.txt||1#.txt|txt") },
        { "key translation", [&](FXWin32& os) {
             // With no key marked as down, the A key gives a small letter. A negative count, which
             // stands for a dead key, is treated as no text.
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
             // The returned length includes the terminator and is 0 on failure, hence the
             // subtraction and the lower bound below. The face is read with the wide call,
             // whichever form created the font.
             int length = GetTextFaceW(dc, LF_FACESIZE, face);
             // The old font has to be selected again first, because a font still selected into a
             // device context must not be deleted.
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
             // One family may be reported once for each character set. Removing equal neighbours
             // works only on the sorted list.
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
             // The list was allocated by the shell and belongs to the caller.
             CoTaskMemFree(list);
             return u16(path) + u"|" + char16_t(u'0' + got);
         }, u"C:\\windows|1" },
    };
    for (auto& c : cases) {
        std::u16string wide = c.run(layers.wide);
        std::u16string ansi = c.run(layers.ansi);
        EXPECT_EQ(utf8(ansi), utf8(wide)) << c.what;
        // Two equal error texts, such as "no find" from both forms, would pass the comparison
        // above but do not contain the expected part.
        EXPECT_NE(wide.find(c.shows), std::u16string::npos) << c.what << ": " << utf8(wide);
    }
}

TEST(OsLayer, TooSmallBuffersAreLeftAloneAndAnsweredAsByTheWideForm)
{
    both_forms layers;
    scratch_key scratch;
    set_text(scratch.key(), local(u"t#xt"), local(u"a value of some length, #"));
    SetEnvironmentVariableW(w(u"ZN_OS_LAYER"), w(local(u"caf# au lait")));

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
             // The size goes in as 16 bytes and comes back as the size needed: 25 characters and a
             // terminator, 52 bytes.
             return os.regQueryValueEx(scratch.key(), w(local(u"t#xt")), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                 reported);
         } },
        { "environment expansion", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             return LONG(*reported = os.expandEnvironmentStrings(w(u"%ZN_OS_LAYER%"), buffer, capacity));
         } },
        { "value enumeration, the data", [&](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             WCHAR name[32];
             // Room enough for the name, so that only the data is too long.
             DWORD nameLength = 32;
             *reported = capacity * sizeof(WCHAR);
             return os.regEnumValue(scratch.key(), 0, name, &nameLength, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                 reported);
         } },
        { "value enumeration, the name", [&](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             *reported = 4;
             // The name "t#xt" has four characters and needs five units, so it misses by its
             // terminator alone.
             return os.regEnumValue(scratch.key(), 0, buffer, reported, nullptr, nullptr, nullptr, nullptr);
         } },
        { "drive strings", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             return LONG(*reported = os.getLogicalDriveStrings(2, buffer));
         } },
        { "full path", [](FXWin32& os, LPWSTR buffer, LPDWORD reported) {
             LPWSTR part = nullptr;
             return LONG(*reported = os.getFullPathName(w(local(u"#.txt")), capacity, buffer, &part));
         } },
    };
    for (auto& c : cases) {
        LONG results[2];
        DWORD reported[2];
        for (int form = 0; form < 2; ++form) {
            // Twice the stated capacity: the second half exists only to catch writes past the end.
            std::vector<WCHAR> buffer(capacity + 8, canary);
            results[form] = c.run(*layers.forms[form], buffer.data(), &reported[form]);
            for (size_t i = capacity; i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], canary) << c.what << " overran its buffer, form " << form;
            // The wide form is held to the bounds only, since it may write a part within them; the
            // ANSI form must leave the whole buffer as it was.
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
    // Starting from 99 shows that the failing call itself sets both counts to zero. The handle
    // further down starts as non-null for the same reason.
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
