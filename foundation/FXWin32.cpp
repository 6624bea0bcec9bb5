/*
 * Gives the toolkit one object through which it calls Windows, chosen at start-up for the system
 * family it runs on. The start-up step creates the layer and registers its release at exit;
 * fxoslayer hands it out in between. Most methods pass their arguments straight to the
 * wide-character function and return its result unchanged, so the system's own rules for errors
 * and buffer sizes apply. ToUnicodeEx and two shell functions are instead looked up by name, and
 * their methods return 0 when the lookup failed.
 */
#include "foundation/FXWin32.h"

#include "foundation/FXWin9x.h"
#include "foundation/startup.h"

#include <winspool.h>

namespace {

// Owned here and written only by init_layer and release_layer; null before the first and after the
// second.
FXWin32* layer = nullptr;

// Gives null when the library or the name is not found, so callers must test the result. The
// library is not freed again, which keeps the returned address valid.
template<typename Function>
Function entry_point(const char* library, const char* name)
{
    HMODULE module = LoadLibraryA(library);
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void release_layer()
{
    FXWin32* released = layer;
    // Cleared before the deletion, so that a debug message sent while the layer is being destroyed
    // goes straight to the system.
    layer = nullptr;
    delete released;
}

void init_layer()
{
    layer = fxcreateoslayer();
    register_exit_release("operating-system layer", release_layer);
}

}

ZN_STARTUP_STEP(STARTUP_MODULES, init_layer);

FXWin32* fxcreateoslayer()
{
    // The top bit of GetVersion is clear on the NT family and set on Windows 9x. Build 9200 of
    // version 6.2 gives 0x23F00206, which is below the limit and selects FXWin32. The caller owns
    // the object.
    if (GetVersion() < 0x80000000)
        return new FXWin32;
    return new FXWin9x;
}

FXWin32* fxoslayer()
{
    return layer;
}

// Usable before the layer exists and after its release, when it calls the system directly.
void fxdebugoutput(LPCWSTR text)
{
    if (layer)
        layer->outputDebugString(text);
    else
        OutputDebugStringW(text);
}

FXWin32::FXWin32()
    : m_toUnicodeEx(entry_point<to_unicode_ex_function>("USER32.DLL", "ToUnicodeEx"))
{
}

// The shell library and what it pulls in take a good part of a start-up,
// and no first page needs them: its entry points are looked up on first use.
void FXWin32::findShellEntryPoints()
{
    if (m_shellLooked)
        return;
    // Set before the lookups and whatever they find, so a missing entry point is not searched for
    // again on each call.
    m_shellLooked = true;
    m_shGetFileInfo = entry_point<sh_get_file_info_function>("SHELL32.DLL", "SHGetFileInfoW");
    m_shGetPathFromIDList = entry_point<sh_get_path_from_id_list_function>("SHELL32.DLL", "SHGetPathFromIDListW");
}

FXWin32::~FXWin32() = default;

UINT FXWin32::registerClipboardFormat(LPCWSTR name)
{
    return RegisterClipboardFormatW(name);
}

int FXWin32::getClipboardFormatName(UINT format, LPWSTR name, int capacity)
{
    return GetClipboardFormatNameW(format, name, capacity);
}

BOOL FXWin32::findNextFile(HANDLE find, WIN32_FIND_DATAW* data)
{
    return FindNextFileW(find, data);
}

// Failure is INVALID_HANDLE_VALUE and not null, here and in createFile.
HANDLE FXWin32::findFirstFile(LPCWSTR pattern, WIN32_FIND_DATAW* data)
{
    return FindFirstFileW(pattern, data);
}

// Lengths count UTF-16 units, not bytes. For the 7 units of "C:\Temp" a buffer of 8 returns 7,
// while a buffer of 4 returns 8, the size needed with the closing 0. A result not below the length
// therefore means that the path did not fit; getFullPathName answers the same way.
DWORD FXWin32::getCurrentDirectory(DWORD length, LPWSTR buffer)
{
    return GetCurrentDirectoryW(length, buffer);
}

BOOL FXWin32::setCurrentDirectory(LPCWSTR path)
{
    return SetCurrentDirectoryW(path);
}

HANDLE FXWin32::createFile(LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
    DWORD disposition, DWORD flags, HANDLE pattern)
{
    return CreateFileW(name, access, share, security, disposition, flags, pattern);
}

DWORD FXWin32::getLogicalDriveStrings(DWORD length, LPWSTR buffer)
{
    return GetLogicalDriveStringsW(length, buffer);
}

UINT FXWin32::getDriveType(LPCWSTR root)
{
    return GetDriveTypeW(root);
}

BOOL FXWin32::createDirectory(LPCWSTR path, SECURITY_ATTRIBUTES* security)
{
    return CreateDirectoryW(path, security);
}

BOOL FXWin32::removeDirectory(LPCWSTR path)
{
    return RemoveDirectoryW(path);
}

DWORD FXWin32::getFileAttributes(LPCWSTR name)
{
    return GetFileAttributesW(name);
}

BOOL FXWin32::deleteFile(LPCWSTR name)
{
    return DeleteFileW(name);
}

BOOL FXWin32::copyFile(LPCWSTR source, LPCWSTR target, BOOL failIfExists)
{
    return CopyFileW(source, target, failIfExists);
}

BOOL FXWin32::moveFile(LPCWSTR source, LPCWSTR target)
{
    return MoveFileW(source, target);
}

DWORD FXWin32::getFullPathName(LPCWSTR name, DWORD length, LPWSTR buffer, LPWSTR* filePart)
{
    return GetFullPathNameW(name, length, buffer, filePart);
}

BOOL FXWin32::setWindowText(HWND window, LPCWSTR text)
{
    return SetWindowTextW(window, text);
}

void FXWin32::outputDebugString(LPCWSTR text)
{
    OutputDebugStringW(text);
}

// The registry methods return the error code itself, so 0 is success, the reverse of the BOOL
// methods. The caller closes the key it receives.
LONG FXWin32::regOpenKeyEx(HKEY key, LPCWSTR subkey, DWORD options, REGSAM access, PHKEY result)
{
    return RegOpenKeyExW(key, subkey, options, access, result);
}

LONG FXWin32::regCreateKeyEx(HKEY key, LPCWSTR subkey, DWORD reserved, LPWSTR keyClass, DWORD options,
    REGSAM access, SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition)
{
    return RegCreateKeyExW(key, subkey, reserved, keyClass, options, access, security, result, disposition);
}

LONG FXWin32::regEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
    LPWSTR keyClass, LPDWORD classLength, FILETIME* lastWrite)
{
    return RegEnumKeyExW(key, index, name, nameLength, reserved, keyClass, classLength, lastWrite);
}

// nameLength goes in as the room with the closing 0 and comes back as the length without it, so a
// loop must set it again before each index. dataSize counts bytes.
LONG FXWin32::regEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
    LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    return RegEnumValueW(key, index, name, nameLength, reserved, type, data, dataSize);
}

LONG FXWin32::regDeleteKey(HKEY key, LPCWSTR subkey)
{
    return RegDeleteKeyW(key, subkey);
}

// The size is in bytes and, for a text, includes its closing 0: "ab" takes 6.
LONG FXWin32::regSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
    DWORD dataSize)
{
    return RegSetValueExW(key, name, reserved, type, data, dataSize);
}

LONG FXWin32::regQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
    LPDWORD dataSize)
{
    return RegQueryValueExW(key, name, reserved, type, data, dataSize);
}

BOOL FXWin32::systemParametersInfo(UINT action, UINT parameter, PVOID data, UINT update)
{
    return SystemParametersInfoW(action, parameter, data, update);
}

HFONT FXWin32::createFontIndirect(const LOGFONTW* font)
{
    return CreateFontIndirectW(font);
}

BOOL FXWin32::getTextMetrics(HDC dc, TEXTMETRICW* metrics)
{
    return GetTextMetricsW(dc, metrics);
}

// The enumeration stops as soon as the callback returns 0.
int FXWin32::enumFontFamiliesEx(HDC dc, LOGFONTW* font, FONTENUMPROCW callback, LPARAM parameter, DWORD flags)
{
    return EnumFontFamiliesExW(dc, font, callback, parameter, flags);
}

BOOL FXWin32::enumPrinters(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
    LPDWORD returned)
{
    return EnumPrintersW(flags, name, level, buffer, size, needed, returned);
}

// The count returned includes the closing 0, unlike that of a successful getCurrentDirectory.
DWORD FXWin32::expandEnvironmentStrings(LPCWSTR source, LPWSTR buffer, DWORD size)
{
    return ExpandEnvironmentStringsW(source, buffer, size);
}

// FALSE covers a cancelled dialog as well as an error; CommDlgExtendedError tells them apart.
BOOL FXWin32::getOpenFileName(OPENFILENAMEW* record)
{
    return GetOpenFileNameW(record);
}

DWORD_PTR FXWin32::shGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags)
{
    findShellEntryPoints();
    // The lookup must come first, since the pointer is not filled in before it. A missing function
    // gives 0, as a failed call does.
    return m_shGetFileInfo ? m_shGetFileInfo(path, attributes, info, size, flags) : 0;
}

BOOL FXWin32::shGetPathFromIDList(PCIDLIST_ABSOLUTE list, LPWSTR path)
{
    findShellEntryPoints();
    return m_shGetPathFromIDList ? m_shGetPathFromIDList(list, path) : FALSE;
}

DWORD FXWin32::wNetOpenEnum(DWORD scope, DWORD type, DWORD usage, NETRESOURCEW* resource, HANDLE* handle)
{
    return WNetOpenEnumW(scope, type, usage, resource, handle);
}

int FXWin32::toUnicodeEx(UINT key, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int capacity, UINT flags,
    HKL layout, UINT codePage)
{
    // codePage is not used here, as the wide call needs only the layout. The 0 given without the
    // function reads as a key with no translation; a dead key gives a negative result.
    return m_toUnicodeEx ? m_toUnicodeEx(key, scanCode, keyState, buffer, capacity, flags, layout) : 0;
}
