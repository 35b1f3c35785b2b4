#include "ui/lists/TileBoxTile.h"

#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <functional>

namespace {

// A transparent object whose painting its owner supplies.
class PaintedOverlay : public FlatUIObject {
public:
    using PaintHandler = std::function<void(const FlatUIObject&, IGraphicsContext&)>;
    explicit PaintedOverlay(PaintHandler paint) : mPaint(std::move(paint)) {}

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override { mPaint(*this, g); }

private:
    PaintHandler mPaint;
};

} // namespace

TileBoxTile::TileBoxTile(std::string caption) : mCaption(std::move(caption)) {
    SetWidth(kSize);
    SetHeight(kSize);
}

const std::shared_ptr<FlatUIObject>& TileBoxTile::CaptionBar() {
    BuildChildren();
    return mCaptionBar;
}

const std::shared_ptr<FlatUILabel>& TileBoxTile::CaptionLabel() {
    BuildChildren();
    return mCaptionLabel;
}

const std::shared_ptr<FlatUIObject>& TileBoxTile::SelectionOverlay() {
    BuildChildren();
    return mSelectionOverlay;
}

void TileBoxTile::Event_Open() {
    BuildChildren();
}

void TileBoxTile::BuildChildren() {
    if (mCaptionBar)
        return;
    mCaptionBar = std::make_shared<FlatUIObject>();
    mCaptionBar->SetBackColor(kCaptionBarColor);
    mCaptionBar->Reposition({0, Height() - kCaptionBarHeight, Width(), kCaptionBarHeight});
    mCaptionBar->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    AddChild(mCaptionBar);

    mCaptionLabel = std::make_shared<FlatUILabel>(mCaption, kCaptionSizes[0], "");
    mCaptionLabel->SetTextColor(kCaptionColor);
    mCaptionLabel->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    mCaptionLabel->SetTextAlign(FlatUILabel::Alignment::Centre);
    mCaptionLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    for (const double size : kCaptionSizes) {
        mCaptionLabel->SetFontSize(size);
        if (mCaptionLabel->GetTextWidth() <= kCaptionFit)
            break;
    }
    mCaptionLabel->SetWidth(mCaptionBar->Width());
    mCaptionLabel->SetHeight(mCaptionBar->Height());
    mCaptionBar->AddChild(mCaptionLabel);

    // Added after the caption bar, so the wash covers it too.
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    mSelectionOverlay =
        std::make_shared<PaintedOverlay>([weakSelf](const FlatUIObject& sender, IGraphicsContext& g) {
            if (const auto self = std::static_pointer_cast<TileBoxTile>(weakSelf.lock()))
                self->PaintStroke(sender, g);
        });
    mSelectionOverlay->Reposition({0, 0, Width(), Height()});
    mSelectionOverlay->SetLocks(Anchors::All);
    AddChild(mSelectionOverlay);
}

void TileBoxTile::SetSelected(bool selected) {
    if (selected == mSelected)
        return;
    mSelected = selected;
    Invalidate();
    if (mSelected)
        mSelectedHandlers.Raise(*this);
}

bool TileBoxTile::Event_MouseDown(const MouseEvent&) {
    return true;
}

void TileBoxTile::Event_MouseUp(const MouseEvent& e) {
    mMouseUp.Raise(*this, e.Position);
}

void TileBoxTile::PaintStroke(const FlatUIObject& sender, IGraphicsContext& g) const {
    if (!mSelected)
        return;
    g.SetForeColor(UITheme::TranslucentBlue());
    g.FillRect(0, 0, sender.Width(), sender.Height());
}
