#pragma once

#include "widgets/FXMenuPane.h"

#include <array>

// The window menu of a multiple-document child, posted by its window
// button: a menu pane whose entries the maker adds. It owns up to four
// objects the maker hands it, such as the pictures its entries show, and
// deletes them with itself.
class FXMDIMenu : public FXMenuPane {
    FX_DECLARE_CLASS(FXMDIMenu, FXMenuPane);

public:
    static constexpr size_t owned_count = 4;

    FXMDIMenu(FXWindow* owner, uint32_t options, const std::array<FXObject*, owned_count>& owned = {});
    ~FXMDIMenu() override;

    FXObject* owned(size_t index) const { return index < owned_count ? m_owned[index] : nullptr; }

protected:
    FXMDIMenu() = default;

private:
    std::array<FXObject*, owned_count> m_owned {};
};
