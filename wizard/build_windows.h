#pragma once

#include <cstdint>

class FXLabel;
class FXProgressBar;
class FXWindow;
class fx_dialog;

// The build's progress and wait windows: plain top-level windows owned by
// the progress owner (the wizard while it builds), centred on the screen,
// without controls. At most one of them exists at a time; opening one closes
// the one before. Each change runs the events waiting, so that the window
// repaints and moves while the build goes on.

// The window that owns the progress and wait windows, or null.
void setProgressOwner(FXWindow* window);

// A window titled `caption` with a label for the file being copied and a bar
// whose total is `total`.
void openProgressWindow(const char16_t* caption, uint32_t total);
// A window titled `caption` showing `text`.
void openWaitWindow(const char16_t* caption, const char16_t* text);
// The label names the file (8-bit, of the default code page) being copied.
void showCopyingFile(const char* source);
void advanceProgress(uint32_t bytes);
void setProgressValue(uint32_t value);
void focusProgressWindow();
void closeProgressWindow();

// What is shown now, for the tests: null when there is none.
fx_dialog* progressWindow();
FXProgressBar* progressBar();
FXLabel* progressLabel();
