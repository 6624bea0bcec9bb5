#pragma once

#include <cstdint>
#include <memory>

// The file interfaces every file of the system is reached through: disk files,
// archive members, and the spaces that open them by name. Each interface
// derives virtually from file_object, so one object that offers several of them
// has exactly one error byte, which every interface reads and writes.
//
// The error byte is sticky: a failing operation sets it, and the caller tests
// it after each call. There are no exceptions and no other error channel.

// Error codes shared by every file object.
enum file_error : uint8_t {
    FILE_OK = 0,
    FILE_ERROR_READ = 1,
    FILE_ERROR_END = 2,          // end of data, short read, iterator past its end
    FILE_ERROR_WRITE = 3,        // write, flush or truncate
    FILE_ERROR_SEEK = 5,
    FILE_ERROR_NO_MEMORY = 6,
    FILE_ERROR_OPEN = 7,         // open failed, or name not found
    FILE_ERROR_DELETE = 8,       // delete, make-directory, remove-directory
    FILE_ERROR_MOVE = 9,
    FILE_ERROR_BAD_ARCHIVE = 11, // damaged archive or CRC mismatch
    FILE_ERROR_UNSUPPORTED = 12, // operation or compression method
};

// Flag of destroy(): also free the object's storage.
constexpr unsigned FILE_DESTROY_FREE = 2;

class file_object {
public:
    virtual ~file_object() = default;

    uint8_t error() const { return m_error; }
    void set_error(uint8_t code) { m_error = code; }
    void clear_error() { m_error = FILE_OK; }

private:
    uint8_t m_error { FILE_OK };
};

class file_sizer : public virtual file_object {
public:
    virtual void rewind() = 0;
    virtual uint64_t size() = 0;
};

// A file that can be read. Its object also offers a file_sizer (sizer_of).
class file_reader : public virtual file_object {
public:
    // Reads up to `length` bytes; `got` is set to 0 first, then to the count.
    virtual void read(void* buffer, uint32_t length, uint32_t* got) = 0;
    virtual void destroy(unsigned flags) = 0;
};

class file_seeker : public virtual file_object {
public:
    // Each returns the new position from the start, or 0 with error 5.
    virtual int64_t seek_begin(int64_t position) = 0;
    virtual int64_t seek_current(int64_t delta) = 0;
    virtual int64_t seek_end(int64_t delta) = 0;
    virtual void rewind() = 0;
    virtual uint64_t size() = 0;
};

// Bytes of a file mapped into memory, read-only. They stay mapped until the
// view is destroyed, which may be after the file's object is.
class file_view {
public:
    virtual ~file_view() = default;
    const uint8_t* bytes() const { return m_bytes; }

protected:
    explicit file_view(const uint8_t* bytes)
        : m_bytes(bytes)
    {
    }

private:
    const uint8_t* m_bytes;
};
using file_view_ptr = std::unique_ptr<file_view>;

// A file whose bytes can be mapped into memory instead of read.
class file_mapper : public virtual file_object {
public:
    // The `length` bytes from `position` mapped, or null. Null with the error
    // byte untouched means only that they cannot be mapped (the file can
    // still be read); a set error byte means the bytes are bad.
    virtual file_view_ptr map(uint64_t position, uint32_t length) = 0;
};

class file_writer : public virtual file_object {
public:
    // `written` is set to 0 first, then to the bytes written.
    virtual void write(const void* buffer, uint32_t length, uint32_t* written) = 0;
    virtual void flush() = 0;
    virtual void destroy(unsigned flags) = 0;
    virtual void truncate(int64_t position) = 0;
};

class dir_iterator : public virtual file_object {
public:
    // The first call moves to the first entry.
    virtual bool next() = 0;
    virtual const char16_t* name() = 0;
    virtual bool match(const char16_t* name) = 0;
    virtual uint64_t size() = 0;
    virtual file_reader* open() = 0;
    virtual bool is_dir() = 0;
    virtual void destroy(unsigned flags) = 0;
};

class dirspace_reader : public virtual file_object {
public:
    virtual file_reader* open_read(const char* name) = 0;
    virtual void destroy(unsigned flags) = 0;
};

class dirspace_writer : public virtual file_object {
public:
    virtual file_writer* open_write(const char* name) = 0;
    virtual file_writer* create(const char* name) = 0;
    virtual void remove(const char* name) = 0;
    virtual void move(const char* from, const char* to) = 0;
    virtual void destroy(unsigned flags) = 0;
};

class dirspace_lister : public virtual file_object {
public:
    virtual dir_iterator* open_dir_iterator() = 0;
    virtual void destroy(unsigned flags) = 0;
};

// The file_sizer of the object behind a reader (every reader offers one).
inline file_sizer* sizer_of(file_reader* reader)
{
    return dynamic_cast<file_sizer*>(reader);
}

// Owning handles for objects handed out through the interfaces: they release
// them with destroy(FILE_DESTROY_FREE), as every holder of such an object must.
struct file_destroyer {
    template<typename T>
    void operator()(T* object) const { object->destroy(FILE_DESTROY_FREE); }
};
using reader_ptr = std::unique_ptr<file_reader, file_destroyer>;
using writer_ptr = std::unique_ptr<file_writer, file_destroyer>;
using dir_iterator_ptr = std::unique_ptr<dir_iterator, file_destroyer>;
