#pragma once

// The application of a test program that reads its settings as a program
// does: the given values of its section "SETTINGS" (vendor "tests") are
// written to the test's registry, then the application is made, initialised
// with the program's name as its only argument and created.
#include "windowing/FXApp.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

inline FXApp* fxsettingsapplication(const char* name,
    std::initializer_list<std::pair<const char*, const char*>> settings)
{
    const std::string key = std::string("Software\\tests\\") + name + "\\SETTINGS";
    HKEY section = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &section, nullptr);
    for (const auto& [setting, value] : settings)
        RegSetValueExA(section, setting, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), std::strlen(value) + 1);
    RegCloseKey(section);

    const std::u16string applicationName(name, name + std::strlen(name));
    auto* application = new FXApp(applicationName.c_str(), u"tests");
    std::string program = std::string(name) + ".exe";
    char* arguments[] = { program.data(), nullptr };
    int count = 1;
    application->init(count, arguments);
    return application;
}
