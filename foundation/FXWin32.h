#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shtypes.h>
#include <winnetwk.h>

// The operating-system layer: every Win32 call of the toolkit that takes or
// gives text goes through the one layer object, in UTF-16. On the NT family it
// is an FXWin32, which calls the wide functions; on the 9x family an FXWin9x,
// which converts to and from the ANSI code page around the ANSI functions.
//
// Each operation is named after the function it wraps and takes that
// function's wide arguments and gives its result. The names are in lower camel
// case because <windows.h> defines the functions' own names as macros.
class FXWin32 {
public:
    FXWin32();
    virtual ~FXWin32();

    FXWin32(const FXWin32&) = delete;
    FXWin32& operator=(const FXWin32&) = delete;

    virtual UINT registerClipboardFormat(LPCWSTR name);
    virtual int getClipboardFormatName(UINT format, LPWSTR name, int capacity);
    virtual BOOL findNextFile(HANDLE find, WIN32_FIND_DATAW* data);
    virtual HANDLE findFirstFile(LPCWSTR pattern, WIN32_FIND_DATAW* data);
    virtual DWORD getCurrentDirectory(DWORD length, LPWSTR buffer);
    virtual BOOL setCurrentDirectory(LPCWSTR path);
    virtual HANDLE createFile(LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
        DWORD disposition, DWORD flags, HANDLE pattern);
    virtual DWORD getLogicalDriveStrings(DWORD length, LPWSTR buffer);
    virtual UINT getDriveType(LPCWSTR root);
    virtual BOOL createDirectory(LPCWSTR path, SECURITY_ATTRIBUTES* security);
    virtual BOOL removeDirectory(LPCWSTR path);
    virtual DWORD getFileAttributes(LPCWSTR name);
    virtual BOOL deleteFile(LPCWSTR name);
    virtual BOOL copyFile(LPCWSTR source, LPCWSTR target, BOOL failIfExists);
    virtual BOOL moveFile(LPCWSTR source, LPCWSTR target);
    virtual DWORD getFullPathName(LPCWSTR name, DWORD length, LPWSTR buffer, LPWSTR* filePart);
    virtual BOOL setWindowText(HWND window, LPCWSTR text);
    virtual void outputDebugString(LPCWSTR text);
    virtual LONG regOpenKeyEx(HKEY key, LPCWSTR subkey, DWORD options, REGSAM access, PHKEY result);
    virtual LONG regCreateKeyEx(HKEY key, LPCWSTR subkey, DWORD reserved, LPWSTR keyClass, DWORD options,
        REGSAM access, SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
    virtual LONG regEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
        LPWSTR keyClass, LPDWORD classLength, FILETIME* lastWrite);
    virtual LONG regEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
        LPDWORD type, LPBYTE data, LPDWORD dataSize);
    virtual LONG regDeleteKey(HKEY key, LPCWSTR subkey);
    virtual LONG regSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
        DWORD dataSize);
    virtual LONG regQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
        LPDWORD dataSize);
    virtual BOOL systemParametersInfo(UINT action, UINT parameter, PVOID data, UINT update);
    virtual HFONT createFontIndirect(const LOGFONTW* font);
    virtual BOOL getTextMetrics(HDC dc, TEXTMETRICW* metrics);
    virtual int enumFontFamiliesEx(HDC dc, LOGFONTW* font, FONTENUMPROCW callback, LPARAM parameter,
        DWORD flags);
    virtual BOOL enumPrinters(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size,
        LPDWORD needed, LPDWORD returned);
    virtual DWORD expandEnvironmentStrings(LPCWSTR source, LPWSTR buffer, DWORD size);
    virtual BOOL getOpenFileName(OPENFILENAMEW* record);
    virtual DWORD_PTR shGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);
    virtual BOOL shGetPathFromIDList(PCIDLIST_ABSOLUTE list, LPWSTR path);
    virtual DWORD wNetOpenEnum(DWORD scope, DWORD type, DWORD usage, NETRESOURCEW* resource, HANDLE* handle);
    // `codePage` is the keyboard layout's code page; only the ANSI form needs it.
    virtual int toUnicodeEx(UINT key, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int capacity,
        UINT flags, HKL layout, UINT codePage);

protected:
    using to_unicode_ex_function = int(WINAPI*)(UINT, UINT, const BYTE*, LPWSTR, int, UINT, HKL);
    using sh_get_file_info_function = DWORD_PTR(WINAPI*)(LPCWSTR, DWORD, SHFILEINFOW*, UINT, UINT);
    using sh_get_path_from_id_list_function = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPWSTR);

    // The entry points, looked up once (the shell's on first use); null when
    // the library or the function is missing, which leaves their operations
    // failing. The libraries stay loaded for the life of the process.
    void findShellEntryPoints();
    to_unicode_ex_function m_toUnicodeEx { nullptr };
    sh_get_file_info_function m_shGetFileInfo { nullptr };
    sh_get_path_from_id_list_function m_shGetPathFromIDList { nullptr };
    bool m_shellLooked { false };
};

// A new layer object for the running system: an FXWin32 when the Windows
// version word is below 0x80000000 (the NT family), otherwise an FXWin9x.
FXWin32* fxcreateoslayer();

// The process's layer object, chosen at start-up among the modules and
// released at exit; null before it is made and after it is released.
FXWin32* fxoslayer();

// Debugger output of a text through the layer; straight to the wide call when
// there is no layer object (early in start-up or late at exit), so that the
// reports work at any time.
void fxdebugoutput(LPCWSTR text);
