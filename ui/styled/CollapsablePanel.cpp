#include "ui/styled/CollapsablePanel.h"

#include "core/types/FException.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/theme/UITheme.h"

namespace v7Controls {
namespace {

// The separator lines just left of the content, from a little above the tab's bottom edge down.
constexpr platform::Colour kInnerSeparatorColor = 0x33C6C6C6;
constexpr platform::Colour kOuterSeparatorColor = 0x33D6D6D6;
constexpr int kSeparatorOverlap = 3;

} // namespace

CollapsablePanel::CollapsablePanel(std::shared_ptr<FlatUIObject> content)
    : mControlPanel(std::move(content)) {
    if (!mControlPanel)
        throw FException("The collapsable panel needs a content");
    mControlPanel->SetBackColor(UITheme::PanelBackColor);
    mControlPanel->SetLeft(Tab::kWidth);
    mControlPanel->SetTop(0);
    mCollapseToggleButton->SetTop(0);
    mCollapseToggleButton->SetLeft(0);
    mCollapseToggleButton->SetLocks(Anchors::Left | Anchors::Top);
    // The panel owns its tab, so the handler never outlives the panel.
    mCollapseToggleButton->StateChanged().Add([this](Tab& tab) { HandleTabStatusChanged(tab); });
    SetOpenIcon(AssetLibrary::ArrowSRight());
    SetClosedIcon(AssetLibrary::ArrowSLeft());
}

void CollapsablePanel::SetBackColor(platform::Colour colour) {
    mBackground = colour;
    mControlPanel->SetBackColor(colour);
    mCollapseToggleButton->SetBackColor(colour);
}

void CollapsablePanel::HandleTabStatusChanged(Tab& tab) {
    if (tab.IsOpen())
        Expand();
    else
        Collapse();
}

void CollapsablePanel::Collapse() {
    mPreCollapseWidth = Width();
    SetWidth(Tab::kWidth);
    mControlPanel->SetVisible(false);
    if (const auto parent = Parent())
        parent->Invalidate();
}

void CollapsablePanel::Expand() {
    SetWidth(mPreCollapseWidth);
    mControlPanel->SetVisible(true);
    if (const auto parent = Parent())
        parent->Invalidate();
}

void CollapsablePanel::UpdateUI() {
    Invalidate();
}

void CollapsablePanel::Event_Open() {
    // Added again to the same parent, the panel was closed and lost its children.
    AdoptChild(mControlPanel);
    AdoptChild(mCollapseToggleButton);
    PositionControls();
}

void CollapsablePanel::Event_Resized() {
    if (Width() <= 0)
        return;
    PositionControls();
    mPanelResized.Raise(*this);
}

void CollapsablePanel::PositionControls() {
    if (const auto parent = Parent())
        SetLeft(parent->Width() - Width());
    // A width or height not above 0 (a collapsed panel's content) leaves that side as it is.
    mControlPanel->Reposition({Tab::kWidth, 0, Width() - Tab::kWidth, Height()});
    mCollapseToggleButton->Reposition({0, 0, -1, -1});
    Invalidate();
}

void CollapsablePanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int x = mControlPanel->Left();
    const int top = mCollapseToggleButton->Bottom() - kSeparatorOverlap;
    g.SetPenSize(1);
    g.SetForeColor(kInnerSeparatorColor);
    g.DrawLine(x - 1, top, x - 1, Height());
    g.SetForeColor(kOuterSeparatorColor);
    g.DrawLine(x - 2, top, x - 2, Height());
}

} // namespace v7Controls
