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

const std::vector<Category>& Categories();

// The script that empties the three keyword tables and writes the whole set.
std::string Script();

} // namespace BuiltInKeywords
