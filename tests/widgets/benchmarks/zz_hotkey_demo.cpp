// Hand-driving program (not committed): flat buttons, a text field, a check
// button and the search dialog, each command printed.
#include "foundation/FXEventRecord.h"
#include "widgets/FXButton.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXReplaceDialog.h"
#include "widgets/FXTextField.h"
#include "windowing/FXApp.h"
#include "windowing/FXTopWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/placement.h"

#include <cstdio>

// Serves as the target of the buttons and the check button, told apart by the message ids 1 to 5.
// Anything but a command is answered with 0, so it counts as not handled here.
class Printer : public FXObject {
public:
    FXTopWindow* top = nullptr;
    FXSearchDialog* dialog = nullptr;
    int handleMessage(FXObject*, FXSelector selector, void* data) override
    {
        if (fxselectortype(selector) != MSG_COMMAND)
            return 0;
        std::printf("command %u data %lu\n", fxselectorid(selector), (unsigned long)(uintptr_t)data);
        // Flushed after each line, so the output shows at once even when it goes to a pipe or a
        // file, where stdout is buffered in blocks.
        std::fflush(stdout);
        if (fxselectorid(selector) == 5) {
            // The dialog is made at the first command 5 and kept, so a later press runs the same
            // one again. Its owner is top, which main must have set before a command can arrive.
            if (!dialog)
                dialog = new FXSearchDialog(top, u"Search");
            int32_t code = dialog->execute(PLACE_OWNER);
            std::printf("dialog %d\n", code);
            std::fflush(stdout);
        }
        return 1;
    }
};

int main(int argc, char** argv)
{
    FXApp app(u"hotkey_demo", u"tests");
    app.initDisplay();
    app.init(argc, argv);
    app.create();
    Printer printer;
    FXTopWindow top(&app, u"Hot keys by hand", nullptr, nullptr, 0xE0B60000, 40, 40, 600, 90, 0, 0, 0, 0, 0, 0);
    // Set before the event loop runs, since the search command hands this pointer to the dialog as
    // its owner.
    printer.top = &top;
    auto* row = new FXHorizontalFrame(&top, HINT_FILL_X | HINT_FILL_Y, 0, 0, 0, 0, 8, 8, 8, 8, 6, 0);
    new FXTextField(row, 10, nullptr, 0, BORDER_SUNKEN, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXButton(row, u"&Flat", nullptr, &printer, 1, BORDER_RAISED | BUTTON_FLAT, 0, 0, 0, 0, 4, 4, 2, 2);
    new FXButton(row, u"&Tool", nullptr, &printer, 2, BORDER_RAISED | BUTTON_FLAT, 0, 0, 0, 0, 4, 4, 2, 2);
    new FXButton(row, u"&Push", nullptr, &printer, 3, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
    new FXCheckButton(row, u"C&heck", &printer, 4, LABEL_ICON_BEFORE, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXButton(row, u"&Search...", nullptr, &printer, 5, BORDER_RAISED, 0, 0, 0, 0, 4, 4, 2, 2);
    top.create();
    top.show(PLACE_KEEP);
    std::printf("shown\n");
    std::fflush(stdout);
    return app.runModalLoop(&top);
}
