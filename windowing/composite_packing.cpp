// The packing arithmetic over a composite's shown children.
#include "windowing/FXComposite.h"
#include "windowing/layout_hints.h"
#include "windowing/packing.h"

#include <vector>

namespace {

// A shown child window as the packing sees it.
class packed_window final : public FXPackingChild {
public:
    explicit packed_window(FXWindow* window)
        : m_window(window)
    {
    }

    uint32_t layoutHints() const override { return m_window->options() & HINT_MASK; }
    int32_t x() const override { return m_window->x(); }
    int32_t y() const override { return m_window->y(); }
    int32_t width() const override { return m_window->width(); }
    int32_t height() const override { return m_window->height(); }
    int32_t preferredWidth() const override { return m_window->preferredWidth(); }
    int32_t preferredHeight() const override { return m_window->preferredHeight(); }
    int32_t preferredWidthForHeight(int32_t height) const override
    {
        return m_window->preferredWidthForHeight(height);
    }
    int32_t preferredHeightForWidth(int32_t width) const override
    {
        return m_window->preferredHeightForWidth(width);
    }
    // Follows the window's full sibling chain, hidden children included, so the last shown child
    // still answers true when a hidden one comes after it.
    bool hasNextSibling() const override { return m_window->nextSibling() != nullptr; }
    // The packing's results go straight to the real window through here; the adapter keeps none of
    // them.
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        m_window->position(x, y, width, height);
    }

private:
    FXWindow* m_window;
};

// The composite's shown children, in order, and the list the packing takes.
class shown_children {
public:
    explicit shown_children(const FXComposite& composite)
    {
        for (FXWindow* child = composite.firstChild(); child; child = child->nextSibling()) {
            if (child->isShown())
                m_windows.emplace_back(child);
        }
        // Pointers are taken only once m_windows has stopped growing: a later emplace_back could
        // move the elements and leave m_list pointing at freed memory.
        for (packed_window& window : m_windows)
            m_list.push_back(&window);
    }

    // The span views m_list, so it is valid only while this object lives. The callers below take
    // it from a temporary, which lasts until the end of the full expression, past the packing
    // call.
    std::span<FXPackingChild* const> list() const { return m_list; }

private:
    std::vector<packed_window> m_windows;
    std::vector<FXPackingChild*> m_list;
};

} // namespace

int32_t fxpackmaxwidth(const FXComposite& composite)
{
    // The span argument picks the packing's own overload, not this function again.
    return fxpackmaxwidth(shown_children(composite).list());
}

int32_t fxpackmaxheight(const FXComposite& composite)
{
    return fxpackmaxheight(shown_children(composite).list());
}

void fxpacklayout(FXComposite& composite, const FXPackingRules& rules)
{
    // The children are gathered afresh on each call, so one shown or hidden since the last layout
    // is taken into account.
    fxpacklayout(rules, composite.width(), composite.height(), shown_children(composite).list());
}

int32_t fxpackwidth(const FXComposite& composite, const FXPackingRules& rules)
{
    return fxpackwidth(rules, shown_children(composite).list());
}

int32_t fxpackheight(const FXComposite& composite, const FXPackingRules& rules)
{
    return fxpackheight(rules, shown_children(composite).list());
}
