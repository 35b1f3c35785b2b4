// The lengths of a room's scale segment as the room wizard writes and reads them: the two length
// fields' texts, the lengths it accepts, and the measurement label beside the segment.
#include "gallery/rooms/RoomLengths.h"
#include "gallery/rooms/RoomView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace GD::RoomWizard;

TEST(RoomLengthsTest, FieldTextsShowInchesToTwoPlacesAndCentimetresToTheMillimetre) {
    struct Case {
        double inches;
        const char* inchesText;
        const char* centimetresText;
    };
    const std::vector<Case> cases = {
        {4, "4.0", "10.2"},
        {400.0 / 124, "3.23", "8.2"},
        {12, "12.0", "30.5"},
        {100, "100.0", "254"},
        {0.004, "0.0", "0"},
        {39.370078740157, "39.37", "100"},
        {1234.567, "1234.57", "3135.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inches);
        EXPECT_EQ(InchesText(c.inches), c.inchesText);
        EXPECT_EQ(CentimetresText(c.inches), c.centimetresText);
    }
    // After a length typed in centimetres the inches show up to three places.
    EXPECT_EQ(InchesTextFromCentimetres(300 / 25.4), "11.811");
    EXPECT_EQ(InchesTextFromCentimetres(1000 / 25.4), "39.37");
    EXPECT_EQ(InchesTextFromCentimetres(101.6 / 25.4), "4.0");
}

TEST(RoomLengthsTest, TypedLengthsReadWithEitherDecimalSignAndOnlyRealLengthsAreAccepted) {
    EXPECT_DOUBLE_EQ(LengthFromText("3,5"), 3.5);
    EXPECT_DOUBLE_EQ(LengthFromText("3.5"), 3.5);
    EXPECT_DOUBLE_EQ(LengthFromText(""), 0);
    EXPECT_DOUBLE_EQ(LengthFromText(","), 0);

    EXPECT_TRUE(IsMeasurableLength(96));
    EXPECT_TRUE(IsMeasurableLength(kMaxSegmentLength));
    EXPECT_FALSE(IsMeasurableLength(0));
    EXPECT_FALSE(IsMeasurableLength(-1));
    EXPECT_FALSE(IsMeasurableLength(kMaxSegmentLength + 1));
    EXPECT_FALSE(IsMeasurableLength(999999));
    EXPECT_FALSE(IsMeasurableLength(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsMeasurableLength(std::numeric_limits<double>::infinity()));
}

TEST(RoomLengthsTest, TheMeasurementLabelUsesFeetFromAFootAndMetresFromAMetre) {
    struct Case {
        double inches;
        const char* units;
        const char* label;
    };
    const std::vector<Case> cases = {
        {96, "", "8.0ft / 2.44m"},
        {96, "Inches", "8.0ft"},
        {96, "inches", "8.0ft"},
        {96, "MM", "2.44m"},
        {6.25, "Millimeters", "6.25in / 15.9cm"},
        {12, "", "1.0ft / 30.5cm"},
        {10, "", "10.0in / 25.4cm"},
        {39.37, "MM", "100.0cm"},
        {40, "MM", "1.02m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inches) + " " + c.units);
        EXPECT_EQ(RoomView::MeasurementText(c.inches, c.units), c.label);
    }
}

} // namespace
