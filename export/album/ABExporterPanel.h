#pragma once
// The export panel of the album designer and of the wall gallery: a narrow dark panel at the
// right edge of the module view, under its top bar, listing the export and order options of the
// active module as a column of text buttons, with an information button below them that opens the
// tutorials on ordering, exporting and proofing.
//
// In the album designer the options are the picture exports of the current album (print,
// proofer, web, splits), its order through Orvix Direct (only for an Orvix Direct size) and its
// Photoshop export; in the wall gallery the gallery exports for print, proofer and web. Every
// option closes the panel: the picture exports before their dialogue begins, the others by putting
// a wizard in the panel's place (except when the user declines an additional order or no album is
// current for the Photoshop export).
//
// A picture export asks for a folder and for the options (ExportOptionsWindow), then goes through
// the export run (AlbumPictureExport): one question about the enlarged, damaged and missing
// photographs, the replace question, the folder made or refused with the reason; before the first
// file it pauses the project's autosave for the whole run, saves the project and announces the
// export (event 13); it ends with one message, "Export Complete" (at print quality the disclaimer
// naming the colour profile) only when every file was written whole.
//
// The module view builds a new panel for every showing and adds it to the top object of its tree,
// which opens it. Made with std::make_shared; main thread only.
#include "export/album/AlbumPictureExport.h"
#include "imaging/helpers/ExportType.h"
#include "platform/FolderItem.h"
#include "platform/Geometry.h"
#include "ui/core/FlatUIObject.h"
#include "ui/styled/Button.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Album;
class ExportOptionsWindow;
class ProjectItem;
class ProjectManager;
namespace v7Controls {
class InfoButton;
namespace DropDown {
class TextMenu;
}
} // namespace v7Controls

class ABExporterPanel : public FlatUIObject {
public:
    inline static constexpr const char* kAnUnknownTxt = "an unknown";
    inline static constexpr const char* kDisclaimerShortTxt =
        "Export Complete\n\nWe've exported your images for printing using $PROFILE_NAME color profile.\n\n"
        "Remember, always double check your exported images before sending them to the lab.";
    inline static constexpr const char* kDisclaimerTxt =
        "Export Complete\n\nWe've exported your images for printing using $PROFILE_NAME color profile. If "
        "this "
        "profile is incorrect, please convert your original images to the correct profile and export "
        "again.\n\n"
        "Remember, always double check your exported images before sending them to the lab.";
    inline static constexpr const char* kInvalidRangeTxt = "No pages were found in the selected range.";
    inline static constexpr const char* kAndMore = "...and ({0}) more.";
    inline static constexpr const char* kCancellingJpgExport1 =
        "Cancelling Export.  Please update image paths using \u2018ReSync Images\u2019 from the "
        "\u2018Images\u2019 menu.\n\nCould not find ({0}) original images:\n";
    inline static constexpr const char* kExportFor = "Export for";
    inline static constexpr const char* kExportForPrint = "Export for Print";
    inline static constexpr const char* kExportForSplits = "Export for Splits";
    inline static constexpr const char* kExportForWeb = "Export for Web";
    inline static constexpr const char* kExportTo = "Export to";
    inline static constexpr const char* kNoAlbumForPsdExport =
        "Please create or activate an album for Photoshop export";
    inline static constexpr const char* kOrder = "Order";
    inline static constexpr const char* kOrderButtonText = "Submit New Order";
    inline static constexpr const char* kCancelButtonText = "Cancel";
    inline static constexpr const char* kOrdersExistForAlbum =
        "One or more orders already exist for this album.\n\nAre you sure you want to place an additional "
        "order?";
    inline static constexpr const char* kSelectExportFolder = "Select Export Folder";
    inline static constexpr const char* kSignInToProofer =
        "Would you like to go to the Orvix Proofer login/sign up page?";
    inline static constexpr const char* kSignInToProoferNo = "No";
    inline static constexpr const char* kSignInToProoferYes = "Yes";
    inline static constexpr const char* kNoPagesTxt =
        "The current album cannot be exported because it does not have any pages.";
    inline static constexpr const char* kTheTxt = "the";
    inline static constexpr const char* kMatchImagesWithoutImages =
        "The project has no images whose colour profile could be matched, so the pages are exported "
        "with the sRGB IEC61966-2.1 profile.";
    inline static constexpr const char* kOrderCheckFailed =
        "The orders of this album could not be checked: {0}";
    inline static constexpr const char* kNoAlbumForExport = "Please create or activate an album to export.";

    // The preference holding the folder last chosen for an album picture export.
    inline static constexpr const char* kExportFolderPreference = "AlbumExportFolder";
    // The colour profile option chosen in the last export that offered a choice; the next print
    // export starts on it.
    inline static constexpr const char* kColorProfilePreference = "AlbumExportColorProfile";
    // The installation setting naming the product site, and the tutorials page on it.
    inline static constexpr const char* kTutorialHostSetting = "product.site";
    inline static constexpr const char* kTutorialPath = "/v7-ordering-exporting-and-proofing-tutorials";
    inline static constexpr const char* kSavingCaption = "Saving";

    static constexpr int kPanelWidth = 240;
    static constexpr int kButtonHeight = 40;
    static constexpr int kButtonTextSize = 16;
    static constexpr int kHelpButtonInset = 10;
    static constexpr platform::Colour kBackColor = 0x333333;
    static constexpr platform::Colour kButtonColor = 0xF2F2F2;
    static constexpr platform::Colour kButtonTextColor = 0x000000;
    static constexpr platform::Colour kActiveButtonTextColor = 0xFFFFFF;
    // Above this JPEG quality an export ends with the export-complete message.
    static constexpr int kDisclaimerQuality = 95;
    static constexpr int kWebAndProoferQuality = 85;
    static constexpr int kWebMaxHeight = 1000;
    static constexpr int kProoferHeight = 1000;
    static constexpr int kProoferMaxWidth = 1800;
    static constexpr std::size_t kListedMissingPaths = 6;

    // The export mode texts of ExportJpg.
    inline static constexpr const char* kPrintMode = "";
    inline static constexpr const char* kWebMode = "Web";
    inline static constexpr const char* kSplitsMode = "Splits";
    inline static constexpr const char* kProoferMode = "Proofer";

    using ActionDelegate = v7Controls::Button::ActionDelegate;
    // Captions with their handlers, in the order they are shown.
    using OptionMap = std::vector<std::pair<std::string, ActionDelegate>>;

    // What the panel needs of the layers above it, handed over by its maker. An option whose hook
    // is missing raises FException naming it: that is a fault of the program's wiring, never
    // something the user is told about. Only DirectExportQuality, RunPages, OpenFolder and
    // DialogPosition may stay empty.
    struct Services {
        // The JPEG quality of print and splits exports; empty: 100.
        std::function<std::int32_t()> DirectExportQuality;
        // The number of orders linked to the album with that Id text. Raises FException when the
        // links cannot be read (no project database).
        std::function<std::int32_t(const std::string& albumId)> CountOrders;
        // The ordering wizard of the current album, shown as a child of `host`.
        std::function<void(FlatUIObject& host)> OpenAlbumOrderWizard;
        // The album's Photoshop export: its check (false after a message) and its wizard, not yet
        // placed in a tree.
        std::function<bool(const std::shared_ptr<ProjectItem>& album)> VerifyPhotoshopExport;
        std::function<std::shared_ptr<FlatUIObject>(const std::shared_ptr<ProjectItem>& album)>
            CreatePhotoshopWizard;
        // The gallery's export wizard of that kind, not yet placed in a tree.
        std::function<std::shared_ptr<FlatUIObject>(const std::shared_ptr<ProjectItem>& gallery,
                                                    GlobalDefs::EnumExportType type)>
            CreateGalleryExportWizard;
        // Writes the pages of a picture export; empty: behind the progress window, shown modally.
        AlbumPictureExport::PageWriter RunPages;
        // Opens the folder of a picture export once written; empty: the desktop's file browser.
        std::function<void(const platform::FolderItem& folder)> OpenFolder;
        // Where a window of the export's dialogue of that size opens: centred over the main
        // window. Empty, or nothing answered: where the desktop puts it.
        std::function<std::optional<platform::Point>(platform::Size window)> DialogPosition;

        // The names of the hooks left empty that the options need.
        std::vector<std::string> Missing() const;
    };

    // Width 240; exports the current album or gallery of `projects`, which outlives the panel,
    // through the services of its maker.
    ABExporterPanel(ProjectManager& projects, Services services);

    const std::shared_ptr<v7Controls::DropDown::TextMenu>& ItemsPanel() const { return mItemsPanel; }
    const std::shared_ptr<v7Controls::InfoButton>& HelpButton() const { return mHelpButton; }
    // The option list's height with every button shown; 0 before DrawItems.
    int ItemPanelBaseHeight() const { return mItemPanelBaseHeight; }

    // Builds the option list afresh (closing the old one) and places the information button
    // 10 pixels below it.
    void DrawItems();
    // A new map of the active module's options; the handlers hold the panel weakly, so it must be
    // shared (it is once opened).
    OptionMap GetOptionMap();

    // --- The album picture exports ---------------------------------------------------------------

    // Each logs, closes the panel and runs ExportJpg with its mode; the proofer export then
    // offers the proofing site's sign-in page.
    void OnExportPrint(v7Controls::Button& button);
    void OnExportWeb(v7Controls::Button& button);
    void OnExportSplits(v7Controls::Button& button);
    void OnExportProofer(v7Controls::Button& button);
    // The whole dialogue and run of one picture export of the current album; tells the user of
    // every problem itself.
    void ExportJpg(const std::string& mode);
    static void PromptForProoferLogin();
    // The export-complete message naming the profile the pictures were written with, and the
    // message box that shows it.
    static std::string DisclaimerText(const std::string& profile);
    static void Disclaimer(const std::string& profile);
    // The message listing the missing image files (six at most).
    static std::string MissingImagesMessage(const std::vector<std::string>& paths);

    // --- The wizard options ----------------------------------------------------------------------

    void OnExportDirectWizard(v7Controls::Button& button);
    void OnExportPhotoshop(v7Controls::Button& button);
    void OnGDPrint(v7Controls::Button& button);
    void OnGDProofer(v7Controls::Button& button);
    void OnGDWeb(v7Controls::Button& button);

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

private:
    std::optional<platform::FolderItem> ChooseExportFolder();
    // The current album when it can be exported; nothing, once the photographer is told why, when
    // there is none, its photographs are missing or it has no pages.
    std::shared_ptr<Album> AlbumToExport();
    void PresetOptions(ExportOptionsWindow& options, const std::string& mode) const;
    // Shows the export options preset for the mode, remembering the colour profile chosen; false
    // when they are cancelled.
    bool AskExportOptions(ExportOptionsWindow& options, const std::string& mode);
    // Puts the wizard in the panel's place: into the tree's top object, then closes the panel.
    void PlaceWizard(const std::shared_ptr<FlatUIObject>& wizard);
    void OpenGalleryExport(GlobalDefs::EnumExportType type);

    ProjectManager& mProjects;
    Services mServices;
    std::shared_ptr<v7Controls::DropDown::TextMenu> mItemsPanel;
    std::shared_ptr<v7Controls::InfoButton> mHelpButton;
    int mItemPanelBaseHeight = 0;
    std::optional<platform::FolderItem> mPrevExportFolder;
};
