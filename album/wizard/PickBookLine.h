#pragma once
// The book line step of the preset-lab and ordering-service albums: the book lines of the
// wizard's lab, "All Album Lines" first when some sizes belong to no line; for the ordering
// service only lines with a size it offers. The step opens with the wizard's book line selected,
// keeps the selection on the screen when a catalogue synchronisation ends and reloads the list,
// and Next makes the selected line the wizard's book line.
//
// Without a lab (an existing album whose lab has left the catalogue) the list is empty.
#include "album/wizard/WizardStep.h"

#include <memory>
#include <string>
#include <vector>

class BookLineListEntry;

class PickBookLine : public WizardStep {
public:
    inline static constexpr const char* kBookLine = "Book Line";
    inline static constexpr const char* kSelectBookLine = "Please select a book line.";

    PickBookLine();

    // The selected line becomes the wizard's book line (empty for all lines); without one the
    // user is asked to pick one.
    bool Validate() override;

    const std::vector<std::shared_ptr<BookLineListEntry>>& BookLineList() const { return mBookLineList; }
    const std::shared_ptr<FlatUIListBox>& ListBox() const { return mListBox; }

protected:
    void Event_Open() override;
    virtual void OnDataSyncComplete();

private:
    // Fills the list afresh, selecting the first line of that name, letter case aside.
    void Fill(const std::string& selected);

    std::vector<std::shared_ptr<BookLineListEntry>> mBookLineList;
    std::shared_ptr<FlatUIListBox> mListBox;
};
