#pragma once

#include "widgets/FXPacker.h"

// Stacks its children on the whole interior and shows only the current one.
// Widgets whose message is CMD_SWITCH_FIRST + k and whose target is the
// switcher make child k current, and its update answers keep them checked
// in step with it.
class FXSwitcher : public FXPacker {
    FX_DECLARE_CLASS(FXSwitcher, FXPacker);

public:
    enum : uint32_t {
        CMD_SWITCH_FIRST = 51,
        CMD_SWITCH_LAST = 151,
    };

    // Spacings 0; child 0 is current.
    FXSwitcher(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

    // A negative index or the current one changes nothing. Otherwise the
    // index becomes current (one past the children leaves all hidden), the
    // target hears of it when `notify` asks, with the index as the data
    // word, and layout is requested.
    void setCurrent(int32_t index, bool notify = false);
    int32_t current() const { return m_current; }

    void layout() override;
    // The largest among all children, hidden ones too, whatever their hints.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // The packer's part, then the current index.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onUpdOpen(FXObject* sender, FXSelector selector, void* data);
    // The data word itself is the index (its low 32 bits, signed).
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdOpen(FXObject* sender, FXSelector selector, void* data);

protected:
    FXSwitcher() = default;

private:
    int32_t m_current { 0 };
};
