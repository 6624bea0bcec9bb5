/*
 * Counts columns one unit at a time through advance and builds the rest on that count: the column
 * after a line's start, the spaces to its next tab stop, and a text whose lines are each measured
 * and written again with a shifted indent. The functions keep no state.
 */
#include "widgets/text_indent.h"

#include <algorithm>

namespace {

constexpr char16_t newline = u'\n';

int32_t advance(int32_t column, char16_t unit, int32_t tabColumns)
{
    // With stops every 4 columns, a tab at column 5 leads to 5 + 4 - 1 = 8, and one at column 8
    // leads to 12.
    return unit == u'\t' ? column + tabColumns - column % tabColumns : column + 1;
}

bool isIndentUnit(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

// A line of nothing but white space, its newline excepted.
bool isBlank(const char16_t* line, int32_t n)
{
    return std::all_of(line, line + n, [](char16_t unit) { return unit == u' ' || (unit >= 9 && unit <= 13); });
}

// The tab columns must be at least 1, or the first loop would not end.
void appendIndent(FXWString& out, int32_t columns, int32_t tabColumns, bool spacesOnly)
{
    if (!spacesOnly) {
        for (; columns >= tabColumns; columns -= tabColumns)
            out.append(u'\t');
    }
    for (; columns > 0; --columns)
        out.append(u' ');
}

} // namespace

int32_t indentColumnAfter(const char16_t* line, int32_t n, int32_t tabColumns)
{
    tabColumns = std::max(tabColumns, 1);
    int32_t column = 0;
    for (int32_t i = 0; i < n; ++i)
        column = advance(column, line[i], tabColumns);
    return column;
}

int32_t spacesToTabStop(const char16_t* line, int32_t n, int32_t tabColumns)
{
    tabColumns = std::max(tabColumns, 1);
    return tabColumns - indentColumnAfter(line, n, tabColumns) % tabColumns;
}

FXWString shiftedLines(const char16_t* text, int32_t n, int32_t amount, int32_t tabColumns, bool spacesOnly)
{
    tabColumns = std::max(tabColumns, 1);
    FXWString out;
    for (int32_t start = 0; start < n;) {
        int32_t end = start;
        while (end < n && text[end] != newline)
            ++end;
        // The newline is copied with the body, so a last line without one gains none.
        const int32_t next = end < n ? end + 1 : end;
        if (!isBlank(text + start, end - start)) {
            int32_t body = start;
            while (body < end && isIndentUnit(text[body]))
                ++body;
            const int32_t indent = indentColumnAfter(text + start, body - start, tabColumns);
            appendIndent(out, std::max(0, indent + amount), tabColumns, spacesOnly);
            out.append(text + body, 0, next - body);
        } else if (end < n) {
            out.append(newline);
        }
        start = next;
    }
    return out;
}
