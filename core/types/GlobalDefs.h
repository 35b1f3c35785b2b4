#pragma once
// Enumerations and callback types shared across the program. The numbers are stored in the
// databases, in order manifests and in service records: they never change.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FolderItemPreview;
class Image;
class FlatUIControl;
namespace platform {
class Picture;
}

namespace GlobalDefs {

enum class EnumSubProjects : std::int32_t { Album = 0, BlogCollage = 1, ImageBrander = 2, Gallery = 6 };

enum class EnumModuleView : std::int32_t {
    AlbumZudodadu = 0,
    BlogCollage = 1,
    ImageBrander = 3,
    ProjectHome = 4,
    GalleryZudodadu = 6,
    GetStarted = 7
};

// The module view that edits a kind of sub-project; unknown kinds open the album designer.
EnumModuleView ModuleViewFor(EnumSubProjects kind);

enum class EnumAspectRatio : std::int32_t {
    ThreeTwo = 0,
    Square = 1,
    Original = 2,
    Portrait = 3,
    Landscape = 4,
    Any = 6
};
// Whether a shape passes a shape filter: Any passes everything, other filters only themselves.
bool AspectRatioMatches(EnumAspectRatio filter, EnumAspectRatio ratio);

enum class EnumImageAlignment : std::int32_t {
    Center = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    Outside = 6
};
// Mirroring a page exchanges Left and Right.
EnumImageAlignment Mirrored(EnumImageAlignment alignment);

enum class EnumImageDistribution : std::int32_t { None = 0, Alternate = 1, AlternateMirrored = 2 };

enum class EnumLineStyles : std::int32_t { Rows = 0, Columns = 1 };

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

enum class EnumReviewStatus : std::int32_t { NotReviewed = 0, Favorite = 1, NotFavorite = 2 };

// Stored and sent to the service unchanged; migrations give existing rows 1.
enum class EnumPrintType : std::int32_t { Unspecified = 0, Standard = 1 };

enum class EnumOrderType : std::int32_t { Album = 0, WallArt = 1 };

enum class UploadStatus : std::int32_t { Pending = 0, Uploading = 1, Uploaded = 2, Failed = 3, Paused = 4 };

enum class ProcessingStatus : std::int32_t {
    Unknown = 0,
    Completed = 1,
    Processing = 3,
    Received = 4,
    Production = 5,
    Closed = 6,
    Refunded = 7,
    Shipped = 8,
    Submitted = 9,
    Error = 10,
    Created = 11,
    NotFound = 12
};
// The state for the service's order status text ("SHIPPED" ...); unknown texts give Unknown.
ProcessingStatus ProcessingStatusFromText(const std::string& status);

enum class OrderCompareField : std::int32_t {
    ManifestDate = 0,
    Name = 1,
    UploadStatus = 2,
    OrderStatus = 3,
    OrderId = 4
};
// The sort key for a caption of the sort menu; unknown captions sort by order date.
OrderCompareField OrderCompareFieldFromCaption(const std::string& caption);

enum class EnumExportType : std::int32_t { Print = 0, Proofer = 1, Web = 3, DirectOrder = 5 };

enum class EnumImageSortField : std::int32_t {
    Name = 0,
    Date = 1,
    FavoriteStatus = 2,
    Rating = 3,
    Story = 4
};

enum class EnumListSelectionMode : std::int32_t { Single = 0, Multiple = 1, Limited = 2, None = 3 };

enum class EnumCanvasItemType : std::int32_t { DropZone = 0, ImageFrame = 1, Text = 3 };

enum class EnumAssetType : std::int32_t { Pattern = 0, Room = 1 };

enum class EnumChangeType : std::int32_t { Added = 0, Removed = 1 };

enum class EnumKeyboardModifier : std::int32_t { Control = 1, Shift = 2, Alt = 3, Command = 4, Option = 5 };

enum class EnumImportBehaviorType : std::int32_t { AddNew = 0, AddAndUpdate = 1, UpdateOnly = 2 };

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

enum class EnumSqlDataType : std::int32_t {
    Blob = 0,
    Boolean = 1,
    Currency = 2,
    Date = 3,
    Integer = 4,
    Int64 = 5,
    Picture = 6,
    Double = 7,
    Text = 8
};

// No insertion record is ever given a kind other than the first.
enum class EnumInsertionType : std::int32_t { Default = 0 };

template <typename E> constexpr std::int32_t ToInt(E value) {
    return static_cast<std::int32_t>(value);
}

using SimpleActionDelegate = std::function<void()>;
using VariantActionDelegate = std::function<void(const std::vector<std::any>&)>;
using ProvideImageDelegate = std::function<void(const std::shared_ptr<FolderItemPreview>&)>;
using GetImageDelegate = std::function<std::shared_ptr<platform::Picture>()>;
using ImageImportHookDelegate = std::function<bool(const std::shared_ptr<Image>&)>;
using ImageFilterDelegate = std::function<bool(const std::shared_ptr<Image>&, const std::any& payload)>;
using PropertyChangedDelegate = std::function<void(const std::string& propertyName)>;
using FlatUIControlFilterDelegate = std::function<bool(const std::shared_ptr<FlatUIControl>&)>;

} // namespace GlobalDefs
