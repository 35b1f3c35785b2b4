#pragma once
// Where a row goes in a list box kept in the order of its rows' Compare: before the first row it
// does not sort after, so a row goes in front of the rows equal to it. Binary search: the list
// must already be in that order, and every row an IComparer (FException otherwise).
#include "core/types/IComparer.h"

class FlatUIListBox;

int SortedRowPosition(const FlatUIListBox& list, const GlobalDefs::IComparer& row);
