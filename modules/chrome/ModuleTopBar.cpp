#include "modules/chrome/ModuleTopBar.h"

#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/project/ProjectItem.h"
#include "modules/chrome/ModulePictures.h"
#include "platform/Picture.h"
#include "ui/assets/ChromePictures.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

int Centred(int outer, int inner) {
    return static_cast<int>(outer / 2.0 - inner / 2.0);
}

} // namespace

ModuleTopBar::ModuleTopBar()
    : mActiveModuleButton(std::make_shared<FlatUIImageButton>(AssetLibrary::ABBlack())),
      mActiveSubprojectLabel(std::make_shared<FlatUILabel>(std::string(), 12, std::string())) {
    mActiveModuleButton->SetUseOverlay(false);
    mActiveSubprojectLabel->SetFontSize(kNameFontSize);
    mActiveSubprojectLabel->SetElide(FlatUILabel::Elision::End);
}

void ModuleTopBar::SetActiveSubProject(std::shared_ptr<ProjectItem> item) {
    mActiveSubProject = std::move(item);
    OnSubProjectSet();
}

std::shared_ptr<platform::Picture> ModuleTopBar::SubProjectIcon() {
    if (!mActiveSubProject) {
        mSubProjectIcon = nullptr;
        return mSubProjectIcon;
    }
    // A kind without a module picture keeps the last one chosen.
    if (auto picture = ModulePictures::Of(mActiveSubProject->ItemType, ModulePictures::Shade::Black))
        mSubProjectIcon = std::move(picture);
    return mSubProjectIcon;
}

std::string ModuleTopBar::SubprojectName() const {
    return mActiveSubProject ? mActiveSubProject->Name : std::string();
}

void ModuleTopBar::UpdateUI() {
    if (const auto icon = SubProjectIcon()) {
        mActiveModuleButton->SetButtonImage(icon);
        mActiveModuleButton->Reposition(
            {kIconLeft, Centred(Height(), icon->Height()), icon->Width(), icon->Height()});
        mActiveSubprojectLabel->SetText(SubprojectName());
        mActiveSubprojectLabel->Reposition(
            {kNameLeft, Centred(Height(), mActiveSubprojectLabel->Height()), -1, -1});
        mActiveModuleButton->SetVisible(true);
        mActiveSubprojectLabel->SetVisible(true);
        FitName();
    } else {
        mActiveModuleButton->SetVisible(false);
        mActiveSubprojectLabel->SetVisible(false);
    }
    Invalidate();
}

void ModuleTopBar::FitName() {
    auto& label = *mActiveSubprojectLabel;
    const int needed = label.GetTextWidth();
    const int room = std::max(0, NameRoomRight() - label.Left());
    label.SetWidth(std::min(needed, room));
    label.SetToolTip(needed > room ? label.Text() : std::string());
}

void ModuleTopBar::Event_Open() {
    AdoptChild(mActiveModuleButton);
    AdoptChild(mActiveSubprojectLabel);
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), kHeight});
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    UpdateUI();
}

void ModuleTopBar::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBackColor);
    g.FillRect(0, 0, Width(), Height() - kShadowRows);
    ImageHelper::DrawDownwardShadow(g, 0, Height() - kShadowRows, Width());
    ImageHelper::DrawDownwardShadow(g, 0, 0, Width());
}
