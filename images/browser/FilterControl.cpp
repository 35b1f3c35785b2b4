#include "images/browser/FilterControl.h"

#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "platform/Numbers.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/styled/CheckBox.h"
#include "ui/styled/DropDownWhileAlive.h"

#include <algorithm>

namespace v7Controls {

namespace {

// The chevron pictures keep their own colours.
constexpr platform::Colour kNoTint = 0xFF000000;

std::shared_ptr<Texture> ChevronTexture(std::shared_ptr<Texture>& cached,
                                        const std::shared_ptr<platform::Picture>& picture) {
    if (!cached && picture)
        cached = TextureManager::GetTexture(picture, kNoTint, -1, -1);
    return cached;
}

} // namespace

FilterControl::FilterControl(std::shared_ptr<FlatUIObject> label) : mLabel(std::move(label)) {
    SetBackColor(kRowColor);
    const int labelHeight = mLabel ? mLabel->Height() : 0;
    if (mLabel) {
        mLabel->SetLeft(kLabelLeft);
        mLabel->SetTop(kContentTop);
    }
    mBaseHeight = labelHeight + 2 * kContentTop;
    SetHeight(mBaseHeight);
    mCheckBox = std::make_shared<v7Controls::CheckBox>("", labelHeight);
    mCheckBox->SetCheckOutlineColor(kCheckOutlineColor);
    mCheckBox->SetLeft(kCheckBoxLeft);
    mCheckBox->SetTop(kContentTop);
    // The row owns its box, so the box never outlives it.
    mCheckBox->SelectedChanged().Add([this](FlatUICheckBox& box) { HandleSelectedChanged(box); });
    mItemsPanel->SetLeft(kLabelLeft);
    mItemsPanel->SetTop(mBaseHeight);
    mItemsPanel->SetVisible(false);
}

void FilterControl::Event_Open() {
    // Added again, the row was closed and lost its children: it takes its parts back, and its
    // child rows theirs.
    AdoptChild(mLabel);
    AdoptChild(mCheckBox);
    AdoptChild(mItemsPanel);
    for (const auto& child : mFilters)
        if (child->Parent() != mItemsPanel)
            mItemsPanel->AddChild(child);
    SizeItemsPanel();
}

void FilterControl::Event_Resized() {
    SizeItemsPanel();
}

void FilterControl::SizeItemsPanel() {
    const int width = Width() - kLabelLeft;
    if (width <= 0)
        return;
    mItemsPanel->SetWidth(width);
    for (const auto& child : mFilters)
        child->SetWidth(width - 2);
}

bool FilterControl::Selected() const {
    return mCheckBox->Selected();
}

void FilterControl::SetSelected(bool selected) {
    if (mFilter)
        mCheckBox->SetSelected(selected);
    Invalidate();
}

void FilterControl::AddFilter(const std::shared_ptr<FilterControl>& control) {
    if (!control || std::find(mFilters.begin(), mFilters.end(), control) != mFilters.end())
        return;
    mFilters.push_back(control);
    int top = 1;
    for (const auto& child : mItemsPanel->Children())
        top += child->Height() + 1;
    // A child row may outlive its group (its owner holds it too).
    control->SelectedChanged().Add(DropDown::WhileAlive(
        *this, [](FilterControl& self, FilterControl& child) { self.HandleChildSelectedChanged(child); }));
    control->Reposition({1, top, -1, -1});
    mItemsPanel->SetHeight(top + control->Height() + 1);
    mItemsPanel->AddChild(control);
    SizeItemsPanel();
}

void FilterControl::Expand() {
    mChildPanelOpen = true;
    SetHeight(mItemsPanel->Height() + mBaseHeight);
    mItemsPanel->SetVisible(true);
    Invalidate();
}

void FilterControl::Collapse() {
    mChildPanelOpen = false;
    SetHeight(mBaseHeight);
    mItemsPanel->SetVisible(false);
    Invalidate();
}

void FilterControl::ToggleExpandCollapse() {
    if (mChildPanelOpen)
        Collapse();
    else
        Expand();
}

void FilterControl::SetCheckState() {
    const bool any =
        std::any_of(mFilters.begin(), mFilters.end(), [](const auto& child) { return child->Selected(); });
    if (any)
        mCheckBox->SilentSelect();
    else
        mCheckBox->SilentDeselect();
}

std::shared_ptr<Texture> FilterControl::Chevron() {
    return mChildPanelOpen ? ChevronTexture(mOpenChevron, AssetLibrary::ArrowSDown())
                           : ChevronTexture(mClosedChevron, AssetLibrary::ArrowSRight());
}

bool FilterControl::Event_MouseDown(const MouseEvent&) {
    if (mFilter)
        mCheckBox->SetSelected(!mCheckBox->Selected());
    else if (!mFilters.empty())
        ToggleExpandCollapse();
    return true;
}

void FilterControl::HandleSelectedChanged(FlatUICheckBox&) {
    if (mFilter) {
        RaiseSelectedChanged();
    } else if (!mFilters.empty()) {
        // A group's box only shows its child rows' state: ticking it opens or closes the group.
        ToggleExpandCollapse();
        SetCheckState();
    }
}

void FilterControl::HandleChildSelectedChanged(FilterControl&) {
    SetCheckState();
    RaiseSelectedChanged();
}

void FilterControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    HandlePaint(g);
}

void FilterControl::HandlePaint(IGraphicsContext& g) {
    if (mFilters.empty())
        return;
    const auto chevron = Chevron();
    if (!chevron)
        return;
    const int w = chevron->Width();
    const int h = chevron->Height();
    const int top = platform::TruncateToInt32(mBaseHeight / 2.0 - h / 2.0);
    g.DrawPicture(*chevron, Width() - w - kChevronRightMargin, top, w, h, 0, 0, w, h);
}

} // namespace v7Controls
