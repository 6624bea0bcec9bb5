/*
 * Shows a modal box with a picture, a formatted text and a row of buttons, and returns a number
 * for the button pressed. The error and information calls differ only in the picture: each passes
 * its variable arguments to show_box, which formats the text, builds the box and runs it. That
 * call waits in execute until a button or the dialog's cancel command reaches onCmdButton, which
 * ends the modal loop with the code to return.
 */
#include "wizard/FXMessageBox.h"

#include "foundation/message_catalogue.h"
#include "windowing/FXApp.h"
#include "windowing/FXPNGIcon.h"
#include "windowing/image_options.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"
#include "widgets/FXButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/FXVerticalFrame.h"
#include "widgets/frame_borders.h"
#include "wizard/message_box_pictures.h"

#include <cstdarg>
#include <span>

// The ids from CMD_CLICKED_YES through CMD_CLICKED_SAVE share one handler, so the command of a new
// button must lie in that range to end the box.
FX_IMPLEMENT(FXMessageBox,
    FX_MAPFUNC(MSG_COMMAND, FXDialogBox::CMD_CANCEL, onCmdCancel),
    FX_MAPFUNCS(MSG_COMMAND, FXMessageBox::CMD_CLICKED_YES, FXMessageBox::CMD_CLICKED_SAVE, onCmdButton))

namespace {

// A button of a set: its catalogue text and its command.
struct box_button {
    uint32_t text;
    uint32_t command;
};

struct button_set {
    box_button buttons[3];
    // Slots from count on are zero-filled and never read, so a set may hold fewer than three
    // buttons.
    int count;
    // The index of the default button.
    int primary;
};

// These numbers are looked up with message_text when the row is built, not when the table is.
constexpr uint32_t cancel_text = 48;
constexpr uint32_t no_text = 51;
constexpr uint32_t ok_text = 52;
constexpr uint32_t quit_text = 54;
constexpr uint32_t save_text = 56;
constexpr uint32_t yes_text = 57;

// By the options' bits 0x70000000; 0 and 0x70000000 have no buttons. In the
// Yes/No set No is the default, so that Return does not say Yes.
constexpr button_set button_sets[] = {
    { {}, 0, 0 },
    { { { ok_text, FXMessageBox::CMD_CLICKED_OK } }, 1, 0 },
    { { { ok_text, FXMessageBox::CMD_CLICKED_OK }, { cancel_text, FXMessageBox::CMD_CLICKED_CANCEL } }, 2, 0 },
    { { { yes_text, FXMessageBox::CMD_CLICKED_YES }, { no_text, FXMessageBox::CMD_CLICKED_NO } }, 2, 1 },
    { { { yes_text, FXMessageBox::CMD_CLICKED_YES }, { no_text, FXMessageBox::CMD_CLICKED_NO },
          { cancel_text, FXMessageBox::CMD_CLICKED_CANCEL } },
        3, 0 },
    { { { quit_text, FXMessageBox::CMD_CLICKED_QUIT }, { cancel_text, FXMessageBox::CMD_CLICKED_CANCEL } }, 2, 0 },
    { { { quit_text, FXMessageBox::CMD_CLICKED_QUIT }, { save_text, FXMessageBox::CMD_CLICKED_SAVE },
          { cancel_text, FXMessageBox::CMD_CLICKED_CANCEL } },
        3, 0 },
    { {}, 0, 0 },
};

constexpr uint32_t box_frame = TOPWIN_TITLE | TOPWIN_BORDER;
constexpr uint32_t button_options = BORDER_DOUBLE_RAISED | HINT_X_CENTER;
constexpr uint32_t icon_options = LABEL_ICON_BEFORE | HINT_FILL_X | HINT_Y_CENTER;
constexpr uint32_t text_options = LABEL_ICON_BEFORE | LABEL_JUSTIFY_LEFT | HINT_FILL_X | HINT_Y_CENTER;

// Formats the text, builds the box, and runs it with the picture.
int32_t show_box(std::span<const unsigned char> picture, FXWindow* owner, uint32_t options, const FXWString& caption,
    const char16_t* format, const char* conversions, va_list args)
{
    FXApp* application = FXApp::instance();
    // Declared before the box, so that it is destroyed after it: the box's label is given a
    // pointer to this local icon.
    FXPNGIcon icon(application, picture.data(), picture.size(), 0, IMG_ALPHA | IMG_OPAQUE, 1, 1);
    FXWString text;
    text.vformatChecked(format, conversions, args);
    FXMessageBox box(owner, caption, text, &icon, options | box_frame, 0, 0);
    application->endWaitCursor(true);
    return box.execute(PLACE_ON_SCREEN);
}

}

FXMessageBox::FXMessageBox(FXWindow* owner, const FXWString& caption, const FXWString& text, FXIcon* icon,
    uint32_t options, int32_t x, int32_t y)
    : FXDialogBox(owner, caption, options | TOPWIN_CLOSE | box_frame, x, y, 0, 0, 0, 0, 0, 0, 4, 4)
{
    auto content = new FXVerticalFrame(this, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    auto message = new FXHorizontalFrame(content, HINT_FILL_X, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4);
    new FXLabel(message, FXWString(), icon, icon_options, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(message, text, nullptr, text_options, 0, 0, 0, 0, 2, 2, 2, 2);
    auto buttons = new FXHorizontalFrame(content,
        PACKER_UNIFORM_WIDTH | PACKER_UNIFORM_HEIGHT | HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0, 20, 20, 10, 10, 4, 4);
    addButtons(buttons, options);
}

void FXMessageBox::addButtons(FXWindow* row, uint32_t options)
{
    // The mask leaves three bits, so the index stays within the eight sets: options of 0x30000000
    // give 3, the Yes/No set, whose default is index 1.
    const button_set& set = button_sets[(options & MBOX_BUTTON_MASK) >> 28];
    for (int i = 0; i < set.count; ++i) {
        uint32_t primary = i == set.primary ? BUTTON_PRIMARY : 0;
        new FXButton(row, message_text(set.buttons[i].text), nullptr, this, set.buttons[i].command,
            button_options | primary, 0, 0, 0, 0, 15, 15, 2, 2);
    }
}

// A box wider than widest is laid out again at that width, then takes the size it prefers in that
// state. The flag stops the recursion: while it is set, a nested call ends after the base layout,
// so it must be set before the first resize and cleared after the last.
void FXMessageBox::layout()
{
    FXDialogBox::layout();
    if ((flags() & FLAG_NARROWING) || width() <= widest)
        return;
    addFlags(FLAG_NARROWING);
    resize(widest, height());
    layout();
    resize(preferredWidth(), preferredHeight());
    clearFlags(FLAG_NARROWING);
}

int32_t FXMessageBox::error(FXWindow* owner, uint32_t options, const FXWString& caption, const char16_t* format,
    const char* conversions, ...)
{
    va_list args;
    // This must name the last parameter before the ellipsis, which may not be a reference; a new
    // parameter therefore goes before conversions.
    va_start(args, conversions);
    int32_t code = show_box(errorBoxPicture, owner, options, caption, format, conversions, args);
    va_end(args);
    return code;
}

int32_t FXMessageBox::information(FXWindow* owner, uint32_t options, const FXWString& caption,
    const char16_t* format, const char* conversions, ...)
{
    va_list args;
    va_start(args, conversions);
    int32_t code = show_box(informationBoxPicture, owner, options, caption, format, conversions, args);
    va_end(args);
    return code;
}

// Cancelling the dialog gives the same code as the Cancel button, even in a set without one, such
// as Yes/No.
int32_t FXMessageBox::onCmdCancel(FXObject* sender, FXSelector selector, void* data)
{
    return onCmdButton(sender, fxmakeselector(MSG_COMMAND, CMD_CLICKED_CANCEL), data);
}

int32_t FXMessageBox::onCmdButton(FXObject*, FXSelector selector, void*)
{
    // The code comes from the command's id alone, so renumbering the commands changes what callers
    // of error and information get back.
    app()->endModalLoop(this, int32_t(fxselectorid(selector)) - 55);
    hide();
    return 1;
}
