// The grid's layout: wrapping rows sized from the width, or one strip sized from the height; the
// images of a group side by side with link icons in the gaps between them; the row map of the
// keyboard moves.
#include "images/grid/ImageGridControl.h"
#include "ui/assets/AssetWellPictures.h"

#include "core/extensions/SortExtensions.h"
#include "core/log/AppLog.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/core/ScopedFlag.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

// A real position or size as whole pixels, the fraction dropped.
int Trunc(double value) {
    return platform::TruncateToInt32(value);
}

} // namespace

void ImageGridControl::RefreshGroups() {
    // Built from the catalogue's list without asking it to mend the images: a refresh of a view
    // writes nothing, and an id the catalogue does not know only leaves its image ungrouped. Each
    // image stands under the first of its groups that exists, so it is shown once.
    if (!mCatalogue.Initialized)
        mCatalogue.Refresh();
    // By id text, which is how ids compare.
    std::unordered_map<std::string, std::int32_t> known;
    for (std::size_t position = 0; position < mCatalogue.Groups.size(); ++position)
        if (const auto& group = mCatalogue.Groups[position])
            known.emplace(group->Id().GuidString(), static_cast<std::int32_t>(position));
    mGroupMap = {};
    const bool story = mSortMode == GlobalDefs::EnumImageSortField::Story;
    if (story) {
        mGroupMap.ByIndex[-1];
        for (const auto& [id, position] : known)
            mGroupMap.ByIndex[position];
    }
    for (const auto& image : mFilteredImages) {
        const auto& groups = image->Groups();
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&known](const Guid& id) { return known.contains(id.GuidString()); });
        if (story)
            mGroupMap.ByIndex[group == groups.end() ? -1 : known.at(group->GuidString())].push_back(image);
        else if (group != groups.end())
            mGroupMap.ById[group->GuidString()].push_back(image);
    }
}

std::string ImageGridControl::GroupKeyOf(const Image& image) const {
    for (const auto& id : image.Groups())
        if (mGroupMap.ById.contains(id.GuidString()))
            return id.GuidString();
    if (!image.Groups().empty())
        AppLog::Info(this, kCouldNotFindGroup + image.Groups().front().GuidString());
    return {};
}

int ImageGridControl::LinkIconHeight() const {
    const auto icon = AssetLibrary::LinkIcon();
    return icon ? icon->Height() : 0;
}

void ImageGridControl::Event_Resized() {
    LayoutImages(false);
}

void ImageGridControl::LayoutImages(bool rebuild) {
    // A pass asked for while one runs (a resize from inside it) is dropped, not queued.
    if (DoingLayout())
        return;
    // The cells left for later are on no panel: the pass adds the cells it places.
    rebuild = rebuild || mCellsWaiting;
    {
        ScopedFlag doing(DoingLayout());
        mLinkPositions.clear();
        mCellsWaiting = false;
        if (LayoutMode == 0)
            LayoutGrid(rebuild);
        else
            LayoutSingleRow(rebuild);
    }
    Invalidate();
}

void ImageGridControl::LayoutGrid(bool rebuild) {
    if (mSortMode == GlobalDefs::EnumImageSortField::Story)
        LayoutGridStory(rebuild);
    else
        LayoutGridNormal(rebuild);
}

void ImageGridControl::LayoutSingleRow(bool rebuild) {
    if (mSortMode == GlobalDefs::EnumImageSortField::Story)
        LayoutSingleRowStory(rebuild);
    else
        LayoutSingleRowNormal(rebuild);
}

void ImageGridControl::LayoutGridNormal(bool rebuild) {
    LayoutNormal(rebuild);
}

void ImageGridControl::LayoutSingleRowNormal(bool rebuild) {
    LayoutNormal(rebuild);
}

void ImageGridControl::LayoutGridStory(bool rebuild) {
    LayoutStory(rebuild);
}

void ImageGridControl::LayoutSingleRowStory(bool rebuild) {
    LayoutStory(rebuild);
}

void ImageGridControl::CalculateOptimalThumbnailSize() {
    const int available = Width() - Margin() - 2 * Gutter();
    const double pitch = kBaseThumbnailSize + Margin();
    const int columns = Trunc(available / pitch);
    const int leftover = Trunc(available - columns * pitch);
    const int extra = columns + 1 == 0 ? 0 : leftover / (columns + 1);
    SetThumbnailSize(extra > 0 ? kBaseThumbnailSize - extra : kBaseThumbnailSize);
}

ImageGridControl::Flow ImageGridControl::StartPass(bool rebuild) {
    if (rebuild)
        Panel()->ClearChildren();
    PositionMap().clear();
    // Rows start inside the edge spaces, the strip under its bar; both moved back by the scroll.
    Flow flow;
    flow.placing = Width() > 0 && Height() > 0;
    const int scroll = Scrollbar()->Value();
    if (Strip()) {
        SetThumbnailSize(Height() - 2 * Margin());
        flow.x = Margin() - scroll;
        flow.y = Margin() - kStripBarHeight;
    } else {
        CalculateOptimalThumbnailSize();
        flow.x = Margin() + Gutter();
        flow.y = Gutter() + Margin() - scroll;
    }
    // Without an area there is no view to fill first: every cell waits for the first size.
    if (mCellsMayWait)
        flow.limit = !flow.placing ? std::numeric_limits<int>::min() : Strip() ? 2 * Width() : 2 * Height();
    return flow;
}

bool ImageGridControl::StopsHere(const Flow& flow) {
    if (!flow.limit || (Strip() ? flow.x : flow.y) < *flow.limit)
        return false;
    mCellsWaiting = true;
    return true;
}

void ImageGridControl::ScrollOverEveryCell() {
    // Every cell has one size, so every row but the last is as full as the first; a pass stops
    // only where a row starts.
    std::size_t made = 0;
    for (const auto& [row, cells] : PositionMap())
        made += cells.size();
    const auto rowsMade = PositionMap().size();
    if (made == 0 || rowsMade == 0)
        return;
    const std::size_t all = mFilteredImages.size();
    const std::size_t columns = std::max<std::size_t>(1, PositionMap().begin()->second.size());
    const std::size_t more = Strip() ? all - made : (all + columns - 1) / columns - rowsMade;
    const double pitch = ThumbnailSize() + Margin();
    Scrollbar()->SetMaximum(Scrollbar()->Maximum() + Trunc(static_cast<double>(more) * pitch));
}

void ImageGridControl::MakeDeferredCells() {
    if (DoingLayout())
        return;
    mCellsMayWait = false;
    if (mCellsWaiting)
        LayoutImages(true);
}

void ImageGridControl::MakeRestAfterScreenful() {
    if (!mCellsWaiting || mRestAsked)
        return;
    // A cell whose photograph has no thumbnail to show (none stored, or bytes that are no
    // picture, let go of) has drawn all it will: it holds back no other cell.
    const auto drawn = [](const CellRef& cell) {
        const auto& image = cell->Image();
        return cell->Thumb() != nullptr || !image || (!image->StoredThumb() && !image->DecodedThumb());
    };
    const auto shown = ShownCells();
    if (!std::all_of(shown.begin(), shown.end(), drawn))
        return;
    // After this paint has reached the screen, not inside it.
    mRestAsked = true;
    std::weak_ptr<ImageGridControl> weak = std::static_pointer_cast<ImageGridControl>(shared_from_this());
    platform::PostToMainThread([weak] {
        if (const auto self = weak.lock())
            self->MakeDeferredCells();
    });
}

void ImageGridControl::LayoutNormal(bool rebuild) {
    Flow flow = StartPass(rebuild);
    // Looked up for every grouped image: a shoot of bracketed stacks has thousands of groups.
    std::unordered_set<std::string> placedGroups;
    for (const auto& image : mFilteredImages) {
        if (StopsHere(flow))
            break;
        const auto key = GroupKeyOf(*image);
        if (key.empty()) {
            PlaceCell(image, flow, rebuild);
            continue;
        }
        if (!placedGroups.insert(key).second)
            continue; // shown with its group, where the group's first image stands
        if (Strip())
            PlaceGroupInRow(key, flow, rebuild);
        else
            PlaceGroupInGrid(key, flow, rebuild);
    }
    if (Strip())
        CloseStripPass();
    else
        CloseGridPass();
    if (mCellsWaiting && flow.placing)
        ScrollOverEveryCell();
}

void ImageGridControl::LayoutStory(bool rebuild) {
    Flow flow = StartPass(rebuild);
    // Every group in the manager's order, then the images in no group; no breaks between groups.
    bool stopped = false;
    for (const auto& [index, members] : mGroupMap.ByIndex) {
        if (index < 0)
            continue;
        if ((stopped = StopsHere(flow)))
            break;
        PlaceMembers(members, flow, rebuild);
    }
    if (const auto ungrouped = mGroupMap.ByIndex.find(-1); !stopped && ungrouped != mGroupMap.ByIndex.end())
        for (const auto& image : ungrouped->second) {
            if (StopsHere(flow))
                break;
            PlaceCell(image, flow, rebuild);
        }
    if (Strip())
        CloseStripPass();
    else
        CloseGridPass();
    if (mCellsWaiting && flow.placing)
        ScrollOverEveryCell();
}

void ImageGridControl::PlaceGroupInGrid(const std::string& key, Flow& flow, bool addToPanel) {
    const auto found = mGroupMap.ById.find(key);
    if (found == mGroupMap.ById.end()) {
        AppLog::Info(this, kCouldNotFindGroup + key);
        return;
    }
    auto members = found->second;
    Extensions::SortImages(members, static_cast<std::int32_t>(mSortMode));
    PlaceMembers(std::move(members), flow, addToPanel);
}

void ImageGridControl::PlaceGroupInRow(const std::string& key, Flow& flow, bool addToPanel) {
    // The members follow one another in the strip as in a row; only rows break.
    PlaceGroupInGrid(key, flow, addToPanel);
}

void ImageGridControl::PlaceMembers(ImageList members, Flow& flow, bool addToPanel) {
    const int iconHeight = LinkIconHeight();
    const double size = ThumbnailSize();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int scroll = Scrollbar()->Value();
        if (i > 0) {
            // The icon fills the gap left of the cell, centred on the cell's height.
            if (Strip())
                mLinkPositions.push_back({scroll + flow.x - Margin(),
                                          Trunc(flow.y + kStripBarHeight + size / 2 - iconHeight / 2.0)});
            else
                mLinkPositions.push_back(
                    {flow.x - Margin(), Trunc(scroll + flow.y + size / 2 - iconHeight / 2.0)});
        }
        const auto rowEnd = PlaceCell(members[i], flow, addToPanel);
        // A group that goes on in the next row shows a link after the row's last member.
        if (rowEnd && i + 1 < members.size())
            mLinkPositions.push_back({rowEnd->X - Gutter(),
                                      Trunc(Scrollbar()->Value() + rowEnd->Y + size / 2 - iconHeight / 2.0)});
    }
}

std::optional<platform::Point> ImageGridControl::PlaceCell(const std::shared_ptr<Image>& image, Flow& flow,
                                                           bool addToPanel) {
    const auto cell = GetContainterForItem(image);
    if (!flow.placing) {
        if (addToPanel)
            Panel()->AddChild(cell);
        return std::nullopt;
    }
    cell->SetTop(flow.y);
    cell->SetLeft(flow.x);
    cell->SetY(flow.row);
    cell->SetX(flow.column);
    if (addToPanel)
        Panel()->AddChild(cell);
    UpdatePositionMap(cell, flow.row, flow.column);

    const double size = ThumbnailSize();
    flow.x = Trunc(flow.x + size + Margin());
    if (Strip() || !(Width() < flow.x + size + Margin() + Gutter())) {
        ++flow.column;
        return std::nullopt;
    }
    // The next cell would not fit: the row breaks, so every row holds at least one cell.
    const platform::Point rowEnd{flow.x, flow.y};
    ++flow.row;
    flow.column = 0;
    flow.y = Trunc(flow.y + size + Margin());
    flow.x = Margin() + Gutter();
    return rowEnd;
}

void ImageGridControl::UpdatePositionMap(const CellRef& cell, int row, int /*column*/) {
    PositionMap()[row].push_back(cell);
}

void ImageGridControl::SetWheelLine() {
    // A wheel notch (three lines unless the desktop says otherwise) scrolls about a row.
    Scrollbar()->SetLineStep(Trunc((ThumbnailSize() + Margin()) / 3));
}

void ImageGridControl::CloseGridPass() {
    // The bar takes its orientation from its shape: a strip's pass may have left it wide.
    Scrollbar()->SetWidth(FlatUIScrollbar::kThickness);
    Scrollbar()->SetHeight(Height());
    Scrollbar()->SetOrientation(FlatUIScrollbar::Orientation::Vertical);
    Panel()->SetWidth(Width());
    Panel()->SetHeight(Height());
    SetWheelLine();
    Scrollbar()->Resync();
}

void ImageGridControl::CloseStripPass() {
    Scrollbar()->SetHeight(kStripBarHeight);
    Scrollbar()->SetWidth(Width());
    Scrollbar()->SetOrientation(FlatUIScrollbar::Orientation::Horizontal);
    Panel()->Reposition({0, kStripBarHeight, Width(), Height() - kStripBarHeight});
    SetWheelLine();
    Scrollbar()->Resync();
}
