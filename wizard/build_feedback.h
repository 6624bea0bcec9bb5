#pragma once

#include <cstdint>

// What the diskette build shows the user and asks: its progress and wait
// windows and its eight message boxes. The build reaches them only through
// this interface, so that its paths can be followed without windows; the
// default is the real windows and boxes (wizard/build_windows.h). Names are
// 8-bit texts of the default code page.
class build_feedback {
public:
    virtual ~build_feedback() = default;

    virtual void openProgressWindow(const char16_t* caption, uint32_t total) = 0;
    virtual void openWaitWindow(const char16_t* caption, const char16_t* text) = 0;
    virtual void showCopyingFile(const char* source) = 0;
    virtual void advanceProgress(uint32_t bytes) = 0;
    virtual void setProgressValue(uint32_t value) = 0;
    virtual void focusProgressWindow() = 0;
    virtual void closeProgressWindow() = 0;

    virtual void reportFileNotFound(const char* source) = 0;
    // True when the user answers Yes: the list is copied again.
    virtual bool askContinueAfterCreateFailure(const char* targetPath) = 0;
    virtual void reportDiskFull() = 0;
    virtual void reportWriteError(const char* targetPath) = 0;
    virtual void reportReadError(const char* source) = 0;
    virtual void reportBootSectorReadError() = 0;
    virtual void reportBootSectorWriteError() = 0;
    virtual void promptNextDiskette() = 0;
};

// The feedback in use.
build_feedback& buildFeedback();
// Puts `feedback` in place (null puts the real windows and boxes back);
// returns the one before.
build_feedback* setBuildFeedback(build_feedback* feedback);
