#pragma once

#include "foundation/FXWString.h"
#include "windowing/FXShell.h"
#include "windowing/decorations.h"
#include "windowing/packing.h"
#include "windowing/placement.h"

class FXIcon;
struct HICON__;

// The decorated top-level window: a shell with a title, a large and a small
// icon, decoration options that become the native frame, caption and
// system-menu items, placement rules for showing it, minimise and restore,
// an accelerator table of its own, and a packer's layout of its children
// inside paddings. Its geometry is its client area: x, y, width and height
// are the client rectangle in screen coordinates, and the native frame goes
// around it.
class FXTopWindow : public FXShell {
    FX_DECLARE_CLASS(FXTopWindow, FXShell);

public:
    // The top window's own commands.
    enum : uint32_t {
        CMD_MINIMIZE = 51,
        CMD_RESTORE = 52,
    };

    FXTopWindow(FXApp* application, const FXWString& title, FXIcon* icon, FXIcon* miniIcon,
        uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft,
        int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing, int32_t vSpacing);
    FXTopWindow(FXWindow* owner, const FXWString& title, FXIcon* icon, FXIcon* miniIcon,
        uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft,
        int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing, int32_t vSpacing);

    // Creates the icons and applies the title, the decorations and the icons.
    void create() override;
    void detach() override;
    // Releases the native icons made for the window with it.
    void destroy() override;
    // A width or height below 2 is taken as 1.
    void resize(int32_t width, int32_t height) override;
    const char* getWindowClassName() const override;
    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    void setFocus() override;
    // Gives the Windows focus, when this window or a native child of it has
    // it, back to the owner.
    void killFocus() override;
    void move(int32_t x, int32_t y) override;
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void show() override;
    // Places the window, shows it and activates it, so that it takes keys.
    virtual void show(uint32_t placement);
    virtual void minimize();
    virtual void restore();

    // Applies the placement rule (placement.h) through position.
    void place(uint32_t placement);
    const FXWString& title() const { return m_title; }
    void setTitle(const FXWString& title);
    FXIcon* icon() const { return m_icon; }
    FXIcon* miniIcon() const { return m_miniIcon; }

    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdMinimize(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdRestore(FXObject* sender, FXSelector selector, void* data);

protected:
    FXTopWindow() = default;

    void updateTitle();
    void updateIcons();
    void updateDecorations();

private:
    FXPackingRules packingRules() const;
    // Sets the native window's outer rectangle around the client rectangle.
    void placeFrame(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags);
    HICON__* nativeIcon(FXIcon* icon, const char16_t* operation);
    void releaseNativeIcons();

    FXWString m_title;
    FXIcon* m_icon { nullptr };
    FXIcon* m_miniIcon { nullptr };
    int32_t m_padTop { 0 };
    int32_t m_padBottom { 0 };
    int32_t m_padLeft { 0 };
    int32_t m_padRight { 0 };
    int32_t m_hSpacing { 0 };
    int32_t m_vSpacing { 0 };
    HICON__* m_nativeIcon { nullptr };
    HICON__* m_nativeMiniIcon { nullptr };
};
