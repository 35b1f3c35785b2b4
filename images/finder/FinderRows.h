#pragma once
// What the image finder's list rows share: their place in a list kept sorted, the read-only box
// showing a file's path, and the check that both sides of a comparison are rows of one class.
#include "core/types/FException.h"
#include "core/types/IComparer.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

class FlatUIListBox;
class FlatUIMultiLineTextField;
class FlatUIObject;

// Where a row goes in a list box kept in the order of its rows' Compare: before the first row it
// does not sort after, so a row goes in front of the rows equal to it. Binary search: the list
// must already be in that order, and every row an IComparer (FException otherwise).
int SortedRowPosition(const FlatUIListBox& list, const GlobalDefs::IComparer& row);

// A read-only box with the path in light grey, added to the row at `bounds`. It keeps its right
// margin when the list narrows the row for its scroll bar; presses go through it to the row.
std::shared_ptr<FlatUIMultiLineTextField> AddPathBox(FlatUIObject& row, const platform::Rect& bounds,
                                                     const std::string& path);

// The item compared as a row of that class; FException for anything else.
template <class Row> const Row& ComparedRow(const GlobalDefs::IComparer& item) {
    const auto* row = dynamic_cast<const Row*>(&item);
    if (!row)
        throw FException("Rows of the image finder compare only with rows of their own class.");
    return *row;
}
