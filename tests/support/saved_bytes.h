#pragma once

#include "foundation/FXMemoryStream.h"

#include <cstdint>
#include <vector>

// The bytes that `save` writes to a fresh memory stream whose container is
// `container` (which then travels as reference 0).
template<class Save>
std::vector<uint8_t> saved_bytes(Save save, FXObject* container = nullptr)
{
    FXMemoryStream stream(container);
    stream.open(STREAM_SAVING);
    save(stream);
    std::vector<uint8_t> bytes(stream.buffer(), stream.buffer() + stream.position());
    stream.close();
    return bytes;
}
