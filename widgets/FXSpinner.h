#pragma once

#include "widgets/FXPacker.h"

class FXArrowButton;
class FXTextField;

// Spinner options.
// Stepping past one end goes on from the other.
constexpr uint32_t SPINNER_WRAP_AROUND = 0x20000;
// The two arrows take the whole interior; the text field is neither placed
// nor counted in the preferred width.
constexpr uint32_t SPINNER_ARROWS_ONLY = 0x40000;

// An integer within a range, edited in a text field and stepped by two arrow
// buttons (and the Up and Down keys) by an increment. The children report to
// the spinner; it tells its target MSG_COMMAND with the value after a step
// and after the field's command, and MSG_CHANGED with the value when typing
// changed it. The value follows what is typed at once (clamped to the
// range); the field shows the clamped value from its next command on.
class FXSpinner : public FXPacker {
    FX_DECLARE_CLASS(FXSpinner, FXPacker);

public:
    enum : uint32_t {
        CMD_SPINNER_INCREMENT = 51,
        CMD_SPINNER_DECREMENT,
        CMD_SPINNER_ENTRY,
    };

    // The arrows' breadth beside the field.
    static constexpr int32_t arrow_breadth = 14;

    // With its three children: an integer field showing "1" and the up and
    // down arrows, which repeat while held. The range is the whole 32-bit
    // one, the increment 1.
    FXSpinner(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height);

    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    // Passed on to the three children.
    void enable() override;
    void disable() override;

    // Clamped to the range; a new value is shown in the field. Nothing goes
    // to the target.
    void setValue(int32_t value);
    int32_t value() const { return m_value; }
    // A range whose high end is below its low end is reported and changes
    // nothing; otherwise the value is clamped to the new range.
    void setRange(int32_t low, int32_t high);
    int32_t low() const { return m_low; }
    int32_t high() const { return m_high; }
    // The step of the arrows and the keys.
    void setIncrement(int32_t increment) { m_increment = increment; }
    int32_t getIncrement() const { return m_increment; }
    // A step up or down, wrapping with SPINNER_WRAP_AROUND; nothing when the
    // range holds one value.
    void increment();
    void decrement();

    FXTextField* textField() const { return m_textField; }
    FXArrowButton* upButton() const { return m_upButton; }
    FXArrowButton* downButton() const { return m_downButton; }

    // FXPacker's part, the three children as object references, then low,
    // high, increment and value. Data without the three children or with an
    // inverted range is bad object data.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    // Up and Down step; other keys go to the text field.
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdIncrement(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdIncrement(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdDecrement(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDecrement(FXObject* sender, FXSelector selector, void* data);
    // The value commands; null data answers 0 and changes nothing.
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntRange(FXObject* sender, FXSelector selector, void* data);
    // The field's command: it shows the value again.
    int32_t onCmdEntry(FXObject* sender, FXSelector selector, void* data);
    // The field was edited: the value follows the typed number.
    int32_t onChgEntry(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: shown and enabled, the children from load.
    FXSpinner();

private:
    // Steps by `delta` (the increment or its negative), in 64 bits.
    void step(int64_t delta);
    void notifyCommand();
    // Tells the target of a key; true when it took the key or deleted the spinner.
    bool forwardTakesOrDeletes(FXSelector selector, void* data);

    FXTextField* m_textField;
    FXArrowButton* m_upButton;
    FXArrowButton* m_downButton;
    int32_t m_low { INT32_MIN };
    int32_t m_high { INT32_MAX };
    int32_t m_increment { 1 };
    int32_t m_value { 1 };
};
