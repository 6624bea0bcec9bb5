#pragma once

#define ZN_WITH_ZLIB
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Builds small PNG, BMP and GIF files for the tests, in memory, byte by
// byte and independently of the codecs, with the variations and faults the
// readers must handle.

using picture_file = std::vector<uint8_t>;

inline void put16le(picture_file& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void put32le(picture_file& out, uint32_t value)
{
    put16le(out, value & 0xFFFF);
    put16le(out, value >> 16);
}

inline void put32be(picture_file& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void append(picture_file& out, const std::vector<uint8_t>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A PNG file: the header chunk, an optional palette and transparency chunk,
// one compressed data chunk, the end chunk.
struct png_fixture {
    uint32_t width { 1 };
    uint32_t height { 1 };
    uint8_t depth { 8 };
    uint8_t colour_type { 6 };
    // Packed scanlines, top-down, without their filter bytes.
    std::vector<uint8_t> rows {};
    std::vector<uint8_t> palette {};       // PLTE: red, green, blue an entry
    std::vector<uint8_t> transparency {};  // tRNS as stored
    // With a depth of 8 or more only: the rows are split into the seven
    // passes of interlaced data.
    bool interlaced { false };

    picture_file bytes() const
    {
        picture_file out { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        picture_file header;
        put32be(header, width);
        put32be(header, height);
        header.insert(header.end(), { depth, colour_type, 0, 0, uint8_t(interlaced ? 1 : 0) });
        chunk(out, "IHDR", header);
        if (!palette.empty())
            chunk(out, "PLTE", palette);
        if (!transparency.empty())
            chunk(out, "tRNS", transparency);
        chunk(out, "IDAT", compressed(interlaced ? passes() : filtered(rows, rowBytes(width))));
        chunk(out, "IEND", {});
        return out;
    }

    static void chunk(picture_file& out, const char* type, const std::vector<uint8_t>& data)
    {
        put32be(out, static_cast<uint32_t>(data.size()));
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        append(out, data);
        put32be(out, static_cast<uint32_t>(crc32(0, out.data() + start, out.size() - start)));
    }

private:
    size_t channels() const
    {
        switch (colour_type) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
        }
    }

    size_t rowBytes(size_t pixels) const { return (pixels * channels() * depth + 7) / 8; }

    // Each scanline after a filter byte of 0 (none).
    static std::vector<uint8_t> filtered(const std::vector<uint8_t>& lines, size_t lineBytes)
    {
        std::vector<uint8_t> out;
        for (size_t at = 0; at + lineBytes <= lines.size(); at += lineBytes) {
            out.push_back(0);
            out.insert(out.end(), lines.begin() + at, lines.begin() + at + lineBytes);
        }
        return out;
    }

    std::vector<uint8_t> passes() const
    {
        static const uint32_t starts_x[7] = { 0, 4, 0, 2, 0, 1, 0 };
        static const uint32_t starts_y[7] = { 0, 0, 4, 0, 2, 0, 1 };
        static const uint32_t steps_x[7] = { 8, 8, 4, 4, 2, 2, 1 };
        static const uint32_t steps_y[7] = { 8, 8, 8, 4, 4, 2, 2 };
        size_t pixel = channels() * depth / 8;
        std::vector<uint8_t> out;
        for (int pass = 0; pass < 7; ++pass) {
            for (uint32_t y = starts_y[pass]; y < height; y += steps_y[pass]) {
                if (starts_x[pass] >= width)
                    break;
                out.push_back(0);
                for (uint32_t x = starts_x[pass]; x < width; x += steps_x[pass]) {
                    auto at = rows.begin() + (y * width + x) * pixel;
                    out.insert(out.end(), at, at + pixel);
                }
            }
        }
        return out;
    }

    static std::vector<uint8_t> compressed(const std::vector<uint8_t>& data)
    {
        uLongf size = compressBound(data.size());
        std::vector<uint8_t> out(size);
        compress(out.data(), &size, data.data(), data.size());
        out.resize(size);
        return out;
    }
};

// A BMP file with a header of any size (12 is the core header; others are
// written as the 40-byte Windows header padded with zeros to that size).
struct bmp_fixture {
    uint32_t header_size { 40 };
    int32_t width { 1 };
    int32_t height { 1 };
    uint16_t planes { 1 };
    uint16_t bits { 24 };
    uint32_t compression { 0 };
    uint32_t colours_used { 0 };
    std::vector<uint8_t> palette {};  // as stored: 4 bytes an entry, 3 with the core header
    uint32_t gap { 0 };            // bytes between the palette and the pixel data
    std::vector<uint8_t> data {};     // pixel data as stored
    std::string signature { "BM" };

    picture_file bytes() const
    {
        picture_file out(signature.begin(), signature.end());
        uint32_t offset = 14 + header_size + static_cast<uint32_t>(palette.size()) + gap;
        put32le(out, offset + static_cast<uint32_t>(data.size()));
        put32le(out, 0);
        put32le(out, offset);
        put32le(out, header_size);
        if (header_size == 12) {
            put16le(out, static_cast<uint16_t>(width));
            put16le(out, static_cast<uint16_t>(height));
            put16le(out, planes);
            put16le(out, bits);
        } else {
            put32le(out, static_cast<uint32_t>(width));
            put32le(out, static_cast<uint32_t>(height));
            put16le(out, planes);
            put16le(out, bits);
            put32le(out, compression);
            put32le(out, static_cast<uint32_t>(data.size()));
            put32le(out, 2835);
            put32le(out, 2835);
            put32le(out, colours_used);
            put32le(out, 0);
            out.resize(out.size() + (header_size > 40 ? header_size - 40 : 0), 0);
        }
        append(out, palette);
        out.resize(out.size() + gap, 0xEE);
        append(out, data);
        return out;
    }
};

// A GIF file with one image. The code stream is given as codes; their
// widths follow the decoder's table as a GIF encoder's would.
struct gif_fixture {
    std::string version { "89a" };
    uint16_t width { 1 };
    uint16_t height { 1 };
    std::vector<uint8_t> global {};  // red, green, blue an entry; 2, 4, ... 256 entries
    uint8_t background { 0 };
    int transparent_index { -1 };  // >= 0: a graphic control block, its flags 0
    std::vector<uint8_t> local {};
    bool interlaced { false };
    uint8_t code_size { 2 };
    std::vector<uint32_t> codes {};
    size_t block_size { 255 };     // the largest data sub-block
    bool terminated { true };      // the data sub-blocks end with a zero count

    picture_file bytes() const
    {
        picture_file out { 'G', 'I', 'F' };
        out.insert(out.end(), version.begin(), version.end());
        put16le(out, width);
        put16le(out, height);
        out.push_back(global.empty() ? 0 : uint8_t(0x80 | tableBits(global)));
        out.push_back(background);
        out.push_back(0);
        append(out, global);
        if (transparent_index >= 0)
            append(out, { 0x21, 0xF9, 4, 0, 0, 0, uint8_t(transparent_index), 0 });
        out.push_back(0x2C);
        put32le(out, 0);
        put16le(out, width);
        put16le(out, height);
        uint8_t flags = interlaced ? 0x40 : 0;
        if (!local.empty())
            flags |= 0x80 | tableBits(local);
        out.push_back(flags);
        append(out, local);
        out.push_back(code_size);
        std::vector<uint8_t> data = packed();
        for (size_t at = 0; at < data.size(); at += block_size) {
            size_t n = std::min(block_size, data.size() - at);
            out.push_back(static_cast<uint8_t>(n));
            out.insert(out.end(), data.begin() + at, data.begin() + at + n);
        }
        if (terminated)
            out.push_back(0);
        out.push_back(0x3B);
        return out;
    }

private:
    // n where the table has 2 << n entries.
    static uint8_t tableBits(const std::vector<uint8_t>& table)
    {
        uint8_t n = 0;
        while ((2u << n) * 3 < table.size())
            ++n;
        return n;
    }

    std::vector<uint8_t> packed() const
    {
        uint32_t clear = 1u << code_size;
        uint32_t width = code_size + 1;
        uint32_t next = clear + 2;
        bool afterClear = true;
        std::vector<uint8_t> out;
        uint64_t bits = 0;
        unsigned count = 0;
        for (uint32_t code : codes) {
            bits |= uint64_t(code) << count;
            count += width;
            while (count >= 8) {
                out.push_back(static_cast<uint8_t>(bits));
                bits >>= 8;
                count -= 8;
            }
            if (code == clear) {
                width = code_size + 1;
                next = clear + 2;
                afterClear = true;
            } else if (afterClear) {
                afterClear = false;
            } else if (++next >= (1u << width) && width < 12) {
                ++width;
            }
        }
        if (count > 0)
            out.push_back(static_cast<uint8_t>(bits));
        return out;
    }
};
