#include "images/assets/AssetGridControl.h"

#include "images/assets/PatternDataTemplate.h"
#include "images/assets/RoomDataTemplate.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/core/ScopedFlag.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A real position or size as whole pixels, the fraction dropped.
int Trunc(double value) {
    return platform::TruncateToInt32(value);
}

} // namespace

std::shared_ptr<AssetGridControl> AssetGridControl::Create(SettingsManager& settings, ImageList images) {
    auto grid = std::make_shared<AssetGridControl>(settings);
    Build(*grid, std::move(images));
    return grid;
}

AssetGridControl::~AssetGridControl() = default;

// --- Settings ------------------------------------------------------------------------------------

void AssetGridControl::SetAssetDropPanel(std::shared_ptr<FlatUIObject> panel) {
    mAssetDropPanel = std::move(panel);
    if (mAssetDropPanel) {
        mAssetDropPanel->SetHeight(Height());
        mAssetDropPanel->SetTop(0);
        mAssetDropPanel->SetLeft(kDropPanelLeft);
        AddChild(mAssetDropPanel);
        PositionScrollPanelForRow();
    }
    LayoutImages(true);
}

// --- Images and cells ----------------------------------------------------------------------------

void AssetGridControl::UpdateUI() {
    CleanupSelections();
    LayoutImages(true);
}

AssetGridControl::CellRef AssetGridControl::MakeCell(const std::shared_ptr<Image>& image, int size) {
    if (AssetType == GlobalDefs::EnumAssetType::Room)
        return std::make_shared<RoomDataTemplate>(mSettings, image, size);
    return std::make_shared<PatternDataTemplate>(image, size);
}

void AssetGridControl::FitCell(Cell& cell, int size) {
    cell.SetThumbnailSize(size);
}

bool AssetGridControl::SameImage(const Image& a, const Image& b) const {
    return a.Id() == b.Id();
}

DragPayload::Kind AssetGridControl::DragKind() const {
    return AssetType == GlobalDefs::EnumAssetType::Room ? DragPayload::Kind::RoomTemplate
                                                        : DragPayload::Kind::Images;
}

// --- Layout --------------------------------------------------------------------------------------

void AssetGridControl::Event_Resized() {
    if (LayoutMode == 2)
        PositionScrollPanelForRow();
    LayoutImages(false);
    Invalidate();
}

void AssetGridControl::LayoutImages(bool rebuild) {
    // A pass asked for while one runs (a resize from inside it) is dropped, not queued.
    if (DoingLayout())
        return;
    {
        ScopedFlag doing(DoingLayout());
        if (LayoutMode != 0)
            LayoutSingleRow(rebuild);
        else
            LayoutGrid(rebuild);
    }
    Invalidate();
}

void AssetGridControl::CalculateOptimalThumbnailSize() {
    // Measured on the grid's own width: the panel takes that width only at the end of the pass,
    // and a size from its old width would leave a widened grid's cells sized for the old one.
    const int available = Width() - Gutter() - Margin() - Gutter();
    const int pitch = kBaseThumbnailSize + Margin();
    const int columns = Trunc(static_cast<double>(available) / pitch);
    const int rest = available - columns * pitch;
    const int extra = columns + 1 == 0 ? 0 : rest / (columns + 1);
    SetThumbnailSize(extra > 0 ? kBaseThumbnailSize - extra : kBaseThumbnailSize);
}

void AssetGridControl::LayoutGrid(bool rebuild) {
    if (rebuild)
        ScrollPanel()->ClearChildren();
    PositionMap().clear();
    CalculateOptimalThumbnailSize();
    const double size = ThumbnailSize();
    int x = Margin() + Gutter();
    int y = Margin() + Gutter() - Scrollbar()->Value();
    int row = 0;
    int column = 0;
    for (const auto& image : Images()) {
        const auto cell = GetContainterForItem(image);
        if (!cell)
            continue;
        cell->SetTop(y);
        cell->SetLeft(x);
        cell->SetY(row);
        cell->SetX(column);
        if (rebuild)
            ScrollPanel()->AddChild(cell);
        UpdatePositionMap(cell, row);
        x = Trunc(x + size + Margin());
        if (Width() < x + size + Margin() + Gutter()) {
            ++row;
            column = 0;
            y = Trunc(y + size + Margin());
            x = Margin() + Gutter();
        } else {
            ++column;
        }
    }
    Scrollbar()->SetWidth(FlatUIScrollbar::kThickness);
    Scrollbar()->SetHeight(Height());
    Scrollbar()->SetOrientation(FlatUIScrollbar::Orientation::Vertical);
    ScrollPanel()->SetWidth(Width());
    ScrollPanel()->SetHeight(Height());
    Scrollbar()->Resync();
}

void AssetGridControl::LayoutSingleRow(bool rebuild) {
    if (rebuild)
        ScrollPanel()->ClearChildren();
    PositionMap().clear();
    SetThumbnailSize(Height() - 2 * Margin());
    const double size = ThumbnailSize();
    const int value = Scrollbar()->Value();
    int x = mAssetDropPanel ? -value : Margin() - value;
    int column = 0;
    for (const auto& image : Images()) {
        const auto cell = GetContainterForItem(image);
        if (!cell)
            continue;
        // The panel sits kRowBarHeight down, so the row starts Margin below the grid's top.
        cell->SetTop(Margin() - kRowBarHeight);
        cell->SetLeft(x);
        cell->SetY(0);
        cell->SetX(column);
        if (rebuild)
            ScrollPanel()->AddChild(cell);
        UpdatePositionMap(cell, 0);
        x = Trunc(x + size + Margin());
        ++column;
    }
    PositionScrollPanelForRow();
}

void AssetGridControl::PositionScrollPanelForRow() {
    if (LayoutMode == 2) {
        if (mAssetDropPanel) {
            mAssetDropPanel->SetHeight(Height());
            const int edge = mAssetDropPanel->Left() + mAssetDropPanel->Width();
            ScrollPanel()->SetWidth(Width() - edge);
            ScrollPanel()->SetLeft(edge);
        } else {
            ScrollPanel()->SetWidth(Width());
            ScrollPanel()->SetLeft(0);
        }
        ScrollPanel()->SetHeight(Height() - kRowBarHeight);
        ScrollPanel()->SetTop(kRowBarHeight);
        Scrollbar()->SetHeight(kRowBarHeight);
        Scrollbar()->SetWidth(ScrollPanel()->Width());
        Scrollbar()->SetLeft(ScrollPanel()->Left());
        Scrollbar()->SetOrientation(FlatUIScrollbar::Orientation::Horizontal);
    }
    Scrollbar()->Resync();
}

void AssetGridControl::UpdatePositionMap(const CellRef& cell, int row) {
    PositionMap()[row].push_back(cell);
}
