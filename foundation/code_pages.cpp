#include "foundation/code_pages.h"

#include "foundation/fxmemory.h"
#include "foundation/startup.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstring>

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

void release_converters()
{
    ucnv_close(cached_converter);
    cached_converter = nullptr;
    cached_name[0] = 0;
    ucnv_close(default_converter);
    default_converter = nullptr;
}

UConverter* default_converter_opened()
{
    if (!default_converter)
        default_converter = open_converter(fxdefaultcodepagename());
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
// it.
int32_t from_unicode(UConverter* converter, char* out, int32_t capacity, const char16_t* text, int32_t n, bool flush)
{
    if (!converter || !out || !text || capacity <= 0 || n <= 0)
        return 0;
    ucnv_resetFromUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    char* target = out;
    const char16_t* source = text;
    ucnv_fromUnicode(converter, &target, out + capacity, &source, text + n, nullptr, flush, &status);
    return static_cast<int32_t>(target - out);
}

int32_t to_unicode(UConverter* converter, char16_t* out, int32_t capacity, const char* text, int32_t n)
{
    if (!converter || !out || !text || capacity <= 0 || n <= 0)
        return 0;
    ucnv_resetToUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    char16_t* target = out;
    const char* source = text;
    ucnv_toUnicode(converter, &target, out + capacity, &source, text + n, nullptr, false, &status);
    return static_cast<int32_t>(target - out);
}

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
