/*
 * Shows the build's progress as real windows and its questions and failures as modal boxes,
 * through the one object windows_and_boxes. Either opening call gets its window from new_window,
 * which closes the one before, adds its children and hands over to show_window to put it on
 * screen. Three pointers hold the window, bar and label shown; the updating calls test them first,
 * so an update with no window open changes nothing. The owner is set beforehand with
 * setProgressOwner.
 */
#include "wizard/build_windows.h"

#include "foundation/message_catalogue.h"
#include "windowing/FXApp.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"
#include "widgets/FXLabel.h"
#include "widgets/FXProgressBar.h"
#include "widgets/frame_borders.h"
#include "wizard/FXMessageBox.h"
#include "wizard/build_feedback.h"
#include "wizard/fx_dialog.h"
#include "wizard/narrow_names.h"

fx_dialog* progressWindow = nullptr;
FXProgressBar* progressBar = nullptr;
FXLabel* progressLabel = nullptr;

namespace {

// The catalogue's texts of the windows and boxes.
constexpr uint32_t copying_file_text = 100;
constexpr uint32_t error_caption = 203;
constexpr uint32_t product_caption = 857;

constexpr uint32_t label_options = LABEL_ICON_BEFORE | LABEL_JUSTIFY_LEFT | HINT_FILL_X;
// The fixed-height hint makes the layout take bar_height, while the width follows the window.
constexpr uint32_t bar_options = BORDER_SUNKEN | HINT_FILL_X | HINT_FIXED_HEIGHT;
constexpr int32_t bar_height = 20;

// Read only when a window is made: a change of owner does not reach a window already open.
FXWindow* progressOwner = nullptr;

// Input handled here can reach the wizard again while the build is still on the stack, which is
// why buildDiskettes turns away a nested call.
void run_waiting_events()
{
    FXApp::instance()->drainEvents(nullptr);
}

FXWindow* box_owner()
{
    return FXApp::instance()->mainWindow();
}

// An error box of the catalogue's text `text`, which takes no argument.
int32_t show_error(uint32_t options, uint32_t text)
{
    return FXMessageBox::error(box_owner(), options, message_text(error_caption), message_text(text), "");
}

// An error box of the catalogue's text `text`, a format for one name.
int32_t show_error(uint32_t options, uint32_t text, const char* name)
{
    // A named local, so that the buffer handed to the box lives until the modal call returns.
    FXWString wide = widenedName(name);
    return FXMessageBox::error(box_owner(), options, message_text(error_caption), message_text(text), "s",
        wide.getTerminatedBuffer());
}

// Has no data members: what is shown is kept in the pointers above, so one object serves the whole
// program.
class windowed_feedback final : public build_feedback {
public:
    void openProgressWindow(const char16_t* caption, uint32_t total) override;
    void openWaitWindow(const char16_t* caption, const char16_t* text) override;
    void showCopyingFile(const char* source) override;
    void advanceProgress(uint32_t bytes) override;
    void setProgressValue(uint32_t value) override;
    void focusProgressWindow() override;
    void closeProgressWindow() override;

    void reportFileNotFound(const char* source) override { show_error(FXMessageBox::MBOX_OK, 209, source); }
    bool askContinueAfterCreateFailure(const char* targetPath) override
    {
        // Any answer other than Yes gives false, and copy_entries then ends the build.
        return show_error(FXMessageBox::MBOX_YES_NO, 208, targetPath) == FXMessageBox::MBOX_CLICKED_YES;
    }
    void reportDiskFull() override { show_error(FXMessageBox::MBOX_OK, 470); }
    void reportWriteError(const char* targetPath) override { show_error(FXMessageBox::MBOX_OK, 859, targetPath); }
    void reportReadError(const char* source) override { show_error(FXMessageBox::MBOX_OK, 726, source); }
    void reportBootSectorReadError() override { show_error(FXMessageBox::MBOX_OK, 725); }
    void reportBootSectorWriteError() override { show_error(FXMessageBox::MBOX_OK, 858); }
    void promptNextDiskette() override
    {
        FXMessageBox::information(box_owner(), FXMessageBox::MBOX_OK, message_text(product_caption),
            message_text(469), "");
    }

private:
    // A new window of the owner, titled `caption`, in the place of the one shown.
    fx_dialog* new_window(const char16_t* caption);
    static void show_window();
};

fx_dialog* windowed_feedback::new_window(const char16_t* caption)
{
    // This also clears the bar and label pointers. openWaitWindow sets no bar of its own, so
    // without it a later advance would use the bar of a deleted window.
    closeProgressWindow();
    progressWindow = new fx_dialog(progressOwner, caption);
    return progressWindow;
}

// The work that follows holds the program: the update walk that shows the
// window's children runs now, not when the loop is next idle.
void windowed_feedback::show_window()
{
    progressWindow->create();
    progressWindow->show(PLACE_ON_SCREEN);
    FXApp* application = FXApp::instance();
    application->setRefresher(progressWindow);
    application->refresh();
}

void windowed_feedback::openProgressWindow(const char16_t* caption, uint32_t total)
{
    fx_dialog* window = new_window(caption);
    // The label holds a space until showCopyingFile puts in the first file's name.
    progressLabel = new FXLabel(window, u" ", nullptr, label_options, 0, 0, 0, 0, 2, 2, 2, 2);
    progressBar = new FXProgressBar(window, nullptr, 0, bar_options, 0, 0, 0, bar_height, 2, 2, 2, 2);
    // Set before the window is shown, so that the first paint has the right scale. The unit is
    // bytes: a list of 100000 bytes read in full blocks advances the bar three times by 32768 and
    // once by 1696.
    progressBar->setTotal(total);
    show_window();
}

void windowed_feedback::openWaitWindow(const char16_t* caption, const char16_t* text)
{
    fx_dialog* window = new_window(caption);
    progressLabel = new FXLabel(window, text, nullptr, label_options | HINT_Y_CENTER, 0, 0, 0, 0, 2, 2, 2, 2);
    show_window();
    // The caller goes straight on to slow disk work, so the waiting events are run here;
    // openProgressWindow can leave that to showCopyingFile, which follows before the first copy.
    run_waiting_events();
}

void windowed_feedback::showCopyingFile(const char* source)
{
    if (progressLabel) {
        FXWString name = widenedName(source);
        FXWString text;
        text.formatChecked(message_text(copying_file_text), "s", name.getTerminatedBuffer());
        progressLabel->setText(text);
    }
    run_waiting_events();
}

void windowed_feedback::advanceProgress(uint32_t bytes)
{
    if (progressBar)
        progressBar->increment(bytes);
    run_waiting_events();
}

void windowed_feedback::setProgressValue(uint32_t value)
{
    // Runs no events itself: after a restart of the list, the next showCopyingFile does.
    if (progressBar)
        progressBar->setProgress(value);
}

void windowed_feedback::focusProgressWindow()
{
    if (progressWindow)
        progressWindow->setFocus();
}

// Works with no window open too. Only the window is deleted; the label and bar were made as its
// children, so their pointers are just cleared.
void windowed_feedback::closeProgressWindow()
{
    if (progressWindow) {
        progressWindow->destroy();
        delete progressWindow;
        run_waiting_events();
    }
    progressWindow = nullptr;
    progressBar = nullptr;
    progressLabel = nullptr;
}

windowed_feedback windows_and_boxes;

}

build_feedback& windowedFeedback()
{
    return windows_and_boxes;
}

void setProgressOwner(FXWindow* window)
{
    progressOwner = window;
}
