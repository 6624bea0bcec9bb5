/*
 * Checks the path functions on text alone, then against the environment, the registry and real
 * directory trees made in the working directory. Many names hold accented letters, to show that
 * they come through whole. The helpers make fixtures with direct Win32 calls, apart from the
 * functions under test, and results are compared as UTF-8, which the test framework can print.
 * Fixtures may outlive a run, so a test that needs a free name removes it first.
 */
#include "foundation/fxfilesystem.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <string>
#include <windows.h>

namespace {

LPCWSTR w(const char16_t* text)
{
    return reinterpret_cast<LPCWSTR>(text);
}

std::string utf8(const FXWString& text)
{
    std::string out;
    return text.toUTF8String(out);
}

// Takes a modifiable string, so callers need a named FXWString, not a temporary; the fixture
// helpers get one by taking theirs by value.
LPCWSTR w(FXWString& text)
{
    return reinterpret_cast<LPCWSTR>(text.getTerminatedBuffer());
}

void make_file(FXWString name, const char* content = "x")
{
    // CREATE_ALWAYS empties a file that is already there, which lets a test rewrite it or run
    // again.
    HANDLE file = CreateFileW(w(name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << utf8(name);
    DWORD written = 0;
    WriteFile(file, content, DWORD(std::strlen(content)), &written, nullptr);
    CloseHandle(file);
}

void make_directory(FXWString name)
{
    CreateDirectoryW(w(name), nullptr);
}

void set_environment(const char16_t* name, const char16_t* value)
{
    SetEnvironmentVariableW(w(name), value ? w(value) : nullptr);
}

// The working directory of this test, where its fixtures are made.
FXWString here()
{
    return fxcurrentdirectory();
}

}

TEST(FileSystem, SimplifiedPathsLoseDotsAndDoubledSeparators)
{
    // A ".." takes away the name before it. With nothing left to take, it stays in a relative
    // path, so "a\..\..\b" becomes "..\b", but is dropped at a root, as in "c:\..\x". In a network
    // path the server is the root and the share counts as an ordinary name. A leading slash stays
    // as written while later ones become backslashes.
    struct {
        const char16_t* path;
        const char16_t* simplified;
    } cases[] = {
        { u"a\\.\\b\\c\\..", u"a\\b" },
        { u"a//b/", u"a\\b" },
        { u"..\\..\\x\\.\\y", u"..\\..\\x\\y" },
        { u"..", u".." },
        { u"a\\..\\..\\b", u"..\\b" },
        { u"\\\\srv\\share\\..\\other", u"\\\\srv\\other" },
        { u"c:\\..\\x", u"c:\\x" },
        { u"c:\\", u"c:\\" },
        { u"c:x\\..\\y", u"c:y" },
        { u"\\", u"\\" },
        { u"/x/./y//z", u"/x\\y\\z" },
        { u"\u00e9\\\u00fc\\..", u"\u00e9" },
        { u"", u"" },
    };
    for (auto& c : cases)
        EXPECT_EQ(utf8(fxsimplifypath(c.path)), utf8(c.simplified)) << utf8(c.path);
}

TEST(FileSystem, AbsolutePathsStartFromTheirRoot)
{
    FXWString directory = here();
    FXWString drive = fxcurrentdrive();
    ASSERT_EQ(drive.length(), 2);
    EXPECT_EQ(drive[1], u':');
    EXPECT_TRUE(u_isupper(drive[0]));
    set_environment(u"ZN_FS_DIR", u"c:\\env-\u00e9");

    // A drive without a backslash means its root here, not the drive's current directory: "c:name"
    // gives "c:\name". The 300-letter name shows that nothing is cut at MAX_PATH. A relative base
    // is itself made absolute first, and a path with its own drive ignores the base.
    struct {
        FXWString base;  // empty: the current directory
        FXWString path;
        FXWString absolute;
    } cases[] = {
        { u"", u"c:name", u"c:\\name" },
        { u"", u"c:" + FXWString(u'n', 300), u"c:\\" + FXWString(u'n', 300) },
        { u"", u"\\x\\.\\y", drive + u"\\x\\y" },
        { u"", u"sub\\..\\f", directory + u"\\f" },
        { u"", u"c:\\a\\.\\b", u"c:\\a\\b" },
        { u"", u"%ZN_FS_DIR%\\f", u"c:\\env-\u00e9\\f" },
        { u"", u"\\\\srv\\s\\..\\t", u"\\\\srv\\t" },
        { u"", u"", u"" },
        { u"c:\\base", u"rel\\x", u"c:\\base\\rel\\x" },
        { u"rel", u"x", directory + u"\\rel\\x" },
        { u"c:\\base", u"d:\\y", u"d:\\y" },
    };
    for (auto& c : cases) {
        FXWString absolute = c.base.isEmpty() ? fxabsolutepath(c.path) : fxabsolutepathfrom(c.base, c.path);
        EXPECT_EQ(utf8(absolute), utf8(c.absolute)) << utf8(c.base) << " | " << utf8(c.path);
    }
}

TEST(FileSystem, TheHomeDirectoryComesFromTheEnvironmentThenTheRegistry)
{
    // The current user's registry is a scratch key for this test.
    HKEY scratch = nullptr;
    RegDeleteTreeW(HKEY_CURRENT_USER, w(u"Software\\zntbld-tests\\home"));
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, w(u"Software\\zntbld-tests\\home"), 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &scratch, nullptr),
        ERROR_SUCCESS);
    // From here on HKEY_CURRENT_USER leads to the scratch key in this process, so the Shell
    // Folders key must be created after this call to land there.
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, scratch), ERROR_SUCCESS);
    HKEY folders = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, w(u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"), 0,
        nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr);

    // A null means the variable or value is absent. HOME wins, then HOMEPATH with HOMEDRIVE or
    // "c:" before it, then the Personal value, and at last "c:\"; a named user gets "c:\" whatever
    // HOME says.
    struct {
        const char* what;
        const char16_t* user;
        const char16_t* home;
        const char16_t* homeDrive;
        const char16_t* homePath;
        const char16_t* personal;
        const char16_t* expected;
    } cases[] = {
        { "a named user", u"someone", u"h:\\home", nullptr, nullptr, nullptr, u"c:\\" },
        { "HOME first", u"", u"h:\\home", u"d:", u"\\p", u"e:\\docs", u"h:\\home" },
        { "HOMEDRIVE and HOMEPATH", u"", nullptr, u"d:", u"\\users\\\u00e9", u"e:\\docs", u"d:\\users\\\u00e9" },
        { "HOMEPATH on drive c:", u"", nullptr, nullptr, u"\\p", u"e:\\docs", u"c:\\p" },
        { "HOMEDRIVE alone is not enough", u"", nullptr, u"d:", nullptr, u"e:\\docs-\u00e9", u"e:\\docs-\u00e9" },
        { "nothing at all", u"", nullptr, nullptr, nullptr, nullptr, u"c:\\" },
    };
    for (auto& c : cases) {
        set_environment(u"HOME", c.home);
        set_environment(u"HOMEDRIVE", c.homeDrive);
        set_environment(u"HOMEPATH", c.homePath);
        if (c.personal) {
            FXWString personal(c.personal);
            // The registry wants the size in bytes with the terminator: "e:\docs" has 7 units, so
            // (7 + 1) * 2 = 16.
            RegSetValueExW(folders, L"Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(w(personal)),
                DWORD((personal.length() + 1) * 2));
        } else {
            RegDeleteValueW(folders, L"Personal");
        }
        EXPECT_EQ(utf8(fxhomedirectoryof(c.user)), utf8(c.expected)) << c.what;
    }
    // Relies on the last row, which left no variable and no Personal value behind.
    EXPECT_EQ(utf8(fxhomedirectory()), "c:\\");

    RegCloseKey(folders);
    // The override is lifted before the delete, whose path would otherwise be looked up inside the
    // scratch key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(scratch);
    RegDeleteTreeW(HKEY_CURRENT_USER, w(u"Software\\zntbld-tests\\home"));
}

TEST(FileSystem, TheSearchTakesTheFirstDirectoryThatHoldsTheFile)
{
    FXWString one = here() + u"\\search-one";
    FXWString two = here() + u"\\search-tw\u00f6";
    make_directory(one);
    make_directory(two);
    make_file(one + u"\\both.txt");
    make_file(two + u"\\both.txt");
    make_file(two + u"\\\u00e9-only.txt");
    // Holds a missing directory, an empty entry, an absolute one and one relative to the working
    // directory; the search must pass over the first two.
    FXWString list = u"missing;;" + one + u";search-tw\u00f6";

    // A found file comes back as an absolute, simplified path. A file with a root of its own is
    // found without the list; in the last row the drive is cut off, and the current one is put
    // back.
    struct {
        FXWString list;
        FXWString file;
        FXWString found;
    } cases[] = {
        { list, u"both.txt", one + u"\\both.txt" },
        { list, u"\u00e9-only.txt", two + u"\\\u00e9-only.txt" },
        { list, u".\\sub\\..\\\u00e9-only.txt", two + u"\\\u00e9-only.txt" },
        { list, u"nowhere.txt", u"" },
        { u"", u"both.txt", u"" },
        { u"", two + u"\\both.txt", two + u"\\both.txt" },
        { u"", two + u"\\none.txt", u"" },
        { u"", FXWString(two.tempSubString(2)) + u"\\both.txt", two + u"\\both.txt" },
    };
    for (auto& c : cases)
        EXPECT_EQ(utf8(fxsearchpath(c.list, c.file)), utf8(c.found)) << utf8(c.list) << " | " << utf8(c.file);
    EXPECT_FALSE(fxpathenv().isEmpty());
}

TEST(FileSystem, FileKindsAreToldApart)
{
    FXWString directory = here() + u"\\kinds-\u00e9";
    make_directory(directory);
    make_file(directory + u"\\f\u00fcle");
    struct {
        FXWString path;
        bool exists;
        bool isDirectory;
    } cases[] = {
        { directory, true, true },
        { directory + u"\\f\u00fcle", true, false },
        { directory + u"\\missing", false, false },
        { u"", false, false },
    };
    for (auto& c : cases) {
        EXPECT_EQ(fxexists(c.path), c.exists) << utf8(c.path);
        EXPECT_EQ(fxisdirectory(c.path), c.isDirectory) << utf8(c.path);
    }
    FXWString made = directory + u"\\made";
    // Left by an earlier run, this directory would make fxmakedirectory fail, as it does for one
    // that exists.
    RemoveDirectoryW(w(made));
    EXPECT_FALSE(fxmakedirectory(directory, 0755));
    EXPECT_TRUE(fxmakedirectory(made, 0755));
    EXPECT_TRUE(fxisdirectory(directory + u"\\made"));
}

TEST(FileSystem, TreesAreCopiedMovedAndRemoved)
{
    FXWString tree = here() + u"\\tree";
    fxremovepath(tree);
    fxremovepath(here() + u"\\copy");
    fxremovepath(here() + u"\\moved");
    make_directory(tree);
    make_directory(tree + u"\\sub-\u00e9");
    make_file(tree + u"\\a.txt", "first");
    make_file(tree + u"\\sub-\u00e9\\b.txt");

    FXWString copy = here() + u"\\copy";
    EXPECT_TRUE(fxcopypath(tree, copy, false));
    EXPECT_TRUE(fxexists(copy + u"\\a.txt"));
    EXPECT_TRUE(fxexists(copy + u"\\sub-\u00e9\\b.txt"));

    make_file(tree + u"\\a.txt", "second");
    EXPECT_FALSE(fxcopypath(tree + u"\\a.txt", copy + u"\\a.txt", false));
    EXPECT_TRUE(fxcopypath(tree + u"\\a.txt", copy + u"\\a.txt", true));
    EXPECT_FALSE(fxcopypathchecked(copy, copy, true));
    EXPECT_FALSE(fxcopypath(here() + u"\\missing", copy + u"\\x", true));

    // Never into its own tree.
    EXPECT_FALSE(fxcopypath(tree, tree + u"\\sub-\u00e9\\inner", false));
    // A copy into its own subdirectory would keep finding what it just made, so it is refused
    // before the target is even created.
    EXPECT_FALSE(fxexists(tree + u"\\sub-\u00e9\\inner"));

    FXWString moved = here() + u"\\moved";
    // Even with replacing allowed, a move onto itself has to leave the tree alone, since the
    // target to replace is also the source.
    EXPECT_FALSE(fxmovepath(copy, copy, true));
    EXPECT_TRUE(fxexists(copy));
    EXPECT_TRUE(fxmovepath(copy, moved, false));
    EXPECT_FALSE(fxexists(copy));
    EXPECT_TRUE(fxexists(moved + u"\\sub-\u00e9\\b.txt"));

    EXPECT_TRUE(fxcopypath(tree, copy, false));
    // The tree "moved" still exists, so without leave to replace it the move must fail and keep
    // its source.
    EXPECT_FALSE(fxmovepath(copy, moved, false));
    EXPECT_TRUE(fxexists(copy));
    EXPECT_TRUE(fxmovepath(copy, moved, true));
    EXPECT_FALSE(fxexists(copy));

    EXPECT_TRUE(fxremovepath(moved));
    EXPECT_FALSE(fxexists(moved));
    EXPECT_FALSE(fxremovepath(moved));
}

TEST(FileSystem, RemovingATreeLeavesWhatALinkInItLeadsTo)
{
    // The build made "linked\\link" a link to the directory "outside".
    FXWString outside = here() + u"\\outside";
    make_directory(outside);
    make_file(outside + u"\\keep.txt");
    FXWString linked = here() + u"\\linked";
    // Without a working link the removal would prove nothing, so both checks are fatal.
    ASSERT_TRUE(fxisdirectory(linked + u"\\link"));
    ASSERT_TRUE(fxexists(linked + u"\\link\\keep.txt"));

    fxremovepath(linked);
    EXPECT_TRUE(fxexists(outside + u"\\keep.txt"));
}
