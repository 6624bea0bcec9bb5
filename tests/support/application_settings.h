#pragma once

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

// Writes keys of the "SETTINGS" section that an application of this name,
// by the vendor "tests", reads from the registry when it is initialised.
inline void writeApplicationSettings(const char* application,
    std::initializer_list<std::pair<const char*, const char*>> settings)
{
    const std::string path = std::string("Software\\tests\\") + application + "\\SETTINGS";
    HKEY section = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &section, nullptr);
    for (const auto& [key, value] : settings)
        RegSetValueExA(section, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
    RegCloseKey(section);
}
