#include "looks/styles/StylePreview.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "looks/canvas/LookCanvas.h"
#include "model/page/CanvasContent.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/StyleEvents.h"
#include "platform/MenuItem.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

#include <exception>

namespace {

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

// The band above the previews for the name and the pin, and below them.
constexpr int kTopBand = 32;
constexpr int kBottomBand = 4;
constexpr int kMargins = 35;
constexpr int kPinSide = 24;

// The bands of a collage tile: the collage is fitted below the name, above the bottom band, with
// a margin at each side.
constexpr int kCollageSideMargins = 10;
constexpr int kCollageBands = 45;

// A new tile picture, clear, with the one-pixel black rule along its bottom edge.
std::shared_ptr<platform::Picture> EmptyView(int w, int h) {
    auto view = platform::Picture::Create(w, h);
    const auto g = Extensions::ToGraphicsContext(view->Graphics());
    g->SetForeColor(0x000000);
    g->DrawLine(0, h - 1, w - 1, h - 1);
    return view;
}

// The canvas, fitted already, rendered in export mode at its size onto the tile picture at
// (left, top) with a drop shadow around it.
void DrawPreview(OrvixCanvas& canvas, platform::Picture& view, int left, int top) {
    const int cw = canvas.Width();
    const int ch = canvas.Height();
    if (cw < 1 || ch < 1)
        return;
    canvas.SetExportMode(true);
    const auto rendered = canvas.RenderToImage(cw, ch);
    const auto picture = rendered ? rendered->GetHostPicture() : nullptr;
    if (!picture)
        return;
    const auto g = Extensions::ToGraphicsContext(view.Graphics());
    g->DrawPicture(*picture, left, top, cw, ch, 0, 0, picture->Width(), picture->Height());
    ImageHelper::DrawDropShadow(*g, Math::AABB(left, top, cw, ch));
}

} // namespace

std::shared_ptr<Image> StylePreview::GreySample(int width, int height) {
    auto picture = platform::Picture::Create(width, height, 32);
    const auto g = picture->Graphics();
    g->SetForeColor(kPlaceholderGrey);
    g->FillRect(0, 0, width, height);
    auto image = std::make_shared<Image>(StoredNowhere{}, Guid());
    image->SetProxy(picture);
    image->SetThumb(picture);
    image->SetOriginalSize(width, height);
    return image;
}

StylePreview::StylePreview(std::shared_ptr<BranderLook> look, bool personal)
    : mLook(std::move(look)), mPersonal(personal) {
    SetHeight(kHeight);
}

void StylePreview::SetProjectType(GlobalDefs::EnumSubProjects type) {
    mProjectType = type;
    mCachedView = nullptr;
}

void StylePreview::SetCollageCopyMaker(CollageCopyMaker maker) {
    mCollageCopyMaker = std::move(maker);
    mCachedView = nullptr;
}

void StylePreview::SetSamples(std::shared_ptr<Image> horizontal, std::shared_ptr<Image> vertical,
                              SamplePageMaker pageMaker) {
    mSampleHorizontal = std::move(horizontal);
    mSampleVertical = std::move(vertical);
    mSamplePageMaker = std::move(pageMaker);
    mCachedView = nullptr;
}

void StylePreview::Event_Open() {
    if (const auto parent = Parent())
        SetWidth(parent->Width());
    const std::weak_ptr<StylePreview> weak = std::static_pointer_cast<StylePreview>(shared_from_this());
    if (!mPersonal) {
        auto label = std::make_shared<FlatUILabel>(mLook ? mLook->Name : std::string(), 12, "");
        label->SetLeft(6);
        label->SetTop(6);
        label->SetTextColor(kInk);
        AddChild(label);
        return;
    }
    mNameField = std::make_shared<FlatUITextField>(false);
    mNameField->Reposition({5, 5, 190, 20});
    mNameField->SetDrawBackground(false);
    mNameField->SetTextSize(12);
    mNameField->SetTextColor(kInk);
    mNameField->SetLiveUpdate(true);
    mNameField->SetText(mLook && !mLook->Name.empty() ? mLook->Name : kUnnamedStyle);
    mNameField->TextChanged().Add([weak](FlatUITextField&, const std::string& text) {
        if (const auto tile = weak.lock())
            tile->LookRenamed(text);
    });
    AddChild(mNameField);

    mPinButton = std::make_shared<FlatUIImageButton>();
    mPinButton->Reposition({Width() - 27, 3, kPinSide, kPinSide});
    mPinButton->SetUseOverlay(true);
    mPinButton->SetHoverOverlayColor(kInk);
    mPinButton->SetButtonImage(AssetLibrary::PinIcon());
    ShowPin(false);
    mPinButton->Clicked().Add([weak](FlatUIImageButton&) {
        if (const auto tile = weak.lock())
            tile->TogglePin();
    });
    mPinButton->MouseEnterHandlers().Add([weak](FlatUIImageButton&, platform::Point) {
        if (const auto tile = weak.lock())
            tile->ShowPin(true);
    });
    mPinButton->MouseExitHandlers().Add([weak](FlatUIImageButton&) {
        if (const auto tile = weak.lock())
            tile->ShowPin(false);
    });
    AddChild(mPinButton);
}

void StylePreview::ShowPin(bool hovered) {
    if (!mPinButton)
        return;
    mPinButton->SetOverlayColor(hovered || (mLook && mLook->Pinned) ? kInk : kHiddenPin);
    mPinButton->Invalidate();
}

bool StylePreview::Store() {
    try {
        mLook->Save(SaveFlags::None);
        return true;
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("Unable to store the style: ") + error.what());
        return false;
    }
}

void StylePreview::LookRenamed(const std::string& text) {
    if (!mLook)
        return;
    mLook->Name = text;
    Store();
}

void StylePreview::TogglePin() {
    if (!mLook)
        return;
    mLook->Pinned = !mLook->Pinned;
    Store();
    ShowPin(false);
}

void StylePreview::RenderBranderView() {
    const int w = Width();
    const int h = Height();
    if (w < 1 || h < 1)
        return;
    auto view = EmptyView(w, h);
    if (mLook && mSamplePageMaker && w > kMargins) {
        const bool square = mLook->SquareCanvas;
        const int band = h - kTopBand - kBottomBand;
        const double inner = w - kMargins;
        struct Part {
            std::shared_ptr<Image> image;
            double share;
            double centre;
            int gap;
        };
        const Part parts[] = {{mSampleVertical ? mSampleVertical : GreySample(200, 300), square ? 0.5 : 0.4,
                               square ? 0.25 : 0.2, 12},
                              {mSampleHorizontal ? mSampleHorizontal : GreySample(300, 200),
                               square ? 0.5 : 0.6, square ? 0.75 : 0.7, 22}};
        for (const auto& part : parts) {
            // The page lives as long as its drawing; the canvas holds it only weakly.
            const auto shown = mSamplePageMaker(part.image);
            const auto& canvas = shown.Canvas;
            if (!canvas || !shown.Page || canvas->Page() != shown.Page)
                continue;
            canvas->SetLook(mLook);
            canvas->ScaleToFit(Whole(inner * part.share), band);
            const int left = Whole(inner * part.centre + part.gap - canvas->Width() / 2.0);
            const int top = Whole(band / 2.0 + kTopBand - canvas->Height() / 2.0);
            DrawPreview(*canvas, *view, left, top);
        }
    }
    mCachedView = view;
}

void StylePreview::RenderCollageView() {
    const int w = Width();
    const int h = Height();
    if (w < 1 || h < 1)
        return;
    auto view = EmptyView(w, h);
    // The copy lives as long as the render; the canvas holds its page only weakly.
    const auto copy = mLook && mCollageCopyMaker ? mCollageCopyMaker() : PreviewPage{};
    if (const auto& canvas = copy.Canvas; canvas && copy.Page && canvas->Page() == copy.Page) {
        canvas->SetLook(mLook);
        canvas->SetDynamicHeightMode(true);
        const int band = h - kCollageBands;
        canvas->ScaleToFit(w - kCollageSideMargins, band);
        const int left = Whole(w / 2.0 - canvas->Width() / 2.0);
        const int top = Whole(band / 2.0 + kTopBand - canvas->Height() / 2.0);
        DrawPreview(*canvas, *view, left, top);
    }
    mCachedView = view;
}

void StylePreview::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mCachedView || mCachedView->Width() != Width() || mCachedView->Height() != Height()) {
        if (mProjectType == GlobalDefs::EnumSubProjects::ImageBrander)
            RenderBranderView();
        else
            RenderCollageView();
    }
    if (mCachedView)
        g.DrawPicture(*mCachedView, 0, 0, -1, -1, 0, 0, -1, -1);
    if (mPersonal) {
        g.SetForeColor(kInk);
        g.DrawOval(Width() - 25, 5, 20, 20);
    }
}

bool StylePreview::Event_MouseDown(const MouseEvent&) {
    if (mLook)
        FireComplexEvent(std::make_shared<StyleSelectedEvent>(mLook, mPersonal));
    return true;
}

bool StylePreview::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    // Only the user's own styles can be deleted: a built-in one would be back the next time.
    if (mPersonal)
        base.Append(std::make_shared<platform::MenuItem>(kDelete));
    return true;
}

bool StylePreview::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (!hitItem || hitItem->Text() != kDelete || !mPersonal || !mLook)
        return false;
    try {
        mLook->Delete();
        PersistentObject::HoldWhileItsWritesWait(mLook);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("Unable to delete the style: ") + error.what());
        return true;
    }
    const auto self = shared_from_this();
    mDeleted.Raise(*this);
    return true;
}
