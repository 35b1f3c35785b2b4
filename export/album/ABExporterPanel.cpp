#include "export/album/ABExporterPanel.h"

#include "album/export/AlbumValidator.h"
#include "album/model/Album.h"
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/album/ExportOptionsWindow.h"
#include "export/run/ExportRun.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/ProfileDescription.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"
#include "platform/WebBrowser.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/styled/InfoButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUITextField.h"

#include <algorithm>

namespace {

std::shared_ptr<v7Controls::DropDown::TextMenuButtonStyle> MakeStyle(platform::Colour back,
                                                                     platform::Colour text, int width) {
    auto style = std::make_shared<v7Controls::DropDown::TextMenuButtonStyle>(back, text);
    style->Height = ABExporterPanel::kButtonHeight;
    style->Width = width;
    style->TextAlignment = v7Controls::DropDown::TextMenuButtonStyle::Right;
    style->TextSize = ABExporterPanel::kButtonTextSize;
    return style;
}

bool Selected(const std::shared_ptr<FlatUIRadioButton>& option) {
    return option && option->Selected();
}

// The hook the panel was handed; FException naming it when its maker left it empty.
template <class Hook>
const Hook& Required(const ABExporterPanel::Services& services, Hook ABExporterPanel::Services::*hook,
                     const char* name) {
    const auto& registered = services.*hook;
    if (!registered)
        throw FException(std::string("ABExporterPanel: its maker handed no ") + name + " service.");
    return registered;
}

// The pages the options choose: all of them, or the range typed (told when it is not valid or
// holds none); false when there are none to export.
bool ChoosePages(PageExportRun& run, const std::shared_ptr<Album>& album, ExportOptionsWindow& options) {
    AlbumValidator validator(album);
    run.HasCover = validator.HasCover();
    run.HasSingle = validator.HasSinglePages();
    if (Selected(options.PageRangeOption1(ExportOptionsWindow::AllPages))) {
        run.Pages = album->GetPages();
    } else if (validator.SetPageRange(options.PageRangeTextField()->Text())) {
        run.Pages = validator.Pages();
    } else {
        platform::Dialogs().ShowMessage(
            validator.Error().empty() ? std::string(ABExporterPanel::kInvalidRangeTxt) : validator.Error());
        return false;
    }
    if (run.Pages.empty()) {
        platform::Dialogs().ShowMessage(ABExporterPanel::kInvalidRangeTxt);
        return false;
    }
    return true;
}

// Web and proofer pages are written smaller than they print, at a lower quality: web pages at a
// height, proofer pages at theirs, or by width when the album's pages are stacked.
void SizeForScreen(PageExportRun& run, Album& album, bool web) {
    const auto size = album.PrintSize();
    run.Exporter->Quality = ABExporterPanel::kWebAndProoferQuality;
    if (web) {
        run.FixedHeight = std::min(ABExporterPanel::kWebMaxHeight, static_cast<int>(size->PixelHeight()));
        return;
    }
    run.ProoferAdjustments = true;
    // Pages stacked one above the other make a spread about twice as high as a page: such albums
    // are fitted by width.
    const double ratio = size->Height() > 0 ? size->SingleHeight / size->Height() : 0.0;
    if (ratio > 0.45 && ratio < 0.55)
        run.FixedWidth = std::min(ABExporterPanel::kProoferMaxWidth, static_cast<int>(size->PixelWidth()));
    else
        run.FixedHeight = ABExporterPanel::kProoferHeight;
}

// The colour profile the options choose for the pages; true when the images' own was chosen and
// they have none, when the pages get sRGB.
bool ChooseColourProfile(PageExportRun& run, ExportOptionsWindow& options, ProjectManager& projects) {
    auto& profile = run.Exporter->ColorProfile;
    if (Selected(options.ColorProfileOption(ExportOptionsWindow::SRGBProfileOption))) {
        profile = SRGBProfile();
        return false;
    }
    if (Selected(options.ColorProfileOption(ExportOptionsWindow::AdobeRGBProfileOption))) {
        profile = AdobeRGBProfile();
        return false;
    }
    profile = projects.ImageRecords().GetColorProfile();
    // Files without a profile would be read as anything: they get sRGB, and the user is told.
    if (!profile.empty())
        return false;
    profile = SRGBProfile();
    return true;
}

} // namespace

std::vector<std::string> ABExporterPanel::Services::Missing() const {
    std::vector<std::string> missing;
    const auto check = [&](bool set, const char* name) {
        if (!set)
            missing.emplace_back(name);
    };
    check(bool(CountOrders), "CountOrders");
    check(bool(OpenAlbumOrderWizard), "OpenAlbumOrderWizard");
    check(bool(VerifyPhotoshopExport), "VerifyPhotoshopExport");
    check(bool(CreatePhotoshopWizard), "CreatePhotoshopWizard");
    check(bool(CreateGalleryExportWizard), "CreateGalleryExportWizard");
    return missing;
}

ABExporterPanel::ABExporterPanel(ProjectManager& projects, Services services)
    : mProjects(projects), mServices(std::move(services)) {
    SetWidth(kPanelWidth);
    SetClosesOnEscape(true);
    // Tab walks the panel's kinds of export together, beside the view they export.
    SetTabGroup(true);
}

void ABExporterPanel::Event_Open() {
    DrawItems();
}

void ABExporterPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBackColor);
    g.FillRect(0, 0, Width(), Height());
}

void ABExporterPanel::Event_Resized() {
    if (!mItemsPanel)
        return;
    mItemsPanel->SetMaxHeight(std::min(Height(), mItemPanelBaseHeight));
    mItemsPanel->Reposition({0, 0, Width(), mItemsPanel->MaxHeight()});
}

void ABExporterPanel::DrawItems() {
    if (mItemsPanel)
        mItemsPanel->Close();
    const auto resting = MakeStyle(kButtonColor, kButtonTextColor, Width());
    const auto active = MakeStyle(kBackColor, kActiveButtonTextColor, Width());
    mItemsPanel = std::make_shared<v7Controls::DropDown::TextMenu>(Width());
    AddChild(mItemsPanel);
    mItemsPanel->SetInactiveButtonStyle(resting);
    mItemsPanel->SetHoverButtonStyle(active);
    mItemsPanel->SetSelectedButtonStyle(active);

    int total = 0;
    for (auto& [caption, handler] : GetOptionMap()) {
        const auto button = mItemsPanel->AddButton(caption, std::move(handler), {});
        total += button->Height() + 1;
    }
    mItemPanelBaseHeight = total;
    mItemsPanel->Reposition({0, 0, Width(), total});

    if (!mHelpButton) {
        mHelpButton = std::make_shared<v7Controls::InfoButton>(
            v7Controls::InfoButtonStyle::ColorSetting::White,
            InstallationSettings::Value(kTutorialHostSetting) + kTutorialPath);
        AddChild(mHelpButton);
    }
    mHelpButton->Reposition({kHelpButtonInset, total + kHelpButtonInset, -1, -1});
}

ABExporterPanel::OptionMap ABExporterPanel::GetOptionMap() {
    OptionMap map;
    const auto bind = [this](void (ABExporterPanel::*handler)(v7Controls::Button&)) -> ActionDelegate {
        // The panel may close itself inside its handler: the call keeps it alive until the end.
        return [weak = std::weak_ptr<FlatUIObject>(shared_from_this()), handler](v7Controls::Button& button) {
            const auto self = std::static_pointer_cast<ABExporterPanel>(weak.lock());
            if (self)
                ((*self).*handler)(button);
        };
    };
    switch (mProjects.Modules().ActiveModule()) {
    case GlobalDefs::EnumModuleView::AlbumZudodadu: {
        const auto album = mProjects.CurrentAlbum();
        std::shared_ptr<::PrintSize> size;
        try {
            size = album ? album->PrintSize() : nullptr;
        } catch (const std::exception& error) {
            // An unreadable size is no Orvix Direct size: the other options stay.
            AppLog::Error(this, std::string("The album's print size could not be read: ") + error.what());
        }
        if (size && size->Direct)
            map.emplace_back(kOrder, bind(&ABExporterPanel::OnExportDirectWizard));
        map.emplace_back(kExportForPrint, bind(&ABExporterPanel::OnExportPrint));
        map.emplace_back(std::string(kExportFor) + " Proofer", bind(&ABExporterPanel::OnExportProofer));
        map.emplace_back(kExportForWeb, bind(&ABExporterPanel::OnExportWeb));
        map.emplace_back(kExportForSplits, bind(&ABExporterPanel::OnExportSplits));
        map.emplace_back(std::string(kExportTo) + " PSD", bind(&ABExporterPanel::OnExportPhotoshop));
        break;
    }
    case GlobalDefs::EnumModuleView::GalleryZudodadu:
        map.emplace_back(kExportForPrint, bind(&ABExporterPanel::OnGDPrint));
        map.emplace_back(std::string(kExportFor) + " Proofer", bind(&ABExporterPanel::OnGDProofer));
        map.emplace_back(kExportForWeb, bind(&ABExporterPanel::OnGDWeb));
        break;
    default:
        break;
    }
    return map;
}

// --- The album picture exports -------------------------------------------------------------------

void ABExporterPanel::OnExportPrint(v7Controls::Button&) {
    AppLog::Info(this, "Export Print");
    const auto keepAlive = shared_from_this();
    Close();
    ExportJpg(kPrintMode);
}

void ABExporterPanel::OnExportWeb(v7Controls::Button&) {
    AppLog::Info(this, "Export Web");
    const auto keepAlive = shared_from_this();
    Close();
    ExportJpg(kWebMode);
}

void ABExporterPanel::OnExportSplits(v7Controls::Button&) {
    AppLog::Info(this, "Export Splits");
    const auto keepAlive = shared_from_this();
    Close();
    ExportJpg(kSplitsMode);
}

void ABExporterPanel::OnExportProofer(v7Controls::Button&) {
    AppLog::Info(this, "Export Proofer");
    const auto keepAlive = shared_from_this();
    Close();
    ExportJpg(kProoferMode);
    PromptForProoferLogin();
}

std::string ABExporterPanel::MissingImagesMessage(const std::vector<std::string>& paths) {
    std::string message =
        Extensions::ReplaceFirst(kCancellingJpgExport1, "{0}", std::to_string(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        message += "  --" + paths[i] + "\n";
        if (i + 1 == kListedMissingPaths) {
            message +=
                std::string("  ") +
                Extensions::ReplaceFirst(kAndMore, "{0}", std::to_string(paths.size() - kListedMissingPaths));
            break;
        }
    }
    return message;
}

std::optional<platform::FolderItem> ABExporterPanel::ChooseExportFolder() {
    auto& settings = mProjects.Settings();
    if (!mPrevExportFolder) {
        const std::string remembered = settings.GetPreference(kExportFolderPreference).ToText();
        if (!remembered.empty() && Extensions::PathExists(remembered))
            mPrevExportFolder = platform::FolderItem(remembered);
    }
    std::string start;
    if (mPrevExportFolder)
        start = mPrevExportFolder->NativePathText();
    else if (const auto pictures = platform::SpecialFolders::Pictures())
        start = pictures->NativePathText();
    const auto chosen = platform::Dialogs().ChooseFolder(kSelectExportFolder, start);
    if (!chosen)
        return std::nullopt;
    // Remembered at once, also when the options are then cancelled.
    mPrevExportFolder = platform::FolderItem(*chosen);
    settings.SetPreference(kExportFolderPreference, Variant(*chosen));
    return mPrevExportFolder;
}

void ABExporterPanel::PresetOptions(ExportOptionsWindow& options, const std::string& mode) const {
    const auto onlySRGB = [&options] {
        options.ColorProfileOption(ExportOptionsWindow::SRGBProfileOption)->SetSelected(true);
        options.ColorProfileOption(ExportOptionsWindow::AdobeRGBProfileOption)->SetEnabled(false);
        options.ColorProfileOption(ExportOptionsWindow::MatchImagesOption)->SetEnabled(false);
    };
    const int remembered = mProjects.Settings().GetNumericPreference(kColorProfilePreference,
                                                                     ExportOptionsWindow::SRGBProfileOption);
    if (remembered >= ExportOptionsWindow::SRGBProfileOption &&
        remembered <= ExportOptionsWindow::MatchImagesOption)
        options.ColorProfileOption(remembered)->SetSelected(true);
    if (mode == kWebMode) {
        options.PrintOption(ExportOptionsWindow::WebTarget)->SetSelected(true);
        onlySRGB();
    } else if (mode == kSplitsMode) {
        options.PrintOption(ExportOptionsWindow::SplitsTarget)->SetSelected(true);
    } else if (mode == kProoferMode) {
        options.PrintOption(ExportOptionsWindow::ProoferTarget)->SetSelected(true);
        onlySRGB();
    }
}

std::shared_ptr<Album> ABExporterPanel::AlbumToExport() {
    const auto album = std::dynamic_pointer_cast<Album>(mProjects.CurrentAlbum());
    if (!album) {
        platform::Dialogs().ShowMessage(kNoAlbumForExport);
        return nullptr;
    }
    if (const auto missing = mProjects.CheckAlbumPaths(); !missing.empty()) {
        platform::Dialogs().ShowMessage(MissingImagesMessage(missing));
        return nullptr;
    }
    if (album->Pages.empty()) {
        platform::Dialogs().ShowMessage(kNoPagesTxt);
        return nullptr;
    }
    return album;
}

bool ABExporterPanel::AskExportOptions(ExportOptionsWindow& options, const std::string& mode) {
    PresetOptions(options, mode);
    options.ShowModal(mServices.DialogPosition ? mServices.DialogPosition(ExportOptionsWindow::kSize)
                                               : std::nullopt);
    if (!options.Continued())
        return false;
    // Web and proofer exports offer sRGB alone: they leave the photographer's choice as it was.
    if (options.ColorProfileOption(ExportOptionsWindow::AdobeRGBProfileOption)->Enabled())
        for (const int option :
             {ExportOptionsWindow::SRGBProfileOption, ExportOptionsWindow::AdobeRGBProfileOption,
              ExportOptionsWindow::MatchImagesOption})
            if (Selected(options.ColorProfileOption(option)))
                mProjects.Settings().SetPreference(kColorProfilePreference, Variant(option));
    return true;
}

void ABExporterPanel::ExportJpg(const std::string& mode) {
    const auto album = AlbumToExport();
    if (!album)
        return;
    auto folder = ChooseExportFolder();
    if (!folder)
        return;

    PageExportRun run;
    run.Projects = &mProjects;
    run.Exporter = std::make_shared<JpgExporter>();
    run.OpenFolder = mServices.OpenFolder;
    run.Exporter->Quality = mServices.DirectExportQuality ? mServices.DirectExportQuality() : 100;

    ExportOptionsWindow options;
    if (!AskExportOptions(options, mode) || !ChoosePages(run, album, options))
        return;
    run.SplitSpreads = Selected(options.PrintOption(ExportOptionsWindow::SplitsTarget));
    run.ExportFileNames = options.ExportFileNames();
    const bool web = Selected(options.PrintOption(ExportOptionsWindow::WebTarget));
    if (web || Selected(options.PrintOption(ExportOptionsWindow::ProoferTarget)))
        SizeForScreen(run, *album, web);
    const bool matchedNothing = ChooseColourProfile(run, options, mProjects);

    const std::string complete = run.Exporter->Quality > kDisclaimerQuality
                                     ? DisclaimerText(run.Exporter->ColorProfile)
                                     : std::string(ExportRun::kExportComplete);
    ExportRun::StartPanel startedFrom{this, &mProjects.Settings(), kExportFolderPreference, &mProjects, {}};
    if (matchedNothing)
        startedFrom.BeforeAnnouncing = [] { platform::Dialogs().ShowMessage(kMatchImagesWithoutImages); };
    AlbumPictureExport pictures(
        run, mServices.RunPages, [this] { return ChooseExportFolder(); }, std::move(startedFrom), complete);
    if (!ExportRun::Run(pictures, folder, mProjects.Work()).Complete())
        AppLog::Info(this, "Export incomplete");
}

void ABExporterPanel::PromptForProoferLogin() {
    if (platform::Dialogs().Ask(kSignInToProofer, {}, {kSignInToProoferYes, kSignInToProoferNo}) == 0)
        platform::ShowURL(AppConfig::ProofingUrl());
}

std::string ABExporterPanel::DisclaimerText(const std::string& profile) {
    const std::string description = ProfileDescription(profile);
    const bool shipped = !profile.empty() && (profile == SRGBProfile() || profile == AdobeRGBProfile());
    const std::string name =
        description.empty() ? std::string(kAnUnknownTxt) : std::string(kTheTxt) + " " + description;
    return Extensions::ReplaceFirst(shipped ? kDisclaimerShortTxt : kDisclaimerTxt, "$PROFILE_NAME", name);
}

void ABExporterPanel::Disclaimer(const std::string& profile) {
    platform::Dialogs().ShowMessage(DisclaimerText(profile));
}

// --- The wizard options --------------------------------------------------------------------------

void ABExporterPanel::PlaceWizard(const std::shared_ptr<FlatUIObject>& wizard) {
    if (wizard)
        RecursiveParent()->AddChild(wizard);
    Close();
}

void ABExporterPanel::OnExportDirectWizard(v7Controls::Button&) {
    const auto keepAlive = shared_from_this();
    auto& manager = mProjects;
    const auto album = manager.CurrentAlbum();
    if (!album)
        return;
    manager.SaveProject(kSavingCaption);
    const auto& countOrders = Required(mServices, &Services::CountOrders, "CountOrders");
    const auto& openWizard = Required(mServices, &Services::OpenAlbumOrderWizard, "OpenAlbumOrderWizard");
    std::int32_t orders = 0;
    try {
        orders = countOrders(album->Id().GuidString());
    } catch (const std::exception& error) {
        // Without the links an additional order could go out unasked: nothing is ordered.
        AppLog::Error(this, std::string("Counting the album's orders failed: ") + error.what());
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kOrderCheckFailed, "{0}", error.what()));
        Close();
        return;
    }
    if (orders > 0 &&
        platform::Dialogs().Ask(kOrdersExistForAlbum, {}, {kOrderButtonText, kCancelButtonText}) != 0)
        return;
    const auto host = RecursiveParent();
    Close();
    openWizard(*host);
}

void ABExporterPanel::OnExportPhotoshop(v7Controls::Button&) {
    AppLog::Info(this, "Export Photoshop");
    const auto keepAlive = shared_from_this();
    auto& manager = mProjects;
    const auto album = manager.CurrentAlbum();
    if (!album) {
        platform::Dialogs().ShowMessage(kNoAlbumForPsdExport);
        AppLog::Info(this, "Exporting Psd - No Active Album");
        return;
    }
    const auto& createWizard = Required(mServices, &Services::CreatePhotoshopWizard, "CreatePhotoshopWizard");
    if (!Required(mServices, &Services::VerifyPhotoshopExport, "VerifyPhotoshopExport")(album)) {
        Close();
        return;
    }
    manager.SaveProject(kSavingCaption);
    PlaceWizard(createWizard(album));
}

void ABExporterPanel::OpenGalleryExport(GlobalDefs::EnumExportType type) {
    const auto keepAlive = shared_from_this();
    PlaceWizard(Required(mServices, &Services::CreateGalleryExportWizard,
                         "CreateGalleryExportWizard")(mProjects.CurrentGallery(), type));
}

void ABExporterPanel::OnGDPrint(v7Controls::Button&) {
    OpenGalleryExport(GlobalDefs::EnumExportType::Print);
}

void ABExporterPanel::OnGDProofer(v7Controls::Button&) {
    OpenGalleryExport(GlobalDefs::EnumExportType::Proofer);
}

void ABExporterPanel::OnGDWeb(v7Controls::Button&) {
    OpenGalleryExport(GlobalDefs::EnumExportType::Web);
}
