#include "images/finder/SortedRows.h"

#include "core/types/FException.h"
#include "ui/lists/FlatUIListBox.h"

int SortedRowPosition(const FlatUIListBox& list, const GlobalDefs::IComparer& row) {
    int low = 0;
    int high = list.RowCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const auto* listed = dynamic_cast<const GlobalDefs::IComparer*>(list.AtIndex(middle).get());
        if (!listed)
            throw FException("SortedRowPosition: a row of the list cannot be compared.");
        if (row.Compare(row, *listed, -1) > 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
