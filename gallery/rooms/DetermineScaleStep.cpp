#include "gallery/rooms/DetermineScaleStep.h"

#include "core/extensions/TextExtensions.h"
#include "core/math/Math.h"
#include "gallery/rooms/RoomLengths.h"
#include "gallery/rooms/RoomView.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"

namespace GD::RoomWizard {

namespace {

constexpr int kFieldWidth = 50;
constexpr int kRowHeight = 25;
constexpr int kLabelWidth = 30;
constexpr int kInchesLabelOffset = 55;
constexpr int kCMFieldOffset = 90;
constexpr int kCMLabelOffset = 145;

} // namespace

DetermineScaleStep::DetermineScaleStep(std::shared_ptr<Data::WallTemplateData> room)
    : RoomStepBase(std::move(room)) {
    SetName(kName);
}

int DetermineScaleStep::RowLeft() const {
    return platform::TruncateToInt32(Width() / 2.0 - 90);
}

void DetermineScaleStep::Event_Open() {
    const auto room = Template();
    AddInstructions(kInstructions, -1);
    mView = AddRoomView();
    mView->SetEditScale(true);

    const int x = RowLeft();
    const double length = room ? room->SegmentLength() : 0.0;
    mInchesField = AddLengthField(x, length > 0 ? InchesText(length) : std::string());
    mInchesField->ValueChanged().Add([this](FlatUINumberField& field, double) { InchesSet(field); });
    mInchesLabel = AddUnitLabel(x + kInchesLabelOffset, kInches);
    mCMField = AddLengthField(x + kCMFieldOffset, length > 0 ? CentimetresText(length) : std::string());
    mCMField->ValueChanged().Add([this](FlatUINumberField& field, double) { CentimetersSet(field); });
    mCMLabel = AddUnitLabel(x + kCMLabelOffset, kCentimeters);
    SetLayoutY(LayoutY() + 35);
}

std::shared_ptr<FlatUINumberField> DetermineScaleStep::AddLengthField(int left, const std::string& text) {
    auto field = std::make_shared<FlatUINumberField>(false);
    field->SetLiveUpdate(true);
    field->Reposition({left, LayoutY(), kFieldWidth, kRowHeight});
    field->SetLocks(Anchors::Left | Anchors::Bottom);
    field->SetLimitText(kFieldLimit);
    field->SetText(text);
    AddChild(field);
    return field;
}

std::shared_ptr<FlatUILabel> DetermineScaleStep::AddUnitLabel(int left, const std::string& text) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->Reposition({left, LayoutY(), kLabelWidth, kRowHeight});
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    label->SetTextColor(0x000000);
    label->SetLocks(Anchors::Left | Anchors::Bottom);
    AddChild(label);
    return label;
}

void DetermineScaleStep::Event_Resized() {
    CenterFields();
}

void DetermineScaleStep::CenterFields() {
    const int x = RowLeft();
    if (mInchesField)
        mInchesField->SetLeft(x);
    if (mInchesLabel)
        mInchesLabel->SetLeft(x + kInchesLabelOffset);
    if (mCMField)
        mCMField->SetLeft(x + kCMFieldOffset);
    if (mCMLabel)
        mCMLabel->SetLeft(x + kCMLabelOffset);
}

// The field's own text is read, not the value it reports: an emptied field reports its last
// number, and an emptied field must clear the length.
void DetermineScaleStep::InchesSet(FlatUINumberField& field) {
    const auto room = Template();
    if (!room)
        return;
    const double inches = LengthFromText(field.Text());
    room->SetSegmentLength(inches);
    if (mCMField)
        mCMField->SetText(inches == 0 ? std::string() : CentimetresText(inches));
    InvalidateAll();
}

void DetermineScaleStep::CentimetersSet(FlatUINumberField& field) {
    const auto room = Template();
    if (!room)
        return;
    const double centimetres = LengthFromText(field.Text());
    const double inches = Math::ConvertUnits(centimetres * 10, Math::kMillimeters, Math::kInches, 300);
    room->SetSegmentLength(inches);
    if (mInchesField)
        mInchesField->SetText(centimetres == 0 ? std::string() : InchesTextFromCentimetres(inches));
    InvalidateAll();
}

bool DetermineScaleStep::Validate() {
    const auto room = Template();
    if (!room)
        return false;
    // A segment of a few pixels measures nothing: the handle's own width would set the scale.
    if (!AbortIf(room->SegmentPixels() < Data::WallTemplateData::kMinSegmentPixels, kNeedSegment))
        return false;
    const double length = room->SegmentLength();
    if (!AbortIf(!(length > 0), kNeedLength))
        return false;
    if (!AbortIf(!IsMeasurableLength(length), kLengthTooLong))
        return false;
    // A line along a few pixels of a sofa, or a slip of the keyboard, makes a wall hundreds of feet
    // wide and every canvas a speck: the photographer is asked before such a scale is taken.
    const auto photograph = room->BackgroundImage();
    const double wallWidth = room->Width();
    // A length typed in the wrong unit over a long line makes a wall a few inches wide, on which
    // every print hides the room.
    if (photograph && IsUnlikelyNarrowWall(wallWidth))
        return WarnIf(true, Extensions::ReplaceFirst(kNarrowWallWidth, "{0}", WallWidthText(wallWidth)));
    return WarnIf(photograph && IsUnlikelyScale(wallWidth, room->SegmentPixels(), photograph->Width()),
                  Extensions::ReplaceFirst(kUnlikelyWallWidth, "{0}", WallWidthText(wallWidth)));
}

} // namespace GD::RoomWizard
