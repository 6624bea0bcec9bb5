/*
 * Shows the message boxes of the diskette build, with texts taken by number from the message
 * catalogue and the application's main window as owner. Errors go through one of two show_error
 * helpers, depending on whether the text takes a name.
 */
#include "wizard/build_boxes.h"

#include "foundation/message_catalogue.h"
#include "windowing/FXApp.h"
#include "wizard/FXMessageBox.h"
#include "wizard/narrow_names.h"

namespace {

constexpr uint32_t error_caption = 203;
constexpr uint32_t product_caption = 857;

FXWindow* box_owner()
{
    // Looked up for each box, so a change of main window is followed.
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
    // Kept in a local variable so that the buffer handed to the box stays valid until the box
    // returns.
    FXWString wide = widenedName(name);
    return FXMessageBox::error(box_owner(), options, message_text(error_caption), message_text(text), "s",
        wide.getTerminatedBuffer());
}

}

void reportFileNotFound(const char* source)
{
    show_error(FXMessageBox::MBOX_OK, 209, source);
}

bool askContinueAfterCreateFailure(const char* targetPath)
{
    // Only a click on Yes continues; any other result counts as no.
    return show_error(FXMessageBox::MBOX_YES_NO, 208, targetPath) == FXMessageBox::MBOX_CLICKED_YES;
}

void reportDiskFull()
{
    show_error(FXMessageBox::MBOX_OK, 470);
}

void reportWriteError(const char* targetPath)
{
    show_error(FXMessageBox::MBOX_OK, 859, targetPath);
}

void reportReadError(const char* source)
{
    show_error(FXMessageBox::MBOX_OK, 726, source);
}

void reportBootSectorReadError()
{
    show_error(FXMessageBox::MBOX_OK, 725);
}

void reportBootSectorWriteError()
{
    show_error(FXMessageBox::MBOX_OK, 858);
}

void promptNextDiskette()
{
    FXMessageBox::information(box_owner(), FXMessageBox::MBOX_OK, message_text(product_caption), message_text(469), "");
}
