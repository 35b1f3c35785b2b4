#include "export/gallery/GDExportTimer.h"
#include "export/pages/PagePhotos.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/RenderSettings.h"
#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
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
#include <string_view>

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

// Whether `name` is the file of a piece of the wall whose file names start with `wall`
// ("Wall001"), at a canvas size ("Wall001-Piece003-40x30.jpg"): what an export of the wall's
// earlier design, of other sizes, left in the folder.
bool IsSizedPieceOf(std::string_view name, const std::string& wall) {
    const std::string piece = wall + "-Piece";
    if (name.size() <= piece.size() + 4 || name.substr(0, piece.size()) != piece ||
        !EqualsIgnoringCase(std::string(name.substr(name.size() - 4)), ".jpg"))
        return false;
    const auto number = name.substr(piece.size(), name.size() - piece.size() - 4);
    const auto dash = number.find('-');
    return dash != std::string_view::npos && dash > 0 &&
           std::all_of(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(dash),
                       [](char c) { return c >= '0' && c <= '9'; }) &&
           number.find('x', dash) != std::string_view::npos;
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
        for (int piece = 0; piece < static_cast<int>(data->Children().size()); ++piece)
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
            return GD::Data::WallData::FileNumbers(
                       mGalleryWalls)[static_cast<std::size_t>(found - mGalleryWalls.begin())] -
                   1;
        if (wall && wall->FileNumber() > 0)
            return wall->FileNumber() - 1;
    }
    return index;
}

std::string GDExportTimer::PieceFileName(int wall, int piece, const GD::Data::CanvasData& page) const {
    const auto size = std::dynamic_pointer_cast<GD::Data::CanvasSizeData>(page.Size());
    return CreateFileName(WallNumber(wall), piece, size.get());
}

std::string GDExportTimer::WallFileName(int index) const {
    return CreateFileName(WallNumber(index), -1, nullptr);
}

ExportRun::Plan GDExportTimer::PlanFiles() const {
    ExportRun::Plan plan;
    if (mExportForProofer) {
        plan.push_back({kCoverFileName, {}});
        plan.push_back({kBackCoverFileName, {}});
    }
    for (const auto& item : mItems) {
        const auto& wall = mExportWalls[static_cast<std::size_t>(item.wall)];
        if (!wall || item.piece < 0) {
            ExportRun::PlannedFile file{WallFileName(item.wall), {}};
            // A whole wall shows each page at the wall picture's scale: the full canvas, wrap
            // included, at that many pixels per inch.
            const auto forPrint = wall ? ViewForPrint(wall) : std::nullopt;
            const double pixelsPerInch = forPrint ? forPrint->View->Scale().PixelsPerInch() : 0;
            for (const auto& frame :
                 wall ? wall->Children() : std::vector<std::shared_ptr<GD::Data::FrameData>>()) {
                const auto page = frame ? frame->Content() : nullptr;
                const auto size = page ? page->CanvasSize() : nullptr;
                if (!size || page->GetWidth() <= 0)
                    continue;
                auto photos =
                    PagePhotos::PhotosOn(page, pixelsPerInch * size->WidthInches() / page->GetWidth());
                file.Photos.insert(file.Photos.end(), photos.begin(), photos.end());
            }
            plan.push_back(std::move(file));
            continue;
        }
        const auto& frame = wall->Children()[static_cast<std::size_t>(item.piece)];
        const auto page = frame ? frame->Content() : nullptr;
        if (!page) {
            plan.push_back({CreateFileName(WallNumber(item.wall), item.piece, nullptr), {}});
            continue;
        }
        // A piece is its page at the page's own pixels. The wall's pieces at the sizes of its
        // earlier design go when these take their place.
        ExportRun::PlannedFile file{PieceFileName(item.wall, item.piece, *page),
                                    PagePhotos::PhotosOn(page, 1.0)};
        file.Supersedes = [wall = "Wall" + FormatNumber(WallNumber(item.wall) + 1)](std::string_view name) {
            return IsSizedPieceOf(name, wall);
        };
        plan.push_back(std::move(file));
    }
    return plan;
}

void GDExportTimer::SetFilesPlan(const ExportRun::Plan& plan) {
    const auto covers = std::min<std::size_t>(static_cast<std::size_t>(CoverCount()), plan.size());
    mCoverNames.clear();
    for (std::size_t i = 0; i < covers; ++i)
        mCoverNames.push_back(plan[i].Name);
    SetPlan(ExportRun::Plan(plan.begin() + static_cast<std::ptrdiff_t>(covers), plan.end()));
}

ExportRun::WriteReport GDExportTimer::FilesReport() const {
    auto report = Report();
    report.Files.insert(report.Files.begin(), mCoverReports.begin(), mCoverReports.end());
    return report;
}

std::string GDExportTimer::PlannedName(const std::string& own) const {
    const auto* planned = PlannedFile(Iteration());
    return planned ? planned->Name : own;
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
        const auto name = PlannedName(WallFileName(item.wall));
        std::shared_ptr<LargePictureObject> picture;
        std::vector<std::string> unreadable;
        {
            ExportProfileScope profile(Projects(), Exporter()->GetProfile());
            picture = RenderForFile([&] { return RenderWall(wall); }, unreadable);
        }
        if (!unreadable.empty()) {
            data.FileName = name;
            data.Error = UnreadableError(unreadable);
        } else if (picture) {
            WriteItem(name, name, picture, kResolution, data);
        } else {
            data.FileName = name;
            data.Error = kNoWallSize;
        }
    } else {
        const auto& frame = wall->Children()[static_cast<std::size_t>(item.piece)];
        const auto page = frame ? frame->Content() : nullptr;
        if (!page) {
            data.Error = kNoPage;
        } else {
            const auto name = PlannedName(PieceFileName(item.wall, item.piece, *page));
            std::shared_ptr<LargePictureObject> picture;
            std::vector<std::string> unreadable;
            {
                ExportProfileScope profile(Projects(), Exporter()->GetProfile());
                const auto canvas = std::make_shared<OrvixCanvas>();
                canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
                canvas->SetPage(page);
                picture = RenderForFile([&] { return canvas->GetFullResolutionExport(); }, unreadable);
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
            const auto size = std::dynamic_pointer_cast<GD::Data::CanvasSizeData>(page->Size());
            const int dpi = size && size->Dpi() > 0 ? size->Dpi() : page->DPI();
            if (!unreadable.empty()) {
                data.FileName = name;
                data.Error = UnreadableError(unreadable);
            } else if (picture) {
                WriteItem(name, diskName, picture, dpi, data);
            } else {
                data.Error = kNoPicture;
            }
        }
    }
    UpdateUI(data);
    Advance();
}

void GDExportTimer::WriteCovers() {
    mCoverReports.clear();
    const auto write = [this](const std::shared_ptr<platform::Picture>& cover, const char* own,
                              std::size_t index) {
        const std::string name = index < mCoverNames.size() ? mCoverNames[index] : std::string(own);
        const auto file = ExportFolder() ? ClaimFile(*ExportFolder(), name) : std::nullopt;
        std::optional<std::string> error;
        if (!cover) {
            error = kNoCover;
        } else if (!file) {
            error = kBadFileName + name;
        } else {
            try {
                error = WriteChecked(*Exporter(), *file, std::make_shared<LargePictureObject>(*cover),
                                     kResolution);
            } catch (const std::exception& failure) {
                error = failure.what();
            }
        }
        if (error)
            AppLog::Error(this, *error + " (Filename: " + name + ")");
        mCoverReports.push_back({name, error.value_or(std::string()), {}});
    };
    write(AssetLibrary::GDProoferCover(), kCoverFileName, 0);
    write(AssetLibrary::GDProoferBackCover(), kBackCoverFileName, 1);
}

std::optional<GDExportTimer::WallForPrint>
GDExportTimer::ViewForPrint(const std::shared_ptr<GD::Data::WallData>& shown) const {
    auto& wall = *shown;
    if (!(wall.Width() > 0) || !(wall.Height() > 0))
        return std::nullopt;
    WallForPrint forPrint;
    forPrint.View = std::make_shared<GD::UI::WallView>();
    auto& view = *forPrint.View;
    view.SetWall(shown);
    // No size labels or marks of the screen (drawn for a file, the canvases carry none of theirs).
    auto options = view.DrawOptions();
    options.ShowSizes = false;
    options.ShowDamage = false;
    view.SetDrawOptions(options);
    if (mExportForProofer) {
        forPrint.Backdrop = AssetLibrary::GDProoferBackdrop();
        if (!forPrint.Backdrop)
            return std::nullopt;
        const auto& backdrop = *forPrint.Backdrop;
        if (wall.Width() / wall.Height() > kBackdropRatio) {
            view.SetWidth(backdrop.Width());
            view.SetHeight(WholePixels(backdrop.Width() * wall.Height() / wall.Width()));
        } else {
            view.SetHeight(backdrop.Height());
            view.SetWidth(WholePixels(backdrop.Height() * wall.Width() / wall.Height()));
        }
        forPrint.Left = WholePixels(backdrop.Width() / 2.0 - view.Width() / 2.0);
        forPrint.Top = WholePixels(backdrop.Height() / 2.0 - view.Height() / 2.0);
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
    return forPrint;
}

std::shared_ptr<LargePictureObject>
GDExportTimer::RenderWall(const std::shared_ptr<GD::Data::WallData>& shown) const {
    const auto forPrint = ViewForPrint(shown);
    if (!forPrint)
        return nullptr;
    auto& view = *forPrint->View;
    // The shared backdrop is never drawn on.
    const auto picture = forPrint->Backdrop ? forPrint->Backdrop->Clone()
                                            : platform::Picture::Create(view.Width(), view.Height());
    {
        RenderSettings::FullResolutionScope fullResolution;
        const auto graphics =
            picture->Graphics()->Clip(forPrint->Left, forPrint->Top, view.Width(), view.Height());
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
