#pragma once

#include "windowing/FXDialogBox.h"

#include <cstdint>

class FXIcon;

// The modal box through which the wizard tells a failure, asks a question or
// reports a success: an icon, a text and a set of buttons chosen by the
// options, with button texts from the message catalogue. The answer is the
// code of the button pressed; the close box and Escape answer Cancel.
class FXMessageBox : public FXDialogBox {
    FX_DECLARE_CLASS(FXMessageBox, FXDialogBox);

public:
    // The button sets: one of these in the options (bits 0x70000000).
    enum : uint32_t {
        MBOX_OK = 0x10000000,
        MBOX_OK_CANCEL = 0x20000000,
        MBOX_YES_NO = 0x30000000,
        MBOX_YES_NO_CANCEL = 0x40000000,
        MBOX_QUIT_CANCEL = 0x50000000,
        MBOX_QUIT_SAVE_CANCEL = 0x60000000,
        MBOX_NO_BUTTONS = 0x70000000,
        MBOX_BUTTON_MASK = 0x70000000,
    };

    // The answers.
    enum : int32_t {
        MBOX_CLICKED_YES = 1,
        MBOX_CLICKED_NO = 2,
        MBOX_CLICKED_OK = 3,
        MBOX_CLICKED_CANCEL = 4,
        MBOX_CLICKED_QUIT = 5,
        MBOX_CLICKED_SAVE = 6,
    };

    // The buttons' commands: each ends the box with its id - 55.
    enum : uint32_t {
        CMD_CLICKED_YES = 56,
        CMD_CLICKED_NO = 57,
        CMD_CLICKED_OK = 58,
        CMD_CLICKED_CANCEL = 59,
        CMD_CLICKED_QUIT = 60,
        CMD_CLICKED_SAVE = 61,
    };

    // Boxes wider than this are laid out again at this width, so that a long
    // text wraps.
    static constexpr int32_t widest = 500;

    FXMessageBox(FXWindow* owner, const FXWString& caption, const FXWString& text, FXIcon* icon,
        uint32_t options, int32_t x, int32_t y);
    ~FXMessageBox() override = default;

    // Lays out as a top window; one wider than `widest` is narrowed to it
    // and then takes the size its wrapped content prefers.
    void layout() override;

    // Shows a box with the built-in error or information picture, owned by
    // `owner`, centred on the screen, and answers the button's code. The text
    // is `format` formatted with the arguments when its conversions are
    // exactly `conversions` (as fxformatmatches reads them), else `format` as
    // it stands: formats come from the catalogue, which is outside input.
    // Every wait-cursor level is ended first.
    static int32_t error(FXWindow* owner, uint32_t options, const FXWString& caption, const char16_t* format,
        const char* conversions, ...);
    static int32_t information(FXWindow* owner, uint32_t options, const FXWString& caption,
        const char16_t* format, const char* conversions, ...);

    int32_t onCmdCancel(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdButton(FXObject* sender, FXSelector selector, void* data);

protected:
    FXMessageBox() = default;

private:
    // Set while layout narrows the box and lays it out again.
    static constexpr uint32_t FLAG_NARROWING = 0x8000000;

    void addButtons(FXWindow* row, uint32_t options);
};
