/*
 * Steps through an archive's central directory by offset, without copying it. next() moves m_entry
 * to the following entry once that is known to fit, and the name, match, size and open calls
 * decode the current entry's bytes on demand. Those calls depend on has_entry(), so they give
 * null, false or 0 before the first next() and once an error is set, which includes reaching the
 * end.
 */
#include "foundation/dir_in_zip.h"

#include "foundation/file_in_zip.h"
#include "foundation/zip_file.h"
#include "foundation/zip_format.h"

#include <new>

const uint8_t* dir_in_zip::entry() const
{
    return m_archive->directory() + m_entry;
}

uint16_t dir_in_zip::name_length() const
{
    return zip_u16(entry() + zip_entry::NAME_LENGTH);
}

bool dir_in_zip::next()
{
    if (error() != FILE_OK)
        return false;
    if (m_index >= m_archive->entry_count()) {
        set_error(FILE_ERROR_END);
        return false;
    }
    // An entry's length is read from the entry itself, so the next one is found only through the
    // current: one at offset 0 that is 60 bytes long puts the next at 60.
    uint64_t position = m_index == 0 ? 0 : m_entry + zip_entry::length(entry());
    // The fixed part must fit before its lengths are read, and the whole
    // entry before anything of it is used.
    uint64_t room = m_archive->directory_size();
    if (position + zip_entry::SIZE > room
        || position + zip_entry::length(m_archive->directory() + position) > room) {
        set_error(FILE_ERROR_BAD_ARCHIVE);
        return false;
    }
    m_entry = position;
    ++m_index;
    return true;
}

const char16_t* dir_in_zip::name()
{
    if (!has_entry())
        return nullptr;
    uint16_t length = name_length();
    // The sum is an int, so a name of 65535 bytes asks for 65536 units and does not wrap to 0.
    std::unique_ptr<char16_t[]> name(new (std::nothrow) char16_t[length + 1]);
    if (!name) {
        set_error(FILE_ERROR_NO_MEMORY);
        return nullptr;
    }
    const uint8_t* bytes = entry() + zip_entry::NAME;
    for (uint16_t i = 0; i < length; ++i)
        name[i] = bytes[i];
    name[length] = 0;
    m_name = std::move(name);
    return m_name.get();
}

bool dir_in_zip::match(const char16_t* name)
{
    if (!has_entry())
        return false;
    size_t length = 0;
    while (name[length])
        ++length;
    return zip_names_match(entry() + zip_entry::NAME, name_length(), name, length);
}

bool dir_in_zip::match(const char* name, size_t length)
{
    return has_entry() && zip_names_match(entry() + zip_entry::NAME, name_length(), name, length);
}

uint64_t dir_in_zip::size()
{
    return has_entry() ? zip_u32(entry() + zip_entry::UNCOMPRESSED_SIZE) : 0;
}

file_reader* dir_in_zip::open()
{
    if (!has_entry())
        return nullptr;
    auto member = new (std::nothrow) file_in_zip(m_archive, entry());
    if (!member) {
        set_error(FILE_ERROR_NO_MEMORY);
        return nullptr;
    }
    // A member that fails to open passes its error to the iterator, whose next() then returns
    // false until the error is cleared.
    if (member->error() != FILE_OK) {
        set_error(member->error());
        member->destroy(FILE_DESTROY_FREE);
        return nullptr;
    }
    return member;
}

void dir_in_zip::destroy(unsigned flags)
{
    if (flags & FILE_DESTROY_FREE)
        delete this;
    else
        this->~dir_in_zip();
}
