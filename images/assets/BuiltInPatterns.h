#pragma once
// The records the album film strip's patterns well shows: one PatternImage per built-in
// background pattern of the settings given, in their order, each with the pattern's id, thumbnail and
// file name. The full-size tile is fetched by id when a page first draws the pattern. New
// records on every call. Main thread only.
#include <memory>
#include <vector>

class Image;
class SettingsManager;

namespace AssetLibrary {

std::vector<std::shared_ptr<Image>> BuiltInPatternImages(SettingsManager& settings);

} // namespace AssetLibrary
