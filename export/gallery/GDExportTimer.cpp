#include "export/gallery/GDExportTimer.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/RenderSettings.h"
#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "export/album/ABExporterPanel.h"
#include "export/run/ExportProfileScope.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/WallView.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/project/ProjectManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "ui/assets/GalleryPictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using ImageHelper::LargePictureObject;

namespace {

// A size in a file name: whole values without a point, others with the decimals they need, the
// point always "." (to_chars ignores the locale).
std::string SizeText(double value) {
    const double rounded = std::round(value * 10000) / 10000;
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A real length as whole pixels, cut toward zero; 0 for what is no finite number.
int WholePixels(double value) {
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}

} // namespace

void GDExportTimer::SetExportWalls(std::vector<std::shared_ptr<GD::Data::WallData>> walls) {
    mExportWalls = std::move(walls);
    MakeItems();
}

void GDExportTimer::SetExportEntireWalls(bool on) {
    mExportEntireWalls = on;
    MakeItems();
}

void GDExportTimer::MakeItems() {
    mItems = ItemsOf(mExportWalls, mExportEntireWalls);
}

std::vector<GDExportTimer::Item>
GDExportTimer::ItemsOf(const std::vector<std::shared_ptr<GD::Data::WallData>>& walls, bool entireWalls) {
    std::vector<Item> items;
    for (int wall = 0; wall < static_cast<int>(walls.size()); ++wall) {
        const auto& data = walls[static_cast<std::size_t>(wall)];
        if (entireWalls || !data) {
            items.push_back({wall, -1});
            continue;
        }
        for (int piece = 0; piece < static_cast<int>(data->Children.size()); ++piece)
            items.push_back({wall, piece});
        platform::YieldToNextThread();
    }
    return items;
}

int GDExportTimer::WallNumber(int index) const {
    if (index >= 0 && index < static_cast<int>(mExportWalls.size())) {
        const auto& wall = mExportWalls[static_cast<std::size_t>(index)];
        const auto found = std::find(mGalleryWalls.begin(), mGalleryWalls.end(), wall);
        if (wall && found != mGalleryWalls.end())
            return static_cast<int>(found - mGalleryWalls.begin());
    }
    return index;
}

std::string GDExportTimer::PieceFileName(int wall, int piece, const GD::Data::CanvasData& page) const {
    const auto size = std::dynamic_pointer_cast<GD::Data::CanvasSizeData>(page.Size);
    return CreateFileName(WallNumber(wall), piece, size.get());
}

std::string GDExportTimer::WallFileName(int index) const {
    return CreateFileName(WallNumber(index), -1, nullptr);
}

std::vector<platform::FolderItem> GDExportTimer::Files(const platform::FolderItem& folder) const {
    // Claimed in the order the run claims them: the covers with the first item.
    UniqueFileNames names;
    std::vector<platform::FolderItem> files;
    const auto claim = [&](const std::string& name) {
        if (auto file = names.Claim(folder, name))
            files.push_back(std::move(*file));
    };
    if (mExportForProofer) {
        claim(kCoverFileName);
        claim(kBackCoverFileName);
    }
    for (const auto& item : mItems) {
        const auto& wall = mExportWalls[static_cast<std::size_t>(item.wall)];
        if (!wall)
            continue;
        if (item.piece < 0) {
            claim(WallFileName(item.wall));
            continue;
        }
        const auto& frame = wall->Children[static_cast<std::size_t>(item.piece)];
        if (const auto page = frame ? frame->Content() : nullptr)
            claim(PieceFileName(item.wall, item.piece, *page));
    }
    return files;
}

PhotoWarnings GDExportTimer::Photos() const {
    PhotoWarnings photos;
    for (const auto& item : mItems) {
        const auto& wall = mExportWalls[static_cast<std::size_t>(item.wall)];
        if (!wall)
            continue;
        if (item.piece >= 0) {
            // A piece is its page at the page's own pixels.
            const auto& frame = wall->Children[static_cast<std::size_t>(item.piece)];
            const auto page = frame ? frame->Content() : nullptr;
            if (page)
                photos.AddPages(
                    {page}, [&](const CanvasContent&) { return PieceFileName(item.wall, item.piece, *page); },
                    nullptr);
            continue;
        }
        // A whole wall shows each page at the wall picture's scale: the full canvas, wrap included,
        // at that many pixels per inch.
        const auto placed = PlaceWall(wall);
        const double pixelsPerInch = placed ? placed->View->Scale().PixelsPerInch() : 0;
        std::vector<std::shared_ptr<CanvasContent>> pages;
        for (const auto& frame : wall->Children)
            if (const auto page = frame ? frame->Content() : nullptr)
                pages.push_back(page);
        const auto name = WallFileName(item.wall);
        photos.AddPages(
            pages, [&](const CanvasContent&) { return name; },
            [pixelsPerInch](const CanvasContent& page) {
                const auto* canvas = dynamic_cast<const GD::Data::CanvasData*>(&page);
                const auto size = canvas ? canvas->CanvasSize() : nullptr;
                return size && page.GetWidth() > 0 ? pixelsPerInch * size->WidthInches() / page.GetWidth()
                                                   : 0.0;
            });
    }
    return photos;
}

bool GDExportTimer::ConfirmPhotos() const {
    if (mExportEntireWalls)
        return Photos().Confirm(kEnlargedWallsTxt, kEnlargedWallsHint);
    return Photos().Confirm(kEnlargedPiecesTxt, kEnlargedPiecesHint);
}

int GDExportTimer::WallOfItem(int item) const {
    if (item < 0 || item >= WorkItemCount())
        return -1;
    return mItems[static_cast<std::size_t>(item)].wall;
}

std::string GDExportTimer::FormatNumber(int number) {
    auto text = std::to_string(number);
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), '0');
    return text;
}

std::string GDExportTimer::CreateFileName(int wall, int piece, const GD::Data::CanvasSizeData* size) {
    std::string name = "Wall" + FormatNumber(wall + 1);
    if (piece >= 0)
        name += "-Piece" + FormatNumber(piece + 1);
    if (size) {
        double width = size->FrontWidth();
        double height = size->FrontHeight();
        if (EqualsIgnoringCase(size->Units(), "Inches")) {
            width = size->FrontWidthInches();
            height = size->FrontHeightInches();
        } else if (EqualsIgnoringCase(size->Units(), "MM") ||
                   EqualsIgnoringCase(size->Units(), "Millimeters")) {
            width /= 10;
            height /= 10;
        }
        name += "-" + SizeText(width) + "x" + SizeText(height);
    }
    return name + ".jpg";
}

void GDExportTimer::RunLogic() {
    if (Iteration() >= WorkItemCount()) {
        // Nothing to write: the run ends in its first tick.
        Advance();
        return;
    }
    if (mExportForProofer && Iteration() == 0)
        WriteCovers();
    const auto item = mItems[static_cast<std::size_t>(Iteration())];
    const auto& wall = mExportWalls[static_cast<std::size_t>(item.wall)];
    ExportProgressData data;
    if (!wall) {
        data.Error = kNoWall;
    } else if (item.piece < 0) {
        const auto name = WallFileName(item.wall);
        std::shared_ptr<LargePictureObject> picture;
        {
            ExportProfileScope profile(Projects(), Exporter()->GetProfile());
            picture = RenderWall(wall);
        }
        if (picture) {
            WriteItem(name, name, picture, kResolution, data);
        } else {
            data.FileName = name;
            data.Error = kNoWallSize;
        }
    } else {
        const auto& frame = wall->Children[static_cast<std::size_t>(item.piece)];
        const auto page = frame ? frame->Content() : nullptr;
        if (!page) {
            data.Error = kNoPage;
        } else {
            const auto name = PieceFileName(item.wall, item.piece, *page);
            std::shared_ptr<LargePictureObject> picture;
            {
                ExportProfileScope profile(Projects(), Exporter()->GetProfile());
                const auto canvas = std::make_shared<OrvixCanvas>();
                canvas->SetPage(page);
                picture = canvas->GetFullResolutionExport();
            }
            if (picture && Exporter()->Encrypted()) {
                // Pieces for the ordering service go out turned as the lab's size asks.
                const auto catalogueSize = Projects().Settings().GetCanvasSize(frame->SizeId(), false);
                if (catalogueSize && catalogueSize->Rotation != 0)
                    picture = picture->Rotate(catalogueSize->Rotation, 0x000000);
            }
            const auto diskName = Exporter()->Encrypted() ? page->Id().GuidString() : name;
            // The pixels are the canvas size's inches at its resolution, which the file states so
            // that it describes the canvas it is printed on.
            const auto size = std::dynamic_pointer_cast<GD::Data::CanvasSizeData>(page->Size);
            const int dpi = size && size->Dpi() > 0 ? size->Dpi() : page->DPI();
            if (picture)
                WriteItem(name, diskName, picture, dpi, data);
            else
                data.Error = kNoPicture;
        }
    }
    UpdateUI(data);
    Advance();
}

void GDExportTimer::Finished() {
    const bool notice = Exporter() && WorkItemCount() > 0;
    const std::string profile = notice ? Exporter()->GetProfile() : std::string();
    // The run is over before the notice waits for the user: no tick armed meanwhile writes again
    // or ends the run a second time. The end's listener may close what owns this run.
    ExportTimer::Finished();
    if (notice)
        ABExporterPanel::Disclaimer(profile);
}

void GDExportTimer::WriteCovers() {
    const auto write = [this](const std::shared_ptr<platform::Picture>& cover, const char* name) {
        const auto file = ExportFolder() ? ClaimFile(*ExportFolder(), name) : std::nullopt;
        if (!cover || !file)
            return;
        if (const auto error =
                WriteChecked(*Exporter(), *file, std::make_shared<LargePictureObject>(*cover), kResolution))
            AppLog::Error(this, *error + " (Filename: " + name + ")");
    };
    write(AssetLibrary::GDProoferCover(), kCoverFileName);
    write(AssetLibrary::GDProoferBackCover(), kBackCoverFileName);
}

std::optional<GDExportTimer::WallPlacement>
GDExportTimer::PlaceWall(const std::shared_ptr<GD::Data::WallData>& shown) const {
    auto& wall = *shown;
    if (!(wall.Width() > 0) || !(wall.Height() > 0))
        return std::nullopt;
    WallPlacement placed;
    placed.View = std::make_shared<GD::UI::WallView>();
    auto& view = *placed.View;
    view.SetWall(shown);
    // Drawn as delivered: no size labels, badges or other marks of the screen.
    auto options = view.DrawOptions();
    options.ShowSizes = false;
    options.ShowDamage = false;
    options.ForFile = true;
    view.SetDrawOptions(options);
    if (mExportForProofer) {
        placed.Backdrop = AssetLibrary::GDProoferBackdrop();
        if (!placed.Backdrop)
            return std::nullopt;
        const auto& backdrop = *placed.Backdrop;
        if (wall.Width() / wall.Height() > kBackdropRatio) {
            view.SetWidth(backdrop.Width());
            view.SetHeight(WholePixels(backdrop.Width() * wall.Height() / wall.Width()));
        } else {
            view.SetHeight(backdrop.Height());
            view.SetWidth(WholePixels(backdrop.Height() * wall.Width() / wall.Height()));
        }
        placed.Left = WholePixels(backdrop.Width() / 2.0 - view.Width() / 2.0);
        placed.Top = WholePixels(backdrop.Height() / 2.0 - view.Height() / 2.0);
    } else {
        if (wall.Height() < wall.Width()) {
            view.SetWidth(mExportWallSize);
            view.SetHeight(WholePixels(mExportWallSize * wall.Height() / wall.Width()));
        } else {
            view.SetHeight(mExportWallSize);
            view.SetWidth(WholePixels(mExportWallSize * wall.Width() / wall.Height()));
        }
        if (view.Width() <= 0 || view.Height() <= 0)
            return std::nullopt;
    }
    return placed;
}

std::shared_ptr<LargePictureObject>
GDExportTimer::RenderWall(const std::shared_ptr<GD::Data::WallData>& shown) const {
    const auto placed = PlaceWall(shown);
    if (!placed)
        return nullptr;
    auto& view = *placed->View;
    // The shared backdrop is never drawn on.
    const auto picture =
        placed->Backdrop ? placed->Backdrop->Clone() : platform::Picture::Create(view.Width(), view.Height());
    {
        RenderSettings::FullResolutionScope fullResolution;
        const auto graphics =
            picture->Graphics()->Clip(placed->Left, placed->Top, view.Width(), view.Height());
        view.Draw(*Extensions::ToGraphicsContext(graphics), false);
    }
    return std::make_shared<LargePictureObject>(*picture);
}

void GDExportTimer::WriteItem(const std::string& name, const std::string& diskName,
                              const std::shared_ptr<LargePictureObject>& picture, int dpi,
                              ExportProgressData& data) {
    data.FileName = name;
    const auto file = ExportFolder() ? ClaimFile(*ExportFolder(), diskName) : std::nullopt;
    if (!file) {
        data.Error = kBadFileName + diskName;
        return;
    }
    data.Error = WriteChecked(*Exporter(), *file, picture, dpi);
    if (Exporter()->Encrypted())
        data.FileData.push_back({name, file->Name(), 0, picture->Width(), picture->Height()});
}
