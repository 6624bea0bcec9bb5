#pragma once

#include "foundation/FXSettings.h"
#include "foundation/FXWString.h"

#include <cstdint>

// A registry key, as <windows.h> declares it, so that this header needs no
// Win32 header of its own.
struct HKEY__;

// The application's settings store: settings read from the registry and
// written back to it. Under "Software" of a root key each group is a key whose
// subkeys are the sections and whose string values are the entries:
//   "Desktop"                  machine, then user; priority 0; never written
//   vendor\vendor              machine, then user; priority 0; never written
//   vendor\application         machine with priority 0, then user with
//                              priority 1; written back to the user's key
// With no vendor the application's group lies under "Software" itself.
//
// A second mode keeps the settings in settings files instead
// (foundation/settings_syntax.h), under the same names:
//   <directory>\Desktop.ini, <directory>\vendor\vendor.ini and
//   <directory>\vendor\application.ini
// read from a shared directory with priority 0 (the one FXDIR names, else an
// "fxrc" found on the system's own search list or along PATH) and from the
// user's home\.fxrc with the application's values at priority 1, which are
// written back there. It is complete, but the system never switches it on.
class FXRegistry : public FXSettings {
public:
    FXRegistry(const FXWString& applicationKey, const FXWString& vendorKey);

    // True when anything was read.
    bool read();
    // Writes the user's settings back when they were modified (true when
    // they were not); false without an application key or when the store
    // could not be written.
    bool write();

    const FXWString& applicationKey() const { return m_applicationKey; }
    const FXWString& vendorKey() const { return m_vendorKey; }

    // Whether the settings-file mode is on: off after construction, and the
    // system leaves it off; its tests switch it on.
    bool fileMode() const { return m_fileMode; }
    void setFileMode(bool on) { m_fileMode = on; }

private:
    bool readFromRegistry(HKEY__* root, uint8_t priority);
    bool readRegistryGroup(HKEY__* parent, const FXWString& group, uint8_t priority);
    void readRegistrySection(HKEY__* key, FXStringDict* section, uint8_t priority);
    bool writeToRegistry(HKEY__* root);
    bool writeRegistryGroup(HKEY__* parent, const FXWString& group);

    bool readFromFiles();
    bool readFromDirectory(const FXWString& directory, uint8_t priority);
    bool writeToFiles();

    FXWString m_applicationKey;
    FXWString m_vendorKey;
    bool m_fileMode { false };
};
