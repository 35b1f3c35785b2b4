#pragma once
// The content of every image well's filter drop-down: a filter panel over the well's images with
// one entry for each way of narrowing them (not favourite, favourite, five to one stars, used and
// unused in the current design, the cover, main-image and panorama marks, grouped images, and
// every keyword of the catalogue's categories but the design keywords' own, then, under "Other
// Keywords", every keyword the well's images carry from their files outside the catalogue, once
// whatever its letter case, in alphabetical order). The counts are read
// each time the panel is revealed: the well's images for the marks, groups and keywords, the whole
// project's for the two usage entries.
//
// Filter groups: 0 rating, 1 favourite status, 2 marks and keywords, 3 use in the current design
// (combined with group 2: the filter set puts every group but 0 and 1 in its keyword list).
// Main thread only.
#include "model/catalogue/ImageFilters.h"

#include <memory>

class Image;
class ImagesSummary;
class ProjectManager;
namespace v7Controls {
class FilterControl;
class FilterPanel;
} // namespace v7Controls

namespace ImageFilterPanelFactory {

inline constexpr const char* kGrouped = "GROUPS";
inline constexpr const char* kUnusedImages = "Unused Images";
inline constexpr const char* kUsedImages = "Used Images";
// The catalogue category of the design keywords, offered by the mark entries instead; compared
// ignoring case.
inline constexpr const char* kAutoDesignCategory = "auto design";
inline constexpr const char* kFileKeywordsCategory = "Other Keywords";

inline constexpr std::int32_t kUsageGroup = 3;

// A new panel over the images, with a new empty filter set as its ActiveFilter; the usage entries
// ask `projects`, which outlives the panel.
std::shared_ptr<v7Controls::FilterPanel> CreateFilterPanel(ProjectManager& projects,
                                                           const ImageFilterSet::ImageList& images);

// The entries' image tests (GlobalDefs::ImageFilterDelegate).
bool IsNotFavorite(const Image& image, const Variant& payload);
bool IsFavorite(const Image& image, const Variant& payload);
// The payload is the number of stars.
bool HasRating(const Image& image, const Variant& payload);
// Used by the active module's design of the open project of `projects`.
bool IsUsed(const ProjectManager& projects, const Image& image, const Variant& payload);
bool IsUnused(const ProjectManager& projects, const Image& image, const Variant& payload);
// One of the image's keywords has the payload keyword's Id. No payload keyword (the project lacks
// that design keyword) passes no image.
bool HasKeyword(const Image& image, const Variant& payload);
bool IsGrouped(const Image& image, const Variant& payload);
// One of the image's file keywords is the payload text, letter case ignored.
bool HasFileKeyword(const Image& image, const Variant& payload);

// The entries' count handlers (v7Controls::FilterControl::RevealDelegate); the entry's label is
// its count badge.
// Tag true: the used-image count of the open project of `projects`; false: its unused-image count.
void RevealUsageCount(const ProjectManager& projects, v7Controls::FilterControl& control,
                      const ImagesSummary& summary);
// Tag holding a keyword: the badge shows its name and how many of the images carry it; nothing
// changes for an entry without a keyword.
void RevealKeywordCount(v7Controls::FilterControl& control, const ImagesSummary& summary);
void RevealGroupCount(v7Controls::FilterControl& control, const ImagesSummary& summary);
// Tag holding a file keyword's text: the badge counts the images that carry it.
void RevealFileKeywordCount(v7Controls::FilterControl& control, const ImagesSummary& summary);

} // namespace ImageFilterPanelFactory
