/*
 * Checks how FXRegistry reads, merges and writes settings, against the Windows registry and
 * against .ini files. A test typically seeds the store with raw registry or file calls, builds an
 * FXRegistry, reads it, perhaps changes an entry and writes, then inspects the result without
 * going through the object under test. Two fixtures isolate this: Registry redirects the
 * predefined keys, RegistryFiles points environment variables at a directory tree of its own. Both
 * install a report sink that fills one shared list, so a test can tell which problems were
 * announced. The fixtures change process-wide state, so their setup and teardown steps depend on
 * order.
 */
#include "foundation/FXRegistry.h"
#include "foundation/FXWin32.h"
#include "foundation/FXWin9x.h"
#include "foundation/fxfilesystem.h"
#include "foundation/fxreport.h"
#include "foundation/win32_dirspace.h"
#include "tests/support/read_all.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

// These tests never touch the prefix's own registry: HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER are redirected, inside this process, to two scratch keys.
// The harness runs the program a second time as Windows 98, where the store
// goes through the ANSI form of the operating-system layer.

namespace {

// Relative to the real HKEY_CURRENT_USER, so it may be created or deleted only while that key is
// not redirected.
const char16_t scratch[] = u"Software\\ZnRegistryTest";

// Global because the sink is a plain function with no context argument. Each fixture empties it in
// SetUp.
std::vector<std::u16string> reports;

// The pointer belongs to the string passed in. A temporary such as w(a + b) lasts until the end of
// the full expression, which is long enough for a call argument but not for a stored pointer.
LPCWSTR w(const std::u16string& text)
{
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

LPCWSTR w(const char16_t* text)
{
    return reinterpret_cast<LPCWSTR>(text);
}

void capture(report_kind, const char16_t* text)
{
    reports.push_back(text);
}

// Opens the key if it exists, otherwise creates it along with missing parents. The caller must
// close the handle; a failure is recorded without ending the test, and the handle returned is then
// null.
HKEY create_key(HKEY root, const std::u16string& path)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, w(path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS)
        << "creating a test key";
    return key;
}

// The size is in bytes and is passed on unchanged, which lets a test store text without a
// terminator or data that is not text.
void set_value(HKEY root, const std::u16string& path, const std::u16string& name, DWORD type, const void* data,
    DWORD size)
{
    HKEY key = create_key(root, path);
    EXPECT_EQ(RegSetValueExW(key, w(name), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Counts the terminator as registry text normally does: "1" is stored as (1 + 1) * 2 = 4 bytes.
void set_text(HKEY root, const std::u16string& path, const std::u16string& name, const std::u16string& text)
{
    set_value(root, path, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

// A key that cannot be opened gives the same empty list as a key without subkeys. Names are sorted
// so that comparisons do not depend on enumeration order.
std::vector<std::u16string> subkeys(HKEY root, const std::u16string& path)
{
    std::vector<std::u16string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, w(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    char16_t name[256];
    for (DWORD index = 0;; ++index) {
        // The call overwrites this with the name's length, so it must be reset to the full buffer
        // size on every pass. Otherwise a short name would leave too little room for a longer one
        // after it.
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, reinterpret_cast<LPWSTR>(name), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    std::sort(names.begin(), names.end());
    return names;
}

// A value's text, or "(absent)".
std::u16string text_of(HKEY root, const std::u16string& path, const std::u16string& name)
{
    char16_t data[512] = {};
    // Holds back one character of the zeroed buffer, so the text stays terminated. Any failure of
    // the call, including text too long for the buffer, is reported as absent.
    DWORD size = sizeof data - sizeof(char16_t);
    if (RegGetValueW(root, w(path), w(name), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return u"(absent)";
    return data;
}

// The stored text and priority of an entry; priority -1 when absent.
struct entry_state {
    std::u16string text;
    // The tests expect 1 for values from the user's application group and 0 for those from every
    // other source. Entries with 0 are not written back.
    int priority;
    bool operator==(const entry_state&) const = default;
};

// Finds the entry by walking the whole section rather than by a keyed lookup, because the priority
// is wanted along with the text. A missing section and a missing key give the same result.
entry_state state_of(FXRegistry& registry, const char16_t* section_name, const char16_t* key)
{
    FXStringDict* section = registry.find(section_name);
    // size() bounds the positions that first() and next() yield, so reaching it ends the walk. The
    // section is tested in each part because find() gives null for an unknown name.
    for (int32_t e = section ? section->first() : 0; section && e < section->size(); e = section->next(e)) {
        if (std::u16string(section->key(e)) == key)
            return { section->data(e), section->priority(e) };
    }
    return { u"", -1 };
}

// Gives each test empty machine and user roots, and fails a test that causes any report.
class Registry : public testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        m_previous = fxsetreportsink(capture);
        // Removes what an interrupted earlier run may have left. This and the two creations below
        // must come before the redirection, while HKEY_CURRENT_USER still means the real key.
        RegDeleteTreeW(HKEY_CURRENT_USER, w(scratch));
        m_machine = create_key(HKEY_CURRENT_USER, std::u16string(scratch) + u"\\Machine");
        m_user = create_key(HKEY_CURRENT_USER, std::u16string(scratch) + u"\\User");
        // Both redirections must be fatal on failure: clear() deletes "Software" under both roots,
        // and without the redirection that would be the real tree. A fatal failure leaves SetUp
        // before clear() runs and skips the test body.
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine), ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
        clear();
    }

    void TearDown() override
    {
        // A null key restores the predefined one. This has to precede the deletion below, whose
        // path is relative to the real HKEY_CURRENT_USER.
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(m_machine);
        RegCloseKey(m_user);
        RegDeleteTreeW(HKEY_CURRENT_USER, w(scratch));
        fxsetreportsink(m_previous);
        EXPECT_TRUE(reports.empty());
    }

    // Both scratch roots hold an empty "Software" key.
    void clear()
    {
        for (HKEY root : { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER }) {
            // Deletes the key itself as well as its contents, hence the creation that follows. On
            // the first call there is nothing to delete, so the result is ignored.
            RegDeleteTreeW(root, w(u"Software"));
            RegCloseKey(create_key(root, u"Software"));
        }
    }

private:
    HKEY m_machine { nullptr };
    HKEY m_user { nullptr };
    report_sink m_previous { nullptr };
};

// The group for vendor "FXDefault" and application "Application", the names most tests pass to the
// constructor. It is used under both roots.
const char16_t application[] = u"Software\\FXDefault\\Application";

}

TEST_F(Registry, RunsThroughTheFormOfTheLayerTheHarnessAskedFor)
{
    // The concrete type of the layer shows which form is in use. If the command line names neither
    // family, the test checks nothing.
    bool nine_x = dynamic_cast<FXWin9x*>(fxoslayer()) != nullptr;
    const char* command = GetCommandLineA();
    if (std::strstr(command, "--windows-family=9x")) {
        EXPECT_TRUE(nine_x);
    }
    if (std::strstr(command, "--windows-family=nt")) {
        EXPECT_FALSE(nine_x);
    }
}

TEST_F(Registry, LaterSourcesWinAndTheUsersApplicationGroupWinsAll)
{
    struct source {
        HKEY root;
        const char16_t* group;
        const char16_t* text;
    };
    // In the order they are read.
    const source sources[] = {
        { HKEY_LOCAL_MACHINE, u"Software\\Desktop", u"machine desktop" },
        { HKEY_LOCAL_MACHINE, u"Software\\FXDefault\\FXDefault", u"machine vendor" },
        { HKEY_LOCAL_MACHINE, application, u"machine application" },
        { HKEY_CURRENT_USER, u"Software\\Desktop", u"user desktop" },
        { HKEY_CURRENT_USER, u"Software\\FXDefault\\FXDefault", u"user vendor" },
        { HKEY_CURRENT_USER, application, u"user application" },
    };
    // Bit s stands for sources[s], so the two lists must keep the same order: ua is 1 << 5 = 32,
    // the sixth source.
    enum : unsigned { md = 1, mv = 2, ma = 4, ud = 8, uv = 16, ua = 32 };
    struct row {
        unsigned present;
        entry_state winner;
    };
    // The winner is the present source that comes last in the reading order. For ud | uv | ma | md
    // (8 + 16 + 4 + 1 = 29) that is the user's vendor group, with priority 0 because it is not the
    // application group.
    const row rows[] = {
        { 0, { u"", -1 } },
        { md, { u"machine desktop", 0 } },
        { md | mv, { u"machine vendor", 0 } },
        { mv | ma, { u"machine application", 0 } },
        { ma | ud, { u"user desktop", 0 } },
        { ud | uv | ma | md, { u"user vendor", 0 } },
        { ua | ma, { u"user application", 1 } },
        { ua | md | mv | ud | uv, { u"user application", 1 } },
        { md | mv | ma | ud | uv | ua, { u"user application", 1 } },
    };
    for (const row& r : rows) {
        // Drops the previous row's values, which would otherwise count as present sources.
        clear();
        for (unsigned s = 0; s < std::size(sources); ++s) {
            if (r.present & (1u << s)) {
                const source& from = sources[s];
                // Every source sets the same key in the same section, so exactly one text can
                // survive the merge.
                set_text(from.root, std::u16string(from.group) + u"\\S", u"k", from.text);
            }
        }
        FXRegistry registry(u"Application", u"FXDefault");
        // read() succeeds if at least one source was found; only the first row, with none, expects
        // false.
        EXPECT_EQ(registry.read(), r.present != 0) << "sources " << r.present;
        EXPECT_EQ(state_of(registry, u"S", u"k"), r.winner) << "sources " << r.present;
    }
}

TEST_F(Registry, WithoutAVendorTheApplicationGroupIsUnderSoftware)
{
    set_text(HKEY_LOCAL_MACHINE, u"Software\\Application\\S", u"m", u"machine");
    set_text(HKEY_CURRENT_USER, u"Software\\Application\\S", u"k", u"user");
    FXRegistry registry(u"Application", u"");
    ASSERT_TRUE(registry.read());
    EXPECT_EQ(state_of(registry, u"S", u"m"), (entry_state { u"machine", 0 }));
    EXPECT_EQ(state_of(registry, u"S", u"k"), (entry_state { u"user", 1 }));

    // A change is needed before write() stores anything. The machine's "m" then has to stay out of
    // the user's key, since it has priority 0.
    registry.writeStringEntry(u"S", u"n", u"new");
    ASSERT_TRUE(registry.write());
    EXPECT_EQ(text_of(HKEY_CURRENT_USER, u"Software\\Application\\S", u"k"), u"user");
    EXPECT_EQ(text_of(HKEY_CURRENT_USER, u"Software\\Application\\S", u"n"), u"new");
    EXPECT_EQ(text_of(HKEY_CURRENT_USER, u"Software\\Application\\S", u"m"), u"(absent)");
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER, u"Software"), std::vector<std::u16string> { u"Application" });
}

TEST_F(Registry, WriteRebuildsTheUsersGroupFromTheUsersValuesOnly)
{
    set_text(HKEY_LOCAL_MACHINE, std::u16string(application) + u"\\Machine", u"m", u"1");
    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\User", u"u", u"1");
    set_text(HKEY_CURRENT_USER, u"Software\\Desktop\\Desk", u"d", u"1");
    set_text(HKEY_CURRENT_USER, u"Software\\FXDefault\\FXDefault\\Shared", u"v", u"1");
    FXRegistry registry(u"Application", u"FXDefault");
    ASSERT_TRUE(registry.read());
    // Old sections that the settings do not hold, one with keys of its own.
    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\Stale\\Nested\\Deeper", u"x", u"1");
    // Added after read(), so the object does not know these sections. write() must remove them,
    // including the nested keys, for the group to match its entries.
    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\Stale2", u"x", u"1");

    registry.writeStringEntry(u"User", u"added", u"a value");
    ASSERT_TRUE(registry.write());
    // Writing to the registry leaves the modified flag set, whereas the file mode clears it.
    EXPECT_TRUE(registry.isModified());
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER, application), std::vector<std::u16string> { u"User" });
    EXPECT_EQ(text_of(HKEY_CURRENT_USER, std::u16string(application) + u"\\User", u"u"), u"1");
    EXPECT_EQ(text_of(HKEY_CURRENT_USER, std::u16string(application) + u"\\User", u"added"), u"a value");
    // The desktop and vendor groups are only read: their values are neither copied into the
    // application group nor removed from their own.
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER, u"Software\\Desktop"), std::vector<std::u16string> { u"Desk" });
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER, u"Software\\FXDefault\\FXDefault"), std::vector<std::u16string> { u"Shared" });
    EXPECT_EQ(subkeys(HKEY_LOCAL_MACHINE, application), std::vector<std::u16string> { u"Machine" });
}

TEST_F(Registry, AnUnmodifiedStoreWritesNothing)
{
    FXRegistry empty(u"Application", u"FXDefault");
    EXPECT_FALSE(empty.read());
    // Having nothing to write counts as success, and not even the vendor key is created.
    EXPECT_TRUE(empty.write());
    EXPECT_TRUE(subkeys(HKEY_CURRENT_USER, u"Software").empty());

    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\User", u"u", u"1");
    FXRegistry registry(u"Application", u"FXDefault");
    ASSERT_TRUE(registry.read());
    // Serves as a marker: a rebuild of the group would delete this section, so its survival shows
    // that write() did not touch the registry.
    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\Stale", u"x", u"1");
    EXPECT_TRUE(registry.write());
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER, application), (std::vector<std::u16string> { u"Stale", u"User" }));
}

TEST_F(Registry, WithoutAnApplicationKeyNothingIsWritten)
{
    set_text(HKEY_CURRENT_USER, u"Software\\FXDefault\\FXDefault\\Shared", u"v", u"shared");
    FXRegistry registry(u"", u"FXDefault");
    // Without an application name the desktop and vendor groups can still be read, but write() has
    // no group to write to and must fail even though an entry has changed.
    ASSERT_TRUE(registry.read());
    EXPECT_EQ(state_of(registry, u"Shared", u"v"), (entry_state { u"shared", 0 }));
    registry.writeStringEntry(u"S", u"k", u"v");
    EXPECT_FALSE(registry.write());
    EXPECT_EQ(subkeys(HKEY_CURRENT_USER, u"Software\\FXDefault"), std::vector<std::u16string> { u"FXDefault" });
}

TEST_F(Registry, ValuesThatDoNotFitOrAreNotTextAreSkipped)
{
    const std::u16string hostile = std::u16string(application) + u"\\Hostile";
    // An empty name addresses the key's default value, which is not taken as an entry.
    set_text(HKEY_CURRENT_USER, hostile, u"", u"default value");
    // With its terminator this is 1500 characters, or 3000 bytes, too much for the reader, so the
    // value is expected to be missing.
    set_text(HKEY_CURRENT_USER, hostile, u"long", std::u16string(1499, u'x'));
    DWORD number = 7;
    set_value(HKEY_CURRENT_USER, hostile, u"dword", REG_DWORD, &number, sizeof number);
    set_text(HKEY_CURRENT_USER, hostile, std::u16string(300, u'n'), u"long name");
    // Text that nearly fills the buffer, with no terminator of its own (Wine
    // wants room for one after the data).
    std::u16string exact(999, u'e');
    // 999 characters are 1998 bytes; one more for a terminator makes 2000.
    set_value(HKEY_CURRENT_USER, hostile, u"exact", REG_SZ, exact.c_str(), 1998);
    // Six bytes are just the three letters, so the reader has to end the text itself.
    set_value(HKEY_CURRENT_USER, hostile, u"unterminated", REG_SZ, u"abc", 6);
    // Six characters and a terminator make 14 bytes. The text must come back as stored, with the
    // variable not expanded.
    set_value(HKEY_CURRENT_USER, hostile, u"expand", REG_EXPAND_SZ, u"%PATH%", 14);
    set_text(HKEY_CURRENT_USER, hostile, u"ok", u"fine");
    // A legal key name, yet too long for the reader, which must skip the section and carry on to
    // "Z".
    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\" + std::u16string(250, u's'), u"k", u"1");
    set_text(HKEY_CURRENT_USER, std::u16string(application) + u"\\Z", u"k", u"after");

    FXRegistry registry(u"Application", u"FXDefault");
    ASSERT_TRUE(registry.read());
    FXStringDict* section = registry.find(u"Hostile");
    ASSERT_NE(section, nullptr);
    std::vector<std::u16string> keys;
    for (int32_t e = section->first(); e < section->size(); e = section->next(e))
        keys.emplace_back(section->key(e));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::u16string> { u"exact", u"expand", u"ok", u"unterminated" }));
    EXPECT_EQ(state_of(registry, u"Hostile", u"exact").text, exact);
    EXPECT_EQ(state_of(registry, u"Hostile", u"unterminated").text, u"abc");
    EXPECT_EQ(state_of(registry, u"Hostile", u"expand").text, u"%PATH%");
    EXPECT_EQ(state_of(registry, u"Z", u"k"), (entry_state { u"after", 1 }));
    // "Hostile" and "Z"; the section with the 250-character name is not counted.
    EXPECT_EQ(registry.count(), 2);
}

namespace {

std::u16string environment(const char16_t* name)
{
    char16_t value[4096];
    DWORD length = GetEnvironmentVariableW(w(name), reinterpret_cast<LPWSTR>(value), 4096);
    // On success the length excludes the terminator; for a value that does not fit it is the size
    // needed, at least 4096. An unset variable gives 0, so unset, empty and oversized values all
    // yield an empty string.
    return length < 4096 ? std::u16string(value, length) : std::u16string();
}

void write_file(const std::string& name, const std::string& bytes)
{
    writer_ptr file(root_dirspace()->create(name.c_str()));
    // A fatal assertion leaves only this helper, so the calling test goes on after the failure is
    // recorded.
    ASSERT_TRUE(file) << name;
    uint32_t written = 0;
    file->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
}

std::string read_file(const std::string& name)
{
    // A file that cannot be opened gives a marker text, which keeps it distinct from an empty
    // file.
    reader_ptr file(root_dirspace()->open_read(name.c_str()));
    if (!file)
        return "(absent)";
    return read_all(file.get());
}

std::u16string text(const FXWString& string)
{
    return std::u16string(reinterpret_cast<const char16_t*>(string.getBuffer()), string.length());
}

// The settings-file mode, in a tree of the test's own: "files\shared" is the
// shared directory FXDIR names, "files\home" the home directory and
// "files\path" the one directory on PATH.
class RegistryFiles : public testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        m_previous = fxsetreportsink(capture);
        // Saved before the first assertion that can leave SetUp, because TearDown runs even then
        // and indexes all three values. The order of names must match the list there.
        for (const char16_t* name : { u"HOME", u"FXDIR", u"PATH" })
            m_saved.push_back(environment(name));
        // Clears a tree left by an interrupted run, so that no old settings file is read.
        fxremovepath(u"files");
        // Parents are listed before their children, since each directory is made by its own call.
        for (const char16_t* directory : { u"files", u"files\\shared", u"files\\shared\\FXDefault", u"files\\home",
                 u"files\\path", u"files\\path\\fxrc" })
            ASSERT_TRUE(fxmakedirectory(directory, 0777));
        // The variables get absolute paths, while the tests name the same files relative to the
        // current directory, which therefore must not change during a test.
        m_files = text(fxcurrentdirectory()) + u"\\files";
        SetEnvironmentVariableW(w(u"HOME"), w(m_files + u"\\home"));
        SetEnvironmentVariableW(w(u"FXDIR"), w(m_files + u"\\shared"));
        SetEnvironmentVariableW(w(u"PATH"), w(m_files + u"\\path"));
    }

    // Does not require an empty report list, as the other fixture does, because one test here
    // provokes a report. Tests that expect silence check it themselves.
    void TearDown() override
    {
        const char16_t* names[] = { u"HOME", u"FXDIR", u"PATH" };
        // An empty saved value removes the variable instead of setting it to an empty text.
        for (size_t i = 0; i < std::size(names); ++i)
            SetEnvironmentVariableW(w(names[i]), m_saved[i].empty() ? nullptr : w(m_saved[i]));
        fxremovepath(u"files");
        fxsetreportsink(m_previous);
    }

    const std::u16string& files() const { return m_files; }

private:
    std::vector<std::u16string> m_saved;
    std::u16string m_files;
    report_sink m_previous { nullptr };
};

}

TEST_F(RegistryFiles, SharedFilesAndTheUsersFileAreReadInOrder)
{
    write_file("files\\shared\\Desktop.ini", "[S]\r\nk=desktop\r\nd=1\r\n");
    write_file("files\\shared\\FXDefault\\FXDefault.ini", "[S]\r\nk=vendor\r\n");
    write_file("files\\shared\\FXDefault\\Application.ini", "[S]\r\nk=shared\r\nm=machine\r\n");
    ASSERT_TRUE(fxmakedirectory(u"files\\home\\.fxrc", 0777));
    ASSERT_TRUE(fxmakedirectory(u"files\\home\\.fxrc\\FXDefault", 0777));
    write_file("files\\home\\.fxrc\\FXDefault\\Application.ini", "[S]\r\nk=user\r\n");
    write_file("files\\path\\fxrc\\Desktop.ini", "[P]\r\np=1\r\n");

    FXRegistry registry(u"Application", u"FXDefault");
    registry.setFileMode(true);
    ASSERT_TRUE(registry.read());
    // "k" is set by all four files in turn: desktop, vendor, shared, user. The last one wins, and
    // as the user's own file it gives priority 1; "m" and "d" keep the value of the only file that
    // has them.
    EXPECT_EQ(state_of(registry, u"S", u"k"), (entry_state { u"user", 1 }));
    EXPECT_EQ(state_of(registry, u"S", u"m"), (entry_state { u"machine", 0 }));
    EXPECT_EQ(state_of(registry, u"S", u"d"), (entry_state { u"1", 0 }));
    // The shared directory was found, so PATH is not searched.
    EXPECT_EQ(registry.find(u"P"), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(RegistryFiles, WithoutFxdirTheDirectoryIsSearchedAlongPath)
{
    // A null value removes the variable, leaving "fxrc" under the PATH directory as the place
    // where shared settings can be found.
    SetEnvironmentVariableW(w(u"FXDIR"), nullptr);
    write_file("files\\path\\fxrc\\Desktop.ini", "[P]\r\np=1\r\n");
    FXRegistry registry(u"Application", u"FXDefault");
    registry.setFileMode(true);
    ASSERT_TRUE(registry.read());
    EXPECT_EQ(state_of(registry, u"P", u"p"), (entry_state { u"1", 0 }));
}

TEST_F(RegistryFiles, WriteReplacesTheUsersFileWithTheUsersValues)
{
    write_file("files\\shared\\FXDefault\\Application.ini", "[S]\r\nm=machine\r\n");
    FXRegistry registry(u"Application", u"FXDefault");
    registry.setFileMode(true);
    ASSERT_TRUE(registry.read());
    // Nothing has changed yet, so write() succeeds without creating a file.
    EXPECT_TRUE(registry.write());
    EXPECT_EQ(read_file("files\\home\\.fxrc\\FXDefault\\Application.ini"), "(absent)");

    registry.writeStringEntry(u"S", u"n", u"new");
    // SetUp made only the home directory, so this write also has to create ".fxrc" and "FXDefault"
    // below it.
    ASSERT_TRUE(registry.write());
    EXPECT_FALSE(registry.isModified());
    // Only the user's entry is written; "m" came from the shared file and stays out. A blank line
    // closes the section.
    EXPECT_EQ(read_file("files\\home\\.fxrc\\FXDefault\\Application.ini"), "[S]\r\nn=new\r\n\r\n");
    EXPECT_TRUE(reports.empty());

    // A second write replaces the file; no temporary file stays behind.
    registry.writeStringEntry(u"S", u"n", u"newer");
    ASSERT_TRUE(registry.write());
    EXPECT_EQ(read_file("files\\home\\.fxrc\\FXDefault\\Application.ini"), "[S]\r\nn=newer\r\n\r\n");
    WIN32_FIND_DATAW found;
    // The pattern matches names that continue after ".ini_", and the search gives an invalid
    // handle when nothing matches.
    HANDLE search = FindFirstFileW(w(u"files\\home\\.fxrc\\FXDefault\\*.ini_*"), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

TEST_F(RegistryFiles, AHomeFileInTheWayOfTheDirectoryIsReported)
{
    write_file("files\\home\\.fxrc", "not a directory");
    FXRegistry registry(u"Application", u"FXDefault");
    registry.setFileMode(true);
    // Marks the settings as modified; without it write() would succeed without trying to create
    // the directory.
    registry.writeStringEntry(u"S", u"k", u"v");
    EXPECT_FALSE(registry.write());
    // Comparing the whole list requires exactly one report, with the full path built from HOME and
    // a closing newline.
    EXPECT_EQ(reports, std::vector<std::u16string> { files() + u"\\home\\.fxrc: is not a directory.\n" });
}
