#include "foundation/FXRegistry.h"

#include "foundation/FXWin32.h"
#include "foundation/fxfilesystem.h"
#include "foundation/fxreport.h"
#include "foundation/fxsystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Longest section and entry names read, in units, and the most value data
// read, in bytes; what does not fit is skipped.
constexpr DWORD longest_name = 200;
constexpr DWORD largest_value = 2000;

// Access rights the store asks for.
constexpr REGSAM read_access = KEY_READ;
constexpr REGSAM write_access = KEY_WRITE;
constexpr REGSAM create_access = KEY_READ | KEY_WRITE;

// An open registry key, closed when it goes.
class open_key {
public:
    open_key() = default;
    ~open_key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    open_key(const open_key&) = delete;
    open_key& operator=(const open_key&) = delete;

    HKEY get() const { return m_key; }
    HKEY* receive() { return &m_key; }

private:
    HKEY m_key { nullptr };
};

std::u16string terminated(const FXWString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

LPCWSTR wide(const std::u16string& text)
{
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

bool open_for(HKEY parent, const FXWString& name, REGSAM access, open_key& key)
{
    return fxoslayer()->regOpenKeyEx(parent, wide(terminated(name)), 0, access, key.receive()) == ERROR_SUCCESS;
}

bool create(HKEY parent, const FXWString& name, open_key& key)
{
    return fxoslayer()->regCreateKeyEx(parent, wide(terminated(name)), 0, nullptr, 0, create_access, nullptr,
               key.receive(), nullptr)
        == ERROR_SUCCESS;
}

// The names of a key's subkeys. The whole list is taken before any of them
// is deleted, since deleting renumbers the rest.
std::vector<std::u16string> subkey_names(HKEY key)
{
    std::vector<std::u16string> names;
    for (DWORD index = 0;; ++index) {
        // The registry's own limit for a key name.
        WCHAR name[256];
        DWORD length = 256;
        LONG result = fxoslayer()->regEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        names.emplace_back(reinterpret_cast<const char16_t*>(name), length);
    }
    return names;
}

// Deletes every subkey of a key, with their own subkeys: on the NT family a
// key that still has subkeys cannot be deleted.
void delete_subkeys(HKEY key)
{
    for (const std::u16string& name : subkey_names(key)) {
        {
            open_key child;
            if (fxoslayer()->regOpenKeyEx(key, wide(name), 0, create_access, child.receive()) == ERROR_SUCCESS)
                delete_subkeys(child.get());
        }
        fxoslayer()->regDeleteKey(key, wide(name));
    }
}

// A variable of the process's environment; empty when unset.
FXWString environment_variable(const char16_t* name)
{
    std::u16string value(MAX_PATH, u'\0');
    for (;;) {
        DWORD length = GetEnvironmentVariableW(reinterpret_cast<LPCWSTR>(name), reinterpret_cast<LPWSTR>(value.data()),
            static_cast<DWORD>(value.size()));
        if (length < value.size())
            return FXWString(value.data(), static_cast<int32_t>(length));
        value.resize(length);
    }
}

FXWString joined(const FXWString& directory, const FXWString& name)
{
    return directory + u"\\" + name;
}

// A directory of the user's settings files: there, or made.
bool settings_directory(const FXWString& directory)
{
    std::u16string name = terminated(directory);
    if (fxexists(directory)) {
        if (fxisdirectory(directory))
            return true;
        fxreportwarning(u"%s: is not a directory.\n", name.c_str());
        return false;
    }
    if (fxmakedirectory(directory, 0777))
        return true;
    fxreportwarning(u"%s: unable to create directory.\n", name.c_str());
    return false;
}

}

FXRegistry::FXRegistry(const FXWString& applicationKey, const FXWString& vendorKey)
    : m_applicationKey(applicationKey)
    , m_vendorKey(vendorKey)
{
}

bool FXRegistry::read()
{
    if (m_fileMode)
        return readFromFiles();
    bool machine = readFromRegistry(HKEY_LOCAL_MACHINE, 0);
    bool user = readFromRegistry(HKEY_CURRENT_USER, 1);
    return machine || user;
}

bool FXRegistry::write()
{
    if (!isModified())
        return true;
    if (m_applicationKey.isEmpty())
        return false;
    if (m_fileMode)
        return writeToFiles();
    return writeToRegistry(HKEY_CURRENT_USER);
}

bool FXRegistry::readFromRegistry(HKEY__* root, uint8_t priority)
{
    open_key software;
    if (!open_for(root, u"Software", read_access, software))
        return false;
    bool read = readRegistryGroup(software.get(), u"Desktop", 0);
    if (!m_vendorKey.isEmpty()) {
        open_key vendor;
        if (open_for(software.get(), m_vendorKey, read_access, vendor)) {
            read = readRegistryGroup(vendor.get(), m_vendorKey, 0) || read;
            if (!m_applicationKey.isEmpty())
                read = readRegistryGroup(vendor.get(), m_applicationKey, priority) || read;
        }
    } else if (!m_applicationKey.isEmpty()) {
        // An empty name would open "Software" itself as the group.
        read = readRegistryGroup(software.get(), m_applicationKey, priority) || read;
    }
    return read;
}

// Each subkey of the group is a section. A subkey whose name is too long is
// skipped, and the enumeration goes on with the next.
bool FXRegistry::readRegistryGroup(HKEY__* parent, const FXWString& group, uint8_t priority)
{
    open_key key;
    if (!open_for(parent, group, read_access, key))
        return false;
    for (DWORD index = 0;; ++index) {
        WCHAR name[longest_name + 1];
        DWORD length = longest_name + 1;
        LONG result = fxoslayer()->regEnumKeyEx(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        FXWString section_name(reinterpret_cast<const char16_t*>(name), static_cast<int32_t>(length));
        FXStringDict* section = insert(section_name, 0);
        open_key section_key;
        if (open_for(key.get(), section_name, read_access, section_key))
            readRegistrySection(section_key.get(), section, priority);
    }
    return true;
}

// Each string value of the section's key is an entry. Registry values are
// outside data: a value whose name or data does not fit is skipped, as are
// the key's unnamed default value and values of other types; string data is
// taken up to its size, terminated or not.
void FXRegistry::readRegistrySection(HKEY__* key, FXStringDict* section, uint8_t priority)
{
    for (DWORD index = 0;; ++index) {
        WCHAR name[longest_name + 1];
        DWORD length = longest_name + 1;
        char16_t value[largest_value / 2 + 1];
        DWORD size = largest_value;
        DWORD type = REG_NONE;
        LONG result = fxoslayer()->regEnumValue(key, index, name, &length, nullptr, &type,
            reinterpret_cast<BYTE*>(value), &size);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        if (length == 0 || (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;
        value[std::min<DWORD>(size, largest_value) / 2] = u'\0';
        section->replace(FXWString(reinterpret_cast<const char16_t*>(name), static_cast<int32_t>(length)), value,
            priority);
    }
}

bool FXRegistry::writeToRegistry(HKEY__* root)
{
    open_key software;
    if (!open_for(root, u"Software", write_access, software))
        return false;
    if (m_vendorKey.isEmpty())
        return writeRegistryGroup(software.get(), m_applicationKey);
    open_key vendor;
    if (!create(software.get(), m_vendorKey, vendor))
        return false;
    return writeRegistryGroup(vendor.get(), m_applicationKey);
}

// The group is rewritten whole: every old subkey goes, and each section with
// a value of the user's priority comes back with those values.
bool FXRegistry::writeRegistryGroup(HKEY__* parent, const FXWString& group)
{
    open_key key;
    if (!create(parent, group, key))
        return false;
    delete_subkeys(key.get());
    for (int32_t s = first(); s < size(); s = next(s)) {
        FXStringDict* section = data(s);
        open_key section_key;
        for (int32_t e = section->first(); e < section->size(); e = section->next(e)) {
            if (section->priority(e) == 0)
                continue;
            if (!section_key.get() && !create(key.get(), FXWString(FXDict::key(s)), section_key))
                break;
            std::u16string value(section->data(e));
            DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
            if (fxoslayer()->regSetValueEx(section_key.get(), reinterpret_cast<LPCWSTR>(section->key(e)), 0, REG_SZ,
                    reinterpret_cast<const BYTE*>(value.c_str()), bytes)
                != ERROR_SUCCESS)
                break;
        }
    }
    return true;
}

bool FXRegistry::readFromFiles()
{
    bool read = false;
    FXWString shared = environment_variable(u"FXDIR");
    if (!shared.isEmpty())
        read = readFromDirectory(shared, 0);
    if (!read)
        read = readFromDirectory(fxsearchpath(u"\\WINDOWS\\fxrc", u"fxrc"), 0);
    if (!read)
        read = readFromDirectory(fxsearchpath(fxpathenv(), u"fxrc"), 0);
    return readFromDirectory(joined(fxhomedirectory(), u".fxrc"), 1) || read;
}

bool FXRegistry::readFromDirectory(const FXWString& directory, uint8_t priority)
{
    if (directory.isEmpty())
        return false;
    bool read = readFile(joined(directory, u"Desktop.ini"), 0);
    if (m_vendorKey.isEmpty())
        return readFile(joined(directory, m_applicationKey + u".ini"), priority) || read;
    FXWString vendor = joined(directory, m_vendorKey);
    read = readFile(joined(vendor, m_vendorKey + u".ini"), 0) || read;
    if (!m_applicationKey.isEmpty())
        read = readFile(joined(vendor, m_applicationKey + u".ini"), priority) || read;
    return read;
}

// The file is written whole under a name of its own first, then moved over
// the old one, so that a failed write never leaves half a file in its place.
bool FXRegistry::writeToFiles()
{
    FXWString directory = joined(fxhomedirectory(), u".fxrc");
    if (!settings_directory(directory))
        return false;
    if (!m_vendorKey.isEmpty()) {
        directory = joined(directory, m_vendorKey);
        if (!settings_directory(directory))
            return false;
    }
    FXWString file = joined(directory, m_applicationKey + u".ini");
    std::u16string name = terminated(file);
    FXWString temporary = FXWString::formatted(u"%s_%d", name.c_str(), static_cast<int>(fxprocessid()));
    if (!writeFile(temporary)) {
        fxremovepath(temporary);
        return false;
    }
    if (!fxmovepath(temporary, file, true)) {
        fxreportwarning(u"Unable to save registry.\n");
        fxremovepath(temporary);
        return false;
    }
    setModified(false);
    return true;
}
