#pragma once

#include <cstdint>

// The records of the ZIP format as the archive reader uses them: one disk,
// 32-bit sizes and offsets, little-endian fields. Only the fields the reader
// looks at are named; the offsets are from each record's start.

inline uint16_t zip_u16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t zip_u32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// End of central directory record.
namespace zip_end_record {
constexpr uint32_t SIGNATURE = 0x06054B50;
constexpr uint32_t SIZE = 22;
constexpr int THIS_DISK = 4;
constexpr int DIRECTORY_DISK = 6;
constexpr int ENTRIES_ON_DISK = 8;
constexpr int TOTAL_ENTRIES = 10;
constexpr int DIRECTORY_SIZE = 12;
constexpr int DIRECTORY_OFFSET = 16;
}

// Central directory entry: the fixed part, then the name, the extra field and
// the comment.
namespace zip_entry {
constexpr uint32_t SIZE = 46;
constexpr int METHOD = 10;
constexpr int CRC = 16;
constexpr int COMPRESSED_SIZE = 20;
constexpr int UNCOMPRESSED_SIZE = 24;
constexpr int NAME_LENGTH = 28;
constexpr int EXTRA_LENGTH = 30;
constexpr int COMMENT_LENGTH = 32;
constexpr int LOCAL_HEADER_OFFSET = 42;
constexpr int NAME = 46;

// Bytes from this entry to the next one.
inline uint32_t length(const uint8_t* entry)
{
    return SIZE + zip_u16(entry + NAME_LENGTH) + zip_u16(entry + EXTRA_LENGTH) + zip_u16(entry + COMMENT_LENGTH);
}
}

// Local file header, in front of each member's data.
namespace zip_local_header {
constexpr uint32_t SIGNATURE = 0x04034B50;
constexpr uint32_t SIZE = 30;
constexpr int FLAGS = 6;
constexpr int METHOD = 8;
constexpr int CRC = 14;
constexpr int COMPRESSED_SIZE = 18;
constexpr int UNCOMPRESSED_SIZE = 22;
constexpr int NAME_LENGTH = 26;
constexpr int EXTRA_LENGTH = 28;
// Flag: the CRC and both sizes follow the data and are zero here.
constexpr uint16_t FLAG_DATA_DESCRIPTOR = 0x08;
}

// Compression methods the reader supports.
constexpr uint16_t ZIP_STORED = 0;
constexpr uint16_t ZIP_DEFLATED = 8;
