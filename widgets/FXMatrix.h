#pragma once

#include "widgets/FXPacker.h"
#include "widgets/grid_layout.h"

// Lays its children out in a grid of n rows, or of n columns with
// MATRIX_COLUMN_COUNT (widgets/grid_layout.h). A child's cell comes from its
// place in the child list; the focus moves by one cell.
class FXMatrix : public FXPacker {
    FX_DECLARE_CLASS(FXMatrix, FXPacker);

public:
    // n is kept in 1..512.
    FXMatrix(FXWindow* parent, int32_t n, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing,
        int32_t vSpacing);

    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // The child at the cell's list index, so a cell past the end of a column
    // (or row) is the first of the next; none before the first child or
    // past the last.
    FXWindow* childAtRowCol(int32_t row, int32_t column) const;
    int32_t rowOfChild(const FXWindow* child) const;
    int32_t colOfChild(const FXWindow* child) const;

    int32_t onFocusUp(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusDown(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusLeft(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusRight(FXObject* sender, FXSelector selector, void* data);

protected:
    FXMatrix() = default;

private:
    FXGridLayout grid() const { return FXGridLayout(layoutArea(), m_n); }
    // With a focus child, offers the move to the neighbour cell only;
    // without one, to the shown children from the end the move comes from.
    int32_t moveFocus(FXSelector selector, void* data, int32_t rowStep, int32_t columnStep);

    int32_t m_n { 1 };
};
