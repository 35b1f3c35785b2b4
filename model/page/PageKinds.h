#pragma once
// What an item on a page is, the colour filters drawn over images, the guide lines of a design
// canvas and the built-in page layouts. The numbers are stored in the databases: they never
// change.
#include <cstdint>

namespace GlobalDefs {

enum class EnumCanvasItemType : std::int32_t { DropZone = 0, ImageFrame = 1, Text = 3 };

enum class EnumRecolorType : std::int32_t {
    None = 0,
    Grayscale1 = 1,
    Grayscale2 = 2,
    Grayscale3 = 3,
    Grayscale4 = 4,
    Sepia15 = 5,
    Sepia10 = 6,
    Sepia20 = 7,
    NoRecolor = 8
};
// The filter a frame is drawn with: its own, or its drop zone's when its own is None.
// NoRecolor means no filter, whatever the zone has.
EnumRecolorType EffectiveRecolor(EnumRecolorType frame, EnumRecolorType zone);

enum class EnumGuideType : std::int32_t {
    None = 0,
    CutLeft = 1,
    CutRight = 2,
    CutTop = 3,
    CutBottom = 4,
    SafeLeft = 5,
    SafeRight = 6,
    SafeTop = 7,
    SafeBottom = 8,
    SafeSpineLeft = 9,
    SafeSpineRight = 10,
    Spine = 11,
    HorizontalCenter = 12,
    LeftPageCenter = 13,
    RightPageCenter = 14
};

// The thirty built-in page layouts of an album page; what each lays out belongs to the album.
enum class EnumPageLayoutPreset : std::int32_t {
    Preset0 = 0,
    Preset1,
    Preset2,
    Preset3,
    Preset4,
    Preset5,
    Preset6,
    Preset7,
    Preset8,
    Preset9,
    Preset10,
    Preset11,
    Preset12,
    Preset13,
    Preset14,
    Preset15,
    Preset16,
    Preset17,
    Preset18,
    Preset19,
    Preset20,
    Preset21,
    Preset22,
    Preset23,
    Preset24,
    Preset25,
    Preset26,
    Preset27,
    Preset28,
    Preset29
};

} // namespace GlobalDefs
