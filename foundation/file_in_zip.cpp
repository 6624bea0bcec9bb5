/*
 * Delivers the bytes of one archive member, checked against its directory entry. The constructor
 * compares the local header with that entry, finds where the data starts and prepares inflate when
 * needed; whether m_inflate is set then decides how read() gets its bytes. Both read helpers move
 * the shared position, compressed count and running CRC forward, while read() itself counts down
 * the uncompressed bytes. map() works apart from these and leaves the read position and counts as
 * they were.
 */
#include "foundation/file_in_zip.h"

#include "foundation/zip_file.h"
#include "foundation/zip_format.h"

#define ZN_WITH_ZLIB
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <new>

namespace {

// Compressed data is read in chunks of this size.
constexpr uint32_t INPUT_CHUNK = 32768;
// Raw deflate data: no zlib header, a 32 KB window.
constexpr int RAW_DEFLATE_WINDOW = -15;

}

// Both pointers are kept and used by later reads, so the archive and its directory bytes must
// outlive the member.
file_in_zip::file_in_zip(zip_file* archive, const uint8_t* entry)
    : m_archive(archive)
    , m_entry(entry)
{
    m_local_header = archive->base() + zip_u32(entry + zip_entry::LOCAL_HEADER_OFFSET);
    m_size = zip_u32(entry + zip_entry::UNCOMPRESSED_SIZE);
    uint16_t method = zip_u16(entry + zip_entry::METHOD);
    if (method != ZIP_STORED && method != ZIP_DEFLATED) {
        set_error(FILE_ERROR_UNSUPPORTED);
        return;
    }
    if (!check_local_header())
        return;
    if (method == ZIP_DEFLATED && !start_inflate())
        return;
    m_compressed_left = zip_u32(entry + zip_entry::COMPRESSED_SIZE);
    m_uncompressed_left = zip_u32(entry + zip_entry::UNCOMPRESSED_SIZE);
}

file_in_zip::~file_in_zip()
{
    // If only the input buffer could not be allocated, the z_stream is still all zero here;
    // inflateEnd rejects such a stream and frees nothing.
    if (m_inflate)
        inflateEnd(m_inflate.get());
}

bool file_in_zip::check_local_header()
{
    using namespace zip_local_header;
    uint8_t header[SIZE];
    uint32_t got = 0;
    if (!m_archive->read_at(m_local_header, header, SIZE, &got)) {
        set_error(FILE_ERROR_READ);
        return false;
    }
    bool described_after = zip_u16(header + FLAGS) & FLAG_DATA_DESCRIPTOR;
    if (got < SIZE || zip_u32(header) != SIGNATURE
        || zip_u16(header + METHOD) != zip_u16(m_entry + zip_entry::METHOD)
        || (!described_after
            && (zip_u32(header + CRC) != zip_u32(m_entry + zip_entry::CRC)
                || zip_u32(header + COMPRESSED_SIZE) != zip_u32(m_entry + zip_entry::COMPRESSED_SIZE)
                || zip_u32(header + UNCOMPRESSED_SIZE) != zip_u32(m_entry + zip_entry::UNCOMPRESSED_SIZE)))) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return false;
    }
    // The lengths come from the local header because its extra field may differ from the
    // directory's. A header at 1000 with a 30-byte fixed part, an 8-byte name and 4 extra bytes
    // puts the data at 1042.
    m_data_start = m_local_header + SIZE + zip_u16(header + NAME_LENGTH) + zip_u16(header + EXTRA_LENGTH);
    m_data_position = m_data_start;
    return true;
}

bool file_in_zip::start_inflate()
{
    m_input.reset(new (std::nothrow) uint8_t[INPUT_CHUNK]);
    m_inflate.reset(new (std::nothrow) z_stream {});
    if (!m_input || !m_inflate) {
        set_error(FILE_ERROR_NO_MEMORY);
        return false;
    }
    if (inflateInit2(m_inflate.get(), RAW_DEFLATE_WINDOW) != Z_OK) {
        // Nothing to end: the state was never made.
        m_inflate.reset();
        set_error(FILE_ERROR_NO_MEMORY);
        return false;
    }
    return true;
}

void file_in_zip::read(void* buffer, uint32_t length, uint32_t* got)
{
    *got = 0;
    // A read of length 0 leaves here, so it does not set off the CRC comparison below.
    if (length == 0 || error() != FILE_OK)
        return;
    if (m_uncompressed_left == 0) {
        if (m_crc != zip_u32(m_entry + zip_entry::CRC))
            set_error(FILE_ERROR_BAD_ARCHIVE);
        return;
    }
    // Output stops at the size the directory gives, even if the deflate data holds more.
    uint32_t wanted = std::min(length, m_uncompressed_left);
    auto bytes = static_cast<uint8_t*>(buffer);
    uint32_t count = m_inflate ? read_deflated(bytes, wanted) : read_stored(bytes, wanted);
    if (error() != FILE_OK)
        return;
    // Data that ends before the member's size, or inflate that cannot go on.
    if (count == 0) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return;
    }
    m_uncompressed_left -= count;
    *got = count;
}

uint32_t file_in_zip::read_stored(uint8_t* buffer, uint32_t length)
{
    uint32_t count = 0;
    if (!m_archive->read_at(m_data_position, buffer, std::min(length, m_compressed_left), &count)) {
        set_error(FILE_ERROR_READ);
        return 0;
    }
    m_data_position += count;
    m_compressed_left -= count;
    m_crc = crc32(m_crc, buffer, count);
    return count;
}

uint32_t file_in_zip::read_deflated(uint8_t* buffer, uint32_t length)
{
    z_stream& z = *m_inflate;
    z.next_out = buffer;
    z.avail_out = length;
    while (z.avail_out > 0) {
        // Input is refilled only when used up, since unused bytes stay in m_input between calls.
        // 40000 compressed bytes are asked for as 32768, then 7232. With none left, inflate still
        // runs, as it may hold output not yet delivered.
        if (z.avail_in == 0 && m_compressed_left > 0) {
            uint32_t count = 0;
            if (!m_archive->read_at(m_data_position, m_input.get(), std::min(INPUT_CHUNK, m_compressed_left), &count)) {
                set_error(FILE_ERROR_READ);
                return 0;
            }
            z.next_in = m_input.get();
            z.avail_in = count;
            m_data_position += count;
            m_compressed_left -= count;
        }
        // The CRC is taken over each piece while it is still in the cache.
        uint8_t* produced = z.next_out;
        int result = inflate(&z, Z_SYNC_FLUSH);
        m_crc = crc32(m_crc, produced, uint32_t(z.next_out - produced));
        // Z_OK means inflate made progress, so the loop cannot spin. Another result ends it, but
        // bytes already produced are still returned; a broken stream is reported by read() once a
        // call yields none.
        if (result != Z_OK)
            break;
    }
    return length - z.avail_out;
}

file_view_ptr file_in_zip::map(uint64_t position, uint32_t length)
{
    // A stored member's bytes lie in the archive as they are; a directory that
    // gives them two sizes is left to the reads, which report it.
    if (error() != FILE_OK || m_inflate || position != 0 || length == 0 || length != m_size
        || zip_u32(m_entry + zip_entry::COMPRESSED_SIZE) != m_size)
        return nullptr;
    file_view_ptr view = m_archive->map_at(m_data_start, length);
    if (view && crc32(0, view->bytes(), length) != zip_u32(m_entry + zip_entry::CRC)) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return nullptr;
    }
    return view;
}

void file_in_zip::destroy(unsigned flags)
{
    // Without the flag only the destructor runs, and the storage is left to the caller.
    if (flags & FILE_DESTROY_FREE)
        delete this;
    else
        this->~file_in_zip();
}
