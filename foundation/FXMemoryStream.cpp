/*
 * Copies stream data to and from one block of memory, either the stream's own vector or memory
 * lent by the caller. Transfers go through the same pointer and size, and the ownership flag
 * matters when a save or seek passes the end: an owned block grows, a lent one reports that it is
 * full. The bulk transfers copy at the current position without advancing it, while the one-byte
 * fast paths advance it themselves. Once the status is no longer STREAM_OK, transfers and seeks
 * are refused.
 */
#include "foundation/FXMemoryStream.h"

#include "foundation/fxreport.h"

#include <cstring>
#include <new>

FXMemoryStream::FXMemoryStream(FXObject* container)
    : FXStream(container)
{
}

bool FXMemoryStream::open(FXStreamDirection direction)
{
    forgetBuffer();
    try {
        m_ownBuffer.assign(1, 0);
    } catch (const std::bad_alloc&) {
        setStatus(STREAM_NO_MEMORY);
        return false;
    }
    m_buffer = m_ownBuffer.data();
    m_space = m_ownBuffer.size();
    m_owned = true;
    return FXStream::open(direction);
}

// Without a buffer the stream takes one of its own.
bool FXMemoryStream::open(void* buffer, size_t size, FXStreamDirection direction)
{
    // The size is ignored here: a null buffer with size 100 still starts as one zero byte.
    if (!buffer)
        return open(direction);
    forgetBuffer();
    m_buffer = static_cast<uint8_t*>(buffer);
    m_space = size;
    return FXStream::open(direction);
}

// Nothing writes through the buffer: a loading stream only reads it.
bool FXMemoryStream::open(const void* buffer, size_t size)
{
    return open(const_cast<void*>(buffer), size, STREAM_LOADING);
}

bool FXMemoryStream::close()
{
    forgetBuffer();
    return FXStream::close();
}

void FXMemoryStream::setSpace(size_t size)
{
    if (!m_owned) {
        fxreporterror(u"FXMemoryStream::setSpace: cannot resize non-owned data buffer.\n");
        return;
    }
    if (size == m_space)
        return;
    try {
        m_ownBuffer.resize(size);
    } catch (const std::bad_alloc&) {
        setStatus(STREAM_NO_MEMORY);
        return;
    }
    // Resizing may move the vector's storage, so the pointer is taken again; callers must not keep
    // an earlier buffer() across growth.
    m_buffer = m_ownBuffer.data();
    m_space = size;
}

bool FXMemoryStream::position(uint64_t offset)
{
    if (direction() == STREAM_CLOSED)
        fxreporterror(u"FXMemoryStream::position: stream is not open.\n");
    if (status() != STREAM_OK)
        return false;
    // An offset equal to the space is accepted. With 10 bytes, seeking to 11 fails when loading,
    // but when saving grows an owned buffer to 11, the added byte zero.
    if (offset > m_space) {
        if (direction() == STREAM_LOADING) {
            setStatus(STREAM_END);
            return false;
        }
        if (direction() == STREAM_SAVING && !grow(offset))
            return false;
    }
    setPosition(offset);
    return true;
}

// The one-byte transfers take a short way while the byte lies within the
// buffer, and otherwise the general one, which grows or sets the status.
FXStream& FXMemoryStream::operator<<(uint8_t value)
{
    if (status() == STREAM_OK && direction() == STREAM_SAVING && position() < m_space) {
        m_buffer[position()] = value;
        setPosition(position() + 1);
        return *this;
    }
    return FXStream::operator<<(value);
}

FXStream& FXMemoryStream::operator<<(int8_t value)
{
    return *this << static_cast<uint8_t>(value);
}

FXStream& FXMemoryStream::operator>>(uint8_t& value)
{
    if (status() == STREAM_OK && direction() == STREAM_LOADING && position() < m_space) {
        value = m_buffer[position()];
        setPosition(position() + 1);
        return *this;
    }
    return FXStream::operator>>(value);
}

FXStream& FXMemoryStream::operator>>(int8_t& value)
{
    uint8_t byte = 0;
    *this >> byte;
    // After a failed read the caller's value stays as it was.
    if (status() == STREAM_OK)
        value = static_cast<int8_t>(byte);
    return *this;
}

// A transfer against the stream's direction is reported and moves nothing:
// a loading stream's bytes may be read-only.
bool FXMemoryStream::saveItems(const void* bytes, size_t n)
{
    if (direction() != STREAM_SAVING) {
        fxreporterror(u"FXMemoryStream::saveItems: wrong stream direction.\n");
        return false;
    }
    if (status() != STREAM_OK)
        return false;
    if (n == 0)
        return true;
    // With one byte of space and the position at 1, saving 4 bytes grows the buffer to 5.
    if (!fits(n) && !grow(position() + n))
        return false;
    std::memcpy(m_buffer + position(), bytes, n);
    return true;
}

bool FXMemoryStream::loadItems(void* bytes, size_t n)
{
    if (direction() != STREAM_LOADING) {
        fxreporterror(u"FXMemoryStream::loadItems: wrong stream direction.\n");
        return false;
    }
    if (status() != STREAM_OK)
        return false;
    if (n == 0)
        return true;
    // A load is all or nothing: asking for 4 bytes with 3 left copies none.
    if (!fits(n)) {
        setStatus(STREAM_END);
        return false;
    }
    std::memcpy(bytes, m_buffer + position(), n);
    return true;
}

// A buffer of the stream's own grows to exactly `size` bytes; a lent one is
// full.
bool FXMemoryStream::grow(uint64_t size)
{
    if (!m_owned) {
        setStatus(STREAM_FULL);
        return false;
    }
    // Past max_size, resize throws length_error, not bad_alloc, so such sizes are turned away
    // first.
    if (size > m_ownBuffer.max_size()) {
        setStatus(STREAM_NO_MEMORY);
        return false;
    }
    setSpace(static_cast<size_t>(size));
    // setSpace returns nothing, so the status tells the outcome; callers have already checked that
    // it was STREAM_OK.
    return status() == STREAM_OK;
}

void FXMemoryStream::forgetBuffer()
{
    // Swapping with an empty vector frees the storage, which clear would keep.
    std::vector<uint8_t>().swap(m_ownBuffer);
    m_buffer = nullptr;
    m_space = 0;
    m_owned = false;
}
