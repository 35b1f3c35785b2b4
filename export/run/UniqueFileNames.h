#pragma once
// The names one export run has given out, per folder, so two items that would be written under
// the same name ("portrait.tif" and "portrait.jpg" both becoming "portrait.jpg") do not overwrite
// each other: a taken name gets " (2)", " (3)"... before its extension ("portrait (2).jpg").
// Names are compared exactly, as the file system compares them.
#include "platform/FolderItem.h"

#include <map>
#include <optional>
#include <set>
#include <string>

class UniqueFileNames {
public:
    // The file in `folder` for `name`, or the first free numbered variant of it; the name is
    // taken from then on. Nothing when the name is not a single path component (empty, "." or
    // "..", or holding "/"), so a name from data never leaves the folder.
    std::optional<platform::FolderItem> Claim(const platform::FolderItem& folder, const std::string& name);
    // The same for a name in a place that is only named (a folder's path, relative or not): the
    // name or its first free numbered variant, taken from then on.
    std::optional<std::string> ClaimName(const std::string& place, const std::string& name);

private:
    std::map<std::string, std::set<std::string>> mTaken; // by the place
};
