#pragma once
// The image brander's batch export panel: a queue of export sizes (a longest side in pixels and
// a JPEG quality each), made by typing a size or by clicking one of the ten sizes used last, an
// optional folder of further photographs branded with the brander's looks, and Export, which
// checks that every photograph of the brander is still on disk, asks for the export folder,
// saves the project and writes every image in every size, one subfolder per size.
//
// A typed size equal to a stored one is that stored size, so the list of recent sizes holds each
// size once. Autosave stays off while the export runs and comes back however it ends.
//
// Once the folder is chosen the export goes through the export run (ExportRun): the photographs
// each size would enlarge, the damaged ones and those gone from the disk since are listed in one
// question, then the files it would replace; a folder that cannot take the size subfolders is
// told with the reason and the panel stays open; and the end is one message, "Export Complete"
// only when every file was written whole, else which files failed and why. The panel closes once
// every file was written whole; otherwise it stays open with its queue for another try.
//
// Made for the session's current brander, with autosave (its brander is saved when the panel
// closes). Main thread only; made with std::make_shared.
#include "export/run/ExportRun.h"
#include "modules/framework/ModulePanelBase.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BatchExportSize;
class CanvasContent;
class ExportSizeList;
class FlatUILabel;
class FlatUINumberField;
class FlatUIScrollbar;
class FlatUISegmentedControl;
class Image;
class ProjectManager;
class ProjectSession;
class SettingsManager;

class IBExporterPanel : public ModulePanelBase {
public:
    static constexpr const char* MaxSizeTxt = "Max Size:";
    static constexpr const char* QualityTxt = "Quality:";
    static constexpr const char* AddToBatchTxt = "+ Add to Batch Queue";
    static constexpr const char* RecentTxt = "Recent Export Sizes";
    static constexpr const char* RecentSubTxt = "Click to add to Batch Queue";
    static constexpr const char* BatchExportTxt = "Batch Export List";
    static constexpr const char* BatchClearTxt = "Click to remove from Batch Queue";
    static constexpr const char* ExternalFolderTxt = "Additional Images";
    static constexpr const char* AlsoIncludingTxt = "Also including";
    static constexpr const char* kYes = "Yes";
    static constexpr const char* kNo = "No";
    static constexpr const char* CancelTxt = "Cancel";
    static constexpr const char* ExportTxt = "Export";
    // "{0}": how many photographs are missing.
    static constexpr const char* kCancellingImageExport1 =
        "Cancelling Image Export.  Please update image paths using \u2018ReSync Images\u2019 from the "
        "\u2018Images\u2019 menu.\n\nCould not find ({0}) original images:\n";
    static constexpr const char* kAndMore = "...and ({0}) more.";
    static constexpr const char* NeedSizesTxt =
        "Please select an export size by adding it to the batch queue.";
    static constexpr const char* NeedImagesTxt = "There are no images to export.";
    static constexpr const char* kSelect = "Select";
    static constexpr const char* kSelectExportFolder = "Select Export Folder";
    static constexpr const char* kSelectFolderForExportedImage = "Select the folder for exported image";
    static constexpr const char* SuccessTxt = "Export Complete";
    // Asked before writing photographs smaller than the size queued; "{0}": that size.
    static constexpr const char* kEnlargedPhotosTxt =
        "Some photographs are smaller than {0} px and will be enlarged to reach it:";
    // The same with several sizes queued, each line naming its size's folder; "{0}": the sizes
    // ("1200 and 2048").
    static constexpr const char* kEnlargedPhotosSizesTxt =
        "Some photographs are smaller than the sizes they are exported at ({0} px) and will be enlarged "
        "to reach them:";
    static constexpr const char* kEnlargedPhotosHint =
        "An enlarged photograph looks soft. Choose a smaller size or larger files, or export as it is.";
    static constexpr const char* kExportFolderPreference = "BranderExportFolder";
    // The folder of further photographs chosen last: the chooser starts there (else in the
    // Pictures), whatever folder another dialog was left in.
    static constexpr const char* kExternalFolderPreference = "BranderAdditionalImagesFolder";
    static constexpr int kMaxRecentSizes = 10;
    static constexpr int kMaxSide = 10000;
    // Missing photographs listed by name before the rest are counted.
    static constexpr std::size_t kListedMissing = 6;

    // Writes the run's plan (every page and outside file in every size) into the folder and
    // reports each file, as the batch export window does.
    using ExportRunner =
        std::function<ExportRun::WriteReport(const platform::FolderItem& folder, const ExportRun::Plan& plan,
                                             std::vector<std::shared_ptr<CanvasContent>> pages,
                                             std::vector<std::shared_ptr<BatchExportSize>> sizes,
                                             const std::optional<platform::FolderItem>& extraFolder)>;
    // What the panel's export needs of the layers above it, handed over by its maker.
    struct Services {
        // Reads an outside photograph into a new image record; empty: outside photographs give
        // no page.
        std::function<std::shared_ptr<Image>(const platform::FolderItem& file)> ImportImage;
        // Opens the export folder once the files are written; empty: the desktop's file browser.
        std::function<void(const platform::FolderItem& folder)> OpenFolder;
        // Runs the export; empty: the batch export window, shown modally.
        ExportRunner RunExport;
    };

    // Exports the current brander of the session, whose settings hold the sizes and folders.
    explicit IBExporterPanel(const ProjectSession& session, Services services = {});

    const std::shared_ptr<FlatUIObject>& LayoutPanel() const { return mLayoutPanel; }
    const std::shared_ptr<FlatUINumberField>& SizeField() const { return mSizeField; }
    const std::shared_ptr<FlatUINumberField>& QualityField() const { return mQualityField; }
    const std::shared_ptr<ExportSizeList>& RecentList() const { return mRecentList; }
    const std::shared_ptr<ExportSizeList>& BatchList() const { return mBatchList; }
    const std::optional<platform::FolderItem>& ExternalFolder() const { return mExternalFolder; }
    const std::shared_ptr<FlatUILabel>& FolderLbl() const { return mFolderLbl; }

    // The typed size (held within 1 to 10000 pixels and quality 1 to 100) into the queue.
    void AddToBatch();
    void RecentListClicked(const std::shared_ptr<BatchExportSize>& size);
    void BatchListClicked(const std::shared_ptr<BatchExportSize>& size);
    // "Yes" asks for the folder of further photographs (cancelled: back to "No"); "No" drops it.
    void ExternalFolderToggled(const std::string& caption);
    void CloseClicked();
    void ExportClicked();

protected:
    void Event_PanelOpen() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Resized() override;

private:
    class BatchRun;

    std::shared_ptr<FlatUILabel> Label(const std::string& text, double size, const platform::Rect& bounds);
    void FillRecentList();

    ProjectManager& mSession;
    SettingsManager& mSettings;
    Services mServices;
    std::shared_ptr<FlatUIObject> mLayoutPanel;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::shared_ptr<FlatUINumberField> mSizeField;
    std::shared_ptr<FlatUINumberField> mQualityField;
    std::shared_ptr<ExportSizeList> mRecentList;
    std::shared_ptr<ExportSizeList> mBatchList;
    std::shared_ptr<FlatUISegmentedControl> mFolderToggle;
    std::shared_ptr<FlatUILabel> mFolderLbl;
    std::optional<platform::FolderItem> mExternalFolder;
};
