#pragma once
// The keyword categories and keywords every application database carries. Their Ids are the
// same in every installation: project databases refer to keywords by Id.
#include <optional>
#include <string>
#include <vector>

namespace BuiltInKeywords {

struct KeywordRow {
    std::string name;
    std::string id;
    std::optional<std::string> description; // nullopt is stored as NULL
    bool editable = true;
};

struct Category {
    std::string name;
    std::string id;
    std::string description;
    std::vector<KeywordRow> keywords; // in the order of their assignment rows
};

// The three design keywords keep these Ids whatever the photographer renames.
inline constexpr const char* kMainImageId = "6ef7560f-662e-4d9a-b394-44b766d9355c";
inline constexpr const char* kCoverPhotoId = "bc4bcc8e-26f5-49e9-be77-6b2c2aada45e";
inline constexpr const char* kPanoramaId = "81fe0388-2454-4e60-a0a3-a65a5c815d6f";

const std::vector<Category>& Categories();

// The script that empties the three keyword tables and writes the whole set.
std::string Script();

} // namespace BuiltInKeywords
