#include "foundation/zip_file.h"

#include "foundation/dir_in_zip.h"
#include "foundation/zip_format.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

// The end-record search reads the file's tail backwards in windows of this
// size that overlap by the signature's length, so a signature is never split.
constexpr uint32_t SEARCH_WINDOW = 1024;
constexpr uint32_t SEARCH_STEP = SEARCH_WINDOW - 4;
// The end record's signature lies at most a full comment (65,535 bytes) and
// the record itself before the end; the search starts at the last position a
// whole record fits.
constexpr uint64_t SEARCH_REACH = 65517;
constexpr uint64_t SEARCH_ORIGIN_FROM_END = 18;

template<typename Unit>
uint32_t fold(Unit unit)
{
    uint32_t c = unit;
    if (c >= 'A' && c <= 'Z')
        return c + ('a' - 'A');
    if (c == '/')
        return '\\';
    return c;
}

template<typename Other>
bool names_match(const uint8_t* name, size_t length, const Other* other, size_t other_length)
{
    if (length != other_length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        uint32_t a = name[i];
        uint32_t b = static_cast<std::make_unsigned_t<Other>>(other[i]);
        if (a >= 128 || b >= 128 || fold(a) != fold(b))
            return false;
    }
    return true;
}

}

bool zip_names_match(const uint8_t* name, size_t length, const char16_t* other, size_t other_length)
{
    return names_match(name, length, other, other_length);
}

bool zip_names_match(const uint8_t* name, size_t length, const char* other, size_t other_length)
{
    return names_match(name, length, other, other_length);
}

zip_file::zip_file(file_reader* stream)
    : m_stream(stream)
{
    load();
}

bool zip_file::read_at(uint64_t position, void* buffer, uint32_t length, uint32_t* got)
{
    *got = 0;
    m_seeker->seek_begin(int64_t(position));
    if (m_stream->error())
        return false;
    m_stream->read(buffer, length, got);
    return !m_stream->error();
}

file_view_ptr zip_file::map_at(uint64_t position, uint32_t length)
{
    auto mapper = dynamic_cast<file_mapper*>(m_stream);
    return mapper ? mapper->map(position, length) : nullptr;
}

uint64_t zip_file::find_end_record()
{
    uint64_t origin = m_file_size > SEARCH_ORIGIN_FROM_END ? m_file_size - SEARCH_ORIGIN_FROM_END : 0;
    uint64_t reach = origin > 0 ? std::min(origin - 1, SEARCH_REACH) : 0;
    if (reach <= 4) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return 0;
    }
    std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[SEARCH_WINDOW]);
    if (!window) {
        set_error(FILE_ERROR_NO_MEMORY);
        return 0;
    }
    uint64_t back = 4;
    while (back < reach) {
        back = std::min(back + SEARCH_STEP, reach);
        uint32_t wanted = uint32_t(std::min<uint64_t>(back, SEARCH_WINDOW));
        uint64_t start = origin - back;
        uint32_t got = 0;
        if (read_at(start, window.get(), wanted, &got) && got != wanted)
            m_stream->set_error(FILE_ERROR_END);
        if (m_stream->error()) {
            set_error(FILE_ERROR_READ);
            return 0;
        }
        for (uint32_t i = wanted - 4 + 1; i-- > 0;) {
            if (zip_u32(window.get() + i) == zip_end_record::SIGNATURE) {
                clear_error();
                return start + i;
            }
        }
    }
    set_error(FILE_ERROR_BAD_ARCHIVE);
    return 0;
}

void zip_file::load()
{
    m_seeker = dynamic_cast<file_seeker*>(m_stream);
    if (!m_seeker) {
        set_error(FILE_ERROR_UNSUPPORTED);
        return;
    }
    m_file_size = m_seeker->size();
    uint64_t end = find_end_record();
    if (end == 0)
        return;

    uint8_t record[zip_end_record::SIZE];
    uint32_t got = 0;
    if (!read_at(end, record, sizeof record, &got)) {
        set_error(FILE_ERROR_READ);
        return;
    }
    using namespace zip_end_record;
    uint16_t entries = zip_u16(record + ENTRIES_ON_DISK);
    // Sizes and offsets are added in 64 bits: a damaged record must not wrap
    // around and pass, and the directory must lie inside the space before it.
    uint64_t directory_size = zip_u32(record + DIRECTORY_SIZE);
    uint64_t directory_offset = zip_u32(record + DIRECTORY_OFFSET);
    if (got < SIZE || zip_u16(record + THIS_DISK) != 0 || zip_u16(record + DIRECTORY_DISK) != 0
        || entries == 0 || entries != zip_u16(record + TOTAL_ENTRIES)
        || directory_offset + directory_size > end) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return;
    }
    m_directory_position = end - directory_size;
    m_base = m_directory_position - directory_offset;
    m_entry_count = entries;

    uint64_t length = m_file_size - m_directory_position;
    if (length > UINT32_MAX) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return;
    }
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[length]);
    if (!buffer) {
        set_error(FILE_ERROR_NO_MEMORY);
        return;
    }
    if (!read_at(m_directory_position, buffer.get(), uint32_t(length), &got)) {
        set_error(FILE_ERROR_READ);
        return;
    }
    // A short read would leave part of the buffer unread, and it would be
    // parsed as directory entries.
    if (got != length) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return;
    }
    m_directory = std::move(buffer);
    m_directory_size = directory_size;
}

dir_iterator* zip_file::open_dir_iterator()
{
    if (!loaded())
        return nullptr;
    auto iterator = new (std::nothrow) dir_in_zip(this);
    if (!iterator) {
        set_error(FILE_ERROR_NO_MEMORY);
        return nullptr;
    }
    clear_error();
    return iterator;
}

file_reader* zip_file::open(const char* name)
{
    if (!loaded())
        return nullptr;
    size_t length = std::strlen(name);
    dir_in_zip walk(this);
    while (walk.next()) {
        if (walk.match(name, length)) {
            // A member that fails to open leaves its code on the iterator;
            // the caller tests the result.
            file_reader* member = walk.open();
            if (member)
                clear_error();
            return member;
        }
    }
    set_error(walk.error() == FILE_ERROR_BAD_ARCHIVE ? FILE_ERROR_BAD_ARCHIVE : FILE_ERROR_OPEN);
    return nullptr;
}

void zip_file::destroy(unsigned flags)
{
    if (flags & FILE_DESTROY_FREE)
        delete this;
    else
        this->~zip_file();
}
