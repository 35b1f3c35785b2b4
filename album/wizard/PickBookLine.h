#pragma once
// The book line step of the preset-lab and ordering-service albums: the book lines of the
// wizard's lab, "All Album Lines" first when some sizes belong to no line; for the ordering
// service only lines with a size it offers. The step opens with the wizard's book line selected,
// keeps the selection on the screen when a catalogue synchronisation ends and reloads the list,
// and Next makes the selected line the wizard's book line (empty for all lines).
//
// Without a lab (an existing album whose lab has left the catalogue) the list is empty.
#include "album/wizard/BookLineListEntry.h"
#include "album/wizard/CatalogueListStep.h"

#include <string>

class PickBookLine : public CatalogueListStep<BookLineListEntry, std::string> {
public:
    inline static constexpr const char* kBookLine = "Book Line";
    inline static constexpr const char* kSelectBookLine = "Please select a book line.";

    PickBookLine();

    const RowList& BookLineList() const { return Rows(); }

protected:
    RowList MakeRows() override;
    std::string ChosenKey() const override { return BookLine(); }
    std::string KeyOf(const BookLineListEntry& row) const override { return row.Name(); }
    // Lines compare ignoring case.
    bool SameKey(const std::string& a, const std::string& b) const override;
    void Take(const BookLineListEntry& row) override { SetBookLine(row.Name()); }
};
