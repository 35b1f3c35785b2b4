#pragma once
// The starter print-lab catalogue that older application databases receive when they reach
// schema 6: five labs and 153 album sizes of eight labs, and new names for 15 sizes of the
// seed; and the canvas wraps a new installation's first lab offers for wall galleries. Every Id is fixed, the
// same in every installation: projects refer to sizes by Id, and the online catalogue replaces a built-in row
// by writing a row of the same Id.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class SQLiteDatabase;
}

namespace BuiltInCatalogue {

struct Lab {
    std::string id;
    std::string name;
};

// One row of the schema-6 PrintSizes table; lengths in `units`.
struct Size {
    std::string id;
    std::string companyId;
    std::string name;
    double width = 0;
    double height = 0;
    int dpi = 300;
    std::string units;
    std::optional<double> innerBleed = std::nullopt;
    std::optional<double> outerBleed = std::nullopt;
    bool singleFirstLast = false;
    std::optional<double> singleWidth = std::nullopt;
    std::optional<double> singleHeight = std::nullopt;
    std::optional<int> minPages = std::nullopt;
    std::optional<int> maxPages = std::nullopt;
};

// A canvas wrap of the built-in catalogue: its front in inches, no bleed.
struct WallArtSize {
    std::string id;
    std::string companyId;
    std::string name;
    double width = 0;
    double height = 0;
    int dpi = 300;
};

struct Rename {
    std::string id;
    std::string name;
};

inline constexpr const char* kRedTreeId = "E9F78332-72F7-4D67-A1F3-67A403AEAE12";

const std::vector<Lab>& Labs();
const std::vector<Size>& Sizes();
const std::vector<Rename>& Renames();
// The canvas wraps of the lab kWallArtLabId, 8 x 8 to 40 x 30 inches, portrait and landscape,
// in product type kWallArtProduct and material kWallArtMaterial.
const std::vector<WallArtSize>& WallArtSizes();
inline constexpr const char* kWallArtLabId = "67F8933F-354F-41C0-A3DA-6BC25AEC6D5A";
inline constexpr const char* kWallArtProduct = "CANVAS";
inline constexpr const char* kWallArtMaterial = "Canvas";

// A fresh application database starts with the labs of Labs() and their album sizes, in the
// tables the new-album wizard reads (active ALBUM sizes, not orderable through the ordering
// service, their book line taken from their names), and the canvas wraps of WallArtSizes() (active,
// not orderable through the ordering service), until the first catalogue sync takes their place: the
// sizes it did not send are then no longer offered, and stay known to the designs made on them.
// Inside the caller's transaction; false, with the database's message in `error`, when a row
// cannot be written.
bool WriteFreshCatalogue(platform::SQLiteDatabase& db, std::string& error);
// The book line of a size: its name without the page size ("Flushmount 10x10" is a "Flushmount").
std::string BookLine(const std::string& sizeName);
// The Ids of the album sizes and canvas wraps WriteFreshCatalogue writes.
std::set<std::string> FreshSizeIds();

// The statements of the catalogue step, one per line: the five lab inserts, the 153 positional
// size inserts (20 values each, every value quoted text or NULL), the 15 renames.
std::string LabInserts();
std::string SizeInserts();
std::string RenameUpdates();

} // namespace BuiltInCatalogue
