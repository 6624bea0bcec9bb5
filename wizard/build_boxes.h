#pragma once

// The build's message boxes, all modal. The error boxes are owned by the
// application's main window (the wizard). Names are 8-bit texts of the
// default code page.

void reportFileNotFound(const char* source);
// True when the user answers Yes.
bool askContinueAfterCreateFailure(const char* targetPath);
void reportDiskFull();
void reportWriteError(const char* targetPath);
void reportReadError(const char* source);
void reportBootSectorReadError();
void reportBootSectorWriteError();
void promptNextDiskette();
