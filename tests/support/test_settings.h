#pragma once

// Settings for a test program's application, which reads them from the
// registry when it starts.
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Writes the values into the SETTINGS section of the program's key under the
// vendor "tests" (Software\tests\<program>\SETTINGS of the current user).
inline void writeTestSettings(const char* program, const std::vector<std::pair<const char*, const char*>>& values)
{
    const std::string path = std::string("Software\\tests\\") + program + "\\SETTINGS";
    HKEY section = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &section, nullptr);
    for (const auto& [key, value] : values)
        RegSetValueExA(section, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
    RegCloseKey(section);
}
