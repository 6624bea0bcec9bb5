#pragma once

#include "foundation/FXWin32.h"

// The operating-system layer of the 9x family, whose system calls take and
// give their texts in the ANSI code page of the running system. Each operation
// converts its texts and text-bearing records to that code page, calls the
// ANSI function and converts the results back, so that callers see what the
// wide function would have given them, never more than their buffers hold.
// Shell file information keeps the wide call.
class FXWin9x : public FXWin32 {
public:
    UINT registerClipboardFormat(LPCWSTR name) override;
    int getClipboardFormatName(UINT format, LPWSTR name, int capacity) override;
    BOOL findNextFile(HANDLE find, WIN32_FIND_DATAW* data) override;
    HANDLE findFirstFile(LPCWSTR pattern, WIN32_FIND_DATAW* data) override;
    DWORD getCurrentDirectory(DWORD length, LPWSTR buffer) override;
    BOOL setCurrentDirectory(LPCWSTR path) override;
    HANDLE createFile(LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD disposition,
        DWORD flags, HANDLE pattern) override;
    DWORD getLogicalDriveStrings(DWORD length, LPWSTR buffer) override;
    UINT getDriveType(LPCWSTR root) override;
    BOOL createDirectory(LPCWSTR path, SECURITY_ATTRIBUTES* security) override;
    BOOL removeDirectory(LPCWSTR path) override;
    DWORD getFileAttributes(LPCWSTR name) override;
    BOOL deleteFile(LPCWSTR name) override;
    BOOL copyFile(LPCWSTR source, LPCWSTR target, BOOL failIfExists) override;
    BOOL moveFile(LPCWSTR source, LPCWSTR target) override;
    DWORD getFullPathName(LPCWSTR name, DWORD length, LPWSTR buffer, LPWSTR* filePart) override;
    BOOL setWindowText(HWND window, LPCWSTR text) override;
    void outputDebugString(LPCWSTR text) override;
    LONG regOpenKeyEx(HKEY key, LPCWSTR subkey, DWORD options, REGSAM access, PHKEY result) override;
    LONG regCreateKeyEx(HKEY key, LPCWSTR subkey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
        SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition) override;
    LONG regEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
        LPDWORD classLength, FILETIME* lastWrite) override;
    LONG regEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
        LPBYTE data, LPDWORD dataSize) override;
    LONG regDeleteKey(HKEY key, LPCWSTR subkey) override;
    LONG regSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
        DWORD dataSize) override;
    LONG regQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
        LPDWORD dataSize) override;
    BOOL systemParametersInfo(UINT action, UINT parameter, PVOID data, UINT update) override;
    HFONT createFontIndirect(const LOGFONTW* font) override;
    BOOL getTextMetrics(HDC dc, TEXTMETRICW* metrics) override;
    int enumFontFamiliesEx(HDC dc, LOGFONTW* font, FONTENUMPROCW callback, LPARAM parameter, DWORD flags) override;
    BOOL enumPrinters(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
        LPDWORD returned) override;
    DWORD expandEnvironmentStrings(LPCWSTR source, LPWSTR buffer, DWORD size) override;
    BOOL getOpenFileName(OPENFILENAMEW* record) override;
    BOOL shGetPathFromIDList(PCIDLIST_ABSOLUTE list, LPWSTR path) override;
    DWORD wNetOpenEnum(DWORD scope, DWORD type, DWORD usage, NETRESOURCEW* resource, HANDLE* handle) override;
    int toUnicodeEx(UINT key, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int capacity, UINT flags,
        HKL layout, UINT codePage) override;
};
