#include "canvas/controls/AdvancedLayoutMenuItem.h"

#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ZoneEdits.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/styled/DropDownWhileAlive.h"

#include <algorithm>

using v7Controls::DropDown::WhileAlive;

namespace {

constexpr int kFieldWidth = 38;
constexpr int kFieldHeight = 20;
constexpr int kFieldRightMargin = 12;
constexpr int kFieldTop = 2;
constexpr int kCountLimit = 2;
constexpr int kSliderLeft = 9;
constexpr int kSliderTop = 7;
constexpr int kSliderHeight = 10;
constexpr int kSliderEndBeforeField = 33;
constexpr int kLockBeforeField = 31;

} // namespace

// A row

void AdvancedLayoutLine::Event_Open() {
    SetHeight(kRowHeight);
    mTextField = std::make_shared<FlatUITextField>(false);
    mTextField->Reposition({Width() - kFieldWidth - kFieldRightMargin, kFieldTop, kFieldWidth, kFieldHeight});
    mTextField->SetLimitText(kCountLimit);
    mTextField->SetAlignment(OneLineTextObject::TextAlignment::Right);
    mTextField->SetLocks(Anchors::Top | Anchors::Right);
    mTextField->TextChanged().Add(
        WhileAlive(*this, [](AdvancedLayoutLine& self, FlatUITextField& field, const std::string& text) {
            self.ValueChanged(field, text);
        }));

    mSlider = std::make_shared<FlatUISlider>();
    mSlider->Reposition(
        {kSliderLeft, kSliderTop, mTextField->Left() - kSliderEndBeforeField - kSliderLeft, kSliderHeight});
    mSlider->SetMinimum(1);
    mSlider->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    mSlider->ValueChanged().Add(WhileAlive(*this, [](AdvancedLayoutLine& self, FlatUISlider& slider,
                                                     int value) { self.SliderValueChanged(slider, value); }));

    Locked() ? SetLocked() : SetUnlocked();
    AddChild(mTextField);
    AddChild(mSlider);
}

int AdvancedLayoutLine::LockPicLeft() const {
    return mTextField ? mTextField->Left() - kLockBeforeField : 0;
}

void AdvancedLayoutLine::SetMax(int maximum, int cap) {
    mSlider->SetMaximum(maximum);
    mSlider->SetUpperCap(cap);
}

void AdvancedLayoutLine::SetValue(int count, bool locked) {
    mSlider->SetValue(count);
    mTextField->SetText(PropertyNumbers::WholeText(count));
    mTextField->Invalidate();
    locked ? SetLocked() : SetUnlocked();
}

void AdvancedLayoutLine::SetLocked() {
    mLock.Show(true);
    Invalidate();
}

void AdvancedLayoutLine::SetUnlocked() {
    mLock.Show(false);
    Invalidate();
}

void AdvancedLayoutLine::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    mLock.Paint(g, LockPicLeft(), LockPicTop());
}

bool AdvancedLayoutLine::Event_MouseDown(const MouseEvent& e) {
    if (!mLock.Contains(e.X(), e.Y(), LockPicLeft(), LockPicTop()))
        return false;
    ToggleLock();
    return true;
}

void AdvancedLayoutLine::ToggleLock() {
    Locked() ? SetUnlocked() : SetLocked();
    mLockChanged.Raise(*this, Locked());
}

void AdvancedLayoutLine::SliderValueChanged(FlatUISlider&, int value) {
    SetValue(value, true);
    mValueChanged.Raise(*this, value);
}

void AdvancedLayoutLine::ValueChanged(FlatUITextField&, const std::string& text) {
    const int count = TypedCount(text, mSlider->Maximum());
    SetValue(count, true);
    mValueChanged.Raise(*this, count);
}

// The item

void AdvancedLayoutMenuItem::Event_ItemOpen() {
    SetToolTip(kToolTip);
}

void AdvancedLayoutMenuItem::SetDropZone(const std::shared_ptr<DropZone>& zone) {
    mHandledDZ = zone;
    for (const auto& row : std::exchange(mLines, {}))
        row->Close();
    int top = 0;
    const std::size_t lines = zone ? zone->RowSizes().size() : 0;
    for (std::size_t i = 0; i < lines; ++i) {
        auto row = std::make_shared<AdvancedLayoutLine>();
        row->SetWidth(Width());
        row->Index = static_cast<int>(i);
        row->SetTop(top);
        row->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
        mLines.push_back(row);
        AddChild(row);
        row->SetValue(zone->RowSizes()[i], i < zone->RowSizeLocked().size() && zone->RowSizeLocked()[i]);
        row->LockChanged().Add(WhileAlive(*this, [](AdvancedLayoutMenuItem& self, AdvancedLayoutLine& r,
                                                    bool locked) { self.LockChanged(r, locked); }));
        row->ValueChanged().Add(WhileAlive(*this, [](AdvancedLayoutMenuItem& self, AdvancedLayoutLine& r,
                                                     int count) { self.ValueChanged(r, count); }));
        top += row->Height();
    }
    SetHeight(top);
    UpdateValues();
}

void AdvancedLayoutMenuItem::UpdateValues() {
    const auto& zone = mHandledDZ;
    if (!zone)
        return;
    // Lines without a row (a zone not laid out since its line count grew) or without both
    // entries in the zone are not walked.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(0, zone->LineCount())), mLines.size(),
                                    zone->RowSizes().size(), zone->RowSizeLocked().size()});
    const auto images = static_cast<int>(zone->ImageFrames().size());
    const auto rows = static_cast<int>(zone->RowSizes().size());
    // One more than the most one line can hold while every other line holds one image.
    const int maximum = images - rows + 2;
    int spare = images;
    for (std::size_t i = 0; i < n; ++i)
        spare -= zone->RowSizeLocked()[i] ? zone->RowSizes()[i] : 1;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = mLines[i];
        const bool locked = zone->RowSizeLocked()[i];
        if (locked) {
            row->SetLocked();
            row->SetMax(maximum, spare + zone->RowSizes()[i]);
        } else {
            row->SetUnlocked();
            row->SetMax(maximum, spare + 1);
        }
        row->SetValue(zone->RowSizes()[i], locked);
    }
}

void AdvancedLayoutMenuItem::LockChanged(AdvancedLayoutLine& row, bool locked) {
    const auto& zone = mHandledDZ;
    if (!zone || row.Index < 0 ||
        !PageEdits::LockZoneLine(*zone, static_cast<std::size_t>(row.Index), locked).Made)
        return;
    Relayout();
}

void AdvancedLayoutMenuItem::ValueChanged(AdvancedLayoutLine& row, int count) {
    const auto& zone = mHandledDZ;
    if (!zone || row.Index < 0 ||
        !PageEdits::SetZoneLineSize(*zone, static_cast<std::size_t>(row.Index), count).Made)
        return;
    Relayout();
}

void AdvancedLayoutMenuItem::Relayout() {
    const auto zone = mHandledDZ;
    const auto placed = mLayOut ? mLayOut(zone) : nullptr;
    UpdateValues();
    Invalidate();
    if (const auto& shown = placed ? placed->Placement() : std::nullopt; shown && shown->DynamicHeightMode())
        mCanvasSizeChanged.Raise(*this);
}
