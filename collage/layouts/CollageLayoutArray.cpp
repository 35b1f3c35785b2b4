#include "collage/layouts/CollageLayoutArray.h"

#include "collage/canvas/CollageCanvas.h"
#include "collage/layouts/CollagePageThumbnail.h"
#include "collage/model/CollageEdits.h"
#include "collage/model/CollagePage.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModuleTopBar.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>

namespace {

// The grid's first row of cells starts this far below one vertical gap.
constexpr int kGridTop = 55;
constexpr int kGridReservedHeight = 110;
// The render box leaves this much of the chooser's width and height free.
constexpr int kRenderInsetWidth = 300;
constexpr int kRenderInsetHeight = 200;
// The render box's width is a fifth of what is left, though the grid has four columns.
constexpr int kRenderColumns = 5;

int Trunc(double value) {
    return platform::TruncateToInt32(value);
}

template <typename Button> void TintDark(Button& button) {
    button.SetOverlayColor(CollageLayoutArray::kDarkGrey);
    button.SetHoverOverlayColor(CollageLayoutArray::kDarkGrey);
}

} // namespace

CollageLayoutArray::CollageLayoutArray(ProjectManager& projects) : mProjects(projects) {
    // It covers the view while shown: the keys are its own, and Escape keeps the layout.
    SetKeyboardScope(true);
    SetClosesOnEscape(true);
}

void CollageLayoutArray::Dismiss() {
    KeepOldLayout();
}

void CollageLayoutArray::Event_Open() {
    const std::weak_ptr<CollageLayoutArray> weak =
        std::static_pointer_cast<CollageLayoutArray>(shared_from_this());
    SetBlockMouse(true);
    const int w = Width();
    const int h = Height();

    mTopBar = std::make_shared<ModuleTopBar>();
    AddChild(mTopBar);

    if (mIncludeCloseButton) {
        mCloseButton = std::make_shared<v7Controls::CloseButton>();
        TintDark(*mCloseButton);
        mCloseButton->SetLocks(Anchors::Right | Anchors::Top);
        mCloseButton->SetLeft(w - mCloseButton->Width() - 20);
        mCloseButton->SetTop(Trunc(mTopBar->Height() / 2.0 - mCloseButton->Height() / 2.0 - 2));
        mCloseButton->Clicked().Add([weak](FlatUIImageButton&) {
            if (const auto self = weak.lock())
                self->KeepOldLayout();
        });
        AddChild(mCloseButton);
    }

    auto bottomBar = std::make_shared<FlatUIObject>();
    bottomBar->Reposition({0, h - kBottomBarHeight, w, kBottomBarHeight});
    bottomBar->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    bottomBar->SetBackColor(kBottomBarColor);
    AddChild(bottomBar);

    const auto refresh = AssetLibrary::ShuffleIcon();
    mShuffleButton = std::make_shared<FlatUIImageButton>(refresh);
    TintDark(*mShuffleButton);
    if (refresh) {
        mShuffleButton->SetWidth(refresh->Width());
        mShuffleButton->SetHeight(refresh->Height());
    }
    mShuffleButton->SetLeft(50);
    mShuffleButton->SetTop(Trunc(kBottomBarHeight / 2.0 - mShuffleButton->Height() / 2.0));
    mShuffleButton->Clicked().Add([weak](FlatUIImageButton&) {
        if (const auto self = weak.lock())
            self->ShuffleImages();
    });
    bottomBar->AddChild(mShuffleButton);

    for (int i = 0; i < kAlternatives; ++i) {
        auto thumbnail = std::make_shared<CollagePageThumbnail>();
        thumbnail->Action().Add([weak](CollagePageThumbnail& chosen) {
            if (const auto self = weak.lock())
                self->PreviewClicked(chosen);
        });
        mThumbnails.push_back(thumbnail);
        AddChild(thumbnail);
    }
}

void CollageLayoutArray::Event_Close() {
    mCanvas.reset();
    mThumbnails.clear();
}

void CollageLayoutArray::RemakePages(bool) {
    const auto current = mCanvas ? mCanvas->CollagePageShown() : nullptr;
    if (!current || !current->DZ())
        return;
    for (const auto& thumbnail : mThumbnails) {
        auto alternative = current->CopyPage();
        alternative->GenerateLayout();
        thumbnail->SetPage(std::move(alternative));
    }
    mCanvas->SetPage(current);
    RedrawPages();
}

void CollageLayoutArray::RedrawPages() {
    const auto current = mCanvas ? mCanvas->Page() : nullptr;
    if (!current || Width() < kMinimumWidth)
        return;
    auto& canvas = *mCanvas;
    canvas.SetExportMode(true);
    const int boxWidth = Trunc((Width() - kRenderInsetWidth) / static_cast<double>(kRenderColumns));
    const int boxHeight = Trunc((Height() - kRenderInsetHeight) / static_cast<double>(kRows));
    const int canvasWidth = canvas.Width();
    const int canvasHeight = canvas.Height();
    for (const auto& thumbnail : mThumbnails) {
        const auto& page = thumbnail->Page();
        if (!page)
            continue;
        canvas.SetPage(page);
        canvas.ScaleToFit(boxWidth, boxHeight);
        const auto render = canvas.RenderToImage(canvas.Width(), canvas.Height());
        const auto picture = render ? render->GetHostPicture() : nullptr;
        page->SetThumbnail(picture ? std::make_shared<Texture>(picture, false) : nullptr);
    }
    canvas.SetExportMode(false);
    canvas.SetPage(current);
    canvas.ScaleToExact(canvasWidth, canvasHeight);
    mRedrawComplete.Raise(*this);
    mPagesInvalid = false;
    RepositionPages();
}

void CollageLayoutArray::RepositionPages() {
    int cellWidth = 0;
    int cellHeight = 0;
    for (const auto& thumbnail : mThumbnails)
        if (const auto& page = thumbnail->Page(); page && page->Thumbnail()) {
            cellWidth = std::max(cellWidth, page->Thumbnail()->Width());
            cellHeight = std::max(cellHeight, page->Thumbnail()->Height());
        }
    const int gx = Trunc((Width() - kColumns * cellWidth) / static_cast<double>(kColumns + 1));
    const int gy =
        Trunc((Height() - kRows * cellHeight - kGridReservedHeight) / static_cast<double>(kRows + 1));
    for (std::size_t i = 0; i < mThumbnails.size(); ++i) {
        auto& thumbnail = *mThumbnails[i];
        const auto& page = thumbnail.Page();
        const int w = page && page->Thumbnail() ? page->Thumbnail()->Width() : 0;
        const int h = page && page->Thumbnail() ? page->Thumbnail()->Height() : 0;
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        thumbnail.Reposition({Trunc(gx + column * (gx + cellWidth) + cellWidth / 2.0 - w / 2.0),
                              Trunc(gy + row * (cellHeight + gy) + kGridTop + cellHeight / 2.0 - h / 2.0), w,
                              h});
        // A thumbnail without a picture takes no room and no presses.
        thumbnail.SetVisible(w > 0 && h > 0);
    }
    Invalidate();
}

void CollageLayoutArray::PreviewClicked(CollagePageThumbnail& thumbnail) {
    const auto current = mCanvas ? mCanvas->CollagePageShown() : nullptr;
    const auto chosen = thumbnail.Page() ? thumbnail.Page()->DZ() : nullptr;
    if (current && chosen && CollageEdits::TakeLayout(*current, *chosen).Made)
        if (const auto host = mCanvas->Parent())
            host->Invalidate();
    SetVisible(false);
    mLayoutSelected.Raise(*this);
}

void CollageLayoutArray::KeepOldLayout() {
    SetVisible(false);
    mLayoutSelected.Raise(*this);
}

void CollageLayoutArray::ShuffleImages() {
    RemakePages(true);
    Invalidate();
}

void CollageLayoutArray::Event_PrepareToPaint() {
    if (mPagesInvalid && Visible())
        RedrawPages();
}

void CollageLayoutArray::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBackground);
    g.FillRect(0, 0, Width(), Height());
    ImageHelper::DrawUpwardShadow(g, 0, Height() - kBottomBarHeight - 1, Width());
}

void CollageLayoutArray::Event_Resized() {
    if (Visible())
        RedrawPages();
}

void CollageLayoutArray::Event_Revealed() {
    if (mTopBar)
        mTopBar->SetActiveSubProject(mProjects.CurrentCollage());
}

bool CollageLayoutArray::Event_MouseDown(const MouseEvent&) {
    return true;
}
