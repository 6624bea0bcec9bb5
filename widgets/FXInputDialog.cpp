/*
 * Builds a one-line entry dialog, checks what is typed and hands it back. The OK button and the
 * entry field both send CMD_ACCEPT to the dialog, so either way leads through onCmdAccept, where
 * isValid decides whether the base class may end the dialog. getInteger wraps the whole sequence:
 * construct, set limits and text, execute, read the text back. The constructor's order of children
 * matters beyond looks, because load finds the field again by its place in the tree.
 */
#include "widgets/FXInputDialog.h"

#include "foundation/FXStream.h"
#include "widgets/FXButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/FXSeparator.h"
#include "widgets/FXTextField.h"
#include "widgets/FXVerticalFrame.h"
#include "widgets/number_text.h"
#include "windowing/FXApp.h"
#include "windowing/placement.h"

#include <algorithm>
#include <climits>

FX_IMPLEMENT(FXInputDialog,
    FX_MAPFUNC(MSG_COMMAND, FXDialogBox::CMD_ACCEPT, onCmdAccept))

namespace {

constexpr uint32_t title_and_border = 0x220000;
constexpr uint32_t button_row_options = 0x10401;
constexpr uint32_t ok_options = 0x4006024;
constexpr uint32_t cancel_options = 0x6024;
constexpr uint32_t separator_options = 0x8401;
constexpr uint32_t main_row_options = 0x420;
constexpr uint32_t icon_options = 0x100C00;
constexpr uint32_t prompt_options = 0x108400;
constexpr uint32_t field_options = 0x8005400;
constexpr uint32_t right_justified = 0x10000;
constexpr int32_t field_columns = 20;

// With both number bits set the integer wins, in the same order as isValid tests them, so the
// field and the final check agree on the kind of number.
uint32_t fieldOptions(uint32_t options)
{
    uint32_t field = field_options;
    if (options & INPUTDLG_PASSWORD)
        field |= FIELD_PASSWORD;
    if (options & INPUTDLG_INTEGER)
        field |= FIELD_INTEGER | right_justified;
    else if (options & INPUTDLG_REAL)
        field |= FIELD_REAL | right_justified;
    return field;
}

bool isBlank(char16_t unit)
{
    return unit == u' ' || (unit >= 9 && unit <= 13);
}

bool isDigit(const char16_t* text, int32_t i, int32_t n)
{
    return i < n && u_charDigitValue(text[i]) >= 0;
}

// Whether the text begins, after white space and a sign, with a number a
// scan reads: a digit, or for a real a point before one.
bool beginsWithNumber(const FXWString& text, bool real)
{
    const char16_t* units = text.getBuffer();
    const int32_t n = text.length();
    int32_t i = 0;
    while (i < n && isBlank(units[i]))
        ++i;
    if (i < n && (units[i] == u'+' || units[i] == u'-'))
        ++i;
    // A point is skipped only for a real, and a digit must still follow: "-.5" passes the sign and
    // the point and ends at the 5, while "-." runs to the end of the text and is refused.
    if (real && i < n && units[i] == u'.')
        ++i;
    return isDigit(units, i, n);
}

} // namespace

FXInputDialog::FXInputDialog(FXWindow* owner, const FXWString& caption, const FXWString& label, FXIcon* icon,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXDialogBox(owner, caption, options | title_and_border, x, y, width, height, 10, 10, 10, 10, 10, 10)
{
    auto* buttons = new FXHorizontalFrame(this, button_row_options, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXButton(buttons, FXWString(u"&OK"), nullptr, this, CMD_ACCEPT, ok_options, 0, 0, 0, 0, 20, 20, 2, 2);
    new FXButton(buttons, FXWString(u"&Cancel"), nullptr, this, CMD_CANCEL, cancel_options, 0, 0, 0, 0, 20, 20, 2,
        2);
    new FXHorizontalSeparator(this, separator_options, 0, 0, 0, 0, 1, 1, 0, 0);
    // This row has to stay the dialog's last child, and the entry the last in its column: load
    // follows the last children down to it.
    auto* row = new FXHorizontalFrame(this, main_row_options, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10);
    new FXLabel(row, FXWString(), icon, icon_options, 0, 0, 0, 0, 2, 2, 2, 2);
    auto* column = new FXVerticalFrame(row, main_row_options, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(column, label, nullptr, prompt_options, 0, 0, 0, 0, 2, 2, 2, 2);
    m_input = new FXTextField(column, field_columns, this, CMD_ACCEPT, fieldOptions(options), 0, 0, 0, 0, 8, 8, 4,
        4);
}

int32_t FXInputDialog::execute(uint32_t placement)
{
    create();
    // Done before the base class runs the dialog, since that call returns only once the dialog has
    // ended.
    m_input->setFocus();
    m_input->selectAll();
    return FXDialogBox::execute(placement);
}

FXWString FXInputDialog::getText() const
{
    return m_input->text();
}

void FXInputDialog::setText(const FXWString& text)
{
    m_input->setText(text);
}

void FXInputDialog::setLimits(double lowest, double highest)
{
    m_lowest = lowest;
    m_highest = highest;
}

// "%d" reads an integer and "%lf" a real from the start of the text; what
// follows the number does not count. An integer beyond 32 bits is no
// integer.
bool FXInputDialog::isValid() const
{
    const bool integer = options() & INPUTDLG_INTEGER;
    if (!integer && !(options() & INPUTDLG_REAL))
        return true;
    const FXWString text = m_input->text();
    if (!beginsWithNumber(text, !integer))
        return false;
    const double value = fxreadreal(text.getBuffer(), text.length());
    double read = value;
    if (integer) {
        // Checked on the real before fxreadinteger narrows it: 2147483647 passes, 2147483648
        // equals the upper bound and is refused.
        if (value < double(INT32_MIN) || value >= double(INT32_MAX) + 1.0)
            return false;
        // The limits apply to the integer read, not to the real, so "12.7" counts as 12 and passes
        // a highest limit of 12.
        read = fxreadinteger(text.getBuffer(), text.length());
    }
    return m_lowest > m_highest || (m_lowest <= read && read <= m_highest);
}

// The entry ends the tree: the last window of the main row's column, which
// is the dialog's last child.
void FXInputDialog::load(FXStream& stream)
{
    FXDialogBox::load(stream);
    if (stream.status() != STREAM_OK)
        return;
    FXWindow* window = this;
    // Three steps: main row, column, entry. A missing child ends the walk with null, which the
    // check below turns into a bad-object status, leaving m_input as it was.
    for (int32_t level = 0; level < 3 && window; ++level)
        window = window->lastChild();
    if (!window || !window->isInstanceOf<FXTextField>()) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    m_input = static_cast<FXTextField*>(window);
}

int32_t FXInputDialog::onCmdAccept(FXObject* sender, FXSelector selector, void* data)
{
    if (isValid())
        return FXDialogBox::onCmdAccept(sender, selector, data);
    m_input->setFocus();
    m_input->selectAll();
    app()->beep();
    return 1;
}

bool FXInputDialog::getInteger(int32_t& value, FXWindow* owner, const FXWString& caption, const FXWString& label,
    FXIcon* icon, int32_t lowest, int32_t highest)
{
    FXInputDialog dialog(owner, caption, label, icon, INPUTDLG_INTEGER);
    dialog.setLimits(lowest, highest);
    // With limits 1 to 20, a value of -3 shows 1 and 50 shows 20.
    const int32_t shown = value < lowest ? lowest : std::min(value, highest);
    // Plain digits, without the grouping of the locale's number format.
    dialog.setText(FXWString::formatted(u"%d", shown));
    if (!dialog.execute(PLACE_NEAR_CURSOR))
        return false;
    const FXWString text = dialog.getText();
    // The accepted text has been through isValid, so it starts with a number that fits 32 bits. On
    // cancel `value` keeps what the caller put in.
    value = fxreadinteger(text.getBuffer(), text.length());
    return true;
}
