#include "foundation/unicode_data.h"

#include "foundation/data_file.h"
#include "foundation/startup.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <cstring>

namespace {

// The common data package: a data header (its own length first, then the
// magic bytes DA 27 and the data format "CmnD"), then the table of contents,
// a count and, for each item, the offsets of its name and of its data from
// the table's start. Each item starts with a data header of its own.
constexpr uint32_t HEADER_MAGIC_AT = 2;
constexpr uint32_t FORMAT_AT = 12;
constexpr uint32_t SMALLEST_HEADER = 24;
constexpr uint32_t TOC_ENTRY_SIZE = 8;

uint32_t native_u32(const uint8_t* p)
{
    uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

uint16_t native_u16(const uint8_t* p)
{
    uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// A data header that fits at `at` and declares a length that fits too.
bool header_fits(const uint8_t* bytes, uint64_t at, uint32_t size)
{
    return at + SMALLEST_HEADER <= size && at + native_u16(bytes + at) <= size
        && bytes[at + HEADER_MAGIC_AT] == 0xDA && bytes[at + HEADER_MAGIC_AT + 1] == 0x27;
}

const uint8_t* handed_data = nullptr;
uint32_t handed_size = 0;

void load_unicode_data()
{
    data_view data = map_data_file(unicode_data_name());
    if (!data || !is_data_package(data.bytes(), data.size))
        return;
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(data.bytes(), &status);
    if (U_FAILURE(status))
        return;
    handed_size = data.size;
    handed_data = data.bytes();
    // The library reads the bytes in place from now on: whether mapped or
    // read, they stay for the life of the process.
    data.view.release();
    data.block.bytes.release();
}

}

ZN_STARTUP_STEP(STARTUP_UNICODE_DATA, load_unicode_data);

// The name the library itself asks for: the file holds data of the
// library's own version, which no other version can read.
const char* unicode_data_name()
{
    return U_ICUDATA_NAME ".dat";
}

const uint8_t* unicode_data()
{
    return handed_data;
}

uint32_t unicode_data_size()
{
    return handed_size;
}

bool is_data_package(const uint8_t* bytes, uint32_t size)
{
    if (!header_fits(bytes, 0, size) || std::memcmp(bytes + FORMAT_AT, "CmnD", 4) != 0)
        return false;
    uint64_t toc = native_u16(bytes);
    if (toc + 4 > size)
        return false;
    uint64_t count = native_u32(bytes + toc);
    if (toc + 4 + count * TOC_ENTRY_SIZE > size)
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes + toc + 4 + i * TOC_ENTRY_SIZE;
        uint64_t name = toc + native_u32(entry);
        if (name >= size || !std::memchr(bytes + name, 0, size - name))
            return false;
        if (!header_fits(bytes, toc + native_u32(entry + 4), size))
            return false;
    }
    return true;
}
