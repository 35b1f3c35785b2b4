#include "modules/chrome/ZudodaduSummaryBar.h"

#include "core/types/FException.h"
#include "images/browser/BrowserPictures.h"
#include "imaging/drawing/TextureManager.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/FileTypes.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"
#include "ui/assets/ChromePictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/ImageButtonStyle.h"
#include "ui/theme/UITheme.h"

#include <filesystem>

namespace {

constexpr platform::Colour kUntinted = 0xFF000000;

// ".jfif;.jpe;.jpeg;.jpg" as a list.
std::vector<std::string> JpegExtensions() {
    std::vector<std::string> extensions;
    const auto* jpeg = FileTypes::Jpeg();
    if (!jpeg)
        return extensions;
    std::string rest = jpeg->Extensions;
    for (std::size_t at; (at = rest.find(';')) != std::string::npos; rest.erase(0, at + 1))
        extensions.push_back(rest.substr(0, at));
    if (!rest.empty())
        extensions.push_back(rest);
    return extensions;
}

} // namespace

ZudodaduSummaryBar::ZudodaduSummaryBar(ProjectManager& projects,
                                       std::shared_ptr<ImageMetaController> controller,
                                       ImageBrowserOpener openImageBrowser)
    : ImagesSummaryBar(projects, std::move(controller)), mProjects(projects),
      mOpenImageBrowser(std::move(openImageBrowser)) {}

void ZudodaduSummaryBar::HandleOpen() {
    ImagesSummaryBar::HandleOpen();
    const int w = Width();
    const int h = Height();

    mGridButton = std::make_shared<v7Controls::Button>();
    if (const auto grid = AssetLibrary::ScreenViewGridFill())
        mGridButton->SetBaseStyle(std::make_shared<v7Controls::ImageButtonStyle>(
            TextureManager::GetTexture(grid, kUntinted, -1, -1)));
    mGridButton->Reposition({w - kGridRightInset, static_cast<int>(h / 2.0 - 15), kGridSize, kGridSize});
    mGridButton->SetLocks(Anchors::Top | Anchors::Right);
    mGridButton->Action().Add([this](v7Controls::Button& button) { OnGridPressed(button); });
    AddChild(mGridButton);

    mAddPhotosButton = std::make_shared<v7Controls::CapsuleButton>(UITheme::DarkCapsuleStyle(0));
    mAddPhotosButton->SetHoverStyle(UITheme::DarkCapsuleStyle(1));
    mAddPhotosButton->SetLabel(kAddPhotos);
    mAddPhotosButton->SetLocks(Anchors::Top | Anchors::Right);
    mAddPhotosButton->Action().Add([this](v7Controls::Button&) { HandleAddPhotos(); });
    mAddPhotosButton->Reposition({mGridButton->Left() - kAddPhotosGap,
                                  static_cast<int>(h / 2.0 - mAddPhotosButton->Height() / 2.0),
                                  kAddPhotosWidth, -1});
    AddChild(mAddPhotosButton);
}

void ZudodaduSummaryBar::HandleAddPhotos() {
    auto& settings = mProjects.Settings();
    const auto start = settings.GetSavedFolder(kLastPhotoFolderKey, platform::SpecialFolders::Documents());
    const auto chosen = platform::Dialogs().ChooseFiles(
        kSelectJpgFiles, kImportCaption, start ? start->NativePathText() : std::string(), JpegExtensions());
    if (chosen.empty())
        return;
    settings.SetPreference(kLastPhotoFolderKey,
                           Variant(std::filesystem::path(chosen.front()).parent_path().string()));
    std::vector<platform::FolderItem> files;
    files.reserve(chosen.size());
    for (const auto& path : chosen)
        files.emplace_back(path);
    const auto& import = ProjectImageFiles::Current().ImportFiles;
    if (!import)
        throw FException("No image import is available");
    import(files, GlobalDefs::EnumImportBehaviorType::AddAndUpdate, false, false);
}

void ZudodaduSummaryBar::OnGridPressed(v7Controls::Button&) {
    const auto& controller = *Controller();
    std::shared_ptr<Image> start = controller.SelectedImage();
    if (!start) {
        const auto selected = controller.GetSelectedImages();
        if (!selected.empty())
            start = selected.front();
    }
    if (const auto& open = mOpenImageBrowser)
        open(controller.Images(), start);
}
