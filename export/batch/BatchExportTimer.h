#pragma once
// The batch export of the image brander: every branded page, and optionally every JPEG file of an
// outside folder branded with the looks the brander uses most, once for each export size, into a
// subfolder per size ("jpg-80-2048px", "png-1024px") of the export folder. With P pages, E outside
// files and S sizes there are (P + E) x S work items; item k writes source k div S in size k mod S,
// so every source is written in all sizes before the next starts. Each report carries the preview
// of the next item.
//
// The items are independent photographs, written on every core (FilesWrittenAhead): the run
// starts the items ahead in their order, each rendered and encoded on a worker from a copy of its
// page and of its look made here, into its working file; a tick reports one item, in the items'
// order, placing its file under its name as it does, and comes again at once. A tick waits a
// little for its item and, when the item is not done yet, arms the timer again without a
// report. A stop (Cancel) lets every item ahead go unplaced: the folder holds exactly the files
// reported.
//
// Files are named after the photograph's file ("portrait.tif" becomes "portrait.jpg"); two that
// would meet in one subfolder are kept apart ("portrait (2).jpg"): the run's plan (PlanFiles, made
// unique by the export run) names every item, and the timer plans for itself when it was given
// none. The subfolders are the export run's to make (ExportRun::PrepareFolder), before the first
// tick. A size of a format the program does not write is reported for each item and skipped;
// without sizes the export ends at once. A photograph that cannot be read when its item is
// written fails that item, named; nothing is written for it. Main thread only.
#include "export/batch/FilesWrittenAhead.h"
#include "export/pages/ExportTimer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BatchExportSize;
class BranderLook;
class Image;

class BatchExportTimer : public ExportTimer {
public:
    // Reads an outside file into a new image record (its proxy at most 1500 pixels on the longer
    // side); nothing when the file cannot be read.
    using ImageImporter = std::function<std::shared_ptr<Image>(const platform::FolderItem& file)>;

    inline static constexpr const char* kNilPage = "GetPage returned nil page";
    inline static constexpr const char* kUnknownFormat =
        "The export size has a file format that cannot be written: ";
    inline static constexpr int kPreviewWidth = 250;
    inline static constexpr int kPreviewHeight = 150;

    // The pages of the brander of `session` (which outlives the timer) and the outside JPEG files,
    // in their order, read by `importer` (none: no outside file gives a page); chooses the default
    // looks.
    BatchExportTimer(ProjectManager& session, std::vector<std::shared_ptr<CanvasContent>> pages,
                     std::vector<platform::FolderItem> extraImages, ImageImporter importer = {});
    ~BatchExportTimer() override;

    // Stops where it is, the items written ahead let go unplaced.
    void Cancel() override;
    // How long a tick waits for its item before it arms the timer again without a report.
    inline static constexpr int kWaitForItem = 15;

    // The sizes, in the order of the panel's list; set before the first tick.
    const std::vector<std::shared_ptr<BatchExportSize>>& ExportSizes() const { return mExportSizes; }
    void SetExportSizes(std::vector<std::shared_ptr<BatchExportSize>> sizes) {
        mExportSizes = std::move(sizes);
    }
    const std::vector<platform::FolderItem>& ExtraImages() const { return mExtraImages; }
    // The looks given to outside images wider than tall, and to the others: in each orientation
    // the look of the most pages, the first to reach that count winning; one orientation without
    // looks takes the other's.
    const std::shared_ptr<BranderLook>& DefaultHLook() const { return mDefaultHLook; }
    const std::shared_ptr<BranderLook>& DefaultVLook() const { return mDefaultVLook; }

    int WorkItemCount() const override;
    // The page of work item `item`: a brander page, or a new page made from the outside file
    // (imported again at every call); nothing past the items or for a file that cannot be read.
    std::shared_ptr<CanvasContent> GetPage(int item) const;
    // The file name without its last extension, every repetition of it removed ("a.jpg.jpg" gives
    // "a"); the whole name when nothing would be left.
    static std::string BaseName(const std::string& fileName);
    // The files a batch export of the pages, the outside files and the sizes writes, one per work
    // item in their order: the size's subfolder and the photograph's name ("jpg-80-2048px/
    // portrait.jpg"), each with the photograph at the size it is written. An outside file is named
    // by its own file name and its photograph is not known before it is read; a size of a format
    // the program does not write plans an unusable name, refused when its item is written.
    // Nothing on disk is touched.
    static ExportRun::Plan PlanFiles(const std::vector<std::shared_ptr<CanvasContent>>& pages,
                                     const std::vector<platform::FolderItem>& extraImages,
                                     const std::vector<std::shared_ptr<BatchExportSize>>& sizes);

protected:
    void RunLogic() override;
    // A tick comes as soon as the loop is free: the items are written on the workers meanwhile.
    int ArmingPeriod() const override { return 0; }

private:
    // ".jpg" or ".png" by the size's format; empty for a format the program does not write.
    static std::string Extension(const BatchExportSize& size);
    // The photograph's file name without its extension; "Page " and the source's number from 1
    // for a page without a photograph of its own.
    static std::string SourceBaseName(CanvasContent& page, int source);
    void ChooseDefaultLooks();
    // Starts the items ahead while the writes have room for them.
    void StartItemsAhead();
    // Item `item`, whose render may hold `bytes`, handed to the writes: its page and look copied,
    // its file named, its work made.
    void StartItem(int item, std::size_t bytes);
    // The file of the item's outcome placed under its name; the report of the item.
    ExportProgressData Place(int item, FilesWrittenAhead::Written& written);
    // The preview of the item after `item`, whose source's preview is `own`.
    std::shared_ptr<platform::Picture> NextPreview(int item, const std::shared_ptr<platform::Picture>& own);

    std::vector<std::shared_ptr<BatchExportSize>> mExportSizes;
    std::vector<platform::FolderItem> mExtraImages;
    ImageImporter mImporter;
    std::shared_ptr<BranderLook> mDefaultHLook;
    std::shared_ptr<BranderLook> mDefaultVLook;
    std::unique_ptr<FilesWrittenAhead> mWrites;
    // The next item to start.
    int mNextStart = 0;
    // The preview of the source being reported, made with its first size.
    std::shared_ptr<platform::Picture> mSourcePreview;
};
