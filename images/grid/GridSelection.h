#pragma once
// The selection rules of the thumbnail grid (ThumbnailGridControl): how the
// ordered list of selected cells follows a click under each selection mode. Each cell keeps its
// own mark; these functions keep the list and set the marks silently (SelectItem, DeselectItem).
// `shown` is the grid's panel of cells in layout order. Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace GridSelection {

template <typename Cell> using CellList = std::vector<std::shared_ptr<Cell>>;

template <typename Cell> bool Listed(const CellList<Cell>& cells, const std::shared_ptr<Cell>& cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Brings the list in line with the cell's mark, which the click has flipped already.
template <typename Cell> void Append(CellList<Cell>& selected, const std::shared_ptr<Cell>& cell) {
    const bool listed = Listed(selected, cell);
    if (cell->IsItemSelected() && !listed)
        selected.push_back(cell);
    else if (!cell->IsItemSelected() && listed)
        std::erase(selected, cell);
}

// Unmarks the cell and takes it off the list; nothing for no cell.
template <typename Cell> void Remove(CellList<Cell>& selected, const std::shared_ptr<Cell>& cell) {
    if (!cell)
        return;
    cell->DeselectItem();
    std::erase(selected, cell);
}

// Empties the list, unmarking its cells and every shown cell.
template <typename Cell, typename Shown> void Clear(CellList<Cell>& selected, const Shown& shown) {
    for (const auto& cell : selected)
        cell->DeselectItem();
    selected.clear();
    for (const auto& child : shown)
        if (const auto cell = std::dynamic_pointer_cast<Cell>(child))
            cell->DeselectItem();
}

// Every shown cell, marked, in layout order.
template <typename Cell, typename Shown> void All(CellList<Cell>& selected, const Shown& shown) {
    selected.clear();
    for (const auto& child : shown)
        if (const auto cell = std::dynamic_pointer_cast<Cell>(child)) {
            cell->SelectItem();
            selected.push_back(cell);
        }
}

// The cell alone, when it is marked or several were selected: judged before anything is
// cleared, so a plain click on one of several selected cells leaves it selected alone even where
// the click took its mark away.
template <typename Cell, typename Shown>
void Single(CellList<Cell>& selected, const std::shared_ptr<Cell>& cell, const Shown& shown) {
    const bool keep = cell->IsItemSelected() || selected.size() >= 2;
    Clear(selected, shown);
    if (keep) {
        cell->SelectItem();
        selected = {cell};
    }
}

// Below the limit as Append; at it the current item gives way first.
template <typename Cell>
void AppendConstrained(CellList<Cell>& selected, const std::shared_ptr<Cell>& cell,
                       const std::shared_ptr<Cell>& current, std::int32_t limit) {
    if (static_cast<std::int32_t>(selected.size()) >= limit && current)
        Remove(selected, current);
    Append(selected, cell);
}

// Below the limit as Append; at it the cell (kept as Single keeps it) takes the current item's
// place.
template <typename Cell>
void SingleConstrained(CellList<Cell>& selected, const std::shared_ptr<Cell>& cell,
                       const std::shared_ptr<Cell>& current, std::int32_t limit) {
    if (static_cast<std::int32_t>(selected.size()) < limit) {
        Append(selected, cell);
        return;
    }
    const bool keep = cell->IsItemSelected() || selected.size() >= 2;
    Remove(selected, cell);
    if (current)
        Remove(selected, current);
    if (keep) {
        cell->SelectItem();
        selected.push_back(cell);
    }
}

// The shown cells from the clicked one toward the anchor, both included, at most `limit` of them
// (at least one, the nearest the click) when a limit is given, listed as the grid shows them. An
// anchor or a cell that is not shown counts as no anchor, and so does the cell being the anchor:
// the cell alone, as Single selects it.
template <typename Cell, typename Shown>
void Range(CellList<Cell>& selected, const std::shared_ptr<Cell>& cell, const std::shared_ptr<Cell>& anchor,
           const Shown& shown, std::optional<std::int32_t> limit = std::nullopt) {
    const auto from = std::find(shown.begin(), shown.end(), cell);
    const auto to = std::find(shown.begin(), shown.end(), anchor);
    if (!anchor || from == shown.end() || to == shown.end()) {
        Single(selected, cell, shown);
        return;
    }
    Clear(selected, shown);
    if (from == to) {
        cell->SelectItem();
        Single(selected, cell, shown);
        return;
    }
    const auto step = from < to ? 1 : -1;
    for (auto i = from;; i += step) {
        const auto next = std::static_pointer_cast<Cell>(*i);
        next->SelectItem();
        selected.push_back(next);
        if (i == to || (limit && static_cast<std::int32_t>(selected.size()) >= *limit))
            break;
    }
    // Whoever places the range places it in the order the photographer sees it.
    if (step < 0)
        std::reverse(selected.begin(), selected.end());
}

// Undoes what the first click of a double-click did: the earlier selection again, with the cell.
template <typename Cell, typename Shown>
void RestorePrior(CellList<Cell>& selected, const CellList<Cell>& prior, const std::shared_ptr<Cell>& cell,
                  const Shown& shown) {
    Clear(selected, shown);
    for (const auto& earlier : prior)
        if (!Listed(selected, earlier)) {
            earlier->SelectItem();
            selected.push_back(earlier);
        }
    if (!Listed(selected, cell)) {
        cell->SelectItem();
        selected.push_back(cell);
    }
}

} // namespace GridSelection
