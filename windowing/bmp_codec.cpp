#include "windowing/bmp_codec.h"

#include "foundation/fxmemory.h"
#include "windowing/picture_size.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Compression codes of the Windows header.
constexpr uint32_t BMP_RGB = 0;
constexpr uint32_t BMP_RLE8 = 1;
constexpr uint32_t BMP_RLE4 = 2;

constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;
constexpr uint32_t BMP_CORE_HEADER_SIZE = 12;
constexpr uint32_t BMP_INFO_HEADER_SIZE = 40;

// What the reader takes from the headers.
struct bmp_header {
    uint32_t dataOffset { 0 };
    uint32_t headerSize { 0 };
    int64_t width { 0 };
    int64_t height { 0 };
    uint16_t planes { 0 };
    uint16_t bits { 0 };
    uint32_t compression { BMP_RGB };
    uint32_t coloursUsed { 0 };
    bool windows { false };  // a Windows header, whose palette entries have 4 bytes
};

// Red, green, blue of each palette entry; entries the file leaves out are
// black.
struct bmp_palette {
    uint8_t colours[256][3] {};
};

using row_buffer = std::unique_ptr<uint8_t[]>;

uint8_t read8(FXStream& store)
{
    uint8_t value = 0;
    store >> value;
    return value;
}

void skip(FXStream& store, uint64_t n)
{
    uint8_t scratch[256];
    while (n > 0 && store.status() == STREAM_OK) {
        size_t part = static_cast<size_t>(std::min<uint64_t>(n, sizeof scratch));
        store.load(scratch, part);
        n -= part;
    }
}

bool supported(const bmp_header& header)
{
    if (header.planes != 1)
        return false;
    switch (header.bits) {
    case 1:
    case 24:
    case 32:
        return header.compression == BMP_RGB;
    case 4:
        return header.compression == BMP_RGB || header.compression == BMP_RLE4;
    case 8:
        return header.compression == BMP_RGB || header.compression == BMP_RLE8;
    default:
        return false;
    }
}

// The file header and the bitmap header. A Windows header is any of 40
// bytes or more: its first 40 bytes are the fields read, the rest is
// skipped. Heights are positive: top-down files are not read.
bool readHeader(FXStream& store, bmp_header& header)
{
    if (read8(store) != 'B' || read8(store) != 'M')
        return false;
    fxbmpRead32(store);  // file size
    fxbmpRead16(store);  // reserved
    fxbmpRead16(store);
    header.dataOffset = fxbmpRead32(store);
    header.headerSize = fxbmpRead32(store);
    if (header.headerSize == BMP_CORE_HEADER_SIZE) {
        header.width = fxbmpRead16(store);
        header.height = fxbmpRead16(store);
        header.planes = fxbmpRead16(store);
        header.bits = fxbmpRead16(store);
    } else if (header.headerSize >= BMP_INFO_HEADER_SIZE) {
        header.windows = true;
        header.width = static_cast<int32_t>(fxbmpRead32(store));
        header.height = static_cast<int32_t>(fxbmpRead32(store));
        header.planes = fxbmpRead16(store);
        header.bits = fxbmpRead16(store);
        header.compression = fxbmpRead32(store);
        fxbmpRead32(store);  // image size
        fxbmpRead32(store);  // horizontal resolution
        fxbmpRead32(store);  // vertical resolution
        header.coloursUsed = fxbmpRead32(store);
        fxbmpRead32(store);  // important colours
        skip(store, header.headerSize - BMP_INFO_HEADER_SIZE);
    } else {
        return false;
    }
    return store.status() == STREAM_OK && supported(header)
        && decoded_picture_bytes(u"fxloadBMP", header.width, header.height, 4) != 0;
}

// The palette of an indexed file, then the gap up to the pixel data.
bool readPalette(FXStream& store, const bmp_header& header, bmp_palette& palette)
{
    uint32_t entries = 0;
    if (header.bits < 24)
        entries = header.coloursUsed ? header.coloursUsed : 1u << header.bits;
    if (entries > 256)
        return false;
    for (uint32_t entry = 0; entry < entries; ++entry) {
        palette.colours[entry][2] = read8(store);
        palette.colours[entry][1] = read8(store);
        palette.colours[entry][0] = read8(store);
        if (header.windows)
            read8(store);
    }
    if (header.windows) {
        int64_t gap = int64_t(header.dataOffset) - header.headerSize - BMP_FILE_HEADER_SIZE
            - 4 * int64_t(entries);
        if (gap > 0)
            skip(store, static_cast<uint64_t>(gap));
    }
    return store.status() == STREAM_OK;
}

// Bytes of one stored row of an uncompressed file, padding included.
size_t storedRowBytes(size_t width, uint16_t bits)
{
    return (width * bits + 31) / 32 * 4;
}

// 24- and 32-bit rows, bottom-up, into red, green, blue (and alpha) top-down.
bool readDirectRows(FXStream& store, const bmp_header& header, uint8_t* pixels)
{
    size_t width = static_cast<size_t>(header.width);
    size_t height = static_cast<size_t>(header.height);
    size_t channels = header.bits / 8;
    size_t stored = storedRowBytes(width, header.bits);
    row_buffer row(new (std::nothrow) uint8_t[stored]);
    if (!row)
        return false;
    for (size_t y = 0; y < height; ++y) {
        store.load(row.get(), stored);
        if (store.status() != STREAM_OK)
            return false;
        uint8_t* out = pixels + (height - 1 - y) * width * channels;
        for (const uint8_t* in = row.get(); in < row.get() + width * channels; in += channels) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (channels == 4)
                out[3] = in[3];
            out += channels;
        }
    }
    return true;
}

// 1-, 4- and 8-bit rows, bottom-up, into one index byte a pixel top-down.
// The first pixel is in the most significant bits of the row's first byte.
bool readIndexRows(FXStream& store, const bmp_header& header, uint8_t* indices)
{
    size_t width = static_cast<size_t>(header.width);
    size_t height = static_cast<size_t>(header.height);
    unsigned bits = header.bits;
    unsigned perByte = 8 / bits;
    unsigned mask = (1u << bits) - 1;
    size_t stored = storedRowBytes(width, header.bits);
    row_buffer row(new (std::nothrow) uint8_t[stored]);
    if (!row)
        return false;
    for (size_t y = 0; y < height; ++y) {
        store.load(row.get(), stored);
        if (store.status() != STREAM_OK)
            return false;
        uint8_t* out = indices + (height - 1 - y) * width;
        for (size_t x = 0; x < width; ++x) {
            unsigned shift = 8 - bits * (x % perByte + 1);
            out[x] = (row[x / perByte] >> shift) & mask;
        }
    }
    return true;
}

// Decodes run-length encoded data into one index byte a pixel, top-down.
// x and y count from the bottom-left corner; what would land outside the
// picture is dropped, and a pixel nothing is decoded for keeps index 0.
class rle_decoder {
public:
    rle_decoder(FXStream& store, const bmp_header& header, uint8_t* indices)
        : m_store(store)
        , m_width(header.width)
        , m_height(header.height)
        , m_nibbles(header.compression == BMP_RLE4)
        , m_indices(indices)
    {
    }

    bool decode()
    {
        while (m_y < m_height) {
            uint8_t count = read8(m_store);
            uint8_t code = read8(m_store);
            if (m_store.status() != STREAM_OK)
                return false;
            if (count > 0) {
                for (unsigned i = 0; i < count; ++i)
                    put(m_nibbles ? nibble(code, i) : code);
            } else if (code == 0) {
                m_x = 0;
                ++m_y;
            } else if (code == 1) {
                return true;
            } else if (code == 2) {
                uint8_t dx = read8(m_store);
                uint8_t dy = read8(m_store);
                m_x = std::min(m_x + dx, m_width);
                m_y += dy;
            } else if (!literal(code)) {
                return false;
            }
        }
        return m_store.status() == STREAM_OK;
    }

private:
    static uint8_t nibble(uint8_t byte, unsigned i) { return i % 2 ? byte & 0xF : byte >> 4; }

    // n pixels stored as they are, in bytes padded to an even count.
    bool literal(unsigned n)
    {
        uint8_t bytes[256];
        unsigned stored = m_nibbles ? (n + 1) / 2 : n;
        m_store.load(bytes, stored + stored % 2);
        if (m_store.status() != STREAM_OK)
            return false;
        for (unsigned i = 0; i < n; ++i)
            put(m_nibbles ? nibble(bytes[i / 2], i) : bytes[i]);
        return true;
    }

    void put(uint8_t index)
    {
        if (m_x >= m_width)
            return;
        m_indices[(m_height - 1 - m_y) * m_width + m_x] = index;
        ++m_x;
    }

    FXStream& m_store;
    int64_t m_width;
    int64_t m_height;
    bool m_nibbles;
    uint8_t* m_indices;
    int64_t m_x { 0 };
    int64_t m_y { 0 };
};

// Turns the index bytes in the last third of the array into red, green and
// blue from the first pixel on: pixel i's colour ends at byte 3i + 2, which
// is never past index i, so no index is overwritten before it is read.
void expandIndices(uint8_t* pixels, size_t count, const bmp_palette& palette)
{
    const uint8_t* indices = pixels + 2 * count;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* colour = palette.colours[indices[i]];
        pixels[3 * i] = colour[0];
        pixels[3 * i + 1] = colour[1];
        pixels[3 * i + 2] = colour[2];
    }
}

bool readPixels(FXStream& store, const bmp_header& header, const bmp_palette& palette,
                uint8_t* pixels)
{
    if (header.bits >= 24)
        return readDirectRows(store, header, pixels);
    size_t count = static_cast<size_t>(header.width * header.height);
    uint8_t* indices = pixels + 2 * count;
    bool read = header.compression == BMP_RGB ? readIndexRows(store, header, indices)
                                              : rle_decoder(store, header, indices).decode();
    if (read)
        expandIndices(pixels, count, palette);
    return read;
}

}

uint16_t fxbmpRead16(FXStream& store)
{
    uint16_t low = read8(store);
    uint16_t high = read8(store);
    if (store.status() != STREAM_OK)
        return 0;
    return static_cast<uint16_t>(low | high << 8);
}

uint32_t fxbmpRead32(FXStream& store)
{
    uint32_t low = fxbmpRead16(store);
    uint32_t high = fxbmpRead16(store);
    if (store.status() != STREAM_OK)
        return 0;
    return low | high << 16;
}

void fxbmpWrite16(FXStream& store, uint16_t value)
{
    store << static_cast<uint8_t>(value) << static_cast<uint8_t>(value >> 8);
}

void fxbmpWrite32(FXStream& store, uint32_t value)
{
    fxbmpWrite16(store, static_cast<uint16_t>(value));
    fxbmpWrite16(store, static_cast<uint16_t>(value >> 16));
}

bool fxloadBMP(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height)
{
    int32_t channels = 0;
    return fxloadBMP(store, pixels, transparent, width, height, channels);
}

bool fxloadBMP(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height, int32_t& channels)
{
    bmp_header header;
    bmp_palette palette;
    if (!readHeader(store, header) || !readPalette(store, header, palette))
        return false;
    const int32_t delivered = header.bits == 32 ? 4 : 3;
    uint8_t* array = nullptr;
    if (!fxallocatezeroed(&array, picture_bytes(header.width, header.height, delivered)))
        return false;
    if (!readPixels(store, header, palette, array)) {
        fxrelease(&array);
        return false;
    }
    pixels = array;
    transparent = 0;
    width = static_cast<int32_t>(header.width);
    height = static_cast<int32_t>(header.height);
    channels = delivered;
    return true;
}

bool fxsaveBMP(FXStream& store, const uint8_t* pixels, uint32_t transparent, int32_t width,
               int32_t height)
{
    if (!pixels || picture_bytes(width, height, 3) == 0)
        return false;
    size_t stored = storedRowBytes(width, 24);
    uint32_t imageSize = static_cast<uint32_t>(stored * height);
    row_buffer row(new (std::nothrow) uint8_t[stored]());
    if (!row)
        return false;

    store << uint8_t('B') << uint8_t('M');
    fxbmpWrite32(store, BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE + imageSize);
    fxbmpWrite16(store, 0);
    fxbmpWrite16(store, 0);
    fxbmpWrite32(store, BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE);
    fxbmpWrite32(store, BMP_INFO_HEADER_SIZE);
    fxbmpWrite32(store, width);
    fxbmpWrite32(store, height);
    fxbmpWrite16(store, 1);   // planes
    fxbmpWrite16(store, 24);  // bits a pixel
    fxbmpWrite32(store, BMP_RGB);
    fxbmpWrite32(store, imageSize);
    fxbmpWrite32(store, 2925);  // pixels a metre, across and down: 75 a inch
    fxbmpWrite32(store, 2925);
    fxbmpWrite32(store, 0);  // colours used
    fxbmpWrite32(store, 0);  // important colours

    size_t rowPixels = static_cast<size_t>(width) * 3;
    for (int32_t y = height - 1; y >= 0 && store.status() == STREAM_OK; --y) {
        const uint8_t* in = pixels + y * rowPixels;
        for (size_t x = 0; x < rowPixels; x += 3) {
            row[x] = in[x + 2];
            row[x + 1] = in[x + 1];
            row[x + 2] = in[x];
        }
        store.save(row.get(), stored);
    }
    return store.status() == STREAM_OK;
}
