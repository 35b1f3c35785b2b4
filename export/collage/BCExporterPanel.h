#pragma once
// The blog collage's export panel at the right edge of the module: the width of the exported
// collage in pixels and its JPEG quality, or one of the recent export sizes (the ten used last,
// newest first; older saved sizes are deleted when the panel is built), and Cancel and Export.
//
// Export refuses a collage whose image files are missing (listing six of them at most), whose
// collage shown holds no photograph, or whose name cannot be the name of a file (the files are
// named after it), and a width below 1 or above 15000; above 4000 it asks first. A quality outside 1..100
// exports at 100. The size is remembered among the recent sizes (an equal listed size is stamped instead of a
// new one stored) and the folder is asked for (starting where the last collage export went, else in the
// Pictures folder). From there the export goes through the export run (ExportRun): the photographs the width
// would enlarge, the damaged ones and those gone from the disk since are listed in one question, then the
// files it would replace; then the panel closes (saving the set), the project is saved with no autosave
// running until the export has ended, the look is kept among the user's styles, and every collage of the set
// is written as a JPEG file of that width in sRGB. Only a run that wrote every collage whole ends with
// "Export Complete"; otherwise one message says which were not written and why.
//
// Made with Create for the open collage set of a session; the view adds it to the top object of
// its tree and places it. Main thread only.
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
class FlatUIPushButton;
class JpgExporter;
class ProjectManager;
class ProjectSession;
class SettingsManager;

class BCExporterPanel : public ModulePanelBase {
public:
    inline static constexpr const char* MaxSizeTxt = "Width:";
    inline static constexpr const char* QualityTxt = "Quality:";
    inline static constexpr const char* RecentTxt = "Recent Export Sizes";
    inline static constexpr const char* CancelTxt = "Cancel";
    inline static constexpr const char* ExportTxt = "Export";
    inline static constexpr const char* NoImagesTxt = "There are no images in the current collage.";
    inline static constexpr const char* NoMaxSizeTxt = "Please specify a width for the exported collage.";
    inline static constexpr const char* HugeMaxSizeTxt = "The selected width is too large to be exported.";
    inline static constexpr const char* LargeMaxSizeTxt =
        "The selected width may be too large to export. Do you want Orvix Vuzedido to try anyway?";
    inline static constexpr const char* kCancellingImageExport1 =
        "Cancelling Image Export.  Please update image paths using \u2018ReSync Images\u2019 from the "
        "\u2018Images\u2019 Menu.\n\nCould not find ({0}) original images:\n";
    inline static constexpr const char* kAndMore = "...and ({0}) more.";
    inline static constexpr const char* kSelect = "Select";
    inline static constexpr const char* kSelectExportFolder = "Select Export Folder";
    inline static constexpr const char* kSelectFolderForExportedImage =
        "Select the folder for exported image";
    inline static constexpr const char* kExportedCollageStyle = "(Exported Collage Style)";
    inline static constexpr const char* SuccessTxt = "Export Complete";
    inline static constexpr const char* kNameNoFileNameTxt =
        "The collage's name cannot be used as the name of a file. Give the collage another name in its "
        "settings and export again.";
    inline static constexpr const char* kYes = "Yes";
    inline static constexpr const char* kNo = "No";
    // Asked before writing photographs the width would enlarge; "{0}": the width.
    inline static constexpr const char* kEnlargedPhotosTxt =
        "Some photographs are too small for a collage {0} px wide and will be enlarged:";
    inline static constexpr const char* kEnlargedPhotosHint =
        "An enlarged photograph looks soft. Choose a smaller width or larger photographs, or export as "
        "it is.";
    inline static constexpr const char* kExportFolderPreference = "CollageExportFolder";

    inline static constexpr int kMaxWidth = 15000;
    inline static constexpr int kLargeWidth = 4000;
    inline static constexpr int kDefaultQuality = 100;
    inline static constexpr std::size_t kRecentSizes = 10;
    inline static constexpr std::size_t kListedMissingPaths = 6;

    // What one export hands to its writer once every question is answered.
    struct ExportJob {
        std::shared_ptr<JpgExporter> Exporter;
        platform::FolderItem Folder;
        std::vector<std::shared_ptr<CanvasContent>> Pages;
        int Width = 0;
        // The files, as the export run planned and named them, one per page.
        ExportRun::Plan Plan;
        // The project whose collage is exported; the panel's own.
        ProjectManager* Projects = nullptr;
        // The export run's write the job is.
        std::shared_ptr<ExportRun::Write> Write;
    };
    // Writes the job and reports each file; the program's writes them behind the progress window.
    using ExportRunner = std::function<ExportRun::WriteReport(const ExportJob& job)>;

    // Use Create: the controls can only be added once the panel is shared. Without a runner the
    // run is the progress window, shown modally.
    BCExporterPanel(ProjectManager& projects, SettingsManager& settings, std::shared_ptr<ProjectItem> collage,
                    ExportRunner runner = {});
    // The panel of the session's open collage set, with its controls and recent sizes, not yet in
    // a tree. Raises FException without an open collage set.
    static std::shared_ptr<BCExporterPanel> Create(const ProjectSession& session, ExportRunner runner = {});

    // The message listing the missing image files (six at most, then how many more).
    static std::string MissingImagesMessage(const std::vector<std::string>& paths);

    void CloseClicked();
    // A recent size's width and quality into the fields.
    void RecentListClicked(const BatchExportSize& size);
    // The whole export dialogue and run; tells the user of every problem itself.
    void ExportClicked();

    const std::shared_ptr<FlatUINumberField>& SizeField() const { return mSizeField; }
    const std::shared_ptr<FlatUINumberField>& QualityField() const { return mQualityField; }
    const std::shared_ptr<ExportSizeList>& RecentList() const { return mRecentList; }
    const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return mCancelButton; }
    const std::shared_ptr<FlatUIPushButton>& ExportButton() const { return mExportButton; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    class CollageRun;

    void BuildControls();
    void FillRecentList();
    // The field's text as a whole number: digits with "," as thousands separators, a fraction
    // dropped; 0 for text that is no number.
    static int WholeNumber(const std::string& text);
    static bool Blank(const std::string& text);
    std::optional<platform::FolderItem> ChooseExportFolder() const;
    // Keeps the look among the user's styles; a failure is logged and the export goes on.
    void KeepLook();

    ProjectManager& mProjects;
    SettingsManager& mSettings;
    ExportRunner mRunExport;
    std::shared_ptr<FlatUINumberField> mSizeField;
    std::shared_ptr<FlatUINumberField> mQualityField;
    std::shared_ptr<ExportSizeList> mRecentList;
    std::shared_ptr<FlatUIPushButton> mCancelButton;
    std::shared_ptr<FlatUIPushButton> mExportButton;
};
