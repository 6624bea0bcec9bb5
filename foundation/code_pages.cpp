#include "foundation/code_pages.h"

#include "foundation/fxmemory.h"
#include "foundation/startup.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The converter of the last code-page name asked for; its name is compared
// and kept over at most this many bytes.
constexpr size_t cached_name_size = 256;

UConverter* default_converter = nullptr;
UConverter* cached_converter = nullptr;
char cached_name[cached_name_size] = {};

UConverter* open_converter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
        ucnv_close(converter);
        return nullptr;
    }
    return converter;
}

// ICU's one table for the system's code page 932 is IBM's, which differs from
// the system's in four characters: it rotates the control codes (U+001A is
// 0x7F, U+001C is 0x1A, U+007F is 0x1C) and has no 0x80, where the system
// maps each of the four to the byte of its own number. The default converter
// of that page is mended around it: the controls are turned before they reach
// the table, which never has them inside a two-byte character, and U+0080 and
// 0x80 are mapped by the callbacks for what the table lacks.
constexpr const char* ibm_932_table = "ibm-943_P15A-2003";
bool default_is_mended_932 = false;

// The character the table maps to the byte the system gives `unit`, and the
// byte the table reads as the character the system reads from `byte`.
constexpr char32_t table_unit(char32_t unit)
{
    return unit == 0x1A ? 0x1C : unit == 0x1C ? 0x7F : unit == 0x7F ? 0x1A : unit;
}

constexpr char32_t table_byte(char32_t byte)
{
    return byte == 0x1A ? 0x7F : byte == 0x1C ? 0x1A : byte == 0x7F ? 0x1C : byte;
}

void U_CALLCONV from_unicode_932(const void*, UConverterFromUnicodeArgs* args, const UChar* units, int32_t length,
    UChar32 code_point, UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason == UCNV_UNASSIGNED && code_point == 0x80) {
        *status = U_ZERO_ERROR;
        ucnv_cbFromUWriteBytes(args, "\x80", 1, 0, status);
        return;
    }
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, code_point, reason, status);
}

void U_CALLCONV to_unicode_932(const void*, UConverterToUnicodeArgs* args, const char* bytes, int32_t length,
    UConverterCallbackReason reason, UErrorCode* status)
{
    if ((reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL) && length == 1 && uint8_t(bytes[0]) == 0x80) {
        *status = U_ZERO_ERROR;
        const UChar unit = 0x80;
        ucnv_cbToUWriteUChars(args, &unit, 1, 0, status);
        return;
    }
    UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, bytes, length, reason, status);
}

void mend_932(UConverter* converter)
{
    UErrorCode status = U_ZERO_ERROR;
    if (std::strcmp(ucnv_getName(converter, &status), ibm_932_table) != 0)
        return;
    ucnv_setFromUCallBack(converter, from_unicode_932, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter, to_unicode_932, nullptr, nullptr, nullptr, &status);
    default_is_mended_932 = U_SUCCESS(status);
}

// The text as the mended table takes it: a copy with the controls turned.
template<typename Unit>
std::basic_string<Unit> for_table(const Unit* text, int32_t n, char32_t (*turn)(char32_t))
{
    std::basic_string<Unit> turned(text, n);
    for (Unit& unit : turned)
        unit = Unit(turn(char32_t(static_cast<std::make_unsigned_t<Unit>>(unit))));
    return turned;
}

void release_converters()
{
    ucnv_close(cached_converter);
    cached_converter = nullptr;
    cached_name[0] = 0;
    ucnv_close(default_converter);
    default_converter = nullptr;
    default_is_mended_932 = false;
}

UConverter* default_converter_opened()
{
    if (!default_converter) {
        default_converter = open_converter(fxdefaultcodepagename());
        if (default_converter)
            mend_932(default_converter);
    }
    return default_converter;
}

// A name ICU does not know is cached like any other, with no converter: the
// conversions through it produce nothing until another name is asked for.
UConverter* converter_for(const char* codepage)
{
    if (!codepage)
        return default_converter_opened();
    if (std::strncmp(codepage, cached_name, cached_name_size) != 0) {
        ucnv_close(cached_converter);
        cached_converter = open_converter(codepage);
        size_t length = strnlen(codepage, cached_name_size);
        std::memcpy(cached_name, codepage, length);
        if (length < cached_name_size)
            cached_name[length] = 0;
    }
    return cached_converter;
}

// Each conversion starts from a clear converter and a clear status, so that
// what an earlier one left (a failure, half a surrogate pair) does not reach
// it. The bytes end between whole characters: a character that would not fit
// whole is left out, never cut after its lead byte (which the system would
// read back as another character). So the conversion has room for one more
// character than fits, and notes where each byte came from.
int32_t from_unicode(UConverter* converter, char* out, int32_t capacity, const char16_t* text, int32_t n, bool flush)
{
    if (!converter || !out || !text || capacity <= 0 || n <= 0)
        return 0;
    std::u16string mended;
    if (converter == default_converter && default_is_mended_932) {
        mended = for_table(text, n, table_unit);
        text = mended.data();
    }
    ucnv_resetFromUnicode(converter);
    size_t room = size_t(capacity) + ucnv_getMaxCharSize(converter);
    std::vector<char> bytes(room);
    std::vector<int32_t> sources(room);
    UErrorCode status = U_ZERO_ERROR;
    char* target = bytes.data();
    const char16_t* source = text;
    ucnv_fromUnicode(converter, &target, bytes.data() + room, &source, text + n, sources.data(), flush, &status);
    int32_t written = static_cast<int32_t>(target - bytes.data());
    if (written > capacity) {
        written = capacity;
        while (written > 0 && sources[written] == sources[written - 1])
            --written;
    }
    std::memcpy(out, bytes.data(), written);
    return written;
}

int32_t to_unicode(UConverter* converter, char16_t* out, int32_t capacity, const char* text, int32_t n)
{
    if (!converter || !out || !text || capacity <= 0 || n <= 0)
        return 0;
    std::string mended;
    if (converter == default_converter && default_is_mended_932) {
        mended = for_table(text, n, table_byte);
        text = mended.data();
    }
    ucnv_resetToUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    char16_t* target = out;
    const char* source = text;
    ucnv_toUnicode(converter, &target, out + capacity, &source, text + n, nullptr, false, &status);
    return static_cast<int32_t>(target - out);
}

}

void fxcodepagename(uint32_t codepage, char* name, size_t size)
{
    constexpr uint32_t utf8_code_page = 65001;
    if (codepage == utf8_code_page) {
        std::snprintf(name, size, "UTF-8");
        return;
    }
    std::snprintf(name, size, "windows-%u", static_cast<unsigned>(codepage));
    UConverter* windows_table = open_converter(name);
    if (windows_table)
        ucnv_close(windows_table);
    else
        std::snprintf(name, size, "cp%u", static_cast<unsigned>(codepage));
}

void fxinitcodepages()
{
    default_converter_opened();
    register_exit_release("code page converters", release_converters);
}

bool fxwidetonarrowcopy(char** out, const char16_t* text, const char* codepage)
{
    *out = nullptr;
    if (!text)
        return false;
    UConverter* converter = converter_for(codepage);
    int32_t length = u_strlen(text);
    // Room for the code page's longest sequence for every unit, and the 0.
    size_t max_bytes = converter ? ucnv_getMaxCharSize(converter) : 1;
    size_t capacity = static_cast<size_t>(length) * max_bytes + 1;
    if (capacity > INT32_MAX || !fxallocate(out, capacity))
        return false;
    int32_t written = from_unicode(converter, *out, static_cast<int32_t>(capacity), text, length + 1, true);
    bool complete = written > 0 && (*out)[written - 1] == 0;
    if (!complete)
        (*out)[std::min<size_t>(written, capacity - 1)] = 0;
    return complete;
}

int32_t fxwidetonarrow(char* out, int32_t n, const char16_t* text, const char* codepage)
{
    return from_unicode(converter_for(codepage), out, n, text, n, false);
}

int32_t fxnarrowtowide(char16_t* out, int32_t n, const char* text, const char* codepage)
{
    return to_unicode(converter_for(codepage), out, n, text, n);
}

int32_t fxwidetonarrowdefault(char* out, int32_t capacity, const char16_t* text, int32_t n)
{
    return from_unicode(default_converter_opened(), out, capacity, text, n, true);
}
