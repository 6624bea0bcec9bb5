#pragma once

#include "foundation/FXWString.h"

#include <cstdint>

// The text view's indentation arithmetic, over plain units: the columns a
// line's leading white space takes, the spaces that take a line to its next
// tab stop, and the rewrite of a run of lines with their indents shifted.
// Columns count each unit as 1 and a tab as the step to the next multiple of
// the tab columns.

// The column after the n units of a line start, counted from column 0.
int32_t indentColumnAfter(const char16_t* line, int32_t n, int32_t tabColumns);

// The spaces a tab typed after the n units of a line start puts in, when
// tabs are written as spaces: to the next multiple of the tab columns.
int32_t spacesToTabStop(const char16_t* line, int32_t n, int32_t tabColumns);

// The n units of text, each line (up to and including its newline) with its
// leading spaces and tabs replaced by an indent of max (0, its columns +
// amount): tabs for each whole tab step, then spaces, or only spaces with
// spacesOnly. A line of nothing but white space keeps only its newline.
FXWString shiftedLines(const char16_t* text, int32_t n, int32_t amount, int32_t tabColumns, bool spacesOnly);
