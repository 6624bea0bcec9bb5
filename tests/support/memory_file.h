#pragma once

#include "foundation/file_object.h"

#include <algorithm>
#include <cstring>
#include <string>

// A file held in memory, read and sought like a disk file (a read does nothing
// while the error byte is set), with faults a test can ask for: reads that
// touch bytes from a given position on fail with error 1, and reads may be
// cut to a number of bytes. It counts the live files, so a test can see that
// every reader it was handed has been destroyed.
class memory_file final : public file_reader, public file_seeker, public file_sizer {
public:
    explicit memory_file(std::string bytes)
        : m_bytes(std::move(bytes))
    {
        ++live_count();
    }
    ~memory_file() override { --live_count(); }

    static int& live_count()
    {
        static int count = 0;
        return count;
    }

    void fail_reads_from(uint64_t position) { m_fail_from = position; }
    void cut_reads_to(uint32_t count) { m_read_cap = count; }
    // The size the file reports, when it should differ from its bytes.
    void claim_size(uint64_t size) { m_claimed_size = size; }

    void read(void* buffer, uint32_t length, uint32_t* got) override
    {
        *got = 0;
        if (error() != FILE_OK)
            return;
        uint64_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        uint32_t count = uint32_t(std::min<uint64_t>({ length, left, m_read_cap }));
        if (count > 0 && m_position + count > m_fail_from) {
            set_error(FILE_ERROR_READ);
            return;
        }
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        *got = count;
    }

    int64_t seek_begin(int64_t position) override { return seek_to(position); }
    int64_t seek_current(int64_t delta) override { return seek_to(int64_t(m_position) + delta); }
    int64_t seek_end(int64_t delta) override { return seek_to(int64_t(m_bytes.size()) + delta); }
    void rewind() override { seek_begin(0); }
    uint64_t size() override { return m_claimed_size ? m_claimed_size : m_bytes.size(); }

    void destroy(unsigned flags) override
    {
        if (flags & FILE_DESTROY_FREE)
            delete this;
        else
            this->~memory_file();
    }

private:
    int64_t seek_to(int64_t position)
    {
        if (position < 0) {
            set_error(FILE_ERROR_SEEK);
            return 0;
        }
        m_position = uint64_t(position);
        return position;
    }

    std::string m_bytes;
    uint64_t m_position { 0 };
    uint64_t m_fail_from { UINT64_MAX };
    uint64_t m_read_cap { UINT32_MAX };
    uint64_t m_claimed_size { 0 };
};
