#pragma once

#include "foundation/file_object.h"

#include <memory>

class zip_file;
struct z_stream_s;

// One member of a zip_file, read forward only: stored members as they are,
// deflated ones through raw inflate. The CRC-32 of what was delivered is
// compared with the directory's when a read is asked of a member with nothing
// left: that read reports 0 bytes, and error 11 when they differ.
//
// Every chunk is read after a seek to the member's own position, so several
// members of one archive can be read at once over the shared stream.
//
// A stored member can instead be mapped whole from the archive's stream, when
// that stream maps; its CRC-32 is then compared over the mapped bytes.
class file_in_zip final : public file_reader, public file_sizer, public file_mapper {
public:
    // Opens the member of a central directory entry; a failure is left in the
    // error byte (12 for a method other than stored or deflated, 11 for a
    // local header that disagrees with the directory).
    file_in_zip(zip_file* archive, const uint8_t* entry);
    ~file_in_zip() override;

    void read(void* buffer, uint32_t length, uint32_t* got) override;
    void destroy(unsigned flags) override;
    // Members read forward only.
    void rewind() override { }
    uint64_t size() override { return m_size; }
    // Only the whole member (position 0, its size) maps: only the whole can
    // be checked. A CRC-32 that does not match sets error 11.
    file_view_ptr map(uint64_t position, uint32_t length) override;

private:
    bool check_local_header();
    bool start_inflate();
    uint32_t read_stored(uint8_t* buffer, uint32_t length);
    uint32_t read_deflated(uint8_t* buffer, uint32_t length);

    zip_file* m_archive;
    const uint8_t* m_entry;
    std::unique_ptr<z_stream_s> m_inflate;
    std::unique_ptr<uint8_t[]> m_input;
    uint64_t m_local_header { 0 };
    uint64_t m_data_start { 0 };
    uint64_t m_data_position { 0 };
    uint32_t m_crc { 0 };
    uint32_t m_compressed_left { 0 };
    uint32_t m_uncompressed_left { 0 };
    uint64_t m_size { 0 };
};
