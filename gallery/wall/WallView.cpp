#include "gallery/wall/WallView.h"

#include "core/drawing/ClippedContext.h"
#include "core/events/EventId.h"
#include "core/extensions/TextExtensions.h"
#include "core/math/Random.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallDropTool.h"
#include "gallery/wall/WallSelectTool.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/widgets/FlatUIDynamicLabel.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>
#include <cmath>

namespace GD::UI {

WallView::WallView(WallViewServices services)
    : mServices(std::move(services)), mItems(std::make_unique<WallItemManager>(*this)),
      mDropTool(std::make_unique<WallDropTool>(*this)),
      mSelectTool(std::make_unique<WallSelectTool>(*this, *mDropTool)) {
    AcceptTextDrop();
}

WallView::~WallView() = default;

std::shared_ptr<Data::GalleryData> WallView::CurrentGallery() const {
    return mGalleryFinder ? mGalleryFinder() : nullptr;
}

// --- The wall and its scale ----------------------------------------------------------------------

void WallView::SetWall(std::shared_ptr<Data::WallData> wall) {
    if (wall != mWall) {
        // What was selected, previewed or held belongs to the wall shown before.
        SetPrimaryControl(nullptr);
        mSelectedFrames.clear();
        mPreview = {};
        mSelectTool->Reset();
        mDropTool->Reset();
    }
    mWall = std::move(wall);
    mBackground.Drop();
    mItems->ForgetPlacements();
    if (!mWall)
        return;
    mWall->AttachFrames();
    // The thumbnails the canvases are drawn from are decoded on the decoders' threads from now,
    // so that the first paint finds them decoded rather than decoding them itself.
    std::vector<std::shared_ptr<Image>> photographs;
    for (const auto& frame : mWall->Children())
        if (const auto page = frame ? frame->Content() : nullptr)
            page->MarshallImages(photographs);
    Image::ReadStoredThumbs(photographs);
    for (const auto& photograph : photographs)
        if (photograph)
            photograph->RequestThumb();
}

void WallView::SetAvailableSizes(std::vector<std::shared_ptr<Data::CanvasSizeData>> sizes) {
    std::erase(sizes, nullptr);
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a->Width() * a->Height() < b->Width() * b->Height();
    });
    if (mWall)
        mWall->SetAvailableSizes(std::move(sizes));
}

WallScale WallView::Scale() const {
    return {Width(), mWall ? mWall->Width() : 0.0};
}

// --- Drawing -------------------------------------------------------------------------------------

void WallView::EnsureBackgroundCache() {
    if (mWall)
        mBackground.MakeNow(mWall->WallTemplate(), Width(), Height());
}

void WallView::AskForBackground() {
    if (mWall)
        mBackground.Ask(mWall->WallTemplate(), Width(), Height());
}

void WallView::Event_PrepareToPaint() {
    // The room's photograph is decoded and resampled away from the paint, which shows the wall
    // without it until it has come.
    AskForBackground();
    mItems->Update(CanvasItemManager::Areas::Repainted);
}

void WallView::PrepareForInput() {
    mItems->Update(CanvasItemManager::Areas::Repainted);
}

bool WallView::ShowsEnlarged() const {
    return mWall && !mWall->HasBackgroundImage();
}

WallView::ShownPart WallView::Shown(bool zoomed) const {
    if (!mWall || Width() <= 0 || Height() <= 0)
        return {};
    if (!zoomed)
        return {{0, 0}, Scale().PixelsPerInch()};
    const auto shown = GetZoomedRect();
    return {{shown.X, shown.Y}, shown.Width > 0 ? Width() / shown.Width : 0};
}

void WallView::Draw(IGraphicsContext& g, bool zoomed) {
    if (!mWall || Width() <= 0 || Height() <= 0)
        return;
    // Drawn as the view shows the wall unless a zoomed drawing is asked for (a wall without a
    // room photograph shows zoomed either way).
    const bool asShown = !zoomed;
    zoomed = zoomed || ShowsEnlarged();
    // An export draws a view that never painted in a tree: what a paint needs is made here then.
    if (!zoomed)
        EnsureBackgroundCache();
    mWall->AttachFrames();
    const auto shown = Shown(zoomed);
    // Drawn as shown, the canvases are prepared as for a paint, and the view keeps the placements
    // they were drawn from for its hit tests.
    if (asShown) {
        mItems->Update(CanvasItemManager::Areas::Kept);
    } else {
        for (const auto& frame : mWall->Children())
            if (frame)
                frame->Prepare(shown.Scale, mDrawOptions);
    }
    PaintWall(g, shown, zoomed, Math::AABB(0, 0, Width(), Height()));
}

void WallView::PaintWall(IGraphicsContext& g, const ShownPart& shown, bool zoomed,
                         const Math::AABB& area) const {
    const int left = platform::TruncateToInt32(std::floor(area.Left()));
    const int top = platform::TruncateToInt32(std::floor(area.Top()));
    const int width = platform::TruncateToInt32(std::ceil(area.Right())) - left;
    const int height = platform::TruncateToInt32(std::ceil(area.Bottom())) - top;
    if (zoomed) {
        g.SetForeColor(kZoomedGround);
        g.FillRect(left, top, width, height);
    } else if (const auto& ground = mBackground.Picture()) {
        ground->DrawInto(g, left, top, width, height, left, top, width, height);
    }
    if (!(shown.Scale > 0))
        return;
    for (const auto& frame : mWall->Children()) {
        if (!frame || !frame->Wall())
            continue;
        const double x = frame->Left() - shown.Origin.X;
        const double y = frame->Top() - shown.Origin.Y;
        // The shadow reaches past the front; the veil and the badge stay on it.
        const Math::AABB reach(shown.Scale * x - Data::FrameData::kShadowOffset,
                               shown.Scale * y - Data::FrameData::kShadowOffset,
                               shown.Scale * frame->Width() + 2 * Data::FrameData::kShadowOffset,
                               shown.Scale * frame->Height() + 2 * Data::FrameData::kShadowOffset);
        if (!reach.Intersects(area))
            continue;
        const bool selected =
            std::find(mSelectedFrames.begin(), mSelectedFrames.end(), frame) != mSelectedFrames.end();
        frame->PaintAtPos(g, x, y, shown.Scale, selected, mDrawOptions);
    }
    mDropTool->PaintDecorations(g);
    mSelectTool->PaintDecorations(g);
}

Math::AABB WallView::GetZoomedRect() const {
    const auto area = mWall->ComputePreferredAreaAABB();
    std::vector<Math::AABB> taken;
    for (const auto& frame : mWall->Children()) {
        if (!frame || !frame->Wall())
            continue;
        const auto bounds = frame->GetBounds();
        if (bounds.Intersects(area))
            taken.push_back(bounds);
    }
    Math::AABB box(taken);
    if (taken.empty()) {
        // Far off the wall, so that a zoomed drawing shows the ground alone.
        box.Width = 10;
        box.Height = 10;
    }
    box.Scale(kZoomMargin);
    const auto centre = box.Center();
    if (Height() > 0 && box.Height != 0 && static_cast<double>(Width()) / Height() < box.Width / box.Height)
        box.Height = box.Width * Height() / std::max(1, Width());
    else if (Height() > 0)
        box.Width = box.Height * Width() / Height();
    box.MoveCenterTo(centre);
    return box;
}

void WallView::RenderClipAtSize(IGraphicsContext& g, const platform::Rect& destination,
                                const Math::AABB& part, bool blank) {
    if (!mWall)
        return;
    if (blank) {
        g.SetForeColor(kBlankGround);
        g.FillRect(destination.Left, destination.Top, destination.Width, destination.Height);
    } else if (const auto photo = mWall->BackgroundImage()) {
        const double pw = photo->Width();
        const double ph = photo->Height();
        g.DrawPicture(*photo, destination.Left, destination.Top, destination.Width, destination.Height,
                      platform::TruncateToInt32(part.X * pw), platform::TruncateToInt32(part.Y * ph),
                      platform::TruncateToInt32(part.Width * pw),
                      platform::TruncateToInt32(part.Height * ph));
    }
    const double wallWidth = mWall->Width();
    const double wallHeight = mWall->Height();
    if (!(part.Width > 0) || !(wallWidth > 0))
        return;
    const double scale = (destination.Width / part.Width) / wallWidth;
    mWall->AttachFrames();
    for (const auto& frame : mWall->Children()) {
        if (!frame)
            continue;
        const double left = frame->Left() - part.X * wallWidth;
        const double top = frame->Top() - part.Y * wallHeight;
        if (left < part.Width * wallWidth && 0 < left + frame->Width() && top < part.Height * wallHeight &&
            0 < top + frame->Height())
            frame->DrawAtPos(g, left, top, scale, false, mDrawOptions);
    }
}

void WallView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    if (!mWall || Width() <= 0 || Height() <= 0)
        return;
    const bool zoomed = ShowsEnlarged();
    const auto shown = Shown(zoomed);
    ClippedContext::PaintAreas(
        g, areas, Width(), Height(),
        [&](IGraphicsContext& part, const Math::AABB& area) { PaintWall(part, shown, zoomed, area); });
}

void WallView::Event_Resized() {
    mBackground.Drop();
}

void WallView::Event_Hidden() {
    mBackground.Drop();
    mItems->ForgetPlacements();
    if (const auto room = mWall ? mWall->HeldWallTemplate() : nullptr)
        room->LetGoOfBackgroundImage();
}

void WallView::Event_Open() {
    if (!mWall)
        return;
    AddFavoriteButton(kFavoriteButtonSize);
    AddRoomLabel();
}

// --- Favourite mark ------------------------------------------------------------------------------

void WallView::AddFavoriteButton(int size) {
    if (mFavoriteButton)
        mFavoriteButton->Close();
    const bool favourite = mWall && mWall->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
    mFavoriteButton = std::make_shared<FlatUIImageButton>(favourite ? AssetLibrary::CheckIcon()
                                                                    : AssetLibrary::CheckOutline());
    mFavoriteButton->SetLeft(Width() - size - kFavoriteButtonInset);
    mFavoriteButton->SetTop(kFavoriteButtonInset);
    mFavoriteButton->SetWidth(size);
    mFavoriteButton->SetHeight(size);
    mFavoriteButton->SetUseOverlay(false);
    mFavoriteButton->SetLocks(Anchors::Top | Anchors::Right);
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    mFavoriteButton->Clicked().Add([weak](FlatUIImageButton&) {
        if (const auto view = std::dynamic_pointer_cast<WallView>(weak.lock()))
            view->FavoriteButtonClicked();
    });
    mFavoriteButton->SetVisible(true);
    AddChild(mFavoriteButton);
}

void WallView::SetFavoriteMark(bool favourite) {
    if (!mWall)
        return;
    Data::WallEdits::MarkFavorite(*mWall, favourite);
    ShowFavoriteMark();
}

void WallView::ShowFavoriteMark() {
    if (!mWall || !mFavoriteButton)
        return;
    const bool favourite = mWall->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
    mFavoriteButton->SetButtonImage(favourite ? AssetLibrary::CheckIcon() : AssetLibrary::CheckOutline());
    mFavoriteButton->Invalidate();
}

void WallView::Favorite() {
    SetFavoriteMark(true);
}

void WallView::UnFavorite() {
    SetFavoriteMark(false);
}

void WallView::FavoriteButtonClicked() {
    if (!mWall)
        return;
    if (mWall->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite)
        UnFavorite();
    else
        Favorite();
    Invalidate();
}

// --- Room name -----------------------------------------------------------------------------------

void WallView::AddRoomLabel() {
    if (mNameLabel)
        mNameLabel->Close();
    mNameLabel = std::make_shared<FlatUIDynamicLabel>();
    mNameLabel->SetTextSize(kNameLabelTextSize);
    mNameLabel->SetTop(kNameLabelTop);
    mNameLabel->SetWidth(kNameLabelWidth);
    mNameLabel->SetHeight(kNameLabelHeight);
    if (mWall) {
        if (mWall->Name().empty()) {
            if (const auto gallery = CurrentGallery()) {
                gallery->NumberRooms();
                mWall->SetName(gallery->GenerateRoomName(mWall.get()));
            }
        }
        mNameLabel->SetText(mWall->Name());
    }
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    mNameLabel->TextChanged().Add([weak](FlatUIDynamicLabel& label, const std::string& text) {
        if (const auto view = std::dynamic_pointer_cast<WallView>(weak.lock()))
            view->HandleNameChanged(label, text);
    });
    AddChild(mNameLabel);
}

bool WallView::TakeRoomName(const std::string& typed) {
    const auto name = Extensions::TrimmedName(typed);
    if (!mWall || name.empty())
        return false;
    // No two rooms of a gallery share a name, the room itself left out of the comparison.
    if (const auto gallery = CurrentGallery()) {
        const auto refusal = gallery->ValidateRoomName(name, mWall.get());
        if (!refusal.empty()) {
            platform::Dialogs().ShowMessage(refusal);
            return false;
        }
    }
    Data::WallEdits::RenameRoom(*mWall, name);
    return true;
}

void WallView::HandleNameChanged(FlatUIDynamicLabel& label, const std::string& text) {
    if (!mWall)
        return;
    // The label shows the name the room has: the one taken, or its own when the text is refused.
    TakeRoomName(text);
    if (label.Text() != mWall->Name()) {
        label.SetText(mWall->Name());
        label.Invalidate();
    }
}

void WallView::RenameRoom() {
    const auto& ask = mServices.AskRoomName;
    if (!mWall || !ask)
        return;
    const auto name = ask(kEnterRoomName);
    if (name && TakeRoomName(*name))
        mWall->Save(SaveFlags::None);
}

// --- Selection -----------------------------------------------------------------------------------

void WallView::SetPrimaryControl(std::shared_ptr<GenericWallControl> control) {
    if (mPrimaryControl)
        mPrimaryControl->Close();
    mPrimaryControl = std::move(control);
    if (!mPrimaryControl)
        return;
    mPrimaryControl->SetView(std::static_pointer_cast<WallView>(shared_from_this()));
    mPrimaryControl->ResyncPosition();
    AddChild(mPrimaryControl);
    if (const auto frames = std::dynamic_pointer_cast<FrameControl>(mPrimaryControl)) {
        const std::weak_ptr<FlatUIObject> weak = weak_from_this();
        frames->DragToPoint().Add([weak](FrameControl& c, int x, int y, int dx, int dy) {
            const auto view = std::dynamic_pointer_cast<WallView>(weak.lock());
            return view && view->Selecting().DragCanvases(c, x, y, dx, dy);
        });
        frames->DragFinished().Add([weak](FrameControl& c) {
            if (const auto view = std::dynamic_pointer_cast<WallView>(weak.lock()))
                view->Selecting().DragCanvasesComplete(c);
        });
    }
}

void WallView::DeselectAll() {
    SetPrimaryControl(nullptr);
    Invalidate();
}

void WallView::FollowHistoryStep() {
    const auto onWall =
        [this](const std::shared_ptr<Data::FrameData>& held) -> std::shared_ptr<Data::FrameData> {
        if (!held || !mWall)
            return nullptr;
        for (const auto& frame : mWall->Children())
            if (frame && frame->Id() == held->Id())
                return frame;
        return nullptr;
    };
    FrameList selected;
    for (const auto& frame : mSelectedFrames)
        if (auto copy = onWall(frame))
            selected.push_back(std::move(copy));
    mSelectedFrames = std::move(selected);
    if (const auto control = std::dynamic_pointer_cast<FrameControl>(mPrimaryControl)) {
        FrameList copies;
        for (const auto& frame : control->GetFrames())
            if (auto copy = onWall(frame))
                copies.push_back(std::move(copy));
        if (copies.empty())
            SetPrimaryControl(nullptr);
        else if (copies.size() == 1)
            SetPrimaryControl(std::make_shared<FrameControl>(copies.front()));
        else
            SetPrimaryControl(std::make_shared<FrameControl>(
                std::vector<std::shared_ptr<Layout::IFrameGroup>>(copies.begin(), copies.end())));
    }
    // The room's marks show what the step left: its name and its favourite mark.
    if (mWall && mNameLabel && !mWall->Name().empty() && mNameLabel->Text() != mWall->Name()) {
        mNameLabel->SetText(mWall->Name());
        mNameLabel->Invalidate();
    }
    ShowFavoriteMark();
    Invalidate();
}

void WallView::DeleteSelected() {
    if (const auto control = std::dynamic_pointer_cast<FrameControl>(mPrimaryControl); control && mWall) {
        if (Data::WallEdits::RemoveCanvases(*mWall, control->GetFrames()).Made) {
            SetPrimaryControl(nullptr);
            Invalidate();
        }
    }
    FireSimpleEvent(EventIds::kImageRefsChanged);
}

// --- Events --------------------------------------------------------------------------------------

bool WallView::Event_MouseDown(const MouseEvent& e) {
    if (!mWall)
        return false;
    PrepareForInput();
    return mSelectTool->MouseDown(e);
}

void WallView::Event_MouseDrag(const MouseEvent& e) {
    if (!mWall)
        return;
    PrepareForInput();
    mSelectTool->MouseDrag(e);
}

void WallView::Event_MouseUp(const MouseEvent& e) {
    if (mWall)
        mSelectTool->MouseUp(e);
}

void WallView::Event_MouseMove(const MouseEvent& e) {
    if (!mWall)
        return;
    PrepareForInput();
    mSelectTool->MouseMove(e);
}

void WallView::Event_DoubleClick(const MouseEvent& e) {
    if (mWall)
        mSelectTool->DoubleClick(e);
}

bool WallView::Event_KeyDown(const KeyEvent& e) {
    return mWall && mSelectTool->KeyDown(e);
}

bool WallView::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) {
    if (!mWall)
        return false;
    // A contextual click on a canvas selects it, so that the menu's removal has what it names.
    if (const auto frame = mItems->GetChildAt(point.X, point.Y)) {
        SetPrimaryControl(std::make_shared<FrameControl>(frame));
        base.Append(std::make_shared<platform::MenuItem>(kRemoveCanvas));
    }
    base.Append(std::make_shared<platform::MenuItem>(kRenameRoom));
    const bool favourite = mWall->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
    base.Append(std::make_shared<platform::MenuItem>(favourite ? kUnfavorite : kFavorite));
    return true;
}

bool WallView::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (!hitItem || !mWall)
        return false;
    const auto& text = hitItem->Text();
    if (EqualsIgnoringCase(text, kRemoveCanvas)) {
        DeleteSelected();
    } else if (EqualsIgnoringCase(text, kRenameRoom)) {
        RenameRoom();
    } else if (EqualsIgnoringCase(text, kFavorite)) {
        Favorite();
    } else if (EqualsIgnoringCase(text, kUnfavorite)) {
        UnFavorite();
    }
    return false;
}

bool WallView::Event_DragEnter(const DragEvent& e) {
    PrepareForInput();
    return mDropTool->DragEnter(e);
}

bool WallView::Event_DragOver(const DragEvent& e) {
    PrepareForInput();
    mDropTool->DragOver(e);
    return mDropTool->Takes(e);
}

void WallView::Event_DragExit(const DragEvent&) {
    mDropTool->DragExit();
}

bool WallView::Event_DropObject(const DropEvent& e) {
    PrepareForInput();
    return mDropTool->Drop(e);
}

} // namespace GD::UI
