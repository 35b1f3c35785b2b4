#include "album/wizard/PickDirectCover.h"

#include "album/wizard/CoverTile.h"
#include "core/types/TextCompare.h"
#include "modules/wizard/CataloguePicture.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/lists/TileBox.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

namespace {

constexpr platform::Colour kPanelColor = 0xFFFFFF;
constexpr platform::Colour kInk = 0x000000;
constexpr platform::Colour kScrollBarColor = 0x333333;
constexpr int kPanelBottomRoom = 90;
constexpr int kInset = 10;
constexpr int kScrollBarWidth = 10;

bool NameBefore(const std::shared_ptr<PrintSize>& a, const std::shared_ptr<PrintSize>& b) {
    return LessIgnoringCase{}(a->Name, b->Name);
}

} // namespace

PickDirectCover::PickDirectCover() {
    SetName(kCover);
    DataSyncComplete().Add([this](WizardStepBase&) { OnDataSyncComplete(); });
}

void PickDirectCover::Event_Open() {
    auto panel = std::make_shared<FlatUIObject>();
    panel->SetBackColor(kPanelColor);
    AddChild(panel);
    AddHeader("");

    auto& settings = Settings();
    mCovers = settings.GetLinkedCovers(PSize()->Id(), true);
    // Only the service's covers, in name order; covers of one name keep the links' order.
    std::erase_if(mCovers, [](const auto& cover) { return !cover->Direct; });
    std::stable_sort(mCovers.begin(), mCovers.end(), NameBefore);

    mBox = AddTileBox();
    mBox->SetWidth(kBoxWidth);
    panel->Reposition({kMaterialsLeft, mBox->Top(), Width() - kMaterialsLeft, Height() - kPanelBottomRoom});

    auto title = std::make_shared<FlatUILabel>(kAvailableMaterials, 12, "");
    title->SetBold(true);
    title->SetTextColor(kInk);
    title->Reposition({kInset, 5, panel->Width() - 2 * kInset, 0});
    panel->AddChild(title);

    mListScrollPlate = std::make_shared<FlatUIObject>();
    mListScrollPlate->SetConstrainChildren(true);
    mListScrollPlate->MouseWheelHandlers().Add([this](FlatUIObject&, const WheelEvent& e) {
        mListScrollBar->SetValue(mListScrollBar->Value() + e.DeltaY);
        return true;
    });
    mListScrollPlate->Reposition(
        {kInset, title->Bottom(), panel->Width() - 2 * kInset, panel->Height() - title->Bottom()});
    panel->AddChild(mListScrollPlate);

    mListScrollBar = std::make_shared<FlatUIScrollbar>();
    mListScrollBar->SetScrollBarColor(kScrollBarColor);
    mListScrollBar->SetMaximum(0);
    mListScrollBar->ValueChanged().Add(
        [this](FlatUIScrollbar&, int value) { mListScrollPlate->ScrollTo(0, value); });
    mListScrollBar->Reposition(
        {mListScrollPlate->Right(), mListScrollPlate->Top(), kScrollBarWidth, mListScrollPlate->Height()});
    panel->AddChild(mListScrollBar);

    mListLabel = std::make_shared<FlatUILabel>("", 10, "");
    mListLabel->SetTextColor(kInk);
    mListLabel->SetMultiline(true);
    mListLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mListLabel->Reposition({0, 0, mListScrollPlate->Width() - kInset, 0});
    mListScrollPlate->AddChild(mListLabel);

    const auto& cover = CoverSize();
    MakeTiles(cover ? std::optional<Guid>(cover->Id()) : std::nullopt);
}

void PickDirectCover::MakeTiles(const std::optional<Guid>& selected) {
    for (const auto& cover : mCovers) {
        auto tile = std::make_shared<CoverTile>(cover, PSize());
        if (selected && cover->Id() == *selected) {
            tile->SetSelected(true);
            OnCoverSelected(*tile);
        }
        tile->SelectedHandlers().Add([this](TileBoxTile& chosen) { OnCoverSelected(chosen); });
        mBox->AddTile(tile);
    }
}

void PickDirectCover::OnCoverSelected(TileBoxTile& tile) {
    const auto* coverTile = dynamic_cast<CoverTile*>(&tile);
    if (!coverTile || !mListLabel)
        return;
    std::vector<std::string> names;
    for (const auto& material : Settings().GetMaterials(PSize().get(), *coverTile->Cover()))
        names.push_back(material->Name);
    std::stable_sort(names.begin(), names.end(), LessIgnoringCase{});
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : "\n") + name;
    mListLabel->SetText(text);
    mListScrollBar->SetMaximum(mListLabel->GetTextHeight() - mListScrollPlate->Height());
}

void PickDirectCover::OnDataSyncComplete() {
    if (!mBox)
        return;
    const auto chosen = SelectedEntry(mBox, mCovers);
    const auto selected = chosen ? std::optional<Guid>(chosen->Id()) : std::nullopt;
    // A refresh lists the links as the catalogue returns them.
    mCovers = Settings().GetLinkedCovers(PSize()->Id(), true);
    mBox->ClearTiles();
    MakeTiles(selected);
}

bool PickDirectCover::Validate() {
    const auto cover = SelectedEntry(mBox, mCovers);
    if (!AbortIf(!cover, kSelectCover))
        return false;
    SetCoverSize(cover);
    const auto path = CataloguePicture::PathOf(CataloguePicture::kTemplatesFolder, cover->Id());
    SetCoverPath(path ? path->string() : std::string());
    PSize()->CoverId = cover->Id();
    return true;
}
