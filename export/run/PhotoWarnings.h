#pragma once
// What an export is about to write that the photographer should hear of first: photographs
// enlarged beyond what shows sharp (the designer's oversize badge, ImageFrame::kSharpEnlargement),
// damaged photographs, whose picture is partly grey, and photographs whose files cannot be found
// now, whose files will not be written. Found before anything is written, listed with where they
// will land, and put to the photographer as one question: export all the same, or stop and
// choose other files. Every export that writes photographs asks it the same way (ExportRun).
//
// Pages are laid out at their print size, as the exports lay them out; nothing is drawn. Main
// thread only.
#include "canvas/design/FramesAtPrintSize.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CanvasContent;

class PhotoWarnings {
public:
    inline static constexpr const char* kEnlargedPhotoTxt = "{0} enlarged {1} times";
    inline static constexpr const char* kDamagedPhotosTxt =
        "Some photographs are damaged: part of their picture could not be read from the file and "
        "would be written grey:";
    inline static constexpr const char* kDamagedPhotosHint =
        "They show the DAMAGED mark. Copy them from the camera's card again and Update them, or "
        "export as it is.";
    inline static constexpr const char* kMissingPhotosTxt =
        "Some photographs cannot be found: their files were moved, renamed or deleted, and the "
        "files that show them will not be written:";
    inline static constexpr const char* kMissingPhotosHint =
        "Put their files back (a card or a disk unplugged?) or Update them, or export the rest.";
    inline static constexpr const char* kExportAnywayTxt = "Export Anyway";
    inline static constexpr const char* kCancelTxt = "Cancel";

    struct Photo {
        // Where the photograph will be written (an exported file's name), or empty when the
        // photograph's own name says it.
        std::string Where;
        std::string FileName;
        double Enlargement = 1; // times its own pixels
    };

    // The name under which the page will be written, for the list; empty when it goes by its
    // photograph's name.
    using PageName = std::function<std::string(const CanvasContent& page)>;
    // Pixels written per page pixel at print size: 1 for a print, less for a page written
    // smaller. Zero or less leaves the page's enlargements out.
    using OutputScale = std::function<double(const CanvasContent& page)>;
    // The kind of canvas the export lays its pages out on (a collage's rows follow its canvas);
    // unset, the plain design canvas.
    using CanvasMaker = FramesAtPrintSize::CanvasMaker;

    void AddEnlarged(std::string where, std::string fileName, double times);
    void AddDamaged(std::string where, std::string fileName);
    void AddMissing(std::string where, std::string fileName);
    // The photographs of the pages (background patterns aside), in the pages' order: each
    // enlarged beyond ImageFrame::kSharpEnlargement once the page is scaled to what is written,
    // and each damaged one.
    void AddPages(const std::vector<std::shared_ptr<CanvasContent>>& pages, const PageName& name,
                  const OutputScale& scale, const CanvasMaker& canvas = nullptr);
    // The damaged photographs the pages show, each once, in the pages' order, by their names
    // alone; the pages are not laid out (a wall's canvases as well as designed pages).
    void AddDamagedIn(const std::vector<std::shared_ptr<CanvasContent>>& pages);

    const std::vector<Photo>& Enlarged() const { return mEnlarged; }
    const std::vector<Photo>& Damaged() const { return mDamaged; }
    const std::vector<Photo>& Missing() const { return mMissing; }
    bool Empty() const { return mEnlarged.empty() && mDamaged.empty() && mMissing.empty(); }

    // Lists them (enlarged ones under `enlargedHeading`, with `enlargedHint` after them, then the
    // damaged ones, then the missing ones) and asks whether to export all the same. True to go
    // on, and at once when there is nothing to tell.
    bool Confirm(const std::string& enlargedHeading = {}, const std::string& enlargedHint = {}) const;

private:
    std::vector<Photo> mEnlarged;
    std::vector<Photo> mDamaged;
    std::vector<Photo> mMissing;
};
