#include "gallery/planner/QuickDesignPicker.h"

#include "core/math/Random.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/layout/ShapeFitting.h"
#include "gallery/planner/QuickDesign.h"
#include "gallery/planner/QuickDesignLayout.h"
#include "gallery/wall/WallView.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModuleTopBar.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace GD::UI {

namespace {

void RestyleCategoryButton(v7Controls::CapsuleButton& button, bool selected) {
    const auto style = std::dynamic_pointer_cast<v7Controls::CapsuleButtonStyle>(button.BaseStyle());
    if (!style)
        return;
    style->ButtonShape =
        selected ? v7Controls::CapsuleButtonStyle::MediumFill : v7Controls::CapsuleButtonStyle::MediumLine;
    style->BackgroundColor = QuickDesignPicker::kDark;
    style->TextColor = selected ? 0xFFFFFF : QuickDesignPicker::kDark;
    style->IconColor = selected ? 0xFFFFFF : QuickDesignPicker::kDark;
    button.Invalidate();
}

} // namespace

// --- Building -----------------------------------------------------------------------------------

void QuickDesignPicker::Event_Open() {
    // Added again, the picker lost its children: it builds them anew.
    if (!mScrollPanel || mScrollPanel->Parent() != shared_from_this()) {
        Build();
        HighlightCurrentCategory(mCurrentCategory == Category::SavedDesigns ? mMyDesignsButton
                                                                            : mStandardLayoutsButton);
    }
    // A picker shown before it is added is revealed without a Revealed event.
    if (Visible())
        Event_Revealed();
    // Designs made before the picker opened join the panel now.
    for (const auto& design : mDesigns) {
        if (design->Parent() != mScrollPanel)
            mScrollPanel->AddChild(design);
    }
    ArrangeDesigns();
}

void QuickDesignPicker::Build() {
    const int width = Width();
    SetBlockMouse(true);

    mScrollPanel = std::make_shared<FlatUIObject>();
    mScrollPanel->SetConstrainChildren(true);
    mScrollPanel->SetLocks(Anchors::All);
    AddChild(mScrollPanel);

    mScrollBar = std::make_shared<FlatUIScrollbar>();
    mScrollBar->SetControlledObject(mScrollPanel);
    mScrollBar->SetScrollBarColor(kScrollBarColor);
    AddChild(mScrollBar);

    mTopBar = std::make_shared<ModuleTopBar>();
    AddChild(mTopBar);

    const std::weak_ptr<QuickDesignPicker> weak =
        std::static_pointer_cast<QuickDesignPicker>(shared_from_this());
    const auto categoryButton = [&](std::shared_ptr<platform::Picture> icon, const char* label, int left,
                                    void (QuickDesignPicker::*action)()) {
        auto style = std::make_shared<v7Controls::CapsuleButtonStyle>();
        auto button = std::make_shared<v7Controls::CapsuleButton>(style);
        RestyleCategoryButton(*button, false);
        button->SetIcon(std::move(icon));
        button->SetLabel(label);
        button->SetLocks(Anchors::Top);
        button->SetWidth(kCategoryButtonWidth);
        button->SetLeft(left);
        button->Action().Add([weak, action](v7Controls::Button&) {
            if (const auto picker = weak.lock())
                ((*picker).*action)();
        });
        AddChild(button);
        button->SetTop(platform::TruncateToInt32(mTopBar->Height() / 2.0 - button->Height() / 2.0 - 2));
        return button;
    };
    mMyDesignsButton =
        categoryButton(AssetLibrary::PinDesignIcon(), Pagemold::kSavedDesigns,
                       platform::TruncateToInt32(width / 2.0 - kCategoryGap) - kCategoryButtonWidth,
                       &QuickDesignPicker::ChangeToSavedDesigns);
    mStandardLayoutsButton = categoryButton(AssetLibrary::LayoutsIcon(), kStandardLayouts,
                                            platform::TruncateToInt32(width / 2.0 + kCategoryGap),
                                            &QuickDesignPicker::ChangeToStandardLayouts);

    mCloseButton = std::make_shared<v7Controls::CloseButton>();
    mCloseButton->SetOverlayColor(kDark);
    mCloseButton->SetHoverOverlayColor(kDark);
    mCloseButton->SetLocks(Anchors::Top | Anchors::Right);
    mCloseButton->Reposition(
        {width - mCloseButton->Width() - 20,
         platform::TruncateToInt32(mTopBar->Height() / 2.0 - mCloseButton->Height() / 2.0 - 2),
         mCloseButton->Width(), mCloseButton->Height()});
    mCloseButton->Clicked().Add([weak](FlatUIImageButton&) {
        if (const auto picker = weak.lock())
            picker->SetVisible(false);
    });
    AddChild(mCloseButton);

    mFloatingCloseButton = std::make_shared<v7Controls::CloseButton>();
    mFloatingCloseButton->SetOverlayColor(kDark);
    mFloatingCloseButton->SetHoverOverlayColor(kDark);
    mFloatingCloseButton->SetVisible(false);
    mFloatingCloseButton->Clicked().Add([weak](FlatUIImageButton&) {
        if (const auto picker = weak.lock())
            picker->KillHovered();
    });
    mScrollPanel->AddChild(mFloatingCloseButton);

    auto bottomBar = std::make_shared<FlatUIObject>();
    bottomBar->Reposition({0, Bottom() - kBottomBarHeight, width, kBottomBarHeight});
    bottomBar->SetLocks(Anchors::Left | Anchors::Bottom | Anchors::Right);
    bottomBar->SetBackColor(kLight);
    AddChild(bottomBar);

    const auto shuffle = AssetLibrary::ShuffleIcon();
    mShuffleButton = std::make_shared<FlatUIImageButton>(shuffle);
    const int shuffleWidth = shuffle ? shuffle->Width() : 0;
    const int shuffleHeight = shuffle ? shuffle->Height() : 0;
    mShuffleButton->Reposition({50, platform::TruncateToInt32(kBottomBarHeight / 2.0 - shuffleHeight / 2.0),
                                shuffleWidth, shuffleHeight});
    mShuffleButton->SetOverlayColor(kDark);
    mShuffleButton->SetHoverOverlayColor(kDark);
    mShuffleButton->Clicked().Add([weak](FlatUIImageButton&) {
        if (const auto picker = weak.lock()) {
            picker->GenerateDesigns(true);
            picker->Invalidate();
        }
    });
    bottomBar->AddChild(mShuffleButton);

    mScrollPanel->Reposition(
        {0, mTopBar->Bottom() - 2, width - 10, bottomBar->Top() - mTopBar->Bottom() + 3});
}

void QuickDesignPicker::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(0xFFFFFF);
    g.FillRect(0, 0, Width(), Height());
    ImageHelper::DrawUpwardShadow(g, 0, Height() - kBottomBarHeight - 1, Width());
}

void QuickDesignPicker::Event_MouseMove(const MouseEvent&) {
    UpdateMouse();
}

void QuickDesignPicker::Event_Revealed() {
    if (mTopBar)
        mTopBar->SetActiveSubProject(mSession.CurrentGallery());
}

// --- Designs ------------------------------------------------------------------------------------

Random& QuickDesignPicker::RandomSource() const {
    return mRandom ? *mRandom : Random::Shared();
}

std::shared_ptr<Data::WallData> QuickDesignPicker::CurrentWall() const {
    const auto view = WallViewControl();
    return view ? view->Wall() : nullptr;
}

void QuickDesignPicker::CloseDesigns() {
    for (const auto& design : mDesigns)
        design->Close();
    mDesigns.clear();
    mHoveredDesign.reset();
    if (mFloatingCloseButton)
        mFloatingCloseButton->SetVisible(false);
}

void QuickDesignPicker::GenerateDesigns(bool shuffle) {
    CloseDesigns();
    if (mCurrentCategory == Category::SavedDesigns) {
        HighlightCurrentCategory(mMyDesignsButton);
        for (const auto& layout : mSettings.GetGalleryLayoutTemplates())
            AddDesign(layout, shuffle);
    } else if (mCurrentCategory == Category::StandardLayouts) {
        HighlightCurrentCategory(mStandardLayoutsButton);
        for (const auto kind : Layout::kStandardOrder)
            AddDesign(kind, shuffle);
    }
    ArrangeDesigns();
}

std::shared_ptr<Data::WallData> QuickDesignPicker::CandidateWall(Data::WallData& current) const {
    auto candidate = std::make_shared<Data::WallData>(current.Engine());
    candidate->SetParentGalleryID(current.ParentGalleryID());
    candidate->SetWallTemplate(current.WallTemplate());
    candidate->SetAvailableSizes(current.AvailableSizes());
    return candidate;
}

std::shared_ptr<QuickDesign> QuickDesignPicker::NewTile(std::shared_ptr<Data::WallData> candidate) {
    auto tile = std::make_shared<QuickDesign>(std::move(candidate));
    if (mScrollPanel)
        mScrollPanel->AddChild(tile);
    mDesigns.push_back(tile);
    const std::weak_ptr<QuickDesignPicker> weak =
        std::static_pointer_cast<QuickDesignPicker>(shared_from_this());
    tile->Clicked().Add([weak](QuickDesign& design) {
        if (const auto picker = weak.lock())
            picker->DesignSelected(design);
    });
    return tile;
}

namespace {

// A new frame of the candidate showing a copy of the page, at the place, with the offered size
// nearest to the place's size (the page's own size when none is offered).
void HangCandidateCopy(Data::WallData& current, const std::shared_ptr<Data::WallData>& candidate,
                       const Data::FrameData& source, const Math::AABB& place) {
    const auto page = source.Content();
    auto frame = std::make_shared<Data::FrameData>(candidate->Engine());
    candidate->AddChild(frame);
    if (page) {
        auto copy = std::dynamic_pointer_cast<Data::CanvasData>(page->CloneDeep());
        frame->SetContent(copy);
        const auto size = current.BestSize(place.Width, place.Height, 0, 0);
        copy->SetSize(size ? size : page->Size());
    }
    frame->SetLeft(place.Left());
    frame->SetTop(place.Top());
}

} // namespace

void QuickDesignPicker::AddDesign(const std::shared_ptr<Data::LayoutTemplateData>& layout, bool shuffle) {
    const auto current = CurrentWall();
    if (!current || !layout)
        return;
    current->AttachFrames();
    const auto candidate = CandidateWall(*current);
    NewTile(candidate)->SetSavedDesign(layout);
    std::vector<Math::AABB> slots;
    for (const auto& frame : layout->Frames) {
        if (frame)
            slots.emplace_back(frame->Left, frame->Top, frame->Width, frame->Height);
    }
    std::vector<Math::AABB> frames;
    for (const auto& frame : current->Children())
        frames.emplace_back(0, 0, frame ? frame->Width() : 0, frame ? frame->Height() : 0);
    for (const auto& match : MatchSlots(slots, frames, shuffle, RandomSource())) {
        if (const auto& source = current->Children()[match.Frame])
            HangCandidateCopy(*current, candidate, *source, match.Slot);
    }
}

void QuickDesignPicker::AddDesign(Layout::AutoDesign kind, bool shuffle) {
    const auto current = CurrentWall();
    if (!current)
        return;
    current->AttachFrames();
    const auto candidate = CandidateWall(*current);
    NewTile(candidate);
    std::vector<Math::AABB> rects;
    for (const auto& frame : current->Children())
        rects.push_back(frame ? Layout::ImageShapedBounds(*frame) : Math::AABB(0, 0, 0, 0));
    // A shuffle deals the places out at random among photographs of one orientation only.
    const auto placed =
        Layout::FitPlacesToShapes(rects, Layout::RunAutoDesign(rects, *candidate, kind, RandomSource()),
                                  shuffle ? &RandomSource() : nullptr);
    for (std::size_t i = 0; i < current->Children().size() && i < placed.size(); ++i) {
        if (const auto& source = current->Children()[i])
            HangCandidateCopy(*current, candidate, *source, placed[i]);
    }
}

void QuickDesignPicker::ArrangeDesigns() {
    if (!mScrollPanel)
        return;
    const auto view = WallViewControl();
    const platform::Size wallView =
        view ? platform::Size{view->Width(), view->Height()} : platform::Size{0, 0};
    const auto places =
        ArrangeTiles({mScrollPanel->Width(), mScrollPanel->Height()}, wallView, mDesigns.size());
    for (std::size_t i = 0; i < mDesigns.size(); ++i) {
        const auto& design = mDesigns[i];
        design->SetLeft(places[i].Left);
        design->SetTop(places[i].Top);
        design->SetWidth(places[i].Width);
        design->SetHeight(places[i].Height);
        design->UpdateText();
    }
    const bool shown = !mDesigns.empty() && mDesigns.front()->Parent() == mScrollPanel;
    mScrollPanel->SetVisible(shown);
    mScrollBar->SetVisible(shown);
    if (shown)
        mScrollBar->Resync();
}

void QuickDesignPicker::ChangeToSavedDesigns() {
    mCurrentCategory = Category::SavedDesigns;
    GenerateDesigns(false);
}

void QuickDesignPicker::ChangeToStandardLayouts() {
    mCurrentCategory = Category::StandardLayouts;
    GenerateDesigns(false);
}

void QuickDesignPicker::HighlightCurrentCategory(const std::shared_ptr<v7Controls::CapsuleButton>& button) {
    for (const auto& candidate : {mMyDesignsButton, mStandardLayoutsButton}) {
        if (candidate)
            RestyleCategoryButton(*candidate, candidate == button);
    }
}

void QuickDesignPicker::DesignSelected(QuickDesign& design) {
    const auto wall = CurrentWall();
    if (!wall || !design.Wall())
        return;
    // The frames move to the wall designed, and hang there alone: the tile, painted again, would
    // otherwise give them back its own wall.
    Data::WallEdits::TakeDesign(*wall, *design.Wall());
    if (const auto view = WallViewControl())
        view->Invalidate();
    SetVisible(false);
}

void QuickDesignPicker::KillHovered() {
    if (!mHoveredDesign)
        return;
    const auto tile = mHoveredDesign;
    if (const auto& layout = tile->SavedDesign()) {
        layout->Delete();
        PersistentObject::HoldWhileItsWritesWait(layout);
    }
    tile->Close();
    std::erase(mDesigns, tile);
    mHoveredDesign.reset();
    ArrangeDesigns();
    UpdateMouse();
}

void QuickDesignPicker::UpdateMouse() {
    mHoveredDesign.reset();
    if (!mScrollPanel || !mFloatingCloseButton)
        return;
    const platform::Point pointer{RelativeMouseX(), RelativeMouseY()};
    for (const auto& design : mDesigns) {
        if (!design->SavedDesign())
            continue;
        const platform::Rect hit{design->Left(), design->Top() + mScrollPanel->Top(),
                                 design->Width() + mFloatingCloseButton->Width() + 4, design->Height()};
        if (hit.Contains(pointer)) {
            mHoveredDesign = design;
            break;
        }
    }
    if (!mHoveredDesign) {
        mFloatingCloseButton->SetVisible(false);
        return;
    }
    mFloatingCloseButton->SetLeft(mHoveredDesign->Right() + 4);
    mFloatingCloseButton->SetTop(mHoveredDesign->Top());
    mFloatingCloseButton->SetVisible(true);
    mFloatingCloseButton->MoveToTop();
}

} // namespace GD::UI
