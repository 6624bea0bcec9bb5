/*
 * Keeps an integer inside a range and joins it to a text field for typing and two arrow buttons
 * for stepping. The children have the spinner as their target, so the message map turns an arrow's
 * command into a step and the field's edits into a new value. Steps run through step() and
 * setValue(), which wrap or clamp the number and rewrite the field, while typing stores the
 * clamped number and leaves the text as it is. The low end must not exceed the high one, which
 * setRange() and load() both check.
 */
#include "widgets/FXSpinner.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "widgets/FXArrowButton.h"
#include "widgets/FXTextField.h"
#include "windowing/window_watch.h"

#include <algorithm>

FX_IMPLEMENT(FXSpinner,
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_UPDATE, CMD_SPINNER_INCREMENT, onUpdIncrement),
    FX_MAPFUNC(MSG_COMMAND, CMD_SPINNER_INCREMENT, onCmdIncrement),
    FX_MAPFUNC(MSG_UPDATE, CMD_SPINNER_DECREMENT, onUpdDecrement),
    FX_MAPFUNC(MSG_COMMAND, CMD_SPINNER_DECREMENT, onCmdDecrement),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTRANGE, onCmdSetIntRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTRANGE, onCmdGetIntRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_SPINNER_ENTRY, onCmdEntry),
    FX_MAPFUNC(MSG_CHANGED, CMD_SPINNER_ENTRY, onChgEntry))

namespace {

constexpr uint32_t key_up = 0x80FF52;
constexpr uint32_t key_keypad_up = 0x80FF97;
constexpr uint32_t key_down = 0x80FF54;
constexpr uint32_t key_keypad_down = 0x80FF99;

bool isUp(uint32_t code)
{
    return code == key_up || code == key_keypad_up;
}

bool isDown(uint32_t code)
{
    return code == key_down || code == key_keypad_down;
}

// The field's look: room for a few digits, right-aligned.
constexpr int32_t field_columns = 5;
constexpr uint32_t field_options = FIELD_INTEGER | LABEL_JUSTIFY_RIGHT;
constexpr uint32_t arrow_options = BORDER_RAISED | ARROWBUTTON_REPEAT;

FXWString decimal(int32_t value)
{
    return FXWString::formatted(u"%d", value);
}

// The remainder that is never negative, so that a step of any size wraps: a
// truncated one would leave the range below its low end.
int64_t flooredRemainder(int64_t dividend, int64_t divisor)
{
    const int64_t remainder = dividend % divisor;
    // With a divisor of 10, -2 leaves the remainder -2, which becomes 8; a remainder of 0 or more
    // is returned as it is.
    return remainder < 0 ? remainder + divisor : remainder;
}

// A child counts as absent when it is null or still the marker that the default constructor
// stores, so load() can detect both with one test.
template <typename T>
bool isMissing(const T* child)
{
    return !child || child == fxnotset<T>();
}

} // namespace

// The child pointers hold the not-set marker until load() replaces them, so methods that reach
// through them must not run before that.
FXSpinner::FXSpinner()
    : m_textField(fxnotset<FXTextField>())
    , m_upButton(fxnotset<FXArrowButton>())
    , m_downButton(fxnotset<FXArrowButton>())
{
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

// Each child gets the spinner as both parent and target, and its message id selects the handler in
// the map above.
FXSpinner::FXSpinner(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height)
    : FXPacker(parent, options, x, y, width, height, 0, 0, 0, 0, 0, 0)
    , m_textField(new FXTextField(this, field_columns, this, CMD_SPINNER_ENTRY, field_options, 0, 0, 0, 0, 2, 2,
          1, 1))
    , m_upButton(new FXArrowButton(this, this, CMD_SPINNER_INCREMENT, arrow_options | ARROWBUTTON_UP, 0, 0, 0, 0,
          1, 1, 1, 1))
    , m_downButton(new FXArrowButton(this, this, CMD_SPINNER_DECREMENT, arrow_options | ARROWBUTTON_DOWN, 0, 0,
          0, 0, 1, 1, 1, 1))
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
    // The text is set in the body because m_value is declared after the child pointers and so is
    // not yet initialised while they are being created.
    m_textField->setText(decimal(m_value));
}

void FXSpinner::layout()
{
    const int32_t b = m_border;
    // Halving rounds down: with a height of 25 and a border of 2, half is 10. The up arrow then
    // covers rows 2 to 11 and the down arrow, placed from the bottom edge, rows 13 to 22, leaving
    // the odd row 12 between them.
    const int32_t half = (height() - 2 * b) >> 1;
    if (options() & SPINNER_ARROWS_ONLY) {
        m_upButton->position(b, b, width() - 2 * b, half);
        m_downButton->position(b, height() - half - b, width() - 2 * b, half);
    } else {
        const int32_t arrowsX = width() - b - arrow_breadth;
        m_textField->position(b, b, width() - 2 * b - arrow_breadth, height() - 2 * b);
        m_upButton->position(arrowsX, b, arrow_breadth, half);
        m_downButton->position(arrowsX, height() - half - b, arrow_breadth, half);
    }
    clearFlags(FLAG_LAYOUT);
}

int32_t FXSpinner::preferredWidth()
{
    const int32_t field = (options() & SPINNER_ARROWS_ONLY) ? 0 : m_textField->preferredWidth();
    return field + 2 * m_border + arrow_breadth;
}

// The field decides the height even with SPINNER_ARROWS_ONLY, where it does not count towards the
// width.
int32_t FXSpinner::preferredHeight()
{
    return m_textField->preferredHeight() + 2 * m_border;
}

void FXSpinner::enable()
{
    if (isEnabled())
        return;
    FXPacker::enable();
    m_textField->enable();
    m_upButton->enable();
    m_downButton->enable();
}

void FXSpinner::disable()
{
    if (!isEnabled())
        return;
    FXPacker::disable();
    m_textField->disable();
    m_upButton->disable();
    m_downButton->disable();
}

void FXSpinner::setValue(int32_t value)
{
    // std::clamp needs low <= high. The comparison below uses the clamped number, so with a range
    // of 0 to 100 and a value of 100, asking for 150 returns early and leaves the field's text
    // untouched.
    value = std::clamp(value, m_low, m_high);
    if (value == m_value)
        return;
    m_textField->setText(decimal(value));
    m_value = value;
}

void FXSpinner::setRange(int32_t low, int32_t high)
{
    if (high < low) {
        fxreporterror(u"%s::setRange: trying to set negative range.\n", className());
        return;
    }
    if (low == m_low && high == m_high)
        return;
    // Both ends are stored before setValue() runs, because it clamps to the members: a value of 50
    // under a new range of 60 to 80 becomes 60.
    m_low = low;
    m_high = high;
    setValue(m_value);
}

// In 64 bits, so that neither the sum nor the range's width (2^32 for the
// whole 32-bit range) overflows; the width is 1 or more, as low < high.
void FXSpinner::step(int64_t delta)
{
    if (m_low >= m_high)
        return;
    if (options() & SPINNER_WRAP_AROUND) {
        const int64_t width = int64_t(m_high) - m_low + 1;
        // The value is taken as an offset from the low end, wrapped by the width and shifted back.
        // In a range of 0 to 9, stepping 8 by 3 gives offset 11 and so 1, and stepping 1 by -3
        // gives offset -2 and so 8.
        setValue(int32_t(m_low + flooredRemainder(int64_t(m_value) + delta - m_low, width)));
    } else {
        // Without wrapping, a step that would pass an end stops on it: in 0 to 9, stepping 8 by 3
        // gives 9.
        setValue(int32_t(std::clamp<int64_t>(int64_t(m_value) + delta, m_low, m_high)));
    }
}

void FXSpinner::increment()
{
    step(m_increment);
}

void FXSpinner::decrement()
{
    // Widened before the negation, since the negative of INT32_MIN does not fit in 32 bits.
    step(-int64_t(m_increment));
}

// The value travels in the data pointer itself, widened through intptr_t to keep its sign; the
// receiver must not dereference it.
void FXSpinner::notifyCommand()
{
    forward(fxmakeselector(MSG_COMMAND, 0), reinterpret_cast<void*>(intptr_t(m_value)));
}

// The target may delete the spinner as it is told of the key: nothing of the
// spinner is read then, and the key counts as taken.
bool FXSpinner::forwardTakesOrDeletes(FXSelector selector, void* data)
{
    const window_watch self(this);
    return forward(selector, data) || !self.alive();
}

// The target is offered the key first, and a key it takes neither steps nor reaches the field. Up
// and Down are kept from the field, and the command is sent even when the value was already at its
// end.
int32_t FXSpinner::onKeyPress(FXObject* sender, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    if (forwardTakesOrDeletes(selector, data))
        return 1;
    const uint32_t code = static_cast<const FXEventRecord*>(data)->code;
    if (isUp(code) || isDown(code)) {
        isUp(code) ? increment() : decrement();
        notifyCommand();
        return 1;
    }
    return m_textField->handleMessage(sender, selector, data);
}

int32_t FXSpinner::onKeyRelease(FXObject* sender, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    if (forwardTakesOrDeletes(selector, data))
        return 1;
    const uint32_t code = static_cast<const FXEventRecord*>(data)->code;
    // The release is consumed here because the matching press was not passed to the field either.
    if (isUp(code) || isDown(code))
        return 1;
    return m_textField->handleMessage(sender, selector, data);
}

int32_t FXSpinner::onUpdIncrement(FXObject* sender, FXSelector, void*)
{
    // The up arrow is greyed at the high end, but stays usable with wrapping, where a step from
    // there goes on at the low end.
    const bool able = isEnabled() && ((options() & SPINNER_WRAP_AROUND) || m_value < m_high);
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, able ? CMD_ENABLE : CMD_DISABLE), nullptr);
    return 1;
}

int32_t FXSpinner::onCmdIncrement(FXObject*, FXSelector, void*)
{
    if (!isEnabled())
        return 0;
    increment();
    notifyCommand();
    return 1;
}

int32_t FXSpinner::onUpdDecrement(FXObject* sender, FXSelector, void*)
{
    const bool able = isEnabled() && ((options() & SPINNER_WRAP_AROUND) || m_low < m_value);
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, able ? CMD_ENABLE : CMD_DISABLE), nullptr);
    return 1;
}

int32_t FXSpinner::onCmdDecrement(FXObject*, FXSelector, void*)
{
    if (!isEnabled())
        return 0;
    decrement();
    notifyCommand();
    return 1;
}

int32_t FXSpinner::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    // The data word itself is the number, so a null pointer means the value 0, which is then
    // clamped to the range.
    setValue(int32_t(reinterpret_cast<intptr_t>(data)));
    return 1;
}

int32_t FXSpinner::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    setValue(*static_cast<const int32_t*>(data));
    return 1;
}

int32_t FXSpinner::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    *static_cast<int32_t*>(data) = m_value;
    return 1;
}

int32_t FXSpinner::onCmdSetIntRange(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    // The data points to two consecutive integers, the low end first.
    const auto* range = static_cast<const int32_t*>(data);
    setRange(range[0], range[1]);
    return 1;
}

int32_t FXSpinner::onCmdGetIntRange(FXObject*, FXSelector, void* data)
{
    if (!data)
        return 0;
    auto* range = static_cast<int32_t*>(data);
    range[0] = m_low;
    range[1] = m_high;
    return 1;
}

int32_t FXSpinner::onCmdEntry(FXObject*, FXSelector, void*)
{
    // Typing 500 in a range of 0 to 100 has already made the value 100 in onChgEntry(), yet the
    // field still reads 500; this rewrites it as 100 before the target hears.
    m_textField->setText(decimal(m_value));
    notifyCommand();
    return 1;
}

int32_t FXSpinner::onChgEntry(FXObject*, FXSelector, void*)
{
    const FXWString& text = m_textField->text();
    // Clamping comes before the comparison, so in a range of 0 to 100 typing 250 reports 100 once,
    // and going on to 2500 reports nothing more.
    const int32_t typed = std::clamp(fxreadinteger(text.getBuffer(), text.length()), m_low, m_high);
    if (typed == m_value)
        return 1;
    // Assigned directly and not through setValue(), which would replace the text while the user is
    // still typing.
    m_value = typed;
    forward(fxmakeselector(MSG_CHANGED, 0), reinterpret_cast<void*>(intptr_t(m_value)));
    return 1;
}

void FXSpinner::save(FXStream& stream) const
{
    FXPacker::save(stream);
    stream.saveObject(m_textField);
    stream.saveObject(m_upButton);
    stream.saveObject(m_downButton);
    stream << m_low << m_high << m_increment << m_value;
}

void FXSpinner::load(FXStream& stream)
{
    FXPacker::load(stream);
    stream.loadObject(m_textField);
    stream.loadObject(m_upButton);
    stream.loadObject(m_downButton);
    // The order must match save(), as the stream is read back by position.
    stream >> m_low >> m_high >> m_increment >> m_value;
    // Leaves an earlier stream error in place, so that the check below does not overwrite its
    // status.
    if (stream.status() != STREAM_OK)
        return;
    if (isMissing(m_textField) || isMissing(m_upButton) || isMissing(m_downButton) || m_high < m_low)
        stream.setStatus(STREAM_BAD_OBJECT);
}
