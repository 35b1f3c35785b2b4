#pragma once
// Writes the walls of a wall gallery to picture files, one item per tick: either whole walls
// ("Wall001.jpg", the wall drawn as the gallery shows it) or the pieces hung on them
// ("Wall002-Piece003-16x20.jpg", each frame's page at full print resolution). The wall and piece
// numbers are the walls' positions in the list and the frames' positions on their wall, from 1.
//
// A proofing run (whole walls only) draws each wall centred on the shipped backdrop and writes
// "Cover.jpg" and "BackCover.jpg" with its first item. An encrypted exporter (pieces only, for
// the ordering service) writes each piece under its page's GUID text with no extension, reports
// it in the item's FileData, may rotate it by its catalogue size's rotation, and opens no folder.
//
// Pieces of walls without frames do not exist: empty walls are skipped and a run with nothing
// to write finishes in its first tick. A wall without a size (whole walls) or a frame without a
// page (pieces) is an item reported as failed, and the run goes on. Everything else of running,
// cancelling and failing is ExportTimer's. Main thread only.
#include "export/run/ExportTimer.h"

#include <memory>
#include <string>
#include <vector>

namespace GD::Data {
class CanvasData;
class CanvasSizeData;
class WallData;
} // namespace GD::Data

class GDExportTimer : public ExportTimer {
public:
    inline static constexpr const char* kNoWallSize = "The wall has no size to draw it at";
    inline static constexpr const char* kNoPage = "The frame has no page to export";
    inline static constexpr const char* kNoWall = "The wall is missing";
    inline static constexpr int kResolution = 300;
    // Walls wider than this against their height fill the backdrop's width, others its height.
    inline static constexpr double kBackdropRatio = 10.0 / 7.0;

    // Renders with the export settings of `projects`, which outlives the timer.
    explicit GDExportTimer(ProjectManager& projects) : ExportTimer(projects) {}

    const std::vector<std::shared_ptr<GD::Data::WallData>>& ExportWalls() const { return mExportWalls; }
    void SetExportWalls(std::vector<std::shared_ptr<GD::Data::WallData>> walls);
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
    // The files a readable export of the walls writes into `folder`, covers first: what the
    // replace question (ReplacedFiles) looks at before the run.
    static std::vector<platform::FolderItem>
    Files(const platform::FolderItem& folder, const std::vector<std::shared_ptr<GD::Data::WallData>>& walls,
          bool entireWalls, bool forProofer);

protected:
    void RunLogic() override;
    // The run's end, then the export-complete notice naming the colour profile the files were
    // written in, for an order's encoded pieces too. A run that had nothing to write ends without
    // it.
    void Finished() override;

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
    static std::string PieceFileName(int wall, int piece, const GD::Data::CanvasData& page);
    void WriteCovers();
    std::shared_ptr<ImageHelper::LargePictureObject>
    RenderWall(const std::shared_ptr<GD::Data::WallData>& wall) const;
    void WriteItem(const std::string& name, const std::string& diskName,
                   const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int dpi,
                   ExportProgressData& data);

    std::vector<std::shared_ptr<GD::Data::WallData>> mExportWalls;
    bool mExportEntireWalls = false;
    bool mExportForProofer = false;
    int mExportWallSize = 0;
    std::vector<Item> mItems;
};
