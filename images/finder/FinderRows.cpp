#include "images/finder/FinderRows.h"

#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"

namespace {

constexpr platform::Colour kPathColor = 0xAAAAAA;

} // namespace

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

std::shared_ptr<FlatUIMultiLineTextField> AddPathBox(FlatUIObject& row, const platform::Rect& bounds,
                                                     const std::string& path) {
    auto box = std::make_shared<FlatUIMultiLineTextField>();
    box->SetEditable(false);
    box->Reposition(bounds);
    box->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    box->SetTextColor(kPathColor);
    box->SetText(path);
    row.AddChild(box);
    return box;
}
