#pragma once
// A step of the new-album wizard that offers one list of catalogue entries (labs, book lines,
// sizes), one row each, and takes the selected row when the user presses Next.
//
// The list is made afresh from the catalogue every time the step opens, with the row of the
// wizard's current choice selected, and again when a catalogue synchronisation ends, keeping the
// row selected on the screen. Of rows that show the same choice only the first is selected. Next
// without a selected row shows the step's message and stays.
//
// `Row` is a list row with `Selected`/`SetSelected`; `Key` is what tells two rows' entries apart
// (an id, a name), compared with `SameKey`. Made with std::make_shared by a subclass; main thread
// only.
#include "album/wizard/WizardStep.h"
#include "ui/lists/FlatUIListBox.h"

#include <memory>
#include <string>
#include <vector>

template <typename Row, typename Key> class CatalogueListStep : public WizardStep {
public:
    using RowList = std::vector<std::shared_ptr<Row>>;

    bool Validate() override {
        const auto selected = FirstSelected(mRows);
        if (!AbortIf(!selected, mSelectMessage))
            return false;
        Take(*selected);
        return true;
    }

    // The rows of the list shown, in list order.
    const RowList& Rows() const { return mRows; }
    const std::shared_ptr<FlatUIListBox>& ListBox() const { return mListBox; }

protected:
    // The step's name (its entry in the step list and its header) and the message of a Next
    // without a selection.
    CatalogueListStep(std::string name, std::string selectMessage)
        : mSelectMessage(std::move(selectMessage)) {
        SetName(std::move(name));
        DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
    }

    void Event_Open() override {
        AddHeader("");
        mListBox = AddCatalogueListBox();
        Fill(ChosenKey());
    }
    // Reloads the list, keeping the row selected on the screen.
    virtual void OnDataSyncComplete() {
        if (!mListBox)
            return;
        const auto selected = FirstSelected(mRows);
        Fill(selected ? KeyOf(*selected) : Key{});
    }

    // The rows of the catalogue as it is now, in list order, none selected.
    virtual RowList MakeRows() = 0;
    // The key of the wizard's current choice, as the step opens.
    virtual Key ChosenKey() const = 0;
    virtual Key KeyOf(const Row& row) const = 0;
    virtual bool SameKey(const Key& a, const Key& b) const { return a == b; }
    // The row's entry becomes the wizard's choice.
    virtual void Take(const Row& row) = 0;

private:
    void Fill(const Key& selected) {
        mListBox->Clear();
        mRows = MakeRows();
        bool chosen = false;
        for (const auto& row : mRows) {
            row->SetSelected(!chosen && SameKey(KeyOf(*row), selected));
            chosen = chosen || row->Selected();
            mListBox->Add(row);
        }
    }

    std::string mSelectMessage;
    RowList mRows;
    std::shared_ptr<FlatUIListBox> mListBox;
};
