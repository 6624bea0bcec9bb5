#include "wizard/build_windows.h"

#include "foundation/message_catalogue.h"
#include "windowing/FXApp.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"
#include "widgets/FXLabel.h"
#include "widgets/FXProgressBar.h"
#include "widgets/frame_borders.h"
#include "wizard/fx_dialog.h"
#include "wizard/narrow_names.h"

namespace {

constexpr uint32_t copying_file_text = 100;
constexpr uint32_t label_options = LABEL_ICON_BEFORE | LABEL_JUSTIFY_LEFT | HINT_FILL_X;
constexpr uint32_t bar_options = BORDER_SUNKEN | HINT_FILL_X | HINT_FIXED_HEIGHT;
constexpr int32_t bar_height = 20;

FXWindow* progressOwner = nullptr;
fx_dialog* shownWindow = nullptr;
FXProgressBar* shownBar = nullptr;
FXLabel* shownLabel = nullptr;

void run_waiting_events()
{
    FXApp::instance()->drainEvents(nullptr);
}

// A new window of the owner, titled `caption`, in the place of the one shown.
fx_dialog* new_window(const char16_t* caption)
{
    closeProgressWindow();
    shownWindow = new fx_dialog(progressOwner, caption);
    return shownWindow;
}

void show_window()
{
    shownWindow->create();
    shownWindow->show(PLACE_ON_SCREEN);
}

}

void setProgressOwner(FXWindow* window)
{
    progressOwner = window;
}

void openProgressWindow(const char16_t* caption, uint32_t total)
{
    fx_dialog* window = new_window(caption);
    shownLabel = new FXLabel(window, u" ", nullptr, label_options, 0, 0, 0, 0, 2, 2, 2, 2);
    shownBar = new FXProgressBar(window, nullptr, 0, bar_options, 0, 0, 0, bar_height, 2, 2, 2, 2);
    shownBar->setTotal(total);
    show_window();
    FXApp::instance()->refresh();
}

void openWaitWindow(const char16_t* caption, const char16_t* text)
{
    fx_dialog* window = new_window(caption);
    shownLabel = new FXLabel(window, text, nullptr, label_options | HINT_Y_CENTER, 0, 0, 0, 0, 2, 2, 2, 2);
    show_window();
    run_waiting_events();
}

void showCopyingFile(const char* source)
{
    if (shownLabel) {
        FXWString name = widenedName(source);
        FXWString text;
        text.formatChecked(message_text(copying_file_text), "s", name.getTerminatedBuffer());
        shownLabel->setText(text);
    }
    run_waiting_events();
}

void advanceProgress(uint32_t bytes)
{
    if (shownBar)
        shownBar->increment(bytes);
    run_waiting_events();
}

void setProgressValue(uint32_t value)
{
    if (shownBar)
        shownBar->setProgress(value);
}

void focusProgressWindow()
{
    if (shownWindow)
        shownWindow->setFocus();
}

void closeProgressWindow()
{
    if (shownWindow) {
        shownWindow->destroy();
        delete shownWindow;
        run_waiting_events();
    }
    shownWindow = nullptr;
    shownBar = nullptr;
    shownLabel = nullptr;
}

fx_dialog* progressWindow()
{
    return shownWindow;
}

FXProgressBar* progressBar()
{
    return shownBar;
}

FXLabel* progressLabel()
{
    return shownLabel;
}
