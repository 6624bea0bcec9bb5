#include "windowing/gif_codec.h"

#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "windowing/colour_quantisers.h"
#include "windowing/picture_size.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr uint8_t GIF_EXTENSION = 0x21;
constexpr uint8_t GIF_GRAPHIC_CONTROL = 0xF9;
constexpr uint8_t GIF_IMAGE = 0x2C;
constexpr uint8_t GIF_TRAILER = 0x3B;

// Flags of the screen and image descriptors.
constexpr uint8_t GIF_COLOUR_TABLE = 0x80;
constexpr uint8_t GIF_INTERLACED = 0x40;

// The LZW code table: codes are at most 12 bits.
constexpr uint32_t LZW_CODES = 4096;
constexpr uint32_t LZW_WIDEST_CODE = 12;
// The largest code size a stream may start from, so that its clear and end
// codes and first free code lie within the table.
constexpr uint32_t LZW_LARGEST_CODE_SIZE = 11;
// How many characters one code's string may unwind to.
constexpr uint32_t LZW_STACK = 4097;

// The colours taken for a picture without a global colour table, entry i of
// the 256 being entry i modulo 16 of these.
constexpr uint8_t default_colours[16][3] = {
    { 0, 0, 0 }, { 0, 0, 128 }, { 0, 128, 0 }, { 0, 128, 128 },
    { 128, 0, 0 }, { 128, 0, 128 }, { 128, 128, 0 }, { 200, 200, 200 },
    { 100, 100, 100 }, { 100, 100, 255 }, { 100, 255, 100 }, { 100, 255, 255 },
    { 255, 100, 100 }, { 255, 100, 255 }, { 255, 255, 100 }, { 255, 255, 255 },
};

// The colour table in force, and how many entries it has: indices are
// taken modulo that size.
struct gif_colours {
    uint8_t colours[256][3] {};
    uint32_t size { 256 };
};

uint8_t read8(FXStream& store)
{
    uint8_t value = 0;
    store >> value;
    return value;
}

uint16_t read16(FXStream& store)
{
    uint16_t low = read8(store);
    return static_cast<uint16_t>(low | read8(store) << 8);
}

void write16(FXStream& store, uint16_t value)
{
    store << static_cast<uint8_t>(value) << static_cast<uint8_t>(value >> 8);
}

// A colour table of 2 << (flags & 7) entries over the one in force.
void readColourTable(FXStream& store, uint8_t flags, gif_colours& table)
{
    table.size = 2u << (flags & 7);
    for (uint32_t entry = 0; entry < table.size; ++entry) {
        for (uint8_t& sample : table.colours[entry])
            sample = read8(store);
    }
}

// Skips data sub-blocks up to a zero count or the end of the stream.
void skipSubBlocks(FXStream& store)
{
    uint8_t block[255];
    for (uint8_t count = read8(store); count != 0 && store.status() == STREAM_OK;
         count = read8(store))
        store.load(block, count);
}

// The bytes of an image's data sub-blocks, one at a time, up to the zero
// count that ends them.
class sub_blocks {
public:
    explicit sub_blocks(FXStream& store)
        : m_store(store)
    {
    }

    // False at the end of the data, or when the stream fails.
    bool next(uint8_t& byte)
    {
        if (m_at == m_count) {
            if (m_ended)
                return false;
            m_count = read8(m_store);
            m_at = 0;
            if (m_count == 0 || m_store.status() != STREAM_OK) {
                m_ended = true;
                return false;
            }
            m_store.load(m_block, m_count);
            if (m_store.status() != STREAM_OK) {
                m_ended = true;
                return false;
            }
        }
        byte = m_block[m_at++];
        return true;
    }

private:
    FXStream& m_store;
    uint8_t m_block[255] {};
    unsigned m_count { 0 };
    unsigned m_at { 0 };
    bool m_ended { false };
};

// Where the decoded indices go: row after row, or through the four passes
// of an interlaced image.
class pixel_order {
public:
    pixel_order(uint8_t* indices, size_t width, size_t height, bool interlaced)
        : m_indices(indices)
        , m_width(width)
        , m_height(height)
        , m_interlaced(interlaced)
    {
    }

    bool full() const { return m_count == m_width * m_height; }
    size_t count() const { return m_count; }

    // The passes cover every row once, so the last row of the last pass
    // fills the picture; the row check only keeps that local.
    void put(uint8_t index)
    {
        if (full() || m_row >= m_height)
            return;
        m_indices[m_row * m_width + m_x] = index;
        ++m_count;
        if (++m_x < m_width)
            return;
        m_x = 0;
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        m_row += pass_steps[m_pass];
        while (m_row >= m_height && m_pass < 3) {
            ++m_pass;
            m_row = pass_starts[m_pass];
        }
    }

private:
    static constexpr size_t pass_starts[4] = { 0, 4, 2, 1 };
    static constexpr size_t pass_steps[4] = { 8, 8, 4, 2 };

    uint8_t* m_indices;
    size_t m_width;
    size_t m_height;
    bool m_interlaced;
    size_t m_count { 0 };
    size_t m_x { 0 };
    size_t m_row { 0 };
    unsigned m_pass { 0 };
};

enum class lzw_outcome {
    decoded,     // every pixel, or as many as came before the end code or the end of the data
    damaged,     // a code the table cannot hold or unwind
    unreadable,  // the stream failed
};

// Decodes a GIF code stream of minimum code size 1 to 11 into palette
// indices, each taken modulo the size of the colour table in force.
class lzw_decoder {
public:
    lzw_decoder(FXStream& store, uint32_t codeSize, uint32_t tableSize, pixel_order& out)
        : m_store(store)
        , m_data(store)
        , m_out(out)
        , m_codeSize(codeSize)
        , m_clear(1u << codeSize)
        , m_end(m_clear + 1)
        , m_mask(tableSize - 1)
    {
        reset();
    }

    lzw_outcome decode()
    {
        while (!m_out.full()) {
            uint32_t code = 0;
            if (!readCode(code))
                return m_store.status() == STREAM_OK ? lzw_outcome::decoded : lzw_outcome::unreadable;
            if (code == m_clear) {
                reset();
            } else if (code == m_end) {
                return lzw_outcome::decoded;
            } else if (m_afterClear) {
                m_previous = code;
                m_first = static_cast<uint8_t>(code & m_mask);
                m_out.put(m_first);
                m_afterClear = false;
            } else if (!string(code)) {
                return lzw_outcome::damaged;
            }
        }
        return lzw_outcome::decoded;
    }

private:
    void reset()
    {
        m_width = m_codeSize + 1;
        m_limit = 1u << m_width;
        m_next = m_clear + 2;
        m_afterClear = true;
    }

    // The next code, least significant bit first across the bytes.
    bool readCode(uint32_t& code)
    {
        while (m_bitCount < m_width) {
            uint8_t byte = 0;
            if (!m_data.next(byte))
                return false;
            m_bits |= uint32_t(byte) << m_bitCount;
            m_bitCount += 8;
        }
        code = m_bits & ((1u << m_width) - 1);
        m_bits >>= m_width;
        m_bitCount -= m_width;
        return true;
    }

    // Outputs the string of a code and enters the previous string plus its
    // first character. A code not yet in the table stands for the previous
    // string plus that string's first character.
    bool string(uint32_t code)
    {
        if (m_next >= LZW_CODES)
            return false;
        uint32_t given = code;
        uint32_t depth = 0;
        if (code >= m_next) {
            m_stack[depth++] = m_first;
            code = m_previous;
        }
        while (code >= m_clear) {
            if (depth >= LZW_STACK)
                return false;
            m_stack[depth++] = m_suffix[code];
            code = m_prefix[code];
        }
        m_first = static_cast<uint8_t>(code & m_mask);
        m_stack[depth++] = m_first;
        while (depth > 0)
            m_out.put(m_stack[--depth]);
        m_prefix[m_next] = static_cast<uint16_t>(m_previous);
        m_suffix[m_next] = m_first;
        if (++m_next >= m_limit && m_width < LZW_WIDEST_CODE) {
            m_limit <<= 1;
            ++m_width;
        }
        m_previous = given;
        return true;
    }

    FXStream& m_store;
    sub_blocks m_data;
    pixel_order& m_out;
    uint32_t m_codeSize;
    uint32_t m_clear;
    uint32_t m_end;
    uint32_t m_mask;
    uint32_t m_width { 0 };
    uint32_t m_limit { 0 };
    uint32_t m_next { 0 };
    bool m_afterClear { true };
    uint32_t m_previous { 0 };
    uint8_t m_first { 0 };
    uint32_t m_bits { 0 };
    uint32_t m_bitCount { 0 };
    // Entries never entered stay 0, so that any code unwinds to a root.
    uint16_t m_prefix[LZW_CODES] {};
    uint8_t m_suffix[LZW_CODES] {};
    uint8_t m_stack[LZW_STACK + 1] {};
};

// Turns the index bytes in the last third of the array into red, green and
// blue from the first pixel on: pixel i's colour ends at byte 3i + 2, which
// is never past index i, so no index is overwritten before it is read.
void expandIndices(uint8_t* pixels, size_t count, const gif_colours& table)
{
    const uint8_t* indices = pixels + 2 * count;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* colour = table.colours[indices[i]];
        pixels[3 * i] = colour[0];
        pixels[3 * i + 1] = colour[1];
        pixels[3 * i + 2] = colour[2];
    }
}

// The signature, the screen descriptor and the global colour table.
bool readScreen(FXStream& store, gif_colours& table, uint8_t& transparentIndex)
{
    uint8_t signature[6] = {};
    store.load(signature, 6);
    if (signature[0] != 'G' || signature[1] != 'I' || signature[2] != 'F' || signature[3] != '8'
        || (signature[4] != '7' && signature[4] != '9') || signature[5] != 'a')
        return false;
    read16(store);  // screen width
    read16(store);  // screen height
    uint8_t flags = read8(store);
    transparentIndex = read8(store);  // the background colour
    read8(store);                     // aspect ratio
    if (flags & GIF_COLOUR_TABLE) {
        readColourTable(store, flags, table);
    } else {
        for (uint32_t entry = 0; entry < 256; ++entry)
            std::copy_n(default_colours[entry % 16], 3, table.colours[entry]);
    }
    return store.status() == STREAM_OK;
}

// Reads blocks up to the first image descriptor; a graphic control block on
// the way gives the transparent index, whatever its flags say.
bool findImage(FXStream& store, uint8_t& transparentIndex)
{
    while (store.status() == STREAM_OK) {
        uint8_t block = read8(store);
        if (block == GIF_IMAGE)
            return store.status() == STREAM_OK;
        if (block != GIF_EXTENSION)
            return false;
        if (read8(store) != GIF_GRAPHIC_CONTROL) {
            skipSubBlocks(store);
            continue;
        }
        if (read8(store) != 4)
            return false;
        read8(store);   // flags
        read16(store);  // delay
        transparentIndex = read8(store);
        read8(store);   // terminator
    }
    return false;
}

// The LZW codes: packed least significant bit first into data sub-blocks of
// up to 255 bytes.
class lzw_writer {
public:
    explicit lzw_writer(FXStream& store)
        : m_store(store)
    {
    }

    void put(uint32_t code, uint32_t width)
    {
        m_bits |= code << m_bitCount;
        m_bitCount += width;
        while (m_bitCount >= 8) {
            byte(static_cast<uint8_t>(m_bits));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    // The partial byte and the last sub-block.
    void finish()
    {
        if (m_bitCount > 0)
            byte(static_cast<uint8_t>(m_bits));
        m_bits = 0;
        m_bitCount = 0;
        flush();
    }

private:
    void byte(uint8_t value)
    {
        m_block[m_count++] = value;
        if (m_count == sizeof m_block)
            flush();
    }

    void flush()
    {
        if (m_count == 0)
            return;
        m_store << static_cast<uint8_t>(m_count);
        m_store.save(m_block, m_count);
        m_count = 0;
    }

    FXStream& m_store;
    uint8_t m_block[255] {};
    unsigned m_count { 0 };
    uint32_t m_bits { 0 };
    uint32_t m_bitCount { 0 };
};

// Every index as a literal code. The decoder enters one string for each
// code after the first that follows a clear; a clear comes before its next
// free code would need a wider code, so the code width never changes.
void writeCodes(FXStream& store, const uint8_t* indices, size_t count, uint32_t codeSize)
{
    uint32_t width = codeSize + 1;
    uint32_t clear = 1u << codeSize;
    uint32_t end = clear + 1;
    uint32_t limit = (1u << width) - 1;
    uint32_t next = clear + 2;
    lzw_writer out(store);
    out.put(clear, width);
    for (size_t i = 0; i < count; ++i) {
        out.put(indices[i], width);
        if (next < limit) {
            ++next;
        } else {
            out.put(clear, width);
            next = clear + 2;
        }
    }
    out.put(end, width);
    out.finish();
}

}

bool fxloadGIF(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height)
{
    transparent = 0;
    gif_colours table;
    uint8_t transparentIndex = 0;
    if (!readScreen(store, table, transparentIndex) || !findImage(store, transparentIndex))
        return false;
    read16(store);  // left
    read16(store);  // top
    int32_t w = read16(store);
    int32_t h = read16(store);
    uint8_t flags = read8(store);
    if (flags & GIF_COLOUR_TABLE)
        readColourTable(store, flags, table);
    uint8_t codeSize = read8(store);
    size_t bytes = decoded_picture_bytes(u"fxloadGIF", w, h, 3);
    if (store.status() != STREAM_OK || bytes == 0 || codeSize > LZW_LARGEST_CODE_SIZE)
        return false;

    uint8_t* array = nullptr;
    if (!fxallocatezeroed(&array, bytes))
        return false;
    size_t count = bytes / 3;
    pixel_order order(array + 2 * count, w, h, flags & GIF_INTERLACED);
    lzw_outcome outcome = lzw_decoder(store, codeSize, table.size, order).decode();
    if (outcome == lzw_outcome::damaged)
        fxreportwarning(u"fxloadGIF: problem!\n");
    if (outcome == lzw_outcome::damaged || outcome == lzw_outcome::unreadable) {
        fxrelease(&array);
        return false;
    }
    if (!order.full())
        fxreportwarning(u"fxloadGIF: image truncated\n");
    expandIndices(array, count, table);

    const uint8_t* colour = table.colours[transparentIndex];
    transparent = 0xFF000000u | uint32_t(colour[2]) << 16 | uint32_t(colour[1]) << 8 | colour[0];
    pixels = array;
    width = w;
    height = h;
    return true;
}

bool fxsaveGIF(FXStream& store, const uint8_t* pixels, uint32_t transparent, int32_t width,
               int32_t height)
{
    size_t count = picture_bytes(width, height, 1);
    if (!pixels || count == 0)
        return false;
    std::unique_ptr<uint8_t[]> indices(new (std::nothrow) uint8_t[count]);
    if (!indices)
        return false;
    uint8_t red[256] = {};
    uint8_t green[256] = {};
    uint8_t blue[256] = {};
    int32_t colours = 0;
    if (!fxquantizeexact(indices.get(), pixels, red, green, blue, colours, width, height, 256)
        && !fxquantizedither(indices.get(), pixels, red, green, blue, colours, width, height, 256))
        return false;
    uint32_t bits = 1;
    while ((1 << bits) < colours)
        ++bits;

    store.save(reinterpret_cast<const uint8_t*>("GIF89a"), 6);
    write16(store, static_cast<uint16_t>(width));
    write16(store, static_cast<uint16_t>(height));
    store << static_cast<uint8_t>(GIF_COLOUR_TABLE | (bits - 1) << 4 | (bits - 1));
    store << uint8_t(0);  // background colour
    store << uint8_t(0);  // aspect ratio
    for (uint32_t entry = 0; entry < 1u << bits; ++entry)
        store << red[entry] << green[entry] << blue[entry];

    store << GIF_IMAGE;
    write16(store, 0);  // left
    write16(store, 0);  // top
    write16(store, static_cast<uint16_t>(width));
    write16(store, static_cast<uint16_t>(height));
    store << uint8_t(0);  // flags: no local colour table, not interlaced
    uint32_t codeSize = std::max<uint32_t>(bits, 2);
    store << static_cast<uint8_t>(codeSize);
    writeCodes(store, indices.get(), count, codeSize);
    store << uint8_t(0);  // the end of the image's data
    store << GIF_TRAILER;
    return store.status() == STREAM_OK;
}
