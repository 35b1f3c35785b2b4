#pragma once
// The rows of a thumbnail grid's latest layout (row number to its cells, left to right) and the
// cell an arrow key reaches from the cell at (column, row): left and right wrap within the row,
// up and down keep the column and stop where the next row is shorter or missing. A cell whose
// column lies past the end of its row (one left from an earlier layout) reaches nothing sideways.
// And how a grid scrolls a cell into view. Used by ThumbnailGridControl.
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <cstdint>
#include <map>
#include <vector>

namespace GridRows {

enum class Move { Left, Right, Up, Down };

template <typename CellRef>
CellRef Target(const std::map<std::int32_t, std::vector<CellRef>>& rows, int column, int row, Move move) {
    const auto rowOf = [&rows](int r) -> const std::vector<CellRef>* {
        const auto found = rows.find(r);
        return found == rows.end() || found->second.empty() ? nullptr : &found->second;
    };
    const auto at = [](const std::vector<CellRef>* cells, int c) -> CellRef {
        return cells && c >= 0 && c < static_cast<int>(cells->size()) ? (*cells)[static_cast<std::size_t>(c)]
                                                                      : nullptr;
    };
    const auto* cells = rowOf(row);
    switch (move) {
    case Move::Left:
        if (!cells || column >= static_cast<int>(cells->size()))
            return nullptr;
        return column == 0 ? cells->back() : at(cells, column - 1);
    case Move::Right:
        if (!cells || column >= static_cast<int>(cells->size()))
            return nullptr;
        return column + 1 < static_cast<int>(cells->size()) ? at(cells, column + 1) : cells->front();
    case Move::Down:
        return at(rowOf(row + 1), column);
    case Move::Up:
        return at(rowOf(row - 1), column);
    }
    return nullptr;
}

// Scrolls the least that brings the cell's far edge, else its near edge, into the bar's page:
// along the row (`sideways`) or down the rows.
inline void ScrollIntoView(FlatUIScrollbar& bar, const FlatUIObject& cell, bool sideways) {
    const int value = bar.Value();
    const int page = bar.PageSize();
    const int nearEdge = sideways ? cell.Left() : cell.Top();
    const int farEdge = sideways ? cell.Right() : cell.Bottom();
    if (page < farEdge) {
        bar.SetValue(value + farEdge - page);
        bar.Invalidate();
    } else if (nearEdge < 0) {
        bar.SetValue(value + nearEdge);
        bar.Invalidate();
    }
}

} // namespace GridRows
