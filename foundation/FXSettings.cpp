/*
 * Turns settings text into section entries with priorities and back, and offers typed reads and
 * writes over them. readFile loads a whole file, parses it line by line and stores each entry with
 * the caller's priority, while writeFile goes the other way and replaces the file only once the
 * new one is complete. The typed readers share lookUp and convert the stored text anew on each
 * call. The typed writers share write, which stores text at priority 1 and sets the modified flag;
 * writeFile does not clear that flag.
 */
#include "foundation/FXSettings.h"

#include "foundation/colour_names.h"
#include "foundation/fxreport.h"
#include "foundation/settings_syntax.h"
#include "foundation/win32_dirspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// The view borrows the string's buffer and has no terminator, so the string must outlive it
// unchanged.
std::u16string_view units_of(const icu::UnicodeString& text)
{
    return { reinterpret_cast<const char16_t*>(text.getBuffer()), static_cast<size_t>(text.length()) };
}

// A string's units with a terminating 0, for the reports' "%s".
std::u16string terminated(const FXWString& text)
{
    return std::u16string(units_of(text));
}

// A file name for the file objects, which take 8-bit names of the default
// code page.
std::string narrow_name(const FXWString& name)
{
    // Four bytes a unit holds any code page's form of it.
    std::vector<char> buffer(static_cast<size_t>(name.length()) * 4 + 1);
    // A name of 10 units gets a buffer of 41 bytes and offers 40; the spare byte keeps the buffer
    // from being empty for an empty name.
    int32_t length = name.extract(buffer.data(), static_cast<int32_t>(buffer.size() - 1));
    return std::string(buffer.data(), length);
}

bool read_whole_file(const FXWString& fileName, std::string& bytes)
{
    reader_ptr file(root_dirspace()->open_read(narrow_name(fileName).c_str()));
    if (!file)
        return false;
    char buffer[65536];
    uint32_t got = 0;
    // Bytes are appended before the error is tested, so a last partial block is kept; a read of 0
    // bytes ends the loop.
    do {
        file->read(buffer, sizeof buffer, &got);
        bytes.append(buffer, got);
    } while (got > 0 && file->error() == FILE_OK);
    return true;
}

bool write_new_file(win32_dirspace* space, const std::string& name, const std::string& bytes)
{
    writer_ptr file(space->create(name.c_str()));
    if (!file)
        return false;
    uint32_t written = 0;
    file->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
    // Flushing comes before the error test so that a failure it brings out still counts, and the
    // byte count catches a short write.
    file->flush();
    return file->error() == FILE_OK && written == bytes.size();
}

bool file_exists(win32_dirspace* space, const std::string& name)
{
    // The reader is a temporary that is gone when the statement ends, so the probe does not hold
    // the file while the caller renames it.
    return reader_ptr(space->open_read(name.c_str())) != nullptr;
}

// The file is written whole beside the old one first and only then put in
// its place, so that a save that fails leaves the old settings as they were.
// The 9x family cannot replace a file in one call: the old file steps aside
// until the new one has its name, and comes back when it cannot.
bool write_whole_file(const FXWString& fileName, const std::string& bytes)
{
    win32_dirspace* space = root_dirspace();
    std::string name = narrow_name(fileName);
    std::string fresh = name + ".new", old = name + ".old";
    if (!write_new_file(space, fresh, bytes)) {
        space->remove(fresh.c_str());
        return false;
    }
    bool had_old = file_exists(space, name);
    if (had_old) {
        // A leftover from an earlier save would occupy the name the old file is about to take.
        space->remove(old.c_str());
        space->move(name.c_str(), old.c_str());
        if (space->error() != FILE_OK) {
            space->remove(fresh.c_str());
            return false;
        }
    }
    space->move(fresh.c_str(), name.c_str());
    if (space->error() != FILE_OK) {
        // The new file could not take the name, so the old one gets it back before the new one is
        // dropped.
        if (had_old)
            space->move(old.c_str(), name.c_str());
        space->remove(fresh.c_str());
        return false;
    }
    if (had_old)
        space->remove(old.c_str());
    return true;
}

// Units 9 to 13 are the tab and the line-break controls. Empty text gives true, which the number
// readers need for a bare "0x".
bool only_space(std::u16string_view text)
{
    for (char16_t unit : text) {
        if (unit != u' ' && (unit < 9 || unit > 13))
            return false;
    }
    return true;
}

}

void FXSettings::storeEntry(const FXWString& section, const FXWString& key, const char16_t* value, uint8_t priority)
{
    // Insert keeps the entries of a section that is already there, where replace would put an
    // empty section in its place.
    FXStringDict* entries = insert(section, 0);
    entries->replace(key, value, priority);
}

bool FXSettings::readFile(const FXWString& fileName, uint8_t priority)
{
    std::string bytes;
    if (!read_whole_file(fileName, bytes))
        return false;
    std::u16string name = terminated(fileName);
    std::u16string text = settings_text_from_bytes(bytes.data(), bytes.size());
    settings_line_splitter lines(text);
    std::u16string_view line;
    FXStringDict* section = nullptr;
    // The number goes up for ignored and rejected lines too, so a warning gives the line's true
    // position in the file, counted from 1.
    for (int32_t number = 1; lines.next(line); ++number) {
        settings_line parsed = parse_settings_line(line, section != nullptr);
        switch (parsed.kind) {
        case settings_line::ignored:
            break;
        case settings_line::rejected:
            fxreportwarning(settings_problem_format(parsed.problem), name.c_str(), number);
            break;
        case settings_line::section:
            // A section header that appears twice goes on filling the same section.
            section = insert(FXWString(parsed.name.data(), static_cast<int32_t>(parsed.name.size())), 0);
            break;
        case settings_line::entry:
            // The pointer is null until the first section header. This relies on the parser giving
            // no entry while its second argument is false.
            section->replace(FXWString(parsed.name.data(), static_cast<int32_t>(parsed.name.size())),
                parsed.value.c_str(), priority);
            break;
        }
    }
    return true;
}

bool FXSettings::writeFile(const FXWString& fileName)
{
    std::u16string name = terminated(fileName);
    std::u16string text;
    for (int32_t s = first(); s < size(); s = next(s)) {
        std::u16string_view section_name = key(s);
        FXStringDict* section = data(s);
        // Lines are gathered apart from the text so that a section with nothing to write leaves no
        // header behind.
        std::u16string lines;
        for (int32_t e = section->first(); e < section->size(); e = section->next(e)) {
            // Values of priority 0 stay out, since in the user's file they would come back at the
            // user's priority and hide later changes to the shared ones.
            if (section->priority(e) == 0)
                continue;
            // Written as it stands, such an entry would be read back as
            // another one, cut, or not at all.
            std::u16string line;
            if (!settings_entry_line(section_name, section->key(e), section->data(e), line)) {
                fxreportwarning(u"%s: entry %s of section %s cannot be written in a settings file.\n", name.c_str(),
                    section->key(e), key(s));
                continue;
            }
            lines.append(line);
        }
        if (!lines.empty())
            text.append(u"[").append(section_name).append(u"]\n").append(lines).append(u"\n");
    }
    // The whole text is ready before the disk is touched; entries skipped above do not make the
    // result false.
    return write_whole_file(fileName, settings_bytes_from_text(text));
}

// The value is overwritten even when the text does not parse, so callers must test the result
// before using it.
bool FXSettings::unquoteValue(const FXWString& text, FXWString& value)
{
    std::u16string units;
    bool parsed = unquote_settings_value(units_of(text), units);
    value = FXWString(units.data(), static_cast<int32_t>(units.size()));
    return parsed;
}

// The result tells whether quotes were needed, not whether the call succeeded; the text is set
// either way.
bool FXSettings::quoteValue(const FXWString& value, FXWString& text)
{
    std::u16string units;
    bool quoted = quote_settings_value(units_of(value), units);
    text = FXWString(units.data(), static_cast<int32_t>(units.size()));
    return quoted;
}

const char16_t* FXSettings::lookUp(const char16_t* operation, const FXWString& section, const FXWString& key)
{
    if (section.isEmpty())
        fxreporterror(u"FXSettings::%s: NULL section argument.\n", operation);
    if (key.isEmpty())
        fxreporterror(u"FXSettings::%s: NULL key argument.\n", operation);
    FXStringDict* entries = find(section);
    return entries ? entries->find(key) : nullptr;
}

// Nothing is copied: the result may be defaultValue itself, which must then live as long as the
// result is used.
const char16_t* FXSettings::readStringEntry(const FXWString& section, const FXWString& key,
    const char16_t* defaultValue)
{
    const char16_t* value = lookUp(u"readStringEntry", section, key);
    return value ? value : defaultValue;
}

int32_t FXSettings::readIntEntry(const FXWString& section, const FXWString& key, int32_t defaultValue)
{
    const char16_t* value = lookUp(u"readIntEntry", section, key);
    if (!value)
        return defaultValue;
    std::u16string_view text(value);
    // The prefix counts only at the very start, so text with a blank before "0x" goes to the
    // decimal scan.
    if (text.starts_with(u"0x") || text.starts_with(u"0X")) {
        uint32_t number = 0;
        if (scan_settings_hexadecimal(text.substr(2), number))
            return static_cast<int32_t>(number);
        // With no number scanned, "0x" alone or followed by blanks gives 0, while "0xZZ" gives the
        // default.
        return only_space(text.substr(2)) ? 0 : defaultValue;
    }
    int32_t number = 0;
    return scan_settings_decimal(text, number) ? number : defaultValue;
}

uint32_t FXSettings::readUnsignedEntry(const FXWString& section, const FXWString& key, uint32_t defaultValue)
{
    const char16_t* value = lookUp(u"readUnsignedEntry", section, key);
    if (!value)
        return defaultValue;
    std::u16string_view text(value);
    uint32_t number = 0;
    if (text.starts_with(u"0x") || text.starts_with(u"0X")) {
        if (scan_settings_hexadecimal(text.substr(2), number))
            return number;
        return only_space(text.substr(2)) ? 0 : defaultValue;
    }
    return scan_settings_unsigned(text, number) ? number : defaultValue;
}

uint32_t FXSettings::readColorEntry(const FXWString& section, const FXWString& key, uint32_t defaultValue)
{
    const char16_t* value = lookUp(u"readColorEntry", section, key);
    // Only an absent entry gives the default; text that is present takes whatever fxcolorfromname
    // makes of it.
    return value ? fxcolorfromname(value) : defaultValue;
}

bool FXSettings::write(const char16_t* operation, const FXWString& section, const FXWString& key,
    const FXWString& value)
{
    if (section.isEmpty())
        fxreporterror(u"FXSettings::%s: NULL section argument.\n", operation);
    if (key.isEmpty())
        fxreporterror(u"FXSettings::%s: NULL key argument.\n", operation);
    // Priority 1 lets the value replace a machine-wide or user's one and makes writeFile include
    // it. The terminated copy lasts only until this statement ends.
    storeEntry(section, key, terminated(value).c_str(), 1);
    // Set even when the new value equals the stored one.
    m_modified = true;
    return true;
}

bool FXSettings::writeStringEntry(const FXWString& section, const FXWString& key, const FXWString& value)
{
    return write(u"writeStringEntry", section, key, value);
}

bool FXSettings::writeUnsignedEntry(const FXWString& section, const FXWString& key, uint32_t value)
{
    // Stored in decimal, so 255 becomes "255" and readUnsignedEntry reads it through its branch
    // without a prefix.
    return write(u"writeUnsignedEntry", section, key, FXWString::formatted(u"%u", value));
}
