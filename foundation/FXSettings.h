#pragma once

#include "foundation/FXSectionDict.h"
#include "foundation/FXWString.h"

#include <cstdint>

// The application's configuration: sections of key-value texts with typed
// accessors, read from and written to a settings store (FXRegistry decides
// which) or a settings file (foundation/settings_syntax.h).
//
// Every value carries the priority of its source: machine-wide values 0, the
// user's 1, and values written through the accessors 1. A value is replaced
// only by one of at least its priority, and only values of a priority other
// than 0 are written back. Sections are made with priority 0.
class FXSettings : public FXSectionDict {
public:
    FXSettings() = default;

    // Reads a settings file, storing its sections and its values with the
    // priority. Each line the syntax rejects is skipped with a warning naming
    // the file and the line. False when the file cannot be opened.
    bool readFile(const FXWString& fileName, uint8_t priority);
    // Writes every value of a priority other than 0, by section. An entry the
    // syntax cannot carry, or whose line would be longer than the reader
    // takes, is skipped with a warning. False when the file cannot be made or
    // written; the file that was there is then left as it was.
    bool writeFile(const FXWString& fileName);

    // A value text of the syntax into its value: false when it is not one.
    static bool unquoteValue(const FXWString& text, FXWString& value);
    // A value into its text in the syntax; true when it needed quotes.
    static bool quoteValue(const FXWString& value, FXWString& text);

    // The stored text, or `defaultValue` when the section or key is absent.
    const char16_t* readStringEntry(const FXWString& section, const FXWString& key, const char16_t* defaultValue);
    // The stored text as a number: hexadecimal after a "0x" or "0X" prefix
    // (0 when nothing follows it), else decimal; `defaultValue` when the
    // entry is absent or no number can be read.
    int32_t readIntEntry(const FXWString& section, const FXWString& key, int32_t defaultValue);
    uint32_t readUnsignedEntry(const FXWString& section, const FXWString& key, uint32_t defaultValue);
    // The colour the stored text names (foundation/colour_names.h), or
    // `defaultValue` when the entry is absent.
    uint32_t readColorEntry(const FXWString& section, const FXWString& key, uint32_t defaultValue);

    // Store a value with priority 1, making the section when absent, and mark
    // the settings modified. Both give true.
    bool writeStringEntry(const FXWString& section, const FXWString& key, const FXWString& value);
    bool writeUnsignedEntry(const FXWString& section, const FXWString& key, uint32_t value);

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

protected:
    // Stores a value read from a source into its section, made with priority
    // 0 when absent.
    void storeEntry(const FXWString& section, const FXWString& key, const char16_t* value, uint8_t priority);

private:
    // The stored text of an accessor's entry, or none; reports empty
    // arguments as the accessor `operation`.
    const char16_t* lookUp(const char16_t* operation, const FXWString& section, const FXWString& key);
    bool write(const char16_t* operation, const FXWString& section, const FXWString& key, const FXWString& value);

    bool m_modified { false };
};
