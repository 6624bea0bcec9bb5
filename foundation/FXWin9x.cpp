#include "foundation/FXWin9x.h"

#include "foundation/code_pages.h"
#include "foundation/fxmemory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <shlobj.h>
#include <string>

namespace {

// Every conversion goes through the toolkit's default converter, the ANSI
// code page of the running system.

// The UTF-16 form of `count` ANSI bytes (embedded zeros included). A byte
// never makes more than one unit.
std::u16string widen(const char* text, size_t count)
{
    std::u16string wide(count, u'\0');
    wide.resize(fxnarrowtowide(wide.data(), int32_t(count), text));
    return wide;
}

// The ANSI form of `count` UTF-16 units (embedded zeros included), with room
// for the longest sequence of any code page for each unit.
std::string narrow(LPCWSTR text, size_t count)
{
    std::string ansi(count * 4, '\0');
    ansi.resize(fxwidetonarrowdefault(ansi.data(), int32_t(ansi.size()), reinterpret_cast<const char16_t*>(text),
        int32_t(count)));
    return ansi;
}

// An ANSI copy of a NUL-terminated UTF-16 text, made for one call and
// released after it; a null text stays null.
class ansi_text {
public:
    explicit ansi_text(LPCWSTR text) { fxwidetonarrowcopy(&m_text, reinterpret_cast<const char16_t*>(text)); }
    ~ansi_text() { fxrelease(&m_text); }
    ansi_text(const ansi_text&) = delete;
    ansi_text& operator=(const ansi_text&) = delete;

    operator LPCSTR() const { return m_text; }
    LPSTR writable() { return m_text; }

private:
    char* m_text { nullptr };
};

// Copies wide text, without a 0, into a buffer the caller has checked holds it.
void copy_wide(LPWSTR out, const std::u16string& text)
{
    std::memcpy(out, text.data(), text.size() * sizeof(WCHAR));
}

// A fixed-length text field of a record, from ANSI (at most `bytes` bytes, up
// to its 0) into `capacity` units; always terminated.
void widen_field(LPWSTR out, size_t capacity, const char* text, size_t bytes)
{
    std::u16string wide = widen(text, strnlen(text, bytes));
    wide.resize(std::min(wide.size(), capacity - 1));
    copy_wide(out, wide);
    out[wide.size()] = 0;
}

// A fixed-length text field of a record, from UTF-16 (at most `units` units,
// up to its 0) into `capacity` bytes; always terminated, and cut only between
// whole characters.
void narrow_field(char* out, size_t capacity, LPCWSTR text, size_t units)
{
    size_t length = 0;
    while (length < units && text[length])
        ++length;
    int32_t written = fxwidetonarrowdefault(out, int32_t(capacity - 1), reinterpret_cast<const char16_t*>(text),
        int32_t(length));
    out[written] = 0;
}

// The one ANSI character `byte` as UTF-16.
WCHAR widen_character(BYTE byte)
{
    char ansi = char(byte);
    std::u16string wide = widen(&ansi, 1);
    return wide.empty() ? WCHAR(byte) : WCHAR(wide[0]);
}

// The answer of a wide call that fills the caller's buffer of `length` units:
// the text's length when it fits with its 0, otherwise the length needed with
// the 0, the buffer left alone.
DWORD answer_text(const std::u16string& text, LPWSTR buffer, DWORD length)
{
    if (!buffer || text.size() + 1 > length)
        return DWORD(text.size() + 1);
    copy_wide(buffer, text);
    buffer[text.size()] = 0;
    return DWORD(text.size());
}

// Calls an ANSI function that fills a buffer of a given size and answers the
// length written (without the 0) or, when the buffer is too small, the size
// needed; 0 is failure. The buffer grows until the whole text fits: a fixed
// one would cut off texts that the wide form, whose size the caller gave,
// holds whole.
template<typename Call>
bool read_ansi(std::string& text, Call call)
{
    text.assign(MAX_PATH, '\0');
    for (;;) {
        DWORD result = call(DWORD(text.size()), text.data());
        if (result == 0)
            return false;
        if (result < text.size()) {
            text.resize(result);
            return true;
        }
        text.resize(size_t(result) + 1);
    }
}

bool is_text_type(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A registry value's data as the wide functions hold it: text types in
// UTF-16, the rest as stored.
std::string wide_value_data(DWORD type, const std::string& ansi)
{
    if (!is_text_type(type))
        return ansi;
    std::u16string wide = widen(ansi.data(), ansi.size());
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
}

// Gives registry data to the caller as the wide functions do: nothing copied
// when it does not fit (the size needed reported with ERROR_MORE_DATA); text
// that is stored without its 0 gets one when there is room for it.
LONG answer_value(DWORD type, const std::string& data, LPDWORD typeOut, LPBYTE out, LPDWORD size)
{
    if (typeOut)
        *typeOut = type;
    if (!size)
        return ERROR_SUCCESS;
    DWORD capacity = *size;
    *size = DWORD(data.size());
    if (!out)
        return ERROR_SUCCESS;
    if (data.size() > capacity)
        return ERROR_MORE_DATA;
    std::memcpy(out, data.data(), data.size());
    bool terminated = data.size() >= 2 && data[data.size() - 1] == 0 && data[data.size() - 2] == 0;
    if (is_text_type(type) && !terminated && data.size() + sizeof(WCHAR) <= capacity)
        std::memset(out + data.size(), 0, sizeof(WCHAR));
    return ERROR_SUCCESS;
}

// The longest names the registry holds, in ANSI bytes (two for each unit of a
// double-byte code page): the limit for growing the enumeration buffers.
constexpr size_t most_name_bytes = 2 * 16384;

void widen_find_data(const WIN32_FIND_DATAA& ansi, WIN32_FIND_DATAW* data)
{
    data->dwFileAttributes = ansi.dwFileAttributes;
    data->ftCreationTime = ansi.ftCreationTime;
    data->ftLastAccessTime = ansi.ftLastAccessTime;
    data->ftLastWriteTime = ansi.ftLastWriteTime;
    data->nFileSizeHigh = ansi.nFileSizeHigh;
    data->nFileSizeLow = ansi.nFileSizeLow;
    data->dwReserved0 = ansi.dwReserved0;
    data->dwReserved1 = ansi.dwReserved1;
    widen_field(data->cFileName, std::size(data->cFileName), ansi.cFileName, sizeof ansi.cFileName);
    widen_field(data->cAlternateFileName, std::size(data->cAlternateFileName), ansi.cAlternateFileName,
        sizeof ansi.cAlternateFileName);
}

// The font records share every field but the face name.
LOGFONTA narrow_font(const LOGFONTW& font)
{
    LOGFONTA ansi;
    std::memcpy(&ansi, &font, offsetof(LOGFONTA, lfFaceName));
    narrow_field(ansi.lfFaceName, sizeof ansi.lfFaceName, font.lfFaceName, std::size(font.lfFaceName));
    return ansi;
}

void widen_font(const LOGFONTA& ansi, LOGFONTW* font)
{
    std::memcpy(font, &ansi, offsetof(LOGFONTW, lfFaceName));
    widen_field(font->lfFaceName, std::size(font->lfFaceName), ansi.lfFaceName, sizeof ansi.lfFaceName);
}

// The metrics records differ in their four characters, bytes in the ANSI form.
template<typename Wide, typename Ansi>
void widen_metrics(const Ansi& ansi, Wide* metrics)
{
    metrics->tmHeight = ansi.tmHeight;
    metrics->tmAscent = ansi.tmAscent;
    metrics->tmDescent = ansi.tmDescent;
    metrics->tmInternalLeading = ansi.tmInternalLeading;
    metrics->tmExternalLeading = ansi.tmExternalLeading;
    metrics->tmAveCharWidth = ansi.tmAveCharWidth;
    metrics->tmMaxCharWidth = ansi.tmMaxCharWidth;
    metrics->tmWeight = ansi.tmWeight;
    metrics->tmOverhang = ansi.tmOverhang;
    metrics->tmDigitizedAspectX = ansi.tmDigitizedAspectX;
    metrics->tmDigitizedAspectY = ansi.tmDigitizedAspectY;
    metrics->tmFirstChar = widen_character(ansi.tmFirstChar);
    metrics->tmLastChar = widen_character(ansi.tmLastChar);
    metrics->tmDefaultChar = widen_character(ansi.tmDefaultChar);
    metrics->tmBreakChar = widen_character(ansi.tmBreakChar);
    metrics->tmItalic = ansi.tmItalic;
    metrics->tmUnderlined = ansi.tmUnderlined;
    metrics->tmStruckOut = ansi.tmStruckOut;
    metrics->tmPitchAndFamily = ansi.tmPitchAndFamily;
    metrics->tmCharSet = ansi.tmCharSet;
}

struct font_enumeration {
    FONTENUMPROCW callback;
    LPARAM parameter;
};

// Hands each font the ANSI enumeration finds to the caller's callback in wide
// records. TrueType fonts come with the extended metrics, others with the
// plain metrics record only.
int CALLBACK enumerate_wide_font(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM context)
{
    auto& enumeration = *reinterpret_cast<font_enumeration*>(context);
    auto& ansiFont = *reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    ENUMLOGFONTEXW wideFont;
    widen_font(ansiFont.elfLogFont, &wideFont.elfLogFont);
    widen_field(wideFont.elfFullName, std::size(wideFont.elfFullName), reinterpret_cast<const char*>(ansiFont.elfFullName),
        sizeof ansiFont.elfFullName);
    widen_field(wideFont.elfStyle, std::size(wideFont.elfStyle), reinterpret_cast<const char*>(ansiFont.elfStyle),
        sizeof ansiFont.elfStyle);
    widen_field(wideFont.elfScript, std::size(wideFont.elfScript), reinterpret_cast<const char*>(ansiFont.elfScript),
        sizeof ansiFont.elfScript);

    NEWTEXTMETRICEXW wideMetrics {};
    if (type & TRUETYPE_FONTTYPE) {
        auto& ansiMetrics = *reinterpret_cast<const NEWTEXTMETRICEXA*>(metrics);
        widen_metrics(ansiMetrics.ntmTm, &wideMetrics.ntmTm);
        wideMetrics.ntmTm.ntmFlags = ansiMetrics.ntmTm.ntmFlags;
        wideMetrics.ntmTm.ntmSizeEM = ansiMetrics.ntmTm.ntmSizeEM;
        wideMetrics.ntmTm.ntmCellHeight = ansiMetrics.ntmTm.ntmCellHeight;
        wideMetrics.ntmTm.ntmAvgWidth = ansiMetrics.ntmTm.ntmAvgWidth;
        wideMetrics.ntmFontSig = ansiMetrics.ntmFontSig;
    } else {
        widen_metrics(*metrics, &wideMetrics.ntmTm);
    }
    return enumeration.callback(&wideFont.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&wideMetrics), type,
        enumeration.parameter);
}

// The length of a list of texts that ends in an empty one ("a\0b\0\0"),
// with both zeros, looking at no more than `most` units or bytes.
template<typename Unit>
size_t list_length(const Unit* list, size_t most)
{
    size_t length = 0;
    while (length + 1 < most && (list[length] || list[length + 1]))
        ++length;
    return std::min(length + 2, most);
}

// A buffer of the open-file record: ANSI bytes of the caller's capacity,
// holding the caller's initial text (read no further than that capacity).
std::string ansi_buffer(LPCWSTR text, DWORD capacity, bool list)
{
    std::string buffer(capacity, '\0');
    if (text && capacity) {
        size_t length = 0;
        while (length < capacity && text[length])
            ++length;
        std::string ansi = narrow(text, list ? list_length(text, capacity) : length);
        std::memcpy(buffer.data(), ansi.data(), std::min(ansi.size(), size_t(capacity) - 1));
    }
    return buffer;
}

// Converts a buffer of the open-file record back into the caller's buffer.
void widen_buffer(LPWSTR out, DWORD capacity, const std::string& ansi, bool list)
{
    if (!out || !capacity)
        return;
    size_t bytes = list ? list_length(ansi.data(), ansi.size()) : strnlen(ansi.data(), ansi.size());
    std::u16string wide = widen(ansi.data(), bytes);
    wide.resize(std::min(wide.size(), size_t(capacity) - 1));
    copy_wide(out, wide);
    out[wide.size()] = 0;
}

// A position in an ANSI text as a position in its UTF-16 form.
WORD wide_offset(const std::string& ansi, WORD offset)
{
    return WORD(widen(ansi.data(), std::min(size_t(offset), ansi.size())).size());
}

}

UINT FXWin9x::registerClipboardFormat(LPCWSTR name)
{
    return RegisterClipboardFormatA(ansi_text(name));
}

int FXWin9x::getClipboardFormatName(UINT format, LPWSTR name, int capacity)
{
    if (capacity <= 0)
        return GetClipboardFormatNameA(format, nullptr, capacity);
    // The whole name: a format's name has at most 255 characters, each of at
    // most two bytes.
    char ansi[2 * 256];
    int length = GetClipboardFormatNameA(format, ansi, sizeof ansi);
    if (length <= 0)
        return length;
    // Like the wide function, a name longer than the buffer is cut to fit.
    std::u16string wide = widen(ansi, strnlen(ansi, sizeof ansi));
    wide.resize(std::min(wide.size(), size_t(capacity) - 1));
    copy_wide(name, wide);
    name[wide.size()] = 0;
    return int(wide.size());
}

BOOL FXWin9x::findNextFile(HANDLE find, WIN32_FIND_DATAW* data)
{
    WIN32_FIND_DATAA ansi;
    if (!FindNextFileA(find, &ansi))
        return FALSE;
    widen_find_data(ansi, data);
    return TRUE;
}

HANDLE FXWin9x::findFirstFile(LPCWSTR pattern, WIN32_FIND_DATAW* data)
{
    WIN32_FIND_DATAA ansi;
    HANDLE find = FindFirstFileA(ansi_text(pattern), &ansi);
    if (find != INVALID_HANDLE_VALUE)
        widen_find_data(ansi, data);
    return find;
}

DWORD FXWin9x::getCurrentDirectory(DWORD length, LPWSTR buffer)
{
    std::string ansi;
    if (!read_ansi(ansi, [](DWORD size, char* text) { return GetCurrentDirectoryA(size, text); }))
        return 0;
    return answer_text(widen(ansi.data(), ansi.size()), buffer, length);
}

BOOL FXWin9x::setCurrentDirectory(LPCWSTR path)
{
    return SetCurrentDirectoryA(ansi_text(path));
}

HANDLE FXWin9x::createFile(LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
    DWORD disposition, DWORD flags, HANDLE pattern)
{
    return CreateFileA(ansi_text(name), access, share, security, disposition, flags, pattern);
}

DWORD FXWin9x::getLogicalDriveStrings(DWORD length, LPWSTR buffer)
{
    std::string ansi;
    if (!read_ansi(ansi, [](DWORD size, char* text) { return GetLogicalDriveStringsA(size, text); }))
        return 0;
    // The list's texts each end in a 0; the list's own 0 is added on the way out.
    return answer_text(widen(ansi.data(), ansi.size()), buffer, length);
}

UINT FXWin9x::getDriveType(LPCWSTR root)
{
    return GetDriveTypeA(ansi_text(root));
}

BOOL FXWin9x::createDirectory(LPCWSTR path, SECURITY_ATTRIBUTES* security)
{
    return CreateDirectoryA(ansi_text(path), security);
}

BOOL FXWin9x::removeDirectory(LPCWSTR path)
{
    return RemoveDirectoryA(ansi_text(path));
}

DWORD FXWin9x::getFileAttributes(LPCWSTR name)
{
    return GetFileAttributesA(ansi_text(name));
}

BOOL FXWin9x::deleteFile(LPCWSTR name)
{
    return DeleteFileA(ansi_text(name));
}

BOOL FXWin9x::copyFile(LPCWSTR source, LPCWSTR target, BOOL failIfExists)
{
    return CopyFileA(ansi_text(source), ansi_text(target), failIfExists);
}

BOOL FXWin9x::moveFile(LPCWSTR source, LPCWSTR target)
{
    return MoveFileA(ansi_text(source), ansi_text(target));
}

DWORD FXWin9x::getFullPathName(LPCWSTR name, DWORD length, LPWSTR buffer, LPWSTR* filePart)
{
    ansi_text ansiName(name);
    std::string ansi;
    size_t partOffset = 0;
    bool hasPart = false;
    bool read = read_ansi(ansi, [&](DWORD size, char* text) {
        char* part = nullptr;
        DWORD result = GetFullPathNameA(ansiName, size, text, &part);
        hasPart = part != nullptr;
        partOffset = part ? size_t(part - text) : 0;
        return result;
    });
    if (!read)
        return 0;
    std::u16string wide = widen(ansi.data(), ansi.size());
    DWORD result = answer_text(wide, buffer, length);
    if (filePart && result == wide.size())
        *filePart = hasPart ? buffer + widen(ansi.data(), partOffset).size() : nullptr;
    return result;
}

BOOL FXWin9x::setWindowText(HWND window, LPCWSTR text)
{
    return SetWindowTextA(window, ansi_text(text));
}

void FXWin9x::outputDebugString(LPCWSTR text)
{
    OutputDebugStringA(ansi_text(text));
}

LONG FXWin9x::regOpenKeyEx(HKEY key, LPCWSTR subkey, DWORD options, REGSAM access, PHKEY result)
{
    return RegOpenKeyExA(key, ansi_text(subkey), options, access, result);
}

LONG FXWin9x::regCreateKeyEx(HKEY key, LPCWSTR subkey, DWORD reserved, LPWSTR keyClass, DWORD options,
    REGSAM access, SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition)
{
    ansi_text ansiClass(keyClass);
    return RegCreateKeyExA(key, ansi_text(subkey), reserved, ansiClass.writable(), options, access, security,
        result, disposition);
}

// The enumerations read the whole name (and class or data) in ANSI into
// buffers that grow until it fits, then answer as the wide function does from
// the converted text: nothing is written to the caller's buffers unless
// everything fits, and lengths and sizes are in the wide form's units. The
// caller's capacity is not passed on halved: a name that fits the wide buffer
// is then never refused for taking two bytes a unit in ANSI.

LONG FXWin9x::regEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
    LPWSTR keyClass, LPDWORD classLength, FILETIME* lastWrite)
{
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    bool wantClass = keyClass && classLength;
    std::string ansiName(std::max<size_t>(2 * size_t(*nameLength), 512), '\0');
    std::string ansiClass(wantClass ? std::max<size_t>(2 * size_t(*classLength), 256) : 0, '\0');
    DWORD nameBytes;
    DWORD classBytes;
    LONG status;
    for (;;) {
        nameBytes = DWORD(ansiName.size());
        classBytes = DWORD(ansiClass.size());
        status = RegEnumKeyExA(key, index, ansiName.data(), &nameBytes, reserved,
            wantClass ? ansiClass.data() : nullptr, wantClass ? &classBytes : nullptr, lastWrite);
        if (status != ERROR_MORE_DATA || ansiName.size() >= most_name_bytes)
            break;
        ansiName.resize(ansiName.size() * 2);
        if (wantClass)
            ansiClass.resize(ansiClass.size() * 2);
    }
    if (status != ERROR_SUCCESS)
        return status;

    std::u16string wideName = widen(ansiName.data(), nameBytes);
    std::u16string wideClass = wantClass ? widen(ansiClass.data(), classBytes) : std::u16string();
    if (wideName.size() >= *nameLength || (wantClass && wideClass.size() >= *classLength))
        return ERROR_MORE_DATA;
    answer_text(wideName, name, *nameLength);
    *nameLength = DWORD(wideName.size());
    if (wantClass) {
        answer_text(wideClass, keyClass, *classLength);
        *classLength = DWORD(wideClass.size());
    }
    return ERROR_SUCCESS;
}

LONG FXWin9x::regEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
    LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (!name || !nameLength || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    bool wantData = dataSize != nullptr;
    std::string ansiName(std::max<size_t>(2 * size_t(*nameLength), 256), '\0');
    std::string ansiData(wantData ? std::max<size_t>(*dataSize, 256) : 0, '\0');
    DWORD nameBytes;
    DWORD dataBytes;
    DWORD valueType = REG_NONE;
    LONG status;
    for (;;) {
        nameBytes = DWORD(ansiName.size());
        dataBytes = DWORD(ansiData.size());
        status = RegEnumValueA(key, index, ansiName.data(), &nameBytes, reserved, &valueType,
            wantData ? reinterpret_cast<BYTE*>(ansiData.data()) : nullptr, wantData ? &dataBytes : nullptr);
        if (status != ERROR_MORE_DATA)
            break;
        // The data's size is reported; the name's is not.
        if (wantData && dataBytes > ansiData.size())
            ansiData.resize(dataBytes);
        else if (ansiName.size() < most_name_bytes)
            ansiName.resize(ansiName.size() * 2);
        else
            return status;
    }
    if (status != ERROR_SUCCESS)
        return status;

    std::u16string wideName = widen(ansiName.data(), nameBytes);
    ansiData.resize(wantData ? dataBytes : 0);
    std::string wideData = wide_value_data(valueType, ansiData);
    if (wideName.size() >= *nameLength || (data && wideData.size() > *dataSize)) {
        if (type)
            *type = valueType;
        if (dataSize)
            *dataSize = DWORD(wideData.size());
        return ERROR_MORE_DATA;
    }
    answer_text(wideName, name, *nameLength);
    *nameLength = DWORD(wideName.size());
    return answer_value(valueType, wideData, type, data, dataSize);
}

LONG FXWin9x::regDeleteKey(HKEY key, LPCWSTR subkey)
{
    return RegDeleteKeyA(key, ansi_text(subkey));
}

LONG FXWin9x::regSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
    DWORD dataSize)
{
    if (!data || !is_text_type(type))
        return RegSetValueExA(key, ansi_text(name), reserved, type, data, dataSize);
    // Text comes as UTF-16 with its size in bytes; it is stored as the ANSI
    // text those units make, with that text's own size.
    std::string ansi = narrow(reinterpret_cast<LPCWSTR>(data), dataSize / sizeof(WCHAR));
    return RegSetValueExA(key, ansi_text(name), reserved, type, reinterpret_cast<const BYTE*>(ansi.data()),
        DWORD(ansi.size()));
}

LONG FXWin9x::regQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
    LPDWORD dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    ansi_text ansiName(name);
    DWORD valueType = REG_NONE;
    if (!dataSize) {
        LONG status = RegQueryValueExA(key, ansiName, reserved, &valueType, nullptr, nullptr);
        if (status == ERROR_SUCCESS && type)
            *type = valueType;
        return status;
    }
    std::string ansi(std::max<size_t>(*dataSize, 256), '\0');
    DWORD bytes;
    LONG status;
    for (;;) {
        bytes = DWORD(ansi.size());
        status = RegQueryValueExA(key, ansiName, reserved, &valueType, reinterpret_cast<BYTE*>(ansi.data()), &bytes);
        if (status != ERROR_MORE_DATA)
            break;
        ansi.resize(bytes);
    }
    if (status != ERROR_SUCCESS)
        return status;
    ansi.resize(bytes);
    return answer_value(valueType, wide_value_data(valueType, ansi), type, data, dataSize);
}

BOOL FXWin9x::systemParametersInfo(UINT action, UINT parameter, PVOID data, UINT update)
{
    // Of the actions the toolkit asks for, only the non-client metrics carry text.
    if (action != SPI_GETNONCLIENTMETRICS || !data)
        return SystemParametersInfoA(action, parameter, data, update);
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(data);
    bool padded = metrics->cbSize >= sizeof(NONCLIENTMETRICSW);
    NONCLIENTMETRICSA ansi {};
    ansi.cbSize = padded ? sizeof(NONCLIENTMETRICSA) : offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    if (!SystemParametersInfoA(action, ansi.cbSize, &ansi, update))
        return FALSE;
    metrics->iBorderWidth = ansi.iBorderWidth;
    metrics->iScrollWidth = ansi.iScrollWidth;
    metrics->iScrollHeight = ansi.iScrollHeight;
    metrics->iCaptionWidth = ansi.iCaptionWidth;
    metrics->iCaptionHeight = ansi.iCaptionHeight;
    widen_font(ansi.lfCaptionFont, &metrics->lfCaptionFont);
    metrics->iSmCaptionWidth = ansi.iSmCaptionWidth;
    metrics->iSmCaptionHeight = ansi.iSmCaptionHeight;
    widen_font(ansi.lfSmCaptionFont, &metrics->lfSmCaptionFont);
    metrics->iMenuWidth = ansi.iMenuWidth;
    metrics->iMenuHeight = ansi.iMenuHeight;
    widen_font(ansi.lfMenuFont, &metrics->lfMenuFont);
    widen_font(ansi.lfStatusFont, &metrics->lfStatusFont);
    widen_font(ansi.lfMessageFont, &metrics->lfMessageFont);
    if (padded)
        metrics->iPaddedBorderWidth = ansi.iPaddedBorderWidth;
    return TRUE;
}

HFONT FXWin9x::createFontIndirect(const LOGFONTW* font)
{
    if (!font)
        return CreateFontIndirectA(nullptr);
    LOGFONTA ansi = narrow_font(*font);
    return CreateFontIndirectA(&ansi);
}

BOOL FXWin9x::getTextMetrics(HDC dc, TEXTMETRICW* metrics)
{
    TEXTMETRICA ansi;
    if (!GetTextMetricsA(dc, &ansi))
        return FALSE;
    widen_metrics(ansi, metrics);
    return TRUE;
}

int FXWin9x::enumFontFamiliesEx(HDC dc, LOGFONTW* font, FONTENUMPROCW callback, LPARAM parameter, DWORD flags)
{
    LOGFONTA ansi = narrow_font(*font);
    font_enumeration enumeration { callback, parameter };
    return EnumFontFamiliesExA(dc, &ansi, enumerate_wide_font, reinterpret_cast<LPARAM>(&enumeration), flags);
}

BOOL FXWin9x::enumPrinters(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
    LPDWORD returned)
{
    // Printers are not enumerated on this family: nothing found, nothing needed.
    if (needed)
        *needed = 0;
    if (returned)
        *returned = 0;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

DWORD FXWin9x::expandEnvironmentStrings(LPCWSTR source, LPWSTR buffer, DWORD size)
{
    ansi_text ansiSource(source);
    DWORD needed = ExpandEnvironmentStringsA(ansiSource, nullptr, 0);
    if (needed == 0)
        return 0;
    // Some systems count the result in characters rather than bytes: room for
    // the longest sequence of any code page for each, and the text's length
    // taken from the text.
    std::string ansi(size_t(needed) * 4, '\0');
    DWORD result = ExpandEnvironmentStringsA(ansiSource, ansi.data(), DWORD(ansi.size()));
    if (result == 0 || result > ansi.size())
        return 0;
    std::u16string wide = widen(ansi.data(), strnlen(ansi.data(), ansi.size()));
    // The wide function counts the text's 0 whether it fits or not.
    if (buffer && wide.size() + 1 <= size) {
        copy_wide(buffer, wide);
        buffer[wide.size()] = 0;
    }
    return DWORD(wide.size() + 1);
}

BOOL FXWin9x::getOpenFileName(OPENFILENAMEW* record)
{
    bool list = record->Flags & OFN_ALLOWMULTISELECT;
    // The filter list ends in an empty text, and nothing bounds it but that.
    std::string filters = record->lpstrFilter ? narrow(record->lpstrFilter, list_length(record->lpstrFilter, SIZE_MAX)) : "";
    std::string customFilter = ansi_buffer(record->lpstrCustomFilter, record->nMaxCustFilter, true);
    std::string file = ansi_buffer(record->lpstrFile, record->nMaxFile, false);
    std::string fileTitle = ansi_buffer(nullptr, record->nMaxFileTitle, false);
    ansi_text initialDirectory(record->lpstrInitialDir);
    ansi_text title(record->lpstrTitle);
    ansi_text defaultExtension(record->lpstrDefExt);
    bool namedTemplate = record->lpTemplateName && !IS_INTRESOURCE(record->lpTemplateName);
    ansi_text templateName(namedTemplate ? record->lpTemplateName : nullptr);

    OPENFILENAMEA ansi {};
    ansi.lStructSize = record->lStructSize >= sizeof(OPENFILENAMEW) ? sizeof(OPENFILENAMEA) : OPENFILENAME_SIZE_VERSION_400A;
    ansi.hwndOwner = record->hwndOwner;
    ansi.hInstance = record->hInstance;
    ansi.lpstrFilter = record->lpstrFilter ? filters.c_str() : nullptr;
    ansi.lpstrCustomFilter = record->lpstrCustomFilter ? customFilter.data() : nullptr;
    ansi.nMaxCustFilter = record->nMaxCustFilter;
    ansi.nFilterIndex = record->nFilterIndex;
    ansi.lpstrFile = record->lpstrFile ? file.data() : nullptr;
    ansi.nMaxFile = record->nMaxFile;
    ansi.lpstrFileTitle = record->lpstrFileTitle ? fileTitle.data() : nullptr;
    ansi.nMaxFileTitle = record->nMaxFileTitle;
    ansi.lpstrInitialDir = initialDirectory;
    ansi.lpstrTitle = title;
    ansi.Flags = record->Flags;
    ansi.lpstrDefExt = defaultExtension;
    ansi.lCustData = record->lCustData;
    ansi.lpfnHook = record->lpfnHook;
    ansi.lpTemplateName = namedTemplate ? static_cast<LPCSTR>(templateName)
                                        : reinterpret_cast<LPCSTR>(record->lpTemplateName);
    if (ansi.lStructSize == sizeof(OPENFILENAMEA)) {
        ansi.pvReserved = record->pvReserved;
        ansi.dwReserved = record->dwReserved;
        ansi.FlagsEx = record->FlagsEx;
    }

    if (!GetOpenFileNameA(&ansi))
        return FALSE;
    widen_buffer(record->lpstrFile, record->nMaxFile, file, list);
    widen_buffer(record->lpstrFileTitle, record->nMaxFileTitle, fileTitle, false);
    widen_buffer(record->lpstrCustomFilter, record->nMaxCustFilter, customFilter, true);
    record->nFilterIndex = ansi.nFilterIndex;
    record->Flags = ansi.Flags;
    record->nFileOffset = wide_offset(file, ansi.nFileOffset);
    record->nFileExtension = ansi.nFileExtension ? wide_offset(file, ansi.nFileExtension) : 0;
    return TRUE;
}

BOOL FXWin9x::shGetPathFromIDList(PCIDLIST_ABSOLUTE list, LPWSTR path)
{
    char ansi[MAX_PATH];
    if (!SHGetPathFromIDListA(list, ansi))
        return FALSE;
    widen_field(path, MAX_PATH, ansi, sizeof ansi);
    return TRUE;
}

DWORD FXWin9x::wNetOpenEnum(DWORD scope, DWORD type, DWORD usage, NETRESOURCEW* resource, HANDLE* handle)
{
    // Network resources are not enumerated on this family. The answer is a
    // failure, ERROR_NOT_SUPPORTED (50), not success: no handle is made, and
    // success would send the caller on to enumerate through none.
    if (handle)
        *handle = nullptr;
    return ERROR_NOT_SUPPORTED;
}

int FXWin9x::toUnicodeEx(UINT key, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int capacity, UINT flags,
    HKL layout, UINT codePage)
{
    WORD characters = 0;
    int produced = ToAsciiEx(key, scanCode, keyState, &characters, flags, layout);
    if (produced <= 0)
        return 0;
    return MultiByteToWideChar(codePage, MB_PRECOMPOSED, reinterpret_cast<const char*>(&characters),
        std::min(produced, 2), buffer, capacity);
}
