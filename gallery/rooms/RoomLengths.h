#pragma once
// How the room wizard writes and reads the real length of a room's scale segment: the texts of
// its inches and centimetres fields and the lengths it accepts. Lengths are always inches; centimetres are
// derived at 25.4 mm to the inch.
//
// The numbers follow digit patterns: a pattern with `minDecimals` zeros and `maxDecimals` places
// after the point ("##0.0#" is 1 and 2) writes at least one digit before the point and rounds to
// the last place, half away from zero, always with "." as the point.
#include <optional>
#include <string>

namespace GD::RoomWizard {

// The longest segment a room accepts, in inches (1,000 feet): longer is a typing slip, and a
// scale made from it would shrink the wall to nothing.
inline constexpr double kMaxSegmentLength = 12000.0;

// The widest wall a room photograph is likely to show, in inches (100 feet), and the smallest part
// of the photograph's width a measuring line is likely to cover: a wider wall or a shorter line is
// most likely a line that does not run the whole length typed.
inline constexpr double kMostLikelyWallWidth = 1200.0;
inline constexpr double kLeastLikelySegmentShare = 0.01;
// The narrowest wall a room photograph is likely to show, in inches (3 feet): narrower than the
// smaller prints the labs offer, so that a photograph hung on it would hide the room. A length
// typed short over a long line ("2" for 2 feet) gives such a wall.
inline constexpr double kLeastLikelyWallWidth = 36.0;

std::string DecimalText(double value, int minDecimals, int maxDecimals);

// The inches field's text for a stored length: "###0.0#" ("12.0", "39.37").
std::string InchesText(double inches);
// The inches field's text after a length typed in centimetres: "##0.0##" ("11.811").
std::string InchesTextFromCentimetres(double inches);
// The centimetres field's text: the length rounded to whole millimetres, in centimetres in the
// number's plain form ("30.5", "254").
std::string CentimetresText(double inches);

// The number a length field's text holds, "," read as "." ("3,5" is 3.5); 0 for a text that holds
// none (an emptied field), so clearing a field clears the length.
double LengthFromText(const std::string& text);
// Whether a room may be measured with that length: above 0, finite and at most kMaxSegmentLength.
bool IsMeasurableLength(double inches);
// Whether a scale is unlikely: the wall `wallInches` wide seen over a line of `segmentPixels` of a
// photograph `photoPixels` wide.
bool IsUnlikelyScale(double wallInches, double segmentPixels, double photoPixels);
// Whether a wall `wallInches` wide is narrower than a room's wall is likely to be.
bool IsUnlikelyNarrowWall(double wallInches);
// A wall's width as the photographer reads it: whole feet, then whole inches with thousands
// separated ("261 ft (3,130 in)"; "7 ft (84 in)"); under a foot, the inches alone ("5 in").
std::string WallWidthText(double inches);

} // namespace GD::RoomWizard
