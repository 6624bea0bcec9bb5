#include "foundation/fxfilesystem.h"

#include "foundation/FXWin32.h"

#include <vector>

namespace {

FXWin32& os()
{
    return *fxoslayer();
}

// The text of a path for a system call, NUL-terminated.
class system_path {
public:
    explicit system_path(const FXWString& path)
        : m_path(path)
    {
    }
    operator LPCWSTR() { return reinterpret_cast<LPCWSTR>(m_path.getTerminatedBuffer()); }

private:
    FXWString m_path;
};

bool is_separator(char16_t unit)
{
    return unit == u'/' || unit == u'\\';
}

// A letter by the low byte of its unit, then ":".
bool has_drive_prefix(const FXWString& path)
{
    return path.length() >= 2 && u_isalpha(path[0] & 0xFF) && path[1] == u':';
}

bool is_network_path(const FXWString& path)
{
    return path.length() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

DWORD attributes_of(const FXWString& path)
{
    return path.isEmpty() ? INVALID_FILE_ATTRIBUTES : os().getFileAttributes(system_path(path));
}

// Calls a function that fills a buffer of a given length with a text and
// answers the text's length, or the length needed with the 0 when the buffer
// is too small, or 0 on failure; `counts_zero`: the length it answers counts
// the 0 on success as well. The buffer is made larger once, for a text longer
// than `first`. Empty on failure.
template<typename Call>
FXWString read_text(DWORD first, bool counts_zero, Call call)
{
    std::vector<WCHAR> buffer(first);
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD length = call(DWORD(buffer.size()), buffer.data());
        if (length == 0)
            return {};
        bool fits = counts_zero ? length <= buffer.size() : length < buffer.size();
        if (fits)
            return FXWString(reinterpret_cast<const char16_t*>(buffer.data()), int32_t(counts_zero ? length - 1 : length));
        buffer.resize(length);
    }
    return {};
}

// A variable of the process environment; empty when unset or empty. The
// system matches its names ignoring case.
FXWString environment_variable(const char16_t* name)
{
    return read_text(MAX_PATH, false, [&](DWORD length, LPWSTR buffer) {
        return GetEnvironmentVariableW(reinterpret_cast<LPCWSTR>(name), buffer, length);
    });
}

FXWString joined(const FXWString& directory, const FXWString& name)
{
    if (!directory.isEmpty() && is_separator(directory[directory.length() - 1]))
        return directory + name;
    return directory + u"\\" + name;
}

// Calls `visit` with each entry of a directory but "." and ".."; stops at the
// first that answers false, and then answers false itself.
template<typename Visit>
bool each_entry(const FXWString& directory, Visit visit)
{
    WIN32_FIND_DATAW entry;
    HANDLE find = os().findFirstFile(system_path(joined(directory, u"*")), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return true;
    bool done = true;
    do {
        FXWString name(reinterpret_cast<const char16_t*>(entry.cFileName));
        if (name == u"." || name == u"..")
            continue;
        if (!visit(name)) {
            done = false;
            break;
        }
    } while (os().findNextFile(find, &entry));
    FindClose(find);
    return done;
}

// True when `path` is `root` or lies inside it, both absolute and simplified.
bool lies_within(const FXWString& path, const FXWString& root)
{
    if (path.length() < root.length())
        return false;
    if (FXWString(path.tempSubString(0, root.length())).caseCompare(root, U_FOLD_CASE_DEFAULT) != 0)
        return false;
    return path.length() == root.length() || is_separator(path[root.length()])
        || is_separator(root[root.length() - 1]);
}

}

FXWString fxcurrentdirectory()
{
    return read_text(MAX_PATH, false, [](DWORD length, LPWSTR buffer) {
        return os().getCurrentDirectory(length, buffer);
    });
}

FXWString fxcurrentdrive()
{
    FXWString directory = fxcurrentdirectory();
    if (!has_drive_prefix(directory))
        return {};
    return FXWString(char16_t(u_toupper(directory[0])), 1) + u":";
}

FXWString fxhomedirectoryof(const FXWString& user)
{
    if (!user.isEmpty())
        return u"c:\\";
    FXWString home = environment_variable(u"HOME");
    if (!home.isEmpty())
        return home;
    FXWString path = environment_variable(u"HOMEPATH");
    if (!path.isEmpty()) {
        FXWString drive = environment_variable(u"HOMEDRIVE");
        return (drive.isEmpty() ? FXWString(u"c:") : drive) + path;
    }

    HKEY folders = nullptr;
    if (os().regOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
            0, KEY_READ, &folders) != ERROR_SUCCESS)
        return u"c:\\";
    WCHAR buffer[MAX_PATH];
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    LONG status = os().regQueryValueEx(folders, L"Personal", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(folders);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return u"c:\\";
    // The value need not hold its own 0.
    FXWString personal(reinterpret_cast<const char16_t*>(buffer), int32_t(size / sizeof(WCHAR)));
    int32_t end = personal.indexOf(u'\0');
    return end < 0 ? personal : FXWString(personal.tempSubString(0, end));
}

FXWString fxhomedirectory()
{
    return fxhomedirectoryof(FXWString());
}

FXWString fxpathenv()
{
    return environment_variable(u"PATH");
}

FXWString fxexpandpath(const FXWString& path)
{
    system_path source(path);
    FXWString expanded = read_text(2048, true, [&](DWORD length, LPWSTR buffer) {
        return os().expandEnvironmentStrings(source, buffer, length);
    });
    return expanded.isEmpty() ? path : expanded;
}

FXWString fxsimplifypath(const FXWString& path)
{
    const int32_t length = path.length();
    if (length == 0)
        return {};

    // The leading part, kept as it stands. Above a root there is nothing, so
    // a ".." there is dropped; a relative path keeps the ".." it cannot
    // resolve.
    int32_t position = 0;
    bool rooted = false;
    if (is_separator(path[0])) {
        position = is_network_path(path) ? 2 : 1;
        rooted = true;
    } else if (has_drive_prefix(path)) {
        rooted = length > 2 && is_separator(path[2]);
        position = rooted ? 3 : 2;
    } else {
        while (position + 2 < length && path[position] == u'.' && path[position + 1] == u'.'
            && is_separator(path[position + 2]))
            position += 3;
        if (length - position == 2 && path[position] == u'.' && path[position + 1] == u'.')
            position = length;
    }

    FXWString result(path.tempSubString(0, position));

    std::vector<FXWString> components;
    while (position < length) {
        while (position < length && is_separator(path[position]))
            ++position;
        int32_t start = position;
        while (position < length && !is_separator(path[position]))
            ++position;
        if (start == position)
            break;
        FXWString component(path.tempSubString(start, position - start));
        if (component == u".")
            continue;
        if (component == u"..") {
            if (!components.empty() && components.back() != u"..")
                components.pop_back();
            else if (!rooted)
                components.push_back(component);
            continue;
        }
        components.push_back(component);
    }
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            result += u'\\';
        result += components[i];
    }
    return result;
}

namespace {

// The absolute form of a path, with `directory` giving the current directory
// for a relative one.
template<typename Directory>
FXWString absolute_path(const FXWString& path, Directory directory)
{
    if (path.isEmpty())
        return {};
    FXWString expanded = fxexpandpath(path);
    if (is_network_path(expanded))
        return fxsimplifypath(expanded);
    if (is_separator(expanded[0]))
        return fxsimplifypath(fxcurrentdrive() + expanded);
    if (has_drive_prefix(expanded)) {
        if (expanded.length() > 2 && is_separator(expanded[2]))
            return fxsimplifypath(expanded);
        // A drive's own current directory is not consulted: the rest is taken
        // from the drive's root.
        return fxsimplifypath(FXWString(expanded.tempSubString(0, 2)) + u"\\" + FXWString(expanded.tempSubString(2)));
    }
    return fxsimplifypath(directory() + u"\\" + expanded);
}

}

FXWString fxabsolutepath(const FXWString& path)
{
    return absolute_path(path, [] { return fxcurrentdirectory(); });
}

FXWString fxabsolutepathfrom(const FXWString& base, const FXWString& path)
{
    return absolute_path(path, [&] { return fxabsolutepath(base); });
}

FXWString fxsearchpath(const FXWString& list, const FXWString& file)
{
    FXWString name = fxsimplifypath(fxexpandpath(file));
    if (is_network_path(name) || has_drive_prefix(name))
        return fxexists(name) ? name : FXWString();
    if (!name.isEmpty() && is_separator(name[0])) {
        FXWString rooted = fxcurrentdrive() + name;
        return fxexists(rooted) ? rooted : FXWString();
    }
    for (int32_t start = 0; start < list.length();) {
        int32_t end = list.indexOf(u';', start);
        if (end < 0)
            end = list.length();
        if (end > start) {
            FXWString candidate = fxabsolutepathfrom(FXWString(list.tempSubString(start, end - start)), name);
            if (fxexists(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool fxisdirectory(const FXWString& path)
{
    DWORD attributes = attributes_of(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool fxexists(const FXWString& path)
{
    return attributes_of(path) != INVALID_FILE_ATTRIBUTES;
}

bool fxmakedirectory(const FXWString& path, unsigned mode)
{
    return os().createDirectory(system_path(path), nullptr);
}

bool fxcopydirectory(const FXWString& source, const FXWString& target, bool overwrite)
{
    // A copy into the source's own tree would copy itself again and again.
    if (lies_within(fxabsolutepath(target), fxabsolutepath(source)))
        return false;
    if (!fxmakedirectory(target, 0777) && !fxisdirectory(target))
        return false;
    return each_entry(source, [&](const FXWString& name) {
        return fxcopypath(joined(source, name), joined(target, name), overwrite);
    });
}

bool fxcopypath(const FXWString& source, const FXWString& target, bool overwrite)
{
    DWORD attributes = attributes_of(source);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (fxexists(target) && !fxisdirectory(target)) {
        if (!overwrite || !os().deleteFile(system_path(target)))
            return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return fxcopydirectory(source, target, overwrite);
    return os().copyFile(system_path(source), system_path(target), !overwrite);
}

bool fxcopypathchecked(const FXWString& source, const FXWString& target, bool overwrite)
{
    if (source == target)
        return false;
    return fxcopypath(source, target, overwrite);
}

bool fxremovepath(const FXWString& path)
{
    DWORD attributes = attributes_of(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return os().deleteFile(system_path(path));
    // A link to a directory goes by itself; emptying it would remove what it
    // leads to, outside this tree.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        bool emptied = each_entry(path, [&](const FXWString& name) { return fxremovepath(joined(path, name)); });
        if (!emptied)
            return false;
    }
    return os().removeDirectory(system_path(path));
}

bool fxmovepath(const FXWString& source, const FXWString& target, bool overwrite)
{
    if (source == target || !fxexists(source))
        return false;
    if (fxexists(target) && (!overwrite || !fxremovepath(target)))
        return false;
    if (os().moveFile(system_path(source), system_path(target)))
        return true;
    if (GetLastError() != ERROR_NOT_SAME_DEVICE)
        return false;
    return fxcopypathchecked(source, target, false) && fxremovepath(source);
}
