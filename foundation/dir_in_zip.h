#pragma once

#include "foundation/file_object.h"

#include <cstddef>
#include <memory>

class zip_file;

// Walks the central directory of a zip_file, entry by entry, in place. Each
// entry is checked to lie inside the directory before it is used; one that
// does not ends the walk with error 11.
class dir_in_zip final : public dir_iterator {
public:
    explicit dir_in_zip(zip_file* archive)
        : m_archive(archive)
    {
    }
    ~dir_in_zip() override = default;

    bool next() override;
    // The entry's name widened byte by byte; replaced by the next call.
    const char16_t* name() override;
    bool match(const char16_t* name) override;
    bool match(const char* name, size_t length);
    uint64_t size() override;
    file_reader* open() override;
    bool is_dir() override { return false; }
    void destroy(unsigned flags) override;

private:
    bool has_entry() const { return m_index > 0 && error() == FILE_OK; }
    const uint8_t* entry() const;
    uint16_t name_length() const;

    zip_file* m_archive;
    // 0 before the first next(), then the number of the current entry from 1.
    uint32_t m_index { 0 };
    // Offset of the current entry in the central directory.
    uint64_t m_entry { 0 };
    std::unique_ptr<char16_t[]> m_name;
};
