#pragma once
// Writes the walls of a wall gallery to picture files, one item per tick: either whole walls
// ("Wall001.jpg", the wall drawn as the gallery shows it) or the pieces hung on them
// ("Wall002-Piece003-16x20.jpg", each frame's page at full print resolution). The piece numbers
// are the frames' positions on their wall, from 1; the wall numbers are the rooms' places in their
// gallery when the gallery's walls are given, so a room's files keep their names whichever rooms
// an export takes, else the walls' positions in the list.
//
// A proofing run (whole walls only) draws each wall centred on the shipped backdrop and writes
// "Cover.jpg" and "BackCover.jpg" with its first item. An encrypted exporter (pieces only, for
// the ordering service) writes each piece under its page's GUID text with no extension, reports
// it in the item's FileData, may rotate it by its catalogue size's rotation, and opens no folder.
//
// Before the run, PlanFiles says what it will write (the export run's plan: the covers, then one
// file per item, each with the photographs it shows and their enlargement there); a run given
// that plan back (SetFilesPlan) writes under its names and reports every file, covers included
// (FilesReport). Every picture is drawn for a file: without the screen's marks, and a photograph
// whose file cannot be read then fails its item instead of leaving its frame empty.
//
// Pieces of walls without frames do not exist: empty walls are skipped and a run with nothing
// to write finishes in its first tick. A wall without a size (whole walls) or a frame without a
// page (pieces) is an item reported as failed, and the run goes on. Everything else of running,
// cancelling and failing is ExportTimer's; the end's message is the export run's. Main thread
// only.
#include "export/pages/ExportTimer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GD::Data {
class CanvasData;
class CanvasSizeData;
class WallData;
} // namespace GD::Data
namespace GD::UI {
class WallView;
}
namespace platform {
class Picture;
}

class GDExportTimer : public ExportTimer {
public:
    inline static constexpr const char* kNoWallSize = "The wall has no size to draw it at";
    inline static constexpr const char* kNoPage = "The frame has no page to export";
    inline static constexpr const char* kNoWall = "The wall is missing";
    inline static constexpr const char* kNoCover = "The proofer's cover picture is missing";
    inline static constexpr int kResolution = 300;
    // The proofer's shipped cover pictures, written first.
    inline static constexpr const char* kCoverFileName = "Cover.jpg";
    inline static constexpr const char* kBackCoverFileName = "BackCover.jpg";
    // Walls wider than this against their height fill the backdrop's width, others its height.
    inline static constexpr double kBackdropRatio = 10.0 / 7.0;
    // Asked before print files whose photographs would be enlarged beyond what prints sharp, and
    // before whole walls that would show them soft.
    inline static constexpr const char* kEnlargedPiecesTxt =
        "Some photographs will be enlarged beyond what they print sharp on their canvases:";
    inline static constexpr const char* kEnlargedPiecesHint =
        "Their canvases show the warning badge on the wall. Choose larger photographs or smaller "
        "canvases for a sharp print, or export as it is.";
    inline static constexpr const char* kEnlargedWallsTxt =
        "Some photographs will be enlarged beyond what shows sharp in these pictures of the walls:";
    inline static constexpr const char* kEnlargedWallsHint =
        "An enlarged photograph looks soft. Choose larger photographs, or export as it is.";

    // Renders with the export settings of `projects`, which outlives the timer.
    explicit GDExportTimer(ProjectManager& projects) : ExportTimer(projects) {}

    const std::vector<std::shared_ptr<GD::Data::WallData>>& ExportWalls() const { return mExportWalls; }
    void SetExportWalls(std::vector<std::shared_ptr<GD::Data::WallData>> walls);
    // The walls of the gallery the exported walls hang in, in the gallery's order: with their
    // file numbers (WallData::FileNumbers) they number the files, so that a room exported alone
    // keeps its own number. Empty: the walls' own numbers, else the positions in ExportWalls,
    // number them.
    const std::vector<std::shared_ptr<GD::Data::WallData>>& GalleryWalls() const { return mGalleryWalls; }
    void SetGalleryWalls(std::vector<std::shared_ptr<GD::Data::WallData>> walls) {
        mGalleryWalls = std::move(walls);
    }
    // The number, from 0, that the wall at `index` of ExportWalls has in file names: its file
    // number less one, or `index` for a wall neither numbered nor among GalleryWalls.
    int WallNumber(int index) const;
    // True: one picture per wall; false: one per frame.
    bool ExportEntireWalls() const { return mExportEntireWalls; }
    void SetExportEntireWalls(bool on);
    // Proofing: covers first and walls on the backdrop (with whole walls).
    bool ExportForProofer() const { return mExportForProofer; }
    void SetExportForProofer(bool on) { mExportForProofer = on; }
    // The longer side in pixels of a whole wall outside proofing.
    int ExportWallSize() const { return mExportWallSize; }
    void SetExportWallSize(int pixels) { mExportWallSize = pixels; }

    int WorkItemCount() const override { return static_cast<int>(mItems.size()); }
    // The wall of the item, from 0; -1 past the last item.
    int WallOfItem(int item) const;

    // "Wall" + the wall's number, "-Piece" + the piece's number when `piece` is 0 or more, then
    // "-" + front width + "x" + front height of the size when there is one (inches; centimetres
    // for millimetre sizes; the stored values for any other unit), then ".jpg". Indexes from 0.
    // The numbers never depend on the user's locale.
    static std::string CreateFileName(int wall, int piece, const GD::Data::CanvasSizeData* size);
    // At least three digits, zeros in front: 7 gives "007", 1234 "1234".
    static std::string FormatNumber(int number);
    // The files these settings write, in writing order, worked out without touching the disk: the
    // covers of a proofer first, then one per item under its readable name (an encrypted
    // exporter writes its pieces under their pages' GUID texts all the same), each with the
    // photographs it shows and how many times each is enlarged at the size the file is written.
    ExportRun::Plan PlanFiles() const;
    // The plan of PlanFiles as the export run named it: the covers and the items are written
    // under its names.
    void SetFilesPlan(const ExportRun::Plan& plan);
    // Every file the run came to, covers first, as the export run judges them.
    ExportRun::WriteReport FilesReport() const;
    // The words of the photographs' question about the files of these settings.
    const char* EnlargedHeading() const {
        return mExportEntireWalls ? kEnlargedWallsTxt : kEnlargedPiecesTxt;
    }
    const char* EnlargedHint() const { return mExportEntireWalls ? kEnlargedWallsHint : kEnlargedPiecesHint; }

protected:
    void RunLogic() override;

private:
    struct Item {
        int wall = 0;
        int piece = -1;
    };

    void MakeItems();
    // One item per wall (whole walls, or a missing wall) or per frame hung on it.
    static std::vector<Item> ItemsOf(const std::vector<std::shared_ptr<GD::Data::WallData>>& walls,
                                     bool entireWalls);
    // The name of the frame's picture: its wall's and its own number, and its page's size.
    std::string PieceFileName(int wall, int piece, const GD::Data::CanvasData& page) const;
    // A wall's view at the size its picture is written, and where it stands in the picture.
    struct WallForPrint {
        std::shared_ptr<GD::UI::WallView> View;
        std::shared_ptr<platform::Picture> Backdrop; // proofing: drawn on a copy
        int Left = 0;
        int Top = 0;
    };
    // Nothing for a wall without a size, or without a backdrop to draw a proofer on.
    std::optional<WallForPrint> ViewForPrint(const std::shared_ptr<GD::Data::WallData>& wall) const;
    std::string WallFileName(int index) const;
    // The name the plan gives the running item, or `own` without a plan.
    std::string PlannedName(const std::string& own) const;
    // How many covers come before the items.
    int CoverCount() const { return mExportForProofer ? 2 : 0; }
    void WriteCovers();
    std::shared_ptr<ImageHelper::LargePictureObject>
    RenderWall(const std::shared_ptr<GD::Data::WallData>& wall) const;
    void WriteItem(const std::string& name, const std::string& diskName,
                   const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int dpi,
                   ExportProgressData& data);

    std::vector<std::shared_ptr<GD::Data::WallData>> mExportWalls;
    std::vector<std::shared_ptr<GD::Data::WallData>> mGalleryWalls;
    bool mExportEntireWalls = false;
    bool mExportForProofer = false;
    int mExportWallSize = 0;
    std::vector<Item> mItems;
    // The covers' names from the plan, and what became of them.
    std::vector<std::string> mCoverNames;
    std::vector<ExportRun::FileReport> mCoverReports;
};
