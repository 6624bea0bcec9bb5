#pragma once

#include "wizard/FXQWizardContainer.h"

class FXScrollWindow;

// The container items a page's chain is made of. The application builds its
// pages from the vertical item and the choose item; the others make the
// remaining layout managers of the toolkit.

// A vertical frame with the item's options, paddings and spacings.
class FXQWizardVerticalItem : public FXQWizardContainer {
public:
    FXQWizardVerticalItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption);

    FXWindow* createWidget(FXWindow* parent) override;
};

// A choice: a vertical frame of evenly spaced entries, indented from the
// page's edge.
class FXQWizardChooseItem : public FXQWizardContainer {
public:
    FXQWizardChooseItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption);

    FXWindow* createWidget(FXWindow* parent) override;
    // The fewer the entries, the wider apart: a vertical spacing that is
    // not 0 becomes 45 / (entries + 1).
    void finish(FXWindow* widget) override;
};

// A horizontal frame with the item's options, paddings and spacings.
class FXQWizardHorizontalItem : public FXQWizardContainer {
public:
    FXQWizardHorizontalItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption);

    FXWindow* createWidget(FXWindow* parent) override;
};

// A matrix of `count` rows, or of `count` columns with MATRIX_COLUMN_COUNT in
// the options.
class FXQWizardMatrixItem : public FXQWizardContainer {
public:
    FXQWizardMatrixItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption, int32_t count);

    FXWindow* createWidget(FXWindow* parent) override;

private:
    int32_t m_count { 1 };
};

// A sunken frame holding a scroll window (with the item's options) that
// scrolls by lines of the normal font; the scroll window is the widget.
class FXQWizardScrollItem : public FXQWizardContainer {
public:
    FXQWizardScrollItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption);

    FXWindow* createWidget(FXWindow* parent) override;
};

// A layout container of a chosen kind with its own geometry.
class FXQWizardItemsPacker : public FXQWizardContainer {
public:
    enum : int32_t {
        PACK_HORIZONTAL = 1,
        PACK_VERTICAL = 2,
        PACK_MATRIX = 3,
        // A scroll window holding a vertical frame, which is the widget.
        PACK_SCROLLED = 4,
    };

    struct geometry {
        int32_t x { 0 };
        int32_t y { 0 };
        int32_t width { 0 };
        int32_t height { 0 };
        int32_t padLeft { 0 };
        int32_t padTop { 0 };
        int32_t padRight { 0 };
        int32_t padBottom { 0 };
        int32_t vSpacing { 4 };
        int32_t hSpacing { 4 };
    };

    // `count` is the matrix's rows or columns.
    FXQWizardItemsPacker(FXQWizardContainer* previous, int32_t* target, const FXWString& caption,
        int32_t packKind, const geometry& place, int32_t count);

    FXWindow* createWidget(FXWindow* parent) override;
    // The scrolled kind scrolls by the height of its smallest child.
    void update() override;
    void forgetWidgets() override;

private:
    int32_t m_packKind;
    geometry m_place;
    int32_t m_count;
    FXScrollWindow* m_scrollWindow { nullptr };
};
