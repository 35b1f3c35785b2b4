#pragma once
// The fifteen styles the program offers on the styles browser's Default tab, made anew at every
// call (new looks under new Ids, never stored): "Simple", built setting by setting, and the
// families derived from it by copies with a few settings changed (framed, colour bar, extension
// below, extension left, watermark, mounted, square). Each carries one example text and the
// program's white or black placeholder logo, which is not the user's own. Main thread only.
#include <memory>
#include <vector>

class BranderLook;
class PersistenceManager;

namespace BuiltInStyles {

inline constexpr const char* kSimpleStyle = "Simple";
inline constexpr const char* kFramed = "Framed";
inline constexpr const char* kFramedStrokeShadow = "Framed with Stroke & Shadow";
inline constexpr const char* kColorBar = "Color Bar";
inline constexpr const char* kColorBarFramed = "Color Bar Framed";
inline constexpr const char* kColorBarStrokeShadow = "Color Bar Framed with Stroke & Shadow";
inline constexpr const char* kBelow = "Below";
inline constexpr const char* kBelowWithStroke = "Below with Stroke";
inline constexpr const char* kBelowWithStrokeAndShadow = "Below with Stroke & Shadow";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kLeftStroke = "Left with Stroke";
inline constexpr const char* kLeftStrokeShadow = "Left with Stroke & Shadow";
inline constexpr const char* kWatermarkLogo = "Watermark Logo";
inline constexpr const char* kMountedLook = "Mounted Look";
inline constexpr const char* kInstagramReady = "Instagram Ready";
// The example text every built-in style shows.
inline constexpr const char* kCopyright = "\u00A9 Your Photography";

// The fifteen in the browser's order.
// The built-in styles, as looks stored through `engine` once a photographer keeps one.
std::vector<std::shared_ptr<BranderLook>> Make(PersistenceManager& engine);

} // namespace BuiltInStyles
