#pragma once

#include "foundation/FXStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A stream over memory: either a buffer of its own, which grows with every
// save to exactly the size the saved data needs, or a buffer lent by the
// caller with its size, past whose end the stream never reads or writes.
class FXMemoryStream : public FXStream {
public:
    explicit FXMemoryStream(FXObject* container = nullptr);

    // On a buffer of the stream's own, one zero byte to begin with.
    bool open(FXStreamDirection direction);
    // On a lent buffer of `size` bytes, which stays the caller's.
    bool open(void* buffer, size_t size, FXStreamDirection direction);
    // On lent bytes that are only read.
    bool open(const void* buffer, size_t size);
    // Releases a buffer of the stream's own and forgets a lent one.
    bool close() override;

    // The buffer and its size in bytes.
    const uint8_t* buffer() const { return m_buffer; }
    size_t space() const { return m_space; }
    // Resizes a buffer of the stream's own; a lent one keeps its size.
    void setSpace(size_t size);

    using FXStream::position;
    bool position(uint64_t offset) override;

    using FXStream::operator<<;
    using FXStream::operator>>;
    FXStream& operator<<(uint8_t value) override;
    FXStream& operator<<(int8_t value) override;
    FXStream& operator>>(uint8_t& value) override;
    FXStream& operator>>(int8_t& value) override;

protected:
    bool saveItems(const void* bytes, size_t n) override;
    bool loadItems(void* bytes, size_t n) override;

private:
    // True when n more bytes lie within the buffer at the position.
    bool fits(uint64_t n) const { return position() <= m_space && n <= m_space - position(); }
    bool grow(uint64_t size);
    void forgetBuffer();

    std::vector<uint8_t> m_ownBuffer;
    uint8_t* m_buffer { nullptr };
    size_t m_space { 0 };
    bool m_owned { false };
};
