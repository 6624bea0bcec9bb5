#pragma once

#include <cstdint>

// The commands between the wizard dialog and its current page
// (MSG_COMMAND). The dialog's buttons send it the first three; it asks the
// page with the same ids whether the step may be taken.
enum FXWizardCommandId : uint32_t {
    CMD_WIZARD_CANCEL = 54,
    CMD_WIZARD_BACK = 56,
    CMD_WIZARD_NEXT = 57,
    CMD_WIZARD_SPARE = 58,
    CMD_WIZARD_ENTER = 59,
    CMD_WIZARD_LEAVE = 60,
    // The data is the FXWString to fill.
    CMD_WIZARD_TITLE = 61,
    CMD_WIZARD_SUBTITLE = 62,
    // The data is the WizardConstructRecord.
    CMD_WIZARD_CONSTRUCT = 63,
    CMD_WIZARD_RELEASE = 64,
    CMD_WIZARD_EXTRA = 65,
};
