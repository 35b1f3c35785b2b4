#pragma once
// The layer records of the layered export's manifest that pages and their items fill: one spread
// per page, one area per drop zone, one image layer per image frame, one text layer per text
// item. The export maps them to their JSON keys; what is not set keeps the value a new record has.
#include "model/page/PageView.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Picture;
}

using CornerArray = std::array<std::array<int, 2>, 4>; // bottom-left, bottom-right, top-right, top-left

struct DropShadowDescriptor {
    int Angle = 0;
    int Distance = 0;
    int Opacity = 0;
    int Size = 0;
    int Spread = 0;
    std::string ShadowColor = "000000";
};

struct StrokeDescriptor {
    int Opacity = 0;
    std::string StrokeColor = "ffffff";
    int Width = 0;
};

struct ImageDescriptor {
    int BlackAndWhite = 0;
    DropShadowDescriptor DropShadow;
    std::string FilePath;
    bool FlipHorizontally = false;
    CornerArray MaskArea{};
    std::string Name;
    int Opacity = 100;
    double Rotation = 0;
    int Sepia = 0;
    StrokeDescriptor Stroke;
    double xOffset = 0;
    double yOffset = 0;
    double Zoom = 100;

    // Moves the mask from the zone's coordinates to the page's: the parent's left edge (row 0)
    // and top edge (row 3).
    void ApplyParentBoundsOffset(const CornerArray& parentArea);
};

// The background of a drop-zone area, with its opacity in percent.
struct FillDescriptor {
    CornerArray Area{};
    std::string FillColor;
    std::string Name;
    int Opacity = 100;
};

// One drop zone of the page: its corners in page pixels, its fill (none for a transparent
// background) and its image layers in frame order.
struct AreaDescriptor {
    CornerArray Area{};
    std::optional<FillDescriptor> FIll;
    std::vector<ImageDescriptor> Images;
    std::string Name;
};

struct TextDescriptor {
    bool Bold = false;
    bool Italic = false;
    std::string Font = "ArialMT";
    int FontSize = 0;
    std::vector<double> Position;
    double Rotation = 0;
    std::string Text;
    std::string TextColor;
};

// One guide line of a spread: its position in page pixels and "horizontal" or "vertical".
struct GuideDescriptor {
    int Location = 0;
    std::string Orientation;
};

// One exported page: its pixel size, resolution, name and background (RRGGBB), its areas and
// text layers in the page's item order, and the guide lines the design canvas adds.
struct SpreadDescriptor {
    int Width = 0;
    int Height = 0;
    int DPI = 0;
    std::string Name;
    std::string Background;
    std::vector<AreaDescriptor> Areas;
    std::vector<TextDescriptor> TextItems;
    std::vector<GuideDescriptor> Guides;
};

// Writes a picture as a JPEG file tagged with a colour profile and a resolution; false when the
// file could not be written.
using JpegWriter = std::function<bool(const std::filesystem::path& file, const platform::Picture& picture,
                                      const std::string& colorProfile, int dpi, int quality)>;

// What pages read of a layered export's options while they describe themselves; the export's own
// options (the folder, the pages, the resolution) build on it.
struct PageDescriptorOptions {
    // The export's output folder: the files the layers place are written here, never beside the
    // user's photos.
    std::filesystem::path OutputFolder;
    // The imaging layer's JPEG exporter; without one the picture is saved plainly, untagged.
    JpegWriter WriteJpeg;
    // The design canvas adds the page's guide lines to each spread.
    bool ExportGuides = false;
    // The cover's spread carries the album's cover picture as a template layer.
    bool ExportCoverTemplate = false;
    // The view of the canvas describing the page: the text layers are placed in its pixels.
    PageView View;
};
