#include "album/planner/AlbumLayoutArray.h"

#include "album/model/AlbumPage.h"
#include "album/model/AlbumQuickDesign.h"
#include "album/planner/AlbumPageThumbnail.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageEdits.h"
#include "platform/Numbers.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/styled/TextMenu.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

using GlobalDefs::EnumAspectRatio;

namespace {

// Shipped pictures of the picker; a missing file shows no icon.
constexpr const char* kSigningBooksFile = "Signing Books.png";
constexpr const char* kAlbumDesignsFile = "Album Designs.png";
constexpr const char* kRefreshFile = "Refresh_57.png";
constexpr const char* kFlipArrowsFile = "Flip_Arrows.png";

int Half(double value) {
    return platform::TruncateToInt32(value / 2.0);
}

// A picture button at its picture's size, tinted dark grey.
std::shared_ptr<FlatUIImageButton> DarkImageButton(const std::shared_ptr<platform::Picture>& picture) {
    auto button = std::make_shared<FlatUIImageButton>(picture);
    button->SetOverlayColor(AlbumLayoutArray::kDarkGrey);
    button->SetHoverOverlayColor(AlbumLayoutArray::kDarkGrey);
    if (picture) {
        button->SetWidth(picture->Width());
        button->SetHeight(picture->Height());
    }
    return button;
}

std::shared_ptr<v7Controls::CloseButton> DarkCloseButton() {
    auto button = std::make_shared<v7Controls::CloseButton>();
    button->SetOverlayColor(AlbumLayoutArray::kDarkGrey);
    button->SetHoverOverlayColor(AlbumLayoutArray::kDarkGrey);
    return button;
}

void SetCapsuleLook(v7Controls::CapsuleButton& button, v7Controls::CapsuleButtonStyle::ButtonShapeEnum shape,
                    platform::Colour background, platform::Colour foreground) {
    const auto style = std::dynamic_pointer_cast<v7Controls::CapsuleButtonStyle>(button.BaseStyle());
    if (!style)
        return;
    style->ButtonShape = shape;
    style->BackgroundColor = background;
    style->TextColor = foreground;
    style->IconColor = foreground;
}

} // namespace

template <typename Method> auto AlbumLayoutArray::Bound(Method method) {
    const std::weak_ptr<AlbumLayoutArray> weak =
        std::static_pointer_cast<AlbumLayoutArray>(shared_from_this());
    return [weak, method](auto&...) {
        if (const auto picker = weak.lock())
            ((*picker).*method)();
    };
}

std::shared_ptr<AlbumPage> AlbumLayoutArray::Spread() const {
    const auto canvas = Canvas();
    return canvas ? std::dynamic_pointer_cast<AlbumPage>(canvas->Page()) : nullptr;
}

// --- Opening and closing ----------------------------------------------------------------------

void AlbumLayoutArray::Event_Open() {
    AddBrowsingArrows();
    AddCategoryButtons();
    if (mIncludeCloseButton)
        AddCloseButton();
    mScrollPanel = std::make_shared<FlatUIObject>();
    mScrollPanel->SetConstrainChildren(true);
    AddChild(mScrollPanel);
    mScrollBar = std::make_shared<FlatUIScrollbar>();
    AddChild(mScrollBar);
    mScrollBar->SetControlledObject(mScrollPanel);
    AddFloatingMenu();
    AddLowerPanel();
    SetBlockMouse(true);
}

void AlbumLayoutArray::AddBrowsingArrows() {
    using Direction = v7Controls::CircleButtonStyle::ArrowDirection;
    const int h = Height();
    mAllPreviousButton = std::make_shared<v7Controls::CircleButton>(Direction::Left);
    mAllPreviousButton->SetLocks(Anchors::Left);
    mAllPreviousButton->SetLeft(30);
    mAllPreviousButton->SetTop(Half(h) - Half(mAllPreviousButton->Height()));
    mAllPreviousButton->Action().Add(Bound(&AlbumLayoutArray::AllPrevious));
    AddChild(mAllPreviousButton);

    mAllNextButton = std::make_shared<v7Controls::CircleButton>(Direction::Right);
    mAllNextButton->SetLocks(Anchors::Right);
    mAllNextButton->SetLeft(Width() - mAllNextButton->Width() - 30);
    mAllNextButton->SetTop(Half(h) - Half(mAllNextButton->Height()));
    mAllNextButton->Action().Add(Bound(&AlbumLayoutArray::AllNext));
    AddChild(mAllNextButton);
}

void AlbumLayoutArray::AddCategoryButtons() {
    using v7Controls::CapsuleButtonStyle;
    auto outline = std::make_shared<CapsuleButtonStyle>();
    outline->ButtonShape = CapsuleButtonStyle::MediumLine;
    outline->BackgroundColor = kDarkGrey;
    outline->TextColor = kDarkGrey;
    outline->IconColor = kDarkGrey;
    const auto category = [&](const char* icon, const char* label, int offset,
                              void (AlbumLayoutArray::*action)()) {
        auto button = std::make_shared<v7Controls::CapsuleButton>(outline->Clone());
        button->SetLocks(Anchors::Top);
        button->SetWidth(160);
        button->SetIcon(AssetLibrary::KeptShipped(icon));
        button->SetLabel(label);
        button->SetLeft(Half(Width()) + offset - Half(button->Width()));
        button->SetTop(Half(kTopBandHeight) - Half(button->Height()) - 2);
        button->Action().Add(Bound(action));
        AddChild(button);
        return button;
    };
    mPagemoldButton =
        category(kSigningBooksFile, Pagemold::kSavedDesigns, -200, &AlbumLayoutArray::ChangeToPagemolds);
    mSigningBookButton =
        category(kSigningBooksFile, kSigningBooks, 0, &AlbumLayoutArray::ChangeToSigningBooks);
    mAlbumLayoutsButton =
        category(kAlbumDesignsFile, kAlbumLayouts, 200, &AlbumLayoutArray::ChangeToAlbumLayouts);
}

void AlbumLayoutArray::AddCloseButton() {
    mCloseButton = DarkCloseButton();
    mCloseButton->SetLocks(Anchors::Top | Anchors::Right);
    mCloseButton->SetLeft(Width() - mCloseButton->Width() - 20);
    mCloseButton->SetTop(Half(kTopBandHeight) - Half(mCloseButton->Height()) - 2);
    mCloseButton->Clicked().Add(Bound(&AlbumLayoutArray::KeepOldLayout));
    AddChild(mCloseButton);
}

void AlbumLayoutArray::AddFloatingMenu() {
    // Hidden until a candidate is hovered: at 0 x 0 its arrows would still show above its corner.
    mFloatingMenu = std::make_shared<FlatUIObject>();
    mFloatingMenu->SetVisible(false);
    mScrollPanel->AddChild(mFloatingMenu);
    mFloatingClose = DarkCloseButton();
    mFloatingClose->SetTop(4);
    mFloatingClose->SetLeft(mFloatingMenu->Width() - mFloatingClose->Width() - 4);
    mFloatingClose->SetLocks(Anchors::Top | Anchors::Right);
    mFloatingClose->Clicked().Add(Bound(&AlbumLayoutArray::KillHovered));
    mFloatingMenu->AddChild(mFloatingClose);
    mFloatingRightArrow = DarkImageButton(AssetLibrary::ArrowLRightDeselected());
    mFloatingRightArrow->SetLeft(mFloatingMenu->Width() - mFloatingRightArrow->Width() - 4);
    mFloatingRightArrow->SetTop(Half(mFloatingMenu->Height()) - Half(mFloatingRightArrow->Height()));
    mFloatingRightArrow->SetLocks(Anchors::Right);
    mFloatingRightArrow->Clicked().Add(Bound(&AlbumLayoutArray::NextHovered));
    mFloatingMenu->AddChild(mFloatingRightArrow);
    mFloatingLeftArrow = DarkImageButton(AssetLibrary::ArrowLLeftDeselected());
    mFloatingLeftArrow->SetLeft(4);
    mFloatingLeftArrow->SetTop(-Half(mFloatingLeftArrow->Height()));
    mFloatingLeftArrow->SetLocks(Anchors::Left);
    mFloatingLeftArrow->Clicked().Add(Bound(&AlbumLayoutArray::PreviousHovered));
    mFloatingMenu->AddChild(mFloatingLeftArrow);
}

void AlbumLayoutArray::AddLowerPanel() {
    using v7Controls::CapsuleButtonStyle;
    const int l = kLowerPanelHeight;
    mLowerPanel = std::make_shared<FlatUIObject>();
    mLowerPanel->Reposition({0, Bottom() - l - Top(), Width(), l});
    mLowerPanel->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    mLowerPanel->SetBackColor(kLowerPanelColor);
    AddChild(mLowerPanel);

    auto orange = std::make_shared<CapsuleButtonStyle>();
    orange->ButtonShape = CapsuleButtonStyle::MediumFill;
    orange->BackgroundColor = kThemeOrange;
    orange->TextColor = 0xFFFFFF;
    orange->IconColor = 0xFFFFFF;
    mResetButton = std::make_shared<v7Controls::CapsuleButton>(orange);
    mResetButton->SetLeft(50);
    mResetButton->SetTop(Half(l) - Half(mResetButton->Height()));
    mResetButton->SetWidth(130);
    mResetButton->SetLabel(kReset);
    mResetButton->Action().Add(Bound(&AlbumLayoutArray::ResetButtonClicked));
    mLowerPanel->AddChild(mResetButton);
    mShuffleButton = DarkImageButton(AssetLibrary::KeptShipped(kRefreshFile));
    mShuffleButton->Clicked().Add(Bound(&AlbumLayoutArray::ShuffleImages));
    mLowerPanel->AddChild(mShuffleButton);
    mFlipButton = DarkImageButton(AssetLibrary::KeptShipped(kFlipArrowsFile));
    mFlipButton->Clicked().Add(Bound(&AlbumLayoutArray::FlipPages));
    mLowerPanel->AddChild(mFlipButton);
    PlaceLowerButtons();
    AddStyleMenu();
}

void AlbumLayoutArray::AddStyleMenu() {
    const int l = kLowerPanelHeight;
    mFilterMenu = std::make_shared<v7Controls::DropDown::TextMenu>(130);
    const std::weak_ptr<AlbumLayoutArray> weak =
        std::static_pointer_cast<AlbumLayoutArray>(shared_from_this());
    const auto entry = [&](const std::string& text, void (AlbumLayoutArray::*handler)(v7Controls::Button&)) {
        mFilterMenu->AddButton(text,
                               [weak, handler](v7Controls::Button& pressed) {
                                   if (const auto picker = weak.lock())
                                       ((*picker).*handler)(pressed);
                               },
                               {});
    };
    entry(std::string("3:2 ") + kFill, &AlbumLayoutArray::Fill32Clicked);
    entry(std::string("1:1 ") + kFill, &AlbumLayoutArray::Fill11Clicked);
    entry("3:2", &AlbumLayoutArray::RatioThreeTwoClicked);
    entry("1:1", &AlbumLayoutArray::RatioOneOneClicked);
    mFilterButton = std::make_shared<v7Controls::DropDown::CapsuleButton>(kStyle, mFilterMenu);
    mFilterButton->SetWidth(130);
    mFilterButton->SetLeft(Right() - Left() - 50 - 130);
    mFilterButton->SetTop(Half(l) - Half(mFilterButton->Height()));
    mFilterButton->SetLocks(Anchors::Top | Anchors::Right);
    mLowerPanel->AddChild(mFilterButton);
}

void AlbumLayoutArray::PlaceLowerButtons() {
    const int l = kLowerPanelHeight;
    const bool templates = mCurrentCategory == Category::Pagemolds;
    // Without the RESET button the shuffle button takes its place.
    mShuffleButton->SetLeft(templates ? mResetButton->Left() : mResetButton->Right() + 20);
    mShuffleButton->SetTop(Half(l) - Half(mShuffleButton->Height()));
    mFlipButton->SetLeft(mShuffleButton->Right() + 20);
    mFlipButton->SetTop(Half(l) - Half(mFlipButton->Height()));
}

void AlbumLayoutArray::Event_Close() {
    mCanvas.reset();
    mThumbnails.clear();
    mHoveredThumb.reset();
}

// --- Painting, pointer and size ---------------------------------------------------------------

// Before the candidates prepare theirs (parent first): their pictures dropped here are rendered
// again for the paint that follows, not left blank until something else asks for a paint.
void AlbumLayoutArray::Event_PrepareToPaint() {
    if (!mPagesInvalid)
        return;
    for (const auto& thumbnail : mThumbnails)
        if (const auto& page = thumbnail->Page())
            page->SetThumbnail(nullptr);
    mPagesInvalid = false;
    RepositionPages();
}

void AlbumLayoutArray::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(0xFFFFFF);
    g.FillRect(0, 0, Width(), Height());
    // The lower bar's edge.
    ImageHelper::DrawUpwardShadow(g, 0, Height() - kLowerPanelHeight, Width());
}

bool AlbumLayoutArray::Event_MouseDown(const MouseEvent&) {
    return true;
}

void AlbumLayoutArray::Event_MouseMove(const MouseEvent& e) {
    UpdateMouseAt({e.X(), e.Y()});
}

void AlbumLayoutArray::Event_Resized() {
    if (Visible())
        mPagesInvalid = true;
}

// --- Candidates -------------------------------------------------------------------------------

void AlbumLayoutArray::RemakePages(bool shuffle) {
    const auto canvas = Canvas();
    const auto spread = Spread();
    if (!canvas || !spread)
        return;
    auto source = spread;
    if (shuffle) {
        source = spread->CopyPage();
        source->ShuffleImages(nullptr);
    }
    switch (mCurrentCategory) {
    case Category::AlbumLayouts:
        HighlightCurrentCategory(mAlbumLayoutsButton);
        GenerateAlbumPages(source);
        break;
    case Category::Pagemolds:
        HighlightCurrentCategory(mPagemoldButton);
        GeneratePagemolds(source);
        break;
    case Category::SigningBooks:
        HighlightCurrentCategory(mSigningBookButton);
        GenerateSigningPages(source);
        break;
    }
    canvas->SetPage(spread);
    if (mCurrentCategory != Category::Pagemolds)
        VerifyAll();
    mPagesInvalid = true;
    Invalidate();
}

void AlbumLayoutArray::GeneratePagemolds(const std::shared_ptr<AlbumPage>& page) {
    ClearPages();
    for (const auto& pagemold : Pagemold::GetPagemolds(mDesigns)) {
        const auto thumbnail = AddPage(page->CopyPage(), mScrollPanel);
        thumbnail->Page()->AutoLayoutFromPagemold(*pagemold, nullptr);
        thumbnail->SetPagemoldPage(pagemold);
        if (mFlipped)
            thumbnail->Page()->MirrorCopy();
    }
}

void AlbumLayoutArray::AddPresetCandidate(const AlbumPage& page, int preset) {
    const auto thumbnail = AddPage(page.CopyPage(), mScrollPanel);
    thumbnail->GenerateDesign(GlobalDefs::EnumPageLayoutPreset{preset});
    if (mFlipped)
        thumbnail->Page()->MirrorCopy();
}

void AlbumLayoutArray::GenerateAlbumPages(const std::shared_ptr<AlbumPage>& page) {
    ClearPages();
    for (const int preset : kAlbumLayoutPresets)
        AddPresetCandidate(*page, preset);
}

void AlbumLayoutArray::GenerateSigningPages(const std::shared_ptr<AlbumPage>& page) {
    ClearPages();
    for (const int preset : kSigningBookPresets) {
        AddPresetCandidate(*page, preset);
        // Each candidate made so far moves on once more, so that like presets show different
        // variations.
        AllNext();
    }
}

std::shared_ptr<AlbumPageThumbnail> AlbumLayoutArray::AddPage(const std::shared_ptr<AlbumPage>& page,
                                                              const std::shared_ptr<FlatUIObject>& parent) {
    auto thumbnail = std::make_shared<AlbumPageThumbnail>();
    mThumbnails.push_back(thumbnail);
    const std::weak_ptr<AlbumLayoutArray> weak =
        std::static_pointer_cast<AlbumLayoutArray>(shared_from_this());
    thumbnail->Action().Add([weak](AlbumPageThumbnail& chosen) {
        if (const auto picker = weak.lock())
            picker->PreviewClicked(chosen);
    });
    (parent ? parent : shared_from_this())->AddChild(thumbnail);
    thumbnail->SetPage(page);
    return thumbnail;
}

void AlbumLayoutArray::ClearPages() {
    for (const auto& thumbnail : mThumbnails)
        thumbnail->Close();
    mThumbnails.clear();
}

void AlbumLayoutArray::RepositionPages() {
    const int w = Width();
    const int h = Height();
    if (!mScrollPanel)
        return;
    mScrollPanel->Reposition({0, kLowerPanelHeight, w - 10, h - 2 * kLowerPanelHeight});
    int c = 0;
    int r = 0;
    for (const auto& thumbnail : mThumbnails) {
        const int tw = thumbnail->TargetWidth();
        const int th = thumbnail->TargetHeight();
        thumbnail->SetWidth(tw);
        thumbnail->SetHeight(th);
        const int g = platform::TruncateToInt32((w - kColumns * tw - 100) / 5.0);
        const int v = platform::TruncateToInt32((h - 2 * kLowerPanelHeight - 3 * th) / 4.0);
        int top = v + r * (v + th) + kLowerPanelHeight;
        if (thumbnail->Parent() == mScrollPanel)
            top -= mScrollPanel->Top() + mScrollPanel->ScrollY();
        thumbnail->SetLeft(50 + g + c * (tw + g));
        thumbnail->SetTop(top);
        if (++c == kColumns) {
            c = 0;
            ++r;
        }
    }
    const bool shown = !mThumbnails.empty() && mThumbnails.front()->Parent() == mScrollPanel;
    mScrollPanel->SetVisible(shown);
    mScrollBar->SetVisible(shown);
    if (shown)
        mScrollBar->Resync();
}

void AlbumLayoutArray::UpdateMouse() {
    UpdateMouseAt({RelativeMouseX(), RelativeMouseY()});
}

void AlbumLayoutArray::UpdateMouseAt(platform::Point point) {
    mHoveredThumb.reset();
    if (!mScrollPanel)
        return;
    const int panelTop = mScrollPanel->Top();
    platform::Rect hoverBox;
    for (const auto& thumbnail : mThumbnails) {
        const platform::Rect box{thumbnail->Left() - 25, thumbnail->Top() + panelTop, thumbnail->Width() + 50,
                                 thumbnail->Height()};
        if (box.Contains(point)) {
            mHoveredThumb = thumbnail;
            hoverBox = box;
            break;
        }
    }
    if (mHoveredThumb) {
        mFloatingMenu->SetVisible(true);
        mFloatingMenu->Reposition({hoverBox.Left, hoverBox.Top - panelTop, hoverBox.Width, hoverBox.Height});
        const bool isTemplate = mHoveredThumb->PagemoldPage() != nullptr;
        mFloatingClose->SetVisible(isTemplate);
        mFloatingLeftArrow->SetVisible(!isTemplate);
        mFloatingRightArrow->SetVisible(!isTemplate);
    } else {
        mFloatingMenu->SetVisible(false);
    }
    const platform::Point inPanel{point.X - mScrollPanel->Left(), point.Y - panelTop};
    for (const auto& thumbnail : mThumbnails)
        if (const auto& overlay = thumbnail->Overlay())
            overlay->SetVisible(thumbnail == mHoveredThumb && thumbnail->Contains(inPanel));
}

// --- Stepping the candidates ------------------------------------------------------------------

void AlbumLayoutArray::Step(AlbumPageThumbnail& thumbnail, StepDirection direction) {
    const auto& design = thumbnail.QuickDesign();
    if (!design)
        return;
    if (direction == StepDirection::Next)
        design->NextValidVariation(mRatioFilter, mFillFilter);
    else
        design->PreviousValidVariation(mRatioFilter, mFillFilter);
    thumbnail.Invalidate();
}

void AlbumLayoutArray::AllNext() {
    for (const auto& thumbnail : mThumbnails)
        Step(*thumbnail, StepDirection::Next);
}

void AlbumLayoutArray::AllPrevious() {
    for (const auto& thumbnail : mThumbnails)
        Step(*thumbnail, StepDirection::Previous);
}

void AlbumLayoutArray::NextHovered() {
    if (mHoveredThumb)
        Step(*mHoveredThumb, StepDirection::Next);
}

void AlbumLayoutArray::PreviousHovered() {
    if (mHoveredThumb)
        Step(*mHoveredThumb, StepDirection::Previous);
}

void AlbumLayoutArray::VerifyAll() {
    for (const auto& thumbnail : mThumbnails)
        if (const auto& design = thumbnail->QuickDesign())
            design->VerifyValidVariation(mRatioFilter, mFillFilter);
}

void AlbumLayoutArray::KillHovered() {
    const auto hovered = mHoveredThumb;
    if (!hovered)
        return;
    if (const auto& pagemold = hovered->PagemoldPage()) {
        pagemold->Delete();
        PersistentObject::HoldWhileItsWritesWait(pagemold);
    }
    hovered->Close();
    mThumbnails.erase(std::remove(mThumbnails.begin(), mThumbnails.end(), hovered), mThumbnails.end());
    RepositionPages();
    UpdateMouse();
}

// --- Categories and filters -------------------------------------------------------------------

void AlbumLayoutArray::ChangeToPagemolds() {
    ChangeCategory(Category::Pagemolds);
}

void AlbumLayoutArray::ChangeToSigningBooks() {
    ChangeCategory(Category::SigningBooks);
}

void AlbumLayoutArray::ChangeToAlbumLayouts() {
    ChangeCategory(Category::AlbumLayouts);
}

void AlbumLayoutArray::ChangeCategory(Category category) {
    mCurrentCategory = category;
    // Template candidates have no variations to step or filter.
    const bool stepping = category != Category::Pagemolds;
    for (const auto& control : std::initializer_list<std::shared_ptr<FlatUIObject>>{
             mFilterButton, mAllNextButton, mAllPreviousButton, mResetButton})
        if (control)
            control->SetVisible(stepping);
    if (mResetButton)
        PlaceLowerButtons();
    RemakePages(false);
}

void AlbumLayoutArray::HighlightCurrentCategory(const std::shared_ptr<v7Controls::CapsuleButton>& selected) {
    using Style = v7Controls::CapsuleButtonStyle;
    for (const auto& button : {mAlbumLayoutsButton, mSigningBookButton, mPagemoldButton}) {
        if (!button)
            continue;
        if (button == selected)
            SetCapsuleLook(*button, Style::MediumFill, kDarkGrey, 0xFFFFFF);
        else
            SetCapsuleLook(*button, Style::MediumLine, kDarkGrey, kDarkGrey);
    }
}

void AlbumLayoutArray::ChangeRatio(EnumAspectRatio ratio) {
    mRatioFilter = ratio;
    VerifyAll();
    mPagesInvalid = true;
    Invalidate();
}

void AlbumLayoutArray::ChangeFill(bool fill) {
    mFillFilter = fill;
    VerifyAll();
    mPagesInvalid = true;
    Invalidate();
}

void AlbumLayoutArray::StyleEntryChosen(v7Controls::Button& entry, EnumAspectRatio ratio, bool fill) {
    ChangeRatio(ratio);
    ChangeFill(fill);
    if (mFilterMenu)
        mFilterMenu->IsolateButton(entry);
}

void AlbumLayoutArray::Fill32Clicked(v7Controls::Button& entry) {
    StyleEntryChosen(entry, EnumAspectRatio::ThreeTwo, true);
}

void AlbumLayoutArray::Fill11Clicked(v7Controls::Button& entry) {
    StyleEntryChosen(entry, EnumAspectRatio::Square, true);
}

void AlbumLayoutArray::RatioThreeTwoClicked(v7Controls::Button& entry) {
    StyleEntryChosen(entry, EnumAspectRatio::ThreeTwo, false);
}

void AlbumLayoutArray::RatioOneOneClicked(v7Controls::Button& entry) {
    StyleEntryChosen(entry, EnumAspectRatio::Square, false);
}

void AlbumLayoutArray::ResetButtonClicked() {
    mFillFilter.reset();
    mRatioFilter = EnumAspectRatio::Any;
    for (const auto& thumbnail : mThumbnails)
        if (const auto& design = thumbnail->QuickDesign())
            design->NextValidVariation(EnumAspectRatio::Any, std::nullopt);
    if (mFilterMenu)
        mFilterMenu->DeselectAll();
    mPagesInvalid = true;
    Invalidate();
}

// --- Shuffle, mirror, close and choose --------------------------------------------------------

void AlbumLayoutArray::ShuffleImages() {
    RemakePages(true);
    Invalidate();
}

void AlbumLayoutArray::FlipPages() {
    mFlipped = !mFlipped;
    for (const auto& thumbnail : mThumbnails)
        if (const auto& page = thumbnail->Page())
            page->MirrorCopy();
    mPagesInvalid = true;
    Invalidate();
}

void AlbumLayoutArray::KeepOldLayout() {
    SetVisible(false);
    mLayoutSelected.Raise(*this);
}

void AlbumLayoutArray::PreviewClicked(AlbumPageThumbnail& thumb) {
    const auto canvas = Canvas();
    if (AppLog::NilTestFailed(this, canvas, "Canvas"))
        return;
    const auto spread = canvas->Page();
    if (AppLog::NilTestFailed(this, spread, "Canvas.Page"))
        return;
    const auto& candidate = thumb.Page();
    if (AppLog::NilTestFailed(this, candidate, "Page"))
        return;
    PageEdits::TakeItemsOf(*spread, *candidate);
    canvas->Invalidate();
    SetVisible(false);
    mLayoutSelected.Raise(*this);
}
