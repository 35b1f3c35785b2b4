#pragma once
// The automatic design of an album: it replaces the album's whole design with one made from the
// project's images. It clears the album (after one confirmation), fills the cover, gives every
// kept image group a spread of its own, trims the other images by rating to the wanted total
// (and to what the pages hold, kMostImagesPerPage each), cuts them into runs of neighbouring
// capture times spread evenly over the pages asked for, and places runs and groups in time
// order, one per spread, each laid out around its best image and in capture order. A photograph
// too small to print sharp in a page-sized frame is not made the main image while one that is
// large enough is at hand, and no frame keeps a photograph that prints soft in it while a smaller
// frame of its page holds one that would print sharp there. Frames stay on their page unless a
// layout spans the fold with one photograph; damaged photographs are never placed. While the images
// hold any photograph large enough to print sharp in the smallest frame of the album's layouts, no
// frame of the design, the cover's included, is given one that prints soft in it: photographs too
// small even for that frame (a camera's thumbnail) are left out first; every run holds as many
// photographs as its neediest one asks to print sharp (a small photograph prints sharp only among
// many, in a smaller frame) and one at least, so that when the photographs cannot fill the pages
// asked for they fill as many as they can and the others are not made (Result::PagesFilled); and a
// page whose layouts all leave a photograph soft (tried again at random, then those without a main
// frame) loses it and is laid out again with the others. No spread is left without a photograph.
// Works on the album in memory only (no undo step, no save). Random choices draw on the shared
// random source. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Album;
class AlbumPage;
class Image;
class ImageFilterSet;
class ProjectManager;

class AutoDesignRun {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // Asks whether the existing design may be replaced; true to go on.
    using Approval = std::function<bool()>;
    // The most photographs a page of the design holds, a spread twice as many.
    static constexpr int kMostImagesPerPage = 8;
    inline static constexpr const char* kConfirmDelete =
        "Auto Design will replace your existing album design. Are you sure you would like to continue?";

    enum class Style { Album, SigningBook };
    // How the frames of each designed page are shaped.
    enum class AspectRatios { Mixed, ThreeTwoAccents, ThreeTwoAll, OriginalAccents, MatchOriginal };

    struct Choices {
        int PageCount = 0;   // pages to design
        int TotalImages = 0; // images to use, the cover's included
        Style DesignStyle = Style::Album;
        AspectRatios Ratios = AspectRatios::Mixed;
        // Only the images that pass it, when set; else the whole collection.
        std::shared_ptr<ImageFilterSet> Filter;
    };

    enum class Outcome { NotRun, Declined, Designed };
    struct Result {
        Outcome Status = Outcome::NotRun;
        int CoverImages = 0; // images placed on the cover
        int PageCount = 0;   // the page count designed, after the print size's limit
        int Passes = 0;      // pages made (spreads and single pages)
        // Indexes of the kept image groups that found no spread (more groups than spreads).
        std::vector<std::int32_t> UnplacedGroups;
        // Photographs left out as too small to print sharp in the frames the design could give them.
        int TooSmall = 0;
        // The photographs the spreads and single pages show (the cover's aside), and the pages they
        // fill, a spread counting two: fewer than PageCount when the photographs could not fill
        // every page asked for, printing sharp, and the other pages were not made.
        int Placed = 0;
        int PagesFilled = 0;
    };

    // Designs the album from the images of the open project of `projects`. Does nothing (NotRun) when a count
    // is below 1; Declined when the approval refuses, leaving the album as it was. The page count is held to
    // the print size's maximum when it has one.
    static Result Design(ProjectManager& projects, Album& album, const Choices& choices,
                         const Approval& approval);

    // Removes every spread and empties the cover and single pages, asking `approval` once and only
    // when there is something to remove; false (album untouched) when it refuses.
    static bool ClearAlbum(Album& album, const Approval& approval);

    // Asks kConfirmDelete with OK and Cancel; true only for OK. The approval the Design button
    // passes.
    static bool CheckForDeleteApproval();

    // Fills the album's first page with one full-page zone holding the cover-keyword images, or
    // else one of the best-rated ungrouped images that is neither main image nor panorama.
    // Ungrouped cover images leave `pool`. Returns how many images the cover received.
    static int PopulateCover(Album& album, ImageList& pool);

    // The main score of an image: 6 main-image keyword, 5 favourite, 2 below one star, else its
    // stars; above 4 a strong main image.
    static int MainScore(const Image& image);
    // Whether the image covers a frame of width x height print pixels without being enlarged
    // beyond what prints sharp (ImageFrame::kSharpEnlargement, where frames are badged).
    static bool SharpAt(const Image& image, double width, double height);
    // The page's main image: the best scored (the last of equal ones), of the images sharp in a
    // frame of width x height print pixels when there are any. Nothing for no images.
    static std::shared_ptr<Image> ChooseMainImage(const ImageList& images, double width, double height);
};
