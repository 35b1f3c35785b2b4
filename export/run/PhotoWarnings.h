#pragma once
// What an export is about to write that the photographer should hear of first: photographs
// enlarged beyond what shows sharp (the designer's oversize badge, ImageFrame::kSharpEnlargement),
// damaged photographs, whose picture is partly grey, and photographs whose files cannot be found
// now, whose files will not be written; and files that would show a blank page, nothing but its
// background. Found before anything is written, listed with where they
// will land, and put to the photographer as one question: export all the same, or stop and
// choose other files. Every export that writes photographs asks it the same way (ExportRun).
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CanvasContent;

class PhotoWarnings {
public:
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
    inline static constexpr const char* kBlankPagesTxt =
        "Some pages are blank: nothing but their background would be written:";
    inline static constexpr const char* kBlankPagesHint =
        "Put photographs on them or delete them in the designer, or export as it is.";
    inline static constexpr const char* kExportAnywayTxt = "Export Anyway";
    inline static constexpr const char* kCancelTxt = "Cancel";

    struct Photo {
        // Where the photograph will be written (an exported file's name), or empty when the
        // photograph's own name says it.
        std::string Where;
        std::string FileName;
        double Enlargement = 1; // times its own pixels
    };

    void AddEnlarged(std::string where, std::string fileName, double times);
    void AddDamaged(std::string where, std::string fileName);
    void AddMissing(std::string where, std::string fileName);
    // A file that would show a blank page.
    void AddBlank(std::string file);
    // The damaged photographs the pages show, each once, in the pages' order, by their names
    // alone; the pages are not laid out (a wall's canvases as well as designed pages).
    void AddDamagedIn(const std::vector<std::shared_ptr<CanvasContent>>& pages);

    const std::vector<Photo>& Enlarged() const { return mEnlarged; }
    const std::vector<Photo>& Damaged() const { return mDamaged; }
    const std::vector<Photo>& Missing() const { return mMissing; }
    const std::vector<std::string>& Blank() const { return mBlank; }
    bool Empty() const { return mEnlarged.empty() && mDamaged.empty() && mMissing.empty() && mBlank.empty(); }

    // Lists them (enlarged ones under `enlargedHeading`, with `enlargedHint` after them, then the
    // damaged ones, then the missing ones, then the blank files) and asks whether to export all
    // the same. True to go
    // on, and at once when there is nothing to tell.
    bool Confirm(const std::string& enlargedHeading = {}, const std::string& enlargedHint = {}) const;

private:
    std::vector<Photo> mEnlarged;
    std::vector<Photo> mDamaged;
    std::vector<Photo> mMissing;
    std::vector<std::string> mBlank;
};
