#include "gallery/data/WallEdits.h"

#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/types/Guid.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/FrameGroup.h"
#include "gallery/layout/ShapeFitting.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/DropEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace GD::Data::WallEdits {

namespace {

Math::AABB PixelSize(const Image& image) {
    return {0, 0, static_cast<double>(image.Width()), static_cast<double>(image.Height())};
}

bool SameBounds(const Math::AABB& a, const Math::AABB& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Adds the area to the change unless it holds it already.
void Add(WallChange& change, const Math::AABB& area) {
    if (std::none_of(change.Areas.begin(), change.Areas.end(),
                     [&](const Math::AABB& held) { return SameBounds(held, area); }))
        change.Areas.push_back(area);
}

// The canvas of the wall that shows the picture drops its rendering, and its bounds join the
// change; nothing for a picture on no canvas of the wall.
void PageChanged(const WallData& wall, const ImageFrame& picture, WallChange& change) {
    if (const auto frame = CanvasHolding(wall, picture.ParentDZ())) {
        frame->SetCache(nullptr);
        Add(change, frame->GetBounds());
    }
}

bool Holds(const WallData& wall, const std::shared_ptr<FrameData>& frame) {
    return std::find(wall.Children().begin(), wall.Children().end(), frame) != wall.Children().end();
}

// The picture as the wall's canvas holding it last rendered it (the wall's placement of its page,
// in whose pixels a pan on the wall is dragged); nothing for a picture no canvas of the wall
// holds, or one not rendered yet.
std::shared_ptr<PlacedFrame> PlacedOnWall(const WallData& wall, const ImageFrame& picture) {
    const auto frame = CanvasHolding(wall, picture.ParentDZ());
    const auto& placement = frame ? frame->RenderedPlacement() : nullptr;
    return placement ? placement->Kept(picture) : nullptr;
}

bool HasPan(const WallData& wall, const ImageFrame& picture) {
    const auto placed = PlacedOnWall(wall, picture);
    return placed && (placed->ShiftCenterX() != 0 || placed->ShiftCenterY() != 0);
}

void DropPan(const WallData& wall, const ImageFrame& picture) {
    if (const auto placed = PlacedOnWall(wall, picture)) {
        placed->SetShiftCenterX(0);
        placed->SetShiftCenterY(0);
        placed->SetImageCache(nullptr);
    }
}

// The pending pan is folded into the picture's framing in the pixels of the wall's placement of
// the page, where it was dragged; every other view finds the page placed as it left it.
void FoldPan(const WallData& wall, ImageFrame& picture) {
    const PageWrite write;
    const auto frame = CanvasHolding(wall, picture.ParentDZ());
    const auto& placement = frame ? frame->RenderedPlacement() : nullptr;
    const auto zone = placement ? placement->KeptZoneOf(picture) : nullptr;
    if (const auto placed = zone ? zone->FrameOf(picture) : nullptr)
        zone->CommitCenterChanges(*placed, write);
    picture.Invalidate();
}

// A step of the run of moves or resizes of the selection: its drag's one undo step.
History::Run RunOf(const Guid& selection, History::RunKind kind) {
    return {selection, kind};
}

// Where each canvas stands and the size its page has: what the edits compare a change with, and
// what a change tried before its undo step is put back from.
class Standing {
public:
    explicit Standing(const Frames& frames) {
        for (const auto& frame : frames)
            if (frame) {
                const auto page = frame->HeldContent();
                mPlaces.push_back({frame, frame->OffsetLeft(), frame->OffsetTop(),
                                   page ? page->Size() : nullptr, frame->SizeId()});
            }
    }
    bool operator==(const Standing&) const = default;

    // The bounds of the canvases that stand elsewhere or have another size in `now`, as they
    // were and as they are.
    void AddMoved(const Standing& now, WallChange& change) const {
        for (std::size_t i = 0; i < mPlaces.size() && i < now.mPlaces.size(); ++i)
            if (!(mPlaces[i] == now.mPlaces[i])) {
                Add(change, mPlaces[i].Bounds);
                Add(change, now.mPlaces[i].Bounds);
            }
    }
    void PutBack() const {
        for (const auto& place : mPlaces) {
            place.Frame->SetOffsetLeft(place.Left);
            place.Frame->SetOffsetTop(place.Top);
            if (const auto& page = place.Frame->HeldContent())
                page->SetSize(place.Size);
        }
    }

private:
    struct Place {
        std::shared_ptr<FrameData> Frame;
        double Left = 0;
        double Top = 0;
        std::shared_ptr<PrintSize> Size;
        Guid SizeId;
        Math::AABB Bounds;

        Place(std::shared_ptr<FrameData> frame, double left, double top, std::shared_ptr<PrintSize> size,
              Guid sizeId)
            : Frame(std::move(frame)), Left(left), Top(top), Size(std::move(size)), SizeId(std::move(sizeId)),
              Bounds(Frame->GetBounds()) {}
        // The same size is the same size record, whichever copy of it the page holds.
        bool operator==(const Place& other) const {
            return Frame == other.Frame && Left == other.Left && Top == other.Top && SizeId == other.SizeId;
        }
    };
    std::vector<Place> mPlaces;
};

Frames FramesOf(const std::vector<std::shared_ptr<Layout::IFrameGroup>>& units) {
    Frames frames;
    for (const auto& unit : units)
        if (unit)
            unit->GetFrames(frames);
    return frames;
}

// The change `apply` makes to the canvases, as one undo step (a step of `run`, when given): tried first,
// and when it changed nothing, left at that; otherwise put back, recorded and made again, so that
// the step holds the canvases as they stood. For the changes whose result only the canvases' own
// operations can tell (a group's resize).
WallChange Tried(const Frames& frames, const std::optional<History::Run>& run,
                 const std::function<void()>& apply) {
    const Standing before(frames);
    apply();
    const Standing after(frames);
    if (after == before)
        return {};
    before.PutBack();
    History::Record(run);
    apply();
    WallChange change{true, {}};
    before.AddMoved(Standing(frames), change);
    return change;
}

} // namespace

// ---- Queries ------------------------------------------------------------------------------------

std::shared_ptr<FrameData> CanvasHolding(const WallData& wall, const std::shared_ptr<DropZone>& zone) {
    if (!zone)
        return nullptr;
    for (const auto& frame : wall.Children()) {
        const auto& page = frame ? frame->HeldContent() : nullptr;
        if (page &&
            std::find(page->Children().begin(), page->Children().end(), zone) != page->Children().end())
            return frame;
    }
    return nullptr;
}

void ForEachZone(const WallData& wall, const std::function<void(DropZone&)>& visit) {
    for (const auto& frame : wall.Children()) {
        const auto page = frame ? frame->Content() : nullptr;
        if (!page)
            continue;
        for (const auto& item : page->Children())
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
                visit(*zone);
    }
}

Math::Vector2D TargetSize(const Math::AABB& item) {
    if (item.Height == item.Width)
        return {kSquareSide, kSquareSide};
    if (item.Height < item.Width)
        return {kLandscapeWidth, kLandscapeHeight};
    return {kLandscapeHeight, kLandscapeWidth};
}

std::shared_ptr<CanvasSizeData> BestSizeFor(WallData& wall, const Math::AABB& item) {
    if (wall.AvailableSizes().empty())
        return nullptr;
    const auto target = TargetSize(item);
    return wall.BestSize(target.X, target.Y, 0, 0);
}

std::shared_ptr<FrameData> NewCanvas(WallData& wall, const std::shared_ptr<Image>& image) {
    const PageWrite write;
    auto page = std::make_shared<CanvasData>(wall.Engine());
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    zone->AddImage(image, write);
    zone->SetImageBuffer(0, write);
    zone->SetFill(true, write);
    page->AddChild(zone, write);
    auto frame = std::make_shared<FrameData>(wall.Engine());
    frame->SetContent(page);
    const auto item = PixelSize(*image);
    std::shared_ptr<CanvasSizeData> size = BestSizeFor(wall, item);
    if (!size) {
        // A wall that offers no size for its material still takes the photograph: its canvas
        // has the target size of its shape until sizes are offered and it is refitted.
        const auto target = TargetSize(item);
        size = std::make_shared<CanvasSizeData>(wall.Engine());
        size->SetWidth(target.X);
        size->SetHeight(target.Y);
    }
    page->SetSize(size);
    if (wall.ColorWrap())
        frame->ApplyColorWrap();
    else
        frame->ApplyImageWrap();
    page->SetBackgroundColor(wall.ColorWrapColor(), write);
    return frame;
}

bool GroupHoldsOnTheWall(WallData& wall, const Layout::FrameGroup& group, std::size_t added) {
    const double room = group.Horizontal() ? wall.Width() : wall.Height();
    const auto& sizes = wall.AvailableSizes();
    if (sizes.empty()) {
        const auto bounds = group.GetBounds();
        return (group.Horizontal() ? bounds.Width : bounds.Height) <= room;
    }
    double least = 0;
    for (const auto& size : sizes)
        if (size) {
            const double side = std::min(size->FrontWidthInches(), size->FrontHeightInches());
            least = least == 0 ? side : std::min(least, side);
        }
    const auto members = static_cast<double>(group.Children().size() + added);
    return members * least + (members - 1) * Layout::FrameGroup::kLeastSpacing <= room;
}

void LandFrames(const std::shared_ptr<WallData>& wall, const Frames& frames, const WallLanding& landing) {
    if (landing.Insert && landing.Insert->Group) {
        const auto group = landing.Insert->Group;
        std::vector<Math::AABB> before;
        for (const auto& unit : landing.Groups) {
            unit->BeginResize();
            before.push_back(unit->GetBounds());
        }
        if (group->TargetRects().size() != group->Children().size())
            group->BeginResize();
        const auto& children = group->Children();
        const auto& targets = group->TargetRects();
        const auto k = static_cast<std::size_t>(
            std::clamp(landing.Insert->Index, 1, std::max(1, static_cast<int>(children.size()) - 1)));
        std::size_t reference = k - 1;
        for (std::size_t i = children.size(); i-- > 0;) {
            if (std::dynamic_pointer_cast<FrameData>(children[i])) {
                reference = i;
                break;
            }
        }
        Math::AABB share = targets.at(reference).Copy();
        share.X = targets.at(k - 1).X + 0.01;
        share.Y = targets.at(k - 1).Y + 0.01;
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            group->Insert(k, {*it}, share);
            (*it)->SetWall(wall);
        }
        for (std::size_t i = 0; i < landing.Groups.size(); ++i) {
            const auto& unit = landing.Groups[i];
            auto d = before[i];
            bool within = false;
            if (unit == group) {
                const double m = static_cast<double>(frames.size());
                if (group->Horizontal()) {
                    const double growth = d.Width * share.Width * m;
                    d.Width += growth;
                    d.X -= growth / 2;
                } else {
                    const double growth = d.Height * share.Height * m;
                    d.Height += growth;
                    d.Y -= growth / 2;
                }
                // Grown past the wall, the group is made smaller to stand on it.
                const double fit = std::min({1.0, wall->Width() / d.Width, wall->Height() / d.Height});
                if (fit < 1) {
                    const auto centre = d.Center();
                    d.Width *= fit;
                    d.Height *= fit;
                    d.X = centre.X - d.Width / 2;
                    d.Y = centre.Y - d.Height / 2;
                    within = true;
                }
            }
            unit->ResizeTo(d.Width, d.Height, *wall, within);
            const auto f = unit->GetBounds();
            double left = f.X + (d.Center().X - f.Center().X);
            double top = f.Y + (d.Center().Y - f.Center().Y);
            if (unit == group) {
                left = std::clamp(left, 0.0, std::max(0.0, wall->Width() - f.Width));
                top = std::clamp(top, 0.0, std::max(0.0, wall->Height() - f.Height));
            }
            unit->MoveTo(left, top);
        }
        return;
    }
    const bool intoPlaces = landing.Places.size() == frames.size();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& frame = frames[i];
        frame->SetWall(wall);
        if (intoPlaces) {
            const auto& r = landing.Places[i];
            const auto page = frame->Content();
            if (page && !wall->AvailableSizes().empty()) {
                if (auto size = wall->BestSize(r.Width, r.Height, 0, 0))
                    page->SetSize(std::move(size));
            }
            frame->MoveTo(r.X, r.Y);
        } else {
            const double wallWidth = wall->Width();
            const double wallHeight = wall->Height();
            double left = landing.Point.X * wallWidth - frame->Width() / 2;
            double top = landing.Point.Y * wallHeight - frame->Height() / 2;
            left = std::max(std::min(left, wallWidth - frame->Width()), 0.0);
            top = std::max(std::min(top, wallHeight - frame->Height()), 0.0);
            frame->MoveTo(left, top);
        }
    }
}

// ---- Pictures -----------------------------------------------------------------------------------

WallChange AddCanvases(const std::shared_ptr<WallData>& wall,
                       const std::vector<std::shared_ptr<Image>>& images, const WallLanding& landing,
                       ImageFrame* carried) {
    if (AppLog::NilTestFailed("WallEdits", wall, "wall") || images.empty())
        return {};
    History::Record();
    if (carried)
        DropPan(*wall, *carried);
    wall->AttachFrames();
    std::unordered_map<const FrameData*, Math::AABB> before;
    for (const auto& frame : wall->Children())
        if (frame)
            before.emplace(frame.get(), frame->GetBounds());
    Frames canvases;
    for (const auto& image : images)
        canvases.push_back(NewCanvas(*wall, image));
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        wall->AddChild(*it);
    LandFrames(wall, canvases, landing);
    WallChange change{true, {}};
    for (const auto& frame : wall->Children()) {
        if (!frame)
            continue;
        const auto now = frame->GetBounds();
        const auto was = before.find(frame.get());
        if (was == before.end()) {
            Add(change, now);
        } else if (!SameBounds(was->second, now)) {
            Add(change, was->second);
            Add(change, now);
        }
    }
    return change;
}

WallChange ReplacePicture(WallData& wall, ImageFrame& target, const std::shared_ptr<Image>& image) {
    const PageWrite write;
    if (target.GetImage() == image && target.CenterX() == 0.5 && target.CenterY() == 0.5)
        return {};
    History::Record();
    target.SetImage(image, write);
    target.Invalidate();
    target.SetCenterX(0.5, write);
    target.SetCenterY(0.5, write);
    WallChange change{true, {}};
    PageChanged(wall, target, change);
    return change;
}

WallChange SwapPictures(WallData& wall, ImageFrame& target, ImageFrame& carried) {
    const PageWrite write;
    if (&target == &carried)
        return {};
    History::Record();
    DropPan(wall, carried);
    const auto keptImage = target.GetImage();
    const double keptX = target.CenterX();
    const double keptY = target.CenterY();
    target.SetImage(carried.GetImage(), write);
    target.Invalidate();
    target.SetCenterX(carried.CenterX(), write);
    target.SetCenterY(carried.CenterY(), write);
    carried.SetImage(keptImage, write);
    carried.SetCenterX(keptX, write);
    carried.SetCenterY(keptY, write);
    carried.Invalidate();
    WallChange change{true, {}};
    PageChanged(wall, target, change);
    PageChanged(wall, carried, change);
    return change;
}

WallChange PanPicture(WallData& wall, ImageFrame& picture, int dx, int dy) {
    const auto placed = PlacedOnWall(wall, picture);
    if (!placed)
        return {};
    const double shiftX = placed->ShiftCenterX();
    const double shiftY = placed->ShiftCenterY();
    placed->DragWithinFrame(dx, dy);
    if (placed->ShiftCenterX() == shiftX && placed->ShiftCenterY() == shiftY)
        return {};
    WallChange change{true, {}};
    PageChanged(wall, picture, change);
    return change;
}

WallChange CommitPan(WallData& wall, ImageFrame& picture) {
    if (!HasPan(wall, picture))
        return {};
    History::Record();
    FoldPan(wall, picture);
    WallChange change{true, {}};
    PageChanged(wall, picture, change);
    return change;
}

WallChange CarryOut(WallData& wall, const std::shared_ptr<ImageFrame>& picture, bool moved) {
    if (!picture)
        return {};
    bool made = HasPan(wall, *picture);
    const auto zone = picture->ParentDZ();
    const auto holder = CanvasHolding(wall, zone);
    WallChange change;
    if (moved && zone) {
        // The page listing the zone: the wall's canvas's, or the one a page canvas shows it on.
        const std::shared_ptr<CanvasContent> page = holder ? holder->HeldContent() : zone->ListedPage();
        if (zone->ImageFrames().size() != 1 && page) {
            if (!AppLog::NilTestFailed("WallEdits", page, "Page") &&
                PageEdits::RemoveFrame(*page, picture).Made)
                made = true;
        } else if (holder) {
            History::Record();
            wall.RemoveChild(holder);
            made = true;
            Add(change, holder->GetBounds());
        }
    }
    DropPan(wall, *picture);
    picture->Invalidate();
    if (holder && Holds(wall, holder)) {
        holder->SetCache(nullptr);
        Add(change, holder->GetBounds());
    }
    if (!made)
        return {};
    change.Made = true;
    return change;
}

// ---- Canvases -----------------------------------------------------------------------------------

WallChange MoveUnits(WallData& wall, const std::vector<std::shared_ptr<Layout::IFrameGroup>>& units,
                     const Math::Vector2D& offset, const Guid& selection) {
    struct Move {
        Layout::IFrameGroup* unit;
        Math::AABB from;
        double left;
        double top;
    };
    std::vector<Move> moves;
    for (const auto& unit : units) {
        if (!unit)
            continue;
        const auto b = unit->GetBounds();
        const double left = Math::Clamp(0, offset.X + b.Left(), wall.Width() - b.Width);
        const double top = Math::Clamp(0, offset.Y + b.Top(), wall.Height() - b.Height);
        if (left != b.Left() || top != b.Top())
            moves.push_back({unit.get(), b, left, top});
    }
    if (moves.empty())
        return {};
    History::Record(RunOf(selection, History::RunKind::Moved));
    WallChange change{true, {}};
    for (const auto& move : moves) {
        Frames frames;
        move.unit->GetFrames(frames);
        std::vector<Math::AABB> was;
        for (const auto& frame : frames)
            was.push_back(frame->GetBounds());
        move.unit->MoveTo(move.left, move.top);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Add(change, was[i]);
            Add(change, frames[i]->GetBounds());
        }
    }
    return change;
}

WallChange PlaceCanvases(const std::shared_ptr<WallData>& wall, const Frames& frames,
                         const std::vector<Math::AABB>& places, const Guid& selection) {
    if (AppLog::NilTestFailed("WallEdits", wall, "wall") || frames.empty() || places.size() != frames.size())
        return {};
    WallLanding landing;
    landing.Places = places;
    return Tried(frames, RunOf(selection, History::RunKind::Moved),
                 [&] { LandFrames(wall, frames, landing); });
}

WallChange ResizeUnits(WallData& wall, const std::vector<UnitResize>& resizes, const Guid& selection) {
    std::vector<std::shared_ptr<Layout::IFrameGroup>> units;
    for (const auto& resize : resizes)
        units.push_back(resize.Unit);
    return Tried(FramesOf(units), RunOf(selection, History::RunKind::Resized), [&] {
        for (const auto& [unit, box, pin] : resizes) {
            if (!unit)
                continue;
            unit->ResizeTo(box.Width, box.Height, wall, false);
            const auto b = unit->GetBounds();
            // The edge a pin of 0 or 1 holds stays exactly where the box has it.
            const auto along = [](double start, double length, double taken, double share) {
                if (share == 0)
                    return start;
                if (share == 1)
                    return start + length - taken;
                return start + share * (length - taken);
            };
            unit->MoveTo(along(box.X, box.Width, b.Width, pin.X), along(box.Y, box.Height, b.Height, pin.Y));
        }
    });
}

WallChange RemoveCanvases(WallData& wall, const Frames& frames) {
    Frames leaving;
    for (const auto& frame : frames)
        if (frame && Holds(wall, frame) && std::find(leaving.begin(), leaving.end(), frame) == leaving.end())
            leaving.push_back(frame);
    if (leaving.empty())
        return {};
    History::Record();
    WallChange change{true, {}};
    for (const auto& frame : leaving) {
        Add(change, frame->GetBounds());
        wall.RemoveChild(frame);
    }
    return change;
}

WallChange LayOutAnew(WallData& wall, Layout::AutoDesign kind, bool shuffle, Random& random) {
    wall.AttachFrames();
    Frames frames;
    std::vector<Math::AABB> shapes;
    for (const auto& frame : wall.Children())
        if (frame) {
            frames.push_back(frame);
            shapes.push_back(Layout::ImageShapedBounds(*frame));
        }
    if (frames.empty())
        return {};
    return Tried(frames, std::nullopt, [&] {
        const auto places = Layout::FitPlacesToShapes(
            shapes, Layout::RunAutoDesign(shapes, wall, kind, random), shuffle ? &random : nullptr);
        for (std::size_t i = 0; i < frames.size() && i < places.size(); ++i) {
            frames[i]->MoveTo(places[i].X, places[i].Y);
            frames[i]->ResizeTo(places[i].Width, places[i].Height, wall, false);
        }
    });
}

WallChange Shuffle(WallData& wall, Random& random) {
    wall.AttachFrames();
    Frames frames;
    for (const auto& frame : wall.Children())
        if (frame)
            frames.push_back(frame);
    if (frames.size() < 2)
        return {};
    return Tried(frames, std::nullopt, [&] { wall.Shuffle(random); });
}

// ---- How the canvases look ----------------------------------------------------------------------

namespace {

// Every canvas of the wall drops its rendering; the change holds each one's bounds.
WallChange EveryCanvasChanged(WallData& wall) {
    wall.AttachFrames();
    WallChange change{true, {}};
    for (const auto& frame : wall.Children())
        if (frame) {
            frame->SetCache(nullptr);
            Add(change, frame->GetBounds());
        }
    return change;
}

// Whether every zone, and every picture of the zones, carries the contrast (and the pictures the
// filter, unless it is nullopt).
bool AllCarry(const WallData& wall, std::optional<GlobalDefs::EnumRecolorType> type, double contrast) {
    bool all = true;
    ForEachZone(wall, [&](DropZone& zone) {
        all = all && zone.Contrast() == contrast;
        for (const auto& picture : zone.ImageFrames())
            all = all && (!picture ||
                          (picture->Contrast() == contrast && (!type || picture->RecolorType() == *type)));
    });
    return all;
}

// The pictures take the filter (unless nullopt) and the contrast, the zones the contrast.
void Carry(const WallData& wall, std::optional<GlobalDefs::EnumRecolorType> type, double contrast) {
    const PageWrite write;
    ForEachZone(wall, [&](DropZone& zone) {
        for (const auto& picture : zone.ImageFrames()) {
            if (!picture)
                continue;
            if (type)
                picture->SetRecolorType(*type, write);
            picture->SetContrast(contrast, write);
            picture->Invalidate();
        }
        zone.SetContrast(contrast, write);
        zone.Invalidate();
    });
}

} // namespace

WallChange ChooseMaterial(WallData& wall, const std::string& material,
                          const std::function<void()>& offerSizes) {
    if (wall.SelectedMaterial() == material)
        return {};
    History::Record();
    wall.SetSelectedMaterial(material);
    if (offerSizes)
        offerSizes();
    if (wall.ColorWrap())
        for (const auto& frame : wall.Children())
            if (frame)
                frame->ApplyColorWrap();
    return EveryCanvasChanged(wall);
}

WallChange ChooseWrap(WallData& wall, bool colourWrap) {
    if (wall.ColorWrap() == colourWrap)
        return {};
    History::Record();
    wall.SetColorWrap(colourWrap);
    for (const auto& frame : wall.Children()) {
        if (!frame)
            continue;
        if (colourWrap)
            frame->ApplyColorWrap();
        else
            frame->ApplyImageWrap();
    }
    return EveryCanvasChanged(wall);
}

WallChange ChooseWrapColour(WallData& wall, Color colour) {
    const auto pages = wall.Canvases();
    if (wall.ColorWrapColor().value == colour.value &&
        std::all_of(pages.begin(), pages.end(), [&](const auto& page) {
            return !page || page->GetBackgroundColor().value == colour.value;
        }))
        return {};
    History::Record();
    wall.SetColorWrapColor(colour);
    for (const auto& page : pages)
        if (page)
            page->SetBackgroundColor(colour, PageWrite{});
    return EveryCanvasChanged(wall);
}

WallChange FilterColours(WallData& wall, GlobalDefs::EnumRecolorType type, double contrast) {
    if (AllCarry(wall, type, contrast))
        return {};
    History::Record();
    Carry(wall, type, contrast);
    return EveryCanvasChanged(wall);
}

WallChange SetContrast(WallData& wall, double contrast) {
    if (AllCarry(wall, std::nullopt, contrast))
        return {};
    History::Record(History::Run(wall.Id(), History::RunKind::Contrast));
    Carry(wall, std::nullopt, contrast);
    return EveryCanvasChanged(wall);
}

// ---- The room -----------------------------------------------------------------------------------

WallChange KeepRoom(WallData& wall, const std::shared_ptr<WallTemplateData>& before) {
    const auto previewed = wall.HeldWallTemplate();
    if (previewed == before)
        return {};
    wall.SetWallTemplate(before);
    History::Record();
    wall.SetWallTemplate(previewed);
    return {true, {Math::AABB(0, 0, wall.Width(), wall.Height())}};
}

WallChange PickRoom(WallData& wall, const std::shared_ptr<WallTemplateData>& room) {
    if (!room || (wall.WallTemplate() == room && wall.WallTemplateId() == room->Id()))
        return {};
    History::Record();
    wall.SetWallTemplateId(room->Id());
    wall.SetWallTemplate(room);
    return {true, {Math::AABB(0, 0, wall.Width(), wall.Height())}};
}

// ---- The gallery's walls (the planner) ----------------------------------------------------------

void BeginNewWall() {
    History::Record();
}

bool AddWall(GalleryData& gallery, const std::shared_ptr<WallData>& wall, std::size_t position) {
    if (!wall || std::find(gallery.Walls.begin(), gallery.Walls.end(), wall) != gallery.Walls.end())
        return false;
    History::Record();
    wall->SetParentGalleryID(gallery.Id());
    auto& walls = gallery.Walls;
    walls.insert(walls.begin() + static_cast<std::ptrdiff_t>(std::min(position, walls.size())), wall);
    gallery.NumberRooms();
    if (wall->Name().empty())
        wall->SetName(gallery.GenerateRoomName(wall.get()));
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (walls[i])
            walls[i]->SetIndex(static_cast<std::int32_t>(i));
    return true;
}

bool MoveWall(GalleryData& gallery, const std::shared_ptr<WallData>& wall, std::size_t position) {
    auto& walls = gallery.Walls;
    const auto found = std::find(walls.begin(), walls.end(), wall);
    if (!wall || found == walls.end())
        return false;
    const auto at = std::min(position, walls.size() - 1);
    if (static_cast<std::size_t>(found - walls.begin()) == at)
        return false;
    History::Record();
    walls.erase(found);
    walls.insert(walls.begin() + static_cast<std::ptrdiff_t>(at), wall);
    return true;
}

bool RenameRoom(WallData& wall, const std::string& name) {
    if (wall.Name() == name)
        return false;
    History::Record();
    wall.SetName(name);
    return true;
}

bool MarkFavorite(WallData& wall, bool favourite) {
    const auto status =
        favourite ? GlobalDefs::EnumReviewStatus::Favorite : GlobalDefs::EnumReviewStatus::NotFavorite;
    if (wall.ReviewStatus() == status)
        return false;
    History::Record();
    wall.SetReviewStatus(status);
    return true;
}

bool RemoveWall(GalleryData& gallery, const std::shared_ptr<WallData>& wall) {
    if (!wall || std::find(gallery.Walls.begin(), gallery.Walls.end(), wall) == gallery.Walls.end())
        return false;
    History::Record();
    std::erase(gallery.Walls, wall);
    return true;
}

WallChange TakeDesign(WallData& wall, WallData& design) {
    if (&wall == &design)
        return {};
    History::Record();
    WallChange change{true, {}};
    for (const auto& frame : wall.Children())
        if (frame)
            Add(change, frame->GetBounds());
    wall.SetChildren(design.Children());
    design.SetChildren({});
    wall.AttachFrames();
    for (const auto& frame : wall.Children())
        if (frame)
            Add(change, frame->GetBounds());
    return change;
}

} // namespace GD::Data::WallEdits
