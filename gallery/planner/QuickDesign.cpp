#include "gallery/planner/QuickDesign.h"

#include "gallery/data/WallData.h"
#include "gallery/wall/WallView.h"
#include "platform/Numbers.h"
#include "ui/widgets/FlatUILabel.h"

namespace GD::UI {

QuickDesign::QuickDesign(std::shared_ptr<Data::WallData> wall) : mWall(std::move(wall)) {
    mExcludedText = std::make_shared<FlatUILabel>("", kExcludedTextSize, "");
    mExcludedText->SetTextColor(kExcludedTextColor);
    SetOuterShadow(true);
}

void QuickDesign::Event_Open() {
    AdoptChild(mExcludedText);
}

std::string QuickDesign::ExcludedCaption(std::size_t excluded) {
    if (excluded == 0)
        return {};
    if (excluded == 1)
        return kSingleExclusion;
    std::string text = kMultipleExclusions;
    const auto at = text.find("$NUM");
    text.replace(at, 4, std::to_string(excluded));
    return text;
}

void QuickDesign::UpdateText() {
    const auto excluded = mWall ? mWall->GetExcludedFrames().size() : 0;
    mExcludedText->SetText(ExcludedCaption(excluded));
    mExcludedText->ResizeToText();
    mExcludedText->SetTop(Height());
    mExcludedText->SetLeft(platform::TruncateToInt32(Width() / 2.0 - mExcludedText->Width() / 2.0));
}

void QuickDesign::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    // A view of the tile's own, never shown: the miniature is drawn anew at every paint.
    const auto preview = std::make_shared<WallView>();
    preview->SetWall(mWall);
    preview->SetWidth(Width());
    preview->SetHeight(Height());
    preview->Draw(g, true);
}

bool QuickDesign::Event_MouseDown(const MouseEvent&) {
    // The tile takes its press, so that nothing beneath it (a neighbour's delete button) does.
    return true;
}

void QuickDesign::Event_MouseUp(const MouseEvent& e) {
    if (e.X() >= 0 && e.Y() >= 0 && e.X() < Width() && e.Y() < Height())
        mClicked.Raise(*this);
}

} // namespace GD::UI
