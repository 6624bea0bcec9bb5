#include "foundation/FXFileStream.h"

#include "foundation/fxreport.h"
#include "foundation/disk_file.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The most the file layer moves in one call.
constexpr size_t LARGEST_CALL = 1u << 30;

}

FXFileStream::FXFileStream(FXObject* container)
    : FXStream(container)
{
}

FXFileStream::~FXFileStream()
{
    closeFile();
}

// An open stream is reported and closed first, its file with it, so that a
// new file that cannot be opened leaves the stream closed, not in a direction
// with no file behind it.
bool FXFileStream::open(const char* name, FXStreamDirection direction)
{
    if (this->direction() != STREAM_CLOSED) {
        fxreporterror(u"FXStream::open: stream is already open.\n");
        close();
    }
    if (!m_buffer) {
        m_buffer.reset(new (std::nothrow) uint8_t[BUFFER_SIZE]);
        if (!m_buffer) {
            setStatus(STREAM_NO_MEMORY);
            return false;
        }
    }
    if (direction == STREAM_SAVING)
        m_writer.reset(create_disk_file(name));
    else
        m_reader.reset(open_disk_file(name));
    if (!m_writer && !m_reader)
        return false;
    return FXStream::open(direction);
}

bool FXFileStream::close()
{
    closeFile();
    return FXStream::close();
}

bool FXFileStream::position(uint64_t offset)
{
    if (direction() == STREAM_CLOSED) {
        fxreporterror(u"FXFileStream::position: stream is not open.\n");
        return false;
    }
    if (status() != STREAM_OK)
        return false;
    FXStreamStatus failure = direction() == STREAM_SAVING ? STREAM_FULL : STREAM_END;
    if (direction() == STREAM_SAVING && !flush())
        return false;
    m_begin = m_end = 0;
    file_seeker* file = seeker();
    if (!file || offset > uint64_t(INT64_MAX) || file->seek_begin(int64_t(offset)) != int64_t(offset) || file->error()) {
        setStatus(failure);
        return false;
    }
    setPosition(offset);
    return true;
}

// A transfer against the stream's direction is reported and moves nothing.
bool FXFileStream::saveItems(const void* bytes, size_t n)
{
    if (direction() != STREAM_SAVING) {
        fxreporterror(u"FXFileStream::saveItems: wrong stream direction.\n");
        return false;
    }
    if (status() != STREAM_OK)
        return false;
    auto source = static_cast<const uint8_t*>(bytes);
    if (n > BUFFER_SIZE - m_end && !flush())
        return false;
    if (n >= BUFFER_SIZE)
        return writeThrough(source, n);
    std::memcpy(m_buffer.get() + m_end, source, n);
    m_end += n;
    return true;
}

bool FXFileStream::loadItems(void* bytes, size_t n)
{
    if (direction() != STREAM_LOADING) {
        fxreporterror(u"FXFileStream::loadItems: wrong stream direction.\n");
        return false;
    }
    if (status() != STREAM_OK)
        return false;
    auto target = static_cast<uint8_t*>(bytes);
    size_t buffered = std::min(n, m_end - m_begin);
    std::memcpy(target, m_buffer.get() + m_begin, buffered);
    m_begin += buffered;
    target += buffered;
    n -= buffered;
    if (n >= BUFFER_SIZE) {
        if (readThrough(target, n) == n)
            return true;
    } else if (n > 0) {
        m_begin = 0;
        m_end = readThrough(m_buffer.get(), BUFFER_SIZE);
        if (m_end >= n) {
            std::memcpy(target, m_buffer.get(), n);
            m_begin = n;
            return true;
        }
    } else {
        return true;
    }
    setStatus(STREAM_END);
    return false;
}

bool FXFileStream::flush()
{
    size_t buffered = m_end;
    m_end = 0;
    return writeThrough(m_buffer.get(), buffered);
}

// A write that places fewer bytes than asked (a full disk) or fails leaves
// the stream full.
bool FXFileStream::writeThrough(const uint8_t* bytes, size_t n)
{
    while (n > 0) {
        uint32_t length = static_cast<uint32_t>(std::min(n, LARGEST_CALL));
        uint32_t written = 0;
        m_writer->write(bytes, length, &written);
        if (written != length || m_writer->error()) {
            setStatus(STREAM_FULL);
            return false;
        }
        bytes += length;
        n -= length;
    }
    return true;
}

// The bytes read, fewer than asked at the end of the file or on an error.
size_t FXFileStream::readThrough(uint8_t* bytes, size_t n)
{
    size_t total = 0;
    while (total < n) {
        uint32_t length = static_cast<uint32_t>(std::min(n - total, LARGEST_CALL));
        uint32_t got = 0;
        m_reader->read(bytes + total, length, &got);
        total += got;
        if (got == 0 || m_reader->error())
            break;
    }
    return total;
}

file_seeker* FXFileStream::seeker() const
{
    if (m_writer)
        return dynamic_cast<file_seeker*>(m_writer.get());
    return dynamic_cast<file_seeker*>(m_reader.get());
}

// What is still buffered for saving is written out first.
void FXFileStream::closeFile()
{
    if (m_writer && status() == STREAM_OK)
        flush();
    m_writer.reset();
    m_reader.reset();
    m_begin = m_end = 0;
}
