#include "foundation/message_catalogue.h"

#include "foundation/abnormal_termination.h"
#include "foundation/data_file.h"
#include "foundation/startup.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// The catalogue's name comes from the program's own stem, not from the name
// of the running program file.
constexpr const char* catalogue_stem = "zntbld";

constinit loader* start_up_catalogue = nullptr;

bool read_exactly(file_reader* reader, uint8_t* buffer, uint32_t length)
{
    uint32_t got = 0;
    reader->read(buffer, length, &got);
    return reader->error() == FILE_OK && got == length;
}

// Reads what follows the catalogue to the end of the file: bytes there are no
// part of it, but for a deflated archive member the read that reaches the end
// is the one that checks its CRC. False on a read error.
bool reads_to_end(file_reader* reader)
{
    uint8_t rest[4096];
    uint32_t got = 0;
    do
        reader->read(rest, sizeof rest, &got);
    while (got > 0 && reader->error() == FILE_OK);
    return reader->error() == FILE_OK;
}

void release_message_catalogue()
{
    delete start_up_catalogue;
    start_up_catalogue = nullptr;
}

void init_message_catalogue()
{
    start_up_catalogue = new (std::nothrow) loader;
    if (!start_up_catalogue || !start_up_catalogue->loaded())
        abnormal_termination();
    register_exit_release("message catalogue", release_message_catalogue);
}

}

ZN_STARTUP_STEP(STARTUP_MESSAGE_CATALOGUE, init_message_catalogue);

const char16_t* message_text(uint32_t number)
{
    return static_cast<const char16_t*>(start_up_catalogue->text(number));
}

const char* message_text_8bit(uint32_t number)
{
    return static_cast<const char*>(start_up_catalogue->text(number));
}

loader::loader()
{
    std::snprintf(m_name.data(), m_name.size(), "%s.msg", catalogue_stem);
    open_catalogue();
}

bool loader::open_catalogue()
{
    reader_ptr reader(data_file_opener(m_name.data()));
    return reader && read_catalogue(reader.get());
}

// Reads the header first, so that a count other than 874 or a block larger
// than the file fails before anything is allocated for it; then the offsets
// and the block, and whatever the file holds after them.
bool loader::read_catalogue(file_reader* reader)
{
    uint8_t header[CATALOGUE_HEADER_SIZE];
    if (!read_exactly(reader, header, sizeof header))
        return false;
    uint64_t size = catalogue_file_size(header);
    file_sizer* sizer = sizer_of(reader);
    if (size == 0 || !sizer || sizer->size() < size || reader->error() != FILE_OK)
        return false;

    std::unique_ptr<uint8_t[]> file(new (std::nothrow) uint8_t[size]);
    if (!file)
        return false;
    std::copy(header, header + sizeof header, file.get());
    uint32_t block_size = uint32_t(size - CATALOGUE_BLOCK_START);
    if (!read_exactly(reader, file.get() + sizeof header, CATALOGUE_BLOCK_START - sizeof header)
        || !read_exactly(reader, file.get() + CATALOGUE_BLOCK_START, block_size)
        || !reads_to_end(reader))
        return false;

    std::array<uint32_t, CATALOGUE_TEXT_COUNT> offsets;
    if (!parse_catalogue(file.get(), size, offsets.data()))
        return false;
    const uint8_t* block = file.get() + CATALOGUE_BLOCK_START;
    for (uint32_t number = 0; number < CATALOGUE_TEXT_COUNT; ++number)
        m_texts[number] = block + offsets[number];
    m_file = std::move(file);
    return true;
}
