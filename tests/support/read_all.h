#pragma once

#include "foundation/file_object.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads a reader to its end in pieces of `piece` bytes; the last read is the
// one that reports nothing (and checks the CRC of an archive member).
inline std::string read_all(file_reader* reader, uint32_t piece = 8192)
{
    std::string out;
    std::vector<char> buffer(piece);
    uint32_t got = 0;
    do {
        reader->read(buffer.data(), piece, &got);
        out.append(buffer.data(), got);
    } while (got > 0);
    return out;
}
