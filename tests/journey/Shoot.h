#pragma once
// The photographs of the journey: a wedding shot over three days, written as JPEG files of
// 4000 to 6000 pixels, landscape and portrait, some rated and keyworded in their XMP data, one
// in the Adobe RGB profile.
#include <filesystem>
#include <string>
#include <vector>

namespace journey {

struct ShotPhoto {
    std::string name;
    int width = 0;
    int height = 0;
    int rating = 0; // as the XMP data says; 0 when the file has none
    std::vector<std::string> keywords;
    bool adobeRgb = false;
};

inline constexpr int kShootSize = 60;

// What the shoot holds, in file-name order.
std::vector<ShotPhoto> ShootPlan();
// Writes every photograph of the plan into the folder, several at a time.
void WriteShoot(const std::filesystem::path& folder);

} // namespace journey
