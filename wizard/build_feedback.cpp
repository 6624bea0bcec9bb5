#include "wizard/build_feedback.h"

#include "wizard/build_boxes.h"
#include "wizard/build_windows.h"

namespace {

// The real windows and boxes.
class windowed_feedback final : public build_feedback {
public:
    void openProgressWindow(const char16_t* caption, uint32_t total) override { ::openProgressWindow(caption, total); }
    void openWaitWindow(const char16_t* caption, const char16_t* text) override { ::openWaitWindow(caption, text); }
    void showCopyingFile(const char* source) override { ::showCopyingFile(source); }
    void advanceProgress(uint32_t bytes) override { ::advanceProgress(bytes); }
    void setProgressValue(uint32_t value) override { ::setProgressValue(value); }
    void focusProgressWindow() override { ::focusProgressWindow(); }
    void closeProgressWindow() override { ::closeProgressWindow(); }

    void reportFileNotFound(const char* source) override { ::reportFileNotFound(source); }
    bool askContinueAfterCreateFailure(const char* targetPath) override
    {
        return ::askContinueAfterCreateFailure(targetPath);
    }
    void reportDiskFull() override { ::reportDiskFull(); }
    void reportWriteError(const char* targetPath) override { ::reportWriteError(targetPath); }
    void reportReadError(const char* source) override { ::reportReadError(source); }
    void reportBootSectorReadError() override { ::reportBootSectorReadError(); }
    void reportBootSectorWriteError() override { ::reportBootSectorWriteError(); }
    void promptNextDiskette() override { ::promptNextDiskette(); }
};

windowed_feedback windows_and_boxes;
build_feedback* current = &windows_and_boxes;

}

build_feedback& buildFeedback()
{
    return *current;
}

build_feedback* setBuildFeedback(build_feedback* feedback)
{
    build_feedback* previous = current;
    current = feedback ? feedback : &windows_and_boxes;
    return previous;
}
