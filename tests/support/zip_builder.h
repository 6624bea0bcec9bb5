/*
 * Assembles a ZIP archive in a string, in the order the format lays it out: prefix bytes, each
 * member's local header and data, the central directory, then the end record and comment. The
 * chained setters only collect what goes in; build() does the writing, compressing through
 * deflate_raw and emitting numbers through put16 and put32. It can also fill a zip_layout, whose
 * positions are indices into the returned string. A test adds a field's offset within its record
 * to one of those and gives the sum to patch16 or patch32 to damage that field.
 */
#pragma once

#include "foundation/zip_format.h"

#define ZN_WITH_ZLIB
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

// Builds small ZIP archives for the tests, in memory, with the variations and
// faults the reader must handle.
struct zip_member {
    std::string name;
    std::string data;
    uint16_t method { ZIP_DEFLATED };  // other methods store the data as it is
    bool descriptor { false };         // CRC and sizes after the data, zero in the local header
    bool wrong_crc { false };          // a CRC-32 that does not match the data
    std::string local_extra {};        // an extra field in the local header only
};

// Where the records of a built archive are, for tests that damage them.
struct zip_layout {
    std::vector<size_t> local_headers;
    std::vector<size_t> entries;
    size_t directory { 0 };
    size_t end_record { 0 };
};

class zip_builder {
public:
    zip_builder& add(zip_member member)
    {
        // Names are not compared, so a name added twice gives two members with separate directory
        // entries.
        m_members.push_back(std::move(member));
        return *this;
    }
    // Bytes in front of the archive, as the program's code is in front of
    // the appended archive; stored offsets count from the archive's start
    // unless `offsets_from_file` is set.
    zip_builder& prefix(std::string bytes, bool offsets_from_file = false)
    {
        m_prefix = std::move(bytes);
        m_offsets_from_file = offsets_from_file;
        return *this;
    }
    zip_builder& comment(std::string text)
    {
        m_comment = std::move(text);
        return *this;
    }

    std::string build(zip_layout* layout = nullptr) const
    {
        zip_layout where;
        std::string out = m_prefix;
        // Stored offsets are output positions less this base. With a 100-byte prefix the first
        // local header sits at 100 and is stored as 0, or as 100 when m_offsets_from_file is set;
        // the layout says 100 either way.
        size_t base = m_offsets_from_file ? 0 : m_prefix.size();
        std::string directory;
        for (const zip_member& member : m_members) {
            std::string data = member.method == ZIP_DEFLATED ? deflate_raw(member.data) : member.data;
            // The checksum covers the uncompressed data, whatever the method.
            uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(member.data.data()), member.data.size()));
            // One flipped bit is enough to guarantee a mismatch. The altered value goes wherever
            // the CRC is written, so the records agree with each other and only the data
            // contradicts them.
            if (member.wrong_crc)
                crc ^= 0x00800000;
            size_t local = out.size();
            where.local_headers.push_back(local);
            put32(out, zip_local_header::SIGNATURE);
            put16(out, 20);
            put16(out, member.descriptor ? zip_local_header::FLAG_DATA_DESCRIPTOR : 0);
            put16(out, member.method);
            put32(out, 0);
            put32(out, member.descriptor ? 0 : crc);
            put32(out, member.descriptor ? 0 : uint32_t(data.size()));
            put32(out, member.descriptor ? 0 : uint32_t(member.data.size()));
            put16(out, uint16_t(member.name.size()));
            // The data starts 30 bytes plus these two lengths after the header's start. The
            // directory entry gives an extra length of zero, so the data can be located only from
            // the local header.
            put16(out, uint16_t(member.local_extra.size()));
            out += member.name;
            out += member.local_extra;
            out += data;
            if (member.descriptor) {
                put32(out, 0x08074B50);
                put32(out, crc);
                put32(out, uint32_t(data.size()));
                put32(out, uint32_t(member.data.size()));
            }

            where.entries.push_back(directory.size());
            put32(directory, 0x02014B50);
            put16(directory, 20);
            put16(directory, 20);
            put16(directory, member.descriptor ? zip_local_header::FLAG_DATA_DESCRIPTOR : 0);
            put16(directory, member.method);
            put32(directory, 0);
            put32(directory, crc);
            put32(directory, uint32_t(data.size()));
            put32(directory, uint32_t(member.data.size()));
            put16(directory, uint16_t(member.name.size()));
            put16(directory, 0);
            put16(directory, 0);
            put16(directory, 0);
            put16(directory, 0);
            put32(directory, 0);
            put32(directory, uint32_t(local - base));
            directory += member.name;
        }
        where.directory = out.size();
        // Entries were noted relative to the directory's own string, whose place is known only
        // now. One member "a" storing "hi" without a prefix takes 30 + 1 + 2 bytes, so the
        // directory starts at 33 and the end record at 80.
        for (size_t& entry : where.entries)
            entry += where.directory;
        out += directory;
        where.end_record = out.size();
        put32(out, zip_end_record::SIGNATURE);
        put16(out, 0);
        put16(out, 0);
        put16(out, uint16_t(m_members.size()));
        put16(out, uint16_t(m_members.size()));
        put32(out, uint32_t(directory.size()));
        put32(out, uint32_t(where.directory - base));
        put16(out, uint16_t(m_comment.size()));
        out += m_comment;
        if (layout)
            *layout = where;
        return out;
    }

    static std::string deflate_raw(const std::string& data)
    {
        z_stream z {};
        // Negative window bits give a bare deflate stream without zlib's header and trailer, which
        // is what a ZIP member holds.
        deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        // This bound leaves room for the whole result, so a single deflate call with Z_FINISH can
        // complete it; the string is then cut to the bytes written.
        std::string out(deflateBound(&z, data.size()), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }

private:
    static void put16(std::string& out, uint16_t value)
    {
        // Low byte first, whatever the host's order: 0x1234 becomes 34 12.
        out += char(value & 0xFF);
        out += char(value >> 8);
    }
    static void put32(std::string& out, uint32_t value)
    {
        put16(out, uint16_t(value));
        put16(out, uint16_t(value >> 16));
    }

    std::vector<zip_member> m_members;
    std::string m_prefix;
    bool m_offsets_from_file { false };
    std::string m_comment;
};

// Overwrites a little-endian field of a built archive.
inline void patch16(std::string& bytes, size_t position, uint16_t value)
{
    bytes[position] = char(value & 0xFF);
    bytes[position + 1] = char(value >> 8);
}

// The field is overwritten in place and the string never grows, so position + 3 must lie inside
// it.
inline void patch32(std::string& bytes, size_t position, uint32_t value)
{
    patch16(bytes, position, uint16_t(value));
    patch16(bytes, position + 2, uint16_t(value >> 16));
}
