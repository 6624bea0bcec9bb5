#pragma once

#include "foundation/FXStream.h"
#include "foundation/file_object.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A stream over a disk file. Transfers
// go through a buffer of the stream's own, so that small values cost no call
// of the file layer each.
class FXFileStream : public FXStream {
public:
    explicit FXFileStream(FXObject* container = nullptr);
    // Closes the file as close does.
    ~FXFileStream() override;

    // Saving creates the file (or empties it), loading reads it. False, and
    // the stream is closed, when the file cannot be opened. Opening an open
    // stream is a programming error: it is reported, and the stream closed
    // before it is opened again.
    bool open(const char* name, FXStreamDirection direction);
    // Writes out what is buffered, then closes the file.
    bool close() override;

    using FXStream::position;
    bool position(uint64_t offset) override;

protected:
    bool saveItems(const void* bytes, size_t n) override;
    bool loadItems(void* bytes, size_t n) override;

private:
    static constexpr size_t BUFFER_SIZE = 8192;

    bool flush();
    bool writeThrough(const uint8_t* bytes, size_t n);
    size_t readThrough(uint8_t* bytes, size_t n);
    file_seeker* seeker() const;
    void closeFile();

    writer_ptr m_writer;
    reader_ptr m_reader;
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_begin { 0 };   // loading: the next buffered byte
    size_t m_end { 0 };     // saving: bytes buffered; loading: end of the buffered bytes
};
