#pragma once

#include "windowing/FXDialogBox.h"

class FXIcon;
class FXTextField;

// The input dialog's own options, beside the top window's decorations.
constexpr uint32_t INPUTDLG_INTEGER = 0x01000000;   // the entry must read as an integer
constexpr uint32_t INPUTDLG_REAL = 0x02000000;      // the entry must read as a real number
constexpr uint32_t INPUTDLG_PASSWORD = 0x04000000;  // the entry is hidden

// A small modal dialog that asks for one line: a text, an integer or a real
// number, with an optional icon and a prompt. OK does not close it while a
// number is malformed or outside the limits; with the lowest limit above the
// highest there are none.
class FXInputDialog : public FXDialogBox {
    FX_DECLARE_CLASS(FXInputDialog, FXDialogBox);

public:
    FXInputDialog(FXWindow* owner, const FXWString& caption, const FXWString& label, FXIcon* icon = nullptr,
        uint32_t options = 0, int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);

    // Creates the dialog, selects all of the entry's text and gives it the
    // focus, and runs the dialog: 1 accepted, 0 cancelled.
    int32_t execute(uint32_t placement) override;

    FXWString getText() const;
    void setText(const FXWString& text);
    void setLimits(double lowest, double highest);
    FXTextField* inputField() const { return m_input; }

    // Asks for an integer in lowest .. highest, starting from `value` pulled
    // into them: whether it was accepted, with the value read then.
    static bool getInteger(int32_t& value, FXWindow* owner, const FXWString& caption, const FXWString& label,
        FXIcon* icon, int32_t lowest, int32_t highest);

    // The top window's part only: the entry is found again in the loaded
    // tree, so that a loaded dialog reads and sets its text.
    void load(FXStream& stream) override;

    // Ends the dialog accepted only with a valid entry; otherwise the entry
    // is selected again and the application beeps.
    int32_t onCmdAccept(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry, before load.
    FXInputDialog() = default;

private:
    bool isValid() const;

    FXTextField* m_input { nullptr };
    double m_lowest { 1.0 };
    double m_highest { 0.0 };
};
