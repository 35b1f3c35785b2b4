#pragma once
// The room wizard's first page, "Measure Room": the room view with the scale segment's two end
// handles, and under it two linked length fields, inches and centimetres, for the real length of
// the stretch of wall the segment covers. Typing in either field stores the length in inches in
// the template and rewrites the other field (a centimetre length is stored exactly, an inch
// length is shown to the nearest millimetre); clearing one, or typing 0, clears the other.
//
// Next is refused, with a message, while the segment is shorter than a scale can be taken from
// (WallTemplateData::kMinSegmentPixels) or the length is not above 0
// and at most kMaxSegmentLength. A scale that makes the wall unlikely (IsUnlikelyScale: wider than
// 100 feet, narrower than 3 feet, or a line over less than 1 % of the photograph's width) is asked
// about with the wall's width first; No stays on the page. Made with std::make_shared; main thread only.
#include "gallery/rooms/RoomStepBase.h"

#include <memory>

class FlatUILabel;
class FlatUINumberField;

namespace GD::RoomWizard {

class DetermineScaleStep : public RoomStepBase {
public:
    inline static constexpr const char* kName = "Measure Room";
    inline static constexpr const char* kInstructions =
        "Drag the two points to measure out a section of the wall, then enter the length of that section "
        "below. This will allow Zivurad Adaverov to display art on this wall at the correct scale.";
    inline static constexpr const char* kInches = "in";
    inline static constexpr const char* kCentimeters = "cm";
    inline static constexpr const char* kNeedSegment =
        "Please drag the two points further apart to mark a section of the wall: the marked section is "
        "too short to measure.";
    inline static constexpr const char* kNeedLength = "Please enter the length of the marked section.";
    inline static constexpr const char* kLengthTooLong =
        "That length is longer than any wall: please enter the length of the marked section again.";
    // Asked with Yes (keep the length) and No (stay on the page); {0} is the wall's width.
    inline static constexpr const char* kUnlikelyWallWidth =
        "At that length the wall in the photograph would be {0} wide, more than a room's wall is likely "
        "to be: the two points may not mark the ends of the section whose length you entered. Keep this "
        "length?";
    inline static constexpr const char* kNarrowWallWidth =
        "At that length the wall in the photograph would be {0} wide, less than a room's wall is likely "
        "to be, and every print would hide the room: the length may be in another unit than the field's. "
        "Keep this length?";
    // The field row's width; it is kept centred on the page.
    static constexpr int kRowWidth = 175;
    static constexpr int kFieldLimit = 6;

    explicit DetermineScaleStep(std::shared_ptr<Data::WallTemplateData> room);

    bool Validate() override;

    // The page's controls while it shows.
    const std::shared_ptr<RoomView>& View() const { return mView; }
    const std::shared_ptr<FlatUINumberField>& InchesField() const { return mInchesField; }
    const std::shared_ptr<FlatUINumberField>& CMField() const { return mCMField; }

protected:
    void Event_Open() override;
    // Keeps the field row centred.
    void Event_Resized() override;

private:
    int RowLeft() const;
    void CenterFields();
    std::shared_ptr<FlatUINumberField> AddLengthField(int left, const std::string& text);
    std::shared_ptr<FlatUILabel> AddUnitLabel(int left, const std::string& text);
    void InchesSet(FlatUINumberField& field);
    void CentimetersSet(FlatUINumberField& field);

    std::shared_ptr<RoomView> mView;
    std::shared_ptr<FlatUINumberField> mInchesField;
    std::shared_ptr<FlatUILabel> mInchesLabel;
    std::shared_ptr<FlatUINumberField> mCMField;
    std::shared_ptr<FlatUILabel> mCMLabel;
};

} // namespace GD::RoomWizard
