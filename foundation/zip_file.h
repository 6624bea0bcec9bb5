#pragma once

#include "foundation/file_object.h"

#include <cstddef>
#include <memory>

// A ZIP archive read over a file that may hold other data in front of it (the
// program's own code, when the archive is appended to the program file). The
// archive's start is found from where its central directory lies, and every
// offset stored in the archive counts from there.
//
// The constructor finds the end record in the last 64 KB of the file and loads
// the central directory, the end record and the comment into one buffer that
// entries are used from in place. An archive that fails to load keeps its
// error byte and finds nothing. The stream is not owned: it must outlive the
// archive, and the archive must outlive every iterator and member it opened.
//
// Only the file interfaces are used, so the reader runs over any file_reader
// that also offers file_seeker.
class zip_file final : public dirspace_lister, public dirspace_reader {
public:
    explicit zip_file(file_reader* stream);
    ~zip_file() override = default;

    dir_iterator* open_dir_iterator() override;
    void destroy(unsigned flags) override;
    // The first member, in directory order, whose name matches `name` (ASCII
    // case ignored, "/" equal to "\"); null with 7 when none matches.
    file_reader* open(const char* name);
    file_reader* open_read(const char* name) override { return open(name); }

    bool loaded() const { return m_directory != nullptr; }
    uint16_t entry_count() const { return m_entry_count; }
    // The central directory proper, without the end record and comment.
    const uint8_t* directory() const { return m_directory.get(); }
    uint64_t directory_size() const { return m_directory_size; }
    // File position of the archive's start; stored offsets count from here.
    uint64_t base() const { return m_base; }

    // Reads at a file position of the stream: a seek, then one read. False,
    // with the stream's error byte set, when the stream failed.
    bool read_at(uint64_t position, void* buffer, uint32_t length, uint32_t* got);
    // Maps bytes at a file position of the stream, when the stream offers
    // file_mapper (see there); null otherwise.
    file_view_ptr map_at(uint64_t position, uint32_t length);

private:
    uint64_t find_end_record();
    void load();

    file_reader* m_stream;
    file_seeker* m_seeker { nullptr };
    uint64_t m_file_size { 0 };
    uint64_t m_directory_position { 0 };
    uint64_t m_base { 0 };
    uint16_t m_entry_count { 0 };
    std::unique_ptr<uint8_t[]> m_directory;
    uint64_t m_directory_size { 0 };
};

// The name match of the archive: equal lengths, every unit below 128, the
// letters A to Z equal to a to z, and "/" equal to "\".
bool zip_names_match(const uint8_t* name, size_t length, const char16_t* other, size_t other_length);
bool zip_names_match(const uint8_t* name, size_t length, const char* other, size_t other_length);
