#pragma once
// The print-lab page of a gallery exported for a lab of the catalogue: every active lab with an
// active wall-art size (canvas, metal, wood or acrylic print), one row each in name order, the
// gallery's lab selected. While a catalogue synchronisation runs the list waits, empty, behind the
// synchronisation's progress; when one ends the list is filled again keeping the row selected on
// the screen. Next makes the selected lab the gallery's; without one it asks for one.
// Made with std::make_shared; main thread only.
#include "core/types/Guid.h"
#include "gallery/wizard/GalleryStepBase.h"

#include <memory>
#include <optional>
#include <vector>

class CompanyListEntry;
class SettingsManager;

namespace GD::GalleryWizard {

class CompanyStep : public StepBase {
public:
    inline static constexpr const char* kPrintCompany = "Print Company";
    static constexpr platform::Colour kRowColor = 0xB3B3B3;
    static constexpr platform::Colour kSelectedRowColor = 0x63A7C1;

    // The labs are the `settings`' catalogue's.
    CompanyStep(std::shared_ptr<Data::GalleryData> gallery, SettingsManager& settings);

    bool Validate() override;

    // The rows while the page shows, in list order.
    const std::vector<std::shared_ptr<CompanyListEntry>>& CompanyList() const { return mCompanyList; }
    const std::shared_ptr<FlatUIListBox>& ListBox() const { return mListBox; }

protected:
    void Event_Open() override;

private:
    void Fill(const std::optional<Guid>& selected);
    void OnDataSyncComplete();

    SettingsManager& mSettings;
    std::vector<std::shared_ptr<CompanyListEntry>> mCompanyList;
    std::shared_ptr<FlatUIListBox> mListBox;
};

// The lab the gallery has now, as the pages preselect it; nothing without one.
std::optional<Guid> GalleryLabId(SettingsManager& settings,
                                 const std::shared_ptr<Data::GalleryData>& gallery);

} // namespace GD::GalleryWizard
