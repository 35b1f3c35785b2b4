#include "ordering/albumorder/ABExportReview.h"

#include "album/model/Album.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr double kRowTextSize = 14;
constexpr int kRowHeight = 30;
constexpr int kRowLeft = 15;

} // namespace

ABExportReview::ABExportReview() {
    SetName(kReviewAlbum);
    ValidateHandlers().Add([](WizardStepBase&) { return true; });
}

int ABExportReview::GetPageCount() const {
    const auto& album = Services().Album;
    if (!album)
        return 0;
    int count = 0;
    for (const auto& page : album->Pages) {
        if (page->PageType() == AlbumPage::kTypeSingle)
            count += 1;
        else if (page->PageType() == AlbumPage::kTypeSpread)
            count += 2;
    }
    return count;
}

void ABExportReview::Event_Open() {
    AddHeader("");
    AddReviewPanel();
    const auto& choices = Choices();
    AddData(kAlbumName, choices.AlbumName);
    AddData(kType, kOrvixDirectAlbum);
    AddData(kLab, choices.PrintCompany ? choices.PrintCompany->Name : std::string());
    AddData(kBookLine, choices.BookLine);
    AddData(kAlbumSize, choices.PSize ? choices.PSize->Name : std::string());
    AddData(kCoverType, choices.CoverSize ? choices.CoverSize->Name : std::string());
    AddData(kPages, std::to_string(GetPageCount()));
}

void ABExportReview::Event_Closed() {
    mReviewPanel.reset();
}

void ABExportReview::AddReviewPanel() {
    mReviewPanel = std::make_shared<FlatUIObject>();
    mReviewPanel->SetBackColor(kPanelColor);
    mReviewPanel->Reposition({10, LayoutY(), Width() - 20, Height() - LayoutY()});
    AddChild(mReviewPanel);
    SetSubLayoutY(15);
}

void ABExportReview::AddData(const std::string& label, const std::string& value) {
    auto caption = std::make_shared<FlatUILabel>(label + ":", kRowTextSize, "");
    caption->SetTextColor(0x000000);
    caption->SetBold(true);
    caption->ResizeToText();
    caption->Reposition({kRowLeft, SubLayoutY(), 0, 0});
    mReviewPanel->AddChild(caption);
    SetSubLayoutY(SubLayoutY() + kRowHeight);

    auto shown = std::make_shared<FlatUILabel>(value, kRowTextSize, "");
    shown->SetTextColor(0x000000);
    shown->Reposition({caption->Right() + 10, caption->Top(), 0, 0});
    mReviewPanel->AddChild(shown);
}
