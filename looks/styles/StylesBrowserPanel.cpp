#include "looks/styles/StylesBrowserPanel.h"

#include "core/events/EventId.h"
#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "looks/styles/BuiltInStyles.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/OrvixPushButton.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kTabLeft = 15;
constexpr int kTabTop = 20;
constexpr int kTabWidth = 140;
constexpr int kTabHeight = 46;
constexpr int kBottomMargin = 15;
constexpr int kScrollbarWidth = 13;
constexpr double kScrollbarTint = 0.2;
constexpr platform::Colour kTabInk = 0x333333;
// Rows of the wheel: the panel's tabs take none.
constexpr int kWheelBelow = 72;

} // namespace

StylesBrowserPanel::StylesBrowserPanel(const ProjectSession& session, BrandedSamples samples)
    : mSession(session), mBrandedSamples(std::move(samples)) {}

StylesBrowserPanel::StylesBrowserPanel(const ProjectSession& session,
                                       StylePreview::CollageCopyMaker collageCopy)
    : mSession(session), mProjectType(GlobalDefs::EnumSubProjects::BlogCollage),
      mCollageCopy(std::move(collageCopy)) {}

StylesBrowserPanel::~StylesBrowserPanel() = default;

void StylesBrowserPanel::Event_Open() {
    SetWidth(kWidth);
    SetBackColor(kPanelColour);
    PullSampleImages();
    const std::weak_ptr<StylesBrowserPanel> weak =
        std::static_pointer_cast<StylesBrowserPanel>(shared_from_this());
    const auto tab = [&](const char* text, platform::Colour colour, void (StylesBrowserPanel::*show)()) {
        auto button = std::make_shared<OrvixPushButton>(text);
        button->SetBackgroundColor(colour);
        button->SetHoverColor(colour);
        button->SetStrokeWidth(0);
        if (const auto& label = button->Label())
            label->SetTextColor(kTabInk);
        button->Action().Add([weak, show](FlatUIPushButton&) {
            if (const auto panel = weak.lock())
                ((*panel).*show)();
        });
        return button;
    };
    mDefaultTab = tab(kDefaultStyles, kDefaultTabColor, &StylesBrowserPanel::ShowDefaultStyles);
    mDefaultTab->Reposition({kTabLeft, kTabTop, kTabWidth, kTabHeight});
    AddChild(mDefaultTab);
    mPersonalTab = tab(kPersonalStyles, kPinnedTabColor, &StylesBrowserPanel::ShowPersonalStyles);
    mPersonalTab->Reposition({mDefaultTab->Right(), kTabTop, kTabWidth, kTabHeight});
    AddChild(mPersonalTab);

    AddEventListener(std::string(EventIds::kPinStyle), &StylesBrowserPanel::OnStylePinned, false);
    mListening = true;

    mTray = std::make_shared<FlatUIObject>();
    mTray->Reposition({kTabLeft, mDefaultTab->Bottom(), 2 * kTabWidth,
                       std::max(0, Height() - mDefaultTab->Bottom() - kBottomMargin)});
    mTray->SetBackColor(kPinnedTabColor);
    mTray->SetConstrainChildren(true);
    AddChild(mTray);

    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->Reposition({mTray->Right(), mTray->Top(), kScrollbarWidth, mTray->Height()});
    mScrollbar->SetMaximum(0);
    // The bar's own colours a fifth of the way toward white and toward the panel.
    mScrollbar->SetScrollBarColor(
        Math::LerpColor(Color(mScrollbar->ScrollBarColor()), Color(0xFFFFFF), kScrollbarTint).value);
    mScrollbar->SetTrackColor(
        Math::LerpColor(Color(mScrollbar->TrackColor()), Color(BackColor()), kScrollbarTint).value);
    mScrollbar->ValueChanged().Add([weak](FlatUIScrollbar&, int value) {
        if (const auto panel = weak.lock(); panel && panel->mTray)
            panel->mTray->ScrollTo(0, value);
    });
    AddChild(mScrollbar);

    LoadPersonalStyles();
    if (mTray->Children().empty())
        ShowDefaultStyles();
    RecalibrateScrollbar();
}

void StylesBrowserPanel::Event_Close() {
    // The panel lets go of the bus as it closes; a closed panel hears nothing more.
    if (mListening)
        RemoveEventListener(std::string(EventIds::kPinStyle), &StylesBrowserPanel::OnStylePinned);
    mListening = false;
}

void StylesBrowserPanel::Event_Resized() {
    if (!mTray || !mDefaultTab)
        return;
    mTray->SetHeight(std::max(0, Height() - mDefaultTab->Bottom() - kBottomMargin));
    RecalibrateScrollbar();
}

void StylesBrowserPanel::Event_Paint(IGraphicsContext&, const std::vector<Math::AABB>&) {}

bool StylesBrowserPanel::Event_MouseWheel(const WheelEvent& e) {
    if (mScrollbar && e.Position.Y > kWheelBelow) {
        mScrollbar->SetValue(mScrollbar->Value() + e.DeltaY * 2);
        mScrollbar->Invalidate();
    }
    return true;
}

void StylesBrowserPanel::PullSampleImages() {
    if (mProjectType != GlobalDefs::EnumSubProjects::ImageBrander) {
        mSampleVertical = StylePreview::GreySample(200, 300);
        return;
    }
    if (!mBrandedSamples.Photographs)
        return;
    for (const auto& image : mBrandedSamples.Photographs()) {
        if (!image || image->OriginalWidth() < 1 || image->OriginalHeight() < 1)
            continue;
        if (!mSampleHorizontal && image->OriginalHeight() < image->OriginalWidth())
            mSampleHorizontal = image;
        else if (!mSampleVertical && image->OriginalHeight() >= image->OriginalWidth())
            mSampleVertical = image;
        if (mSampleHorizontal && mSampleVertical)
            break;
    }
}

std::vector<std::shared_ptr<StylePreview>> StylesBrowserPanel::Tiles() const {
    std::vector<std::shared_ptr<StylePreview>> tiles;
    if (mTray)
        for (const auto& child : mTray->Children())
            if (auto tile = std::dynamic_pointer_cast<StylePreview>(child))
                tiles.push_back(std::move(tile));
    return tiles;
}

void StylesBrowserPanel::ClearTray() {
    if (!mTray)
        return;
    const auto children = mTray->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->Close();
    if (mScrollbar)
        mScrollbar->SetValue(0);
}

void StylesBrowserPanel::ShowDefaultStyles() {
    if (!mTray)
        return;
    mTray->SetBackColor(kDefaultTabColor);
    ClearTray();
    for (const auto& look : BuiltInStyles::Make(mSession.Storage().Records))
        AddStylePreview(look, false);
    RecalibrateScrollbar();
    Invalidate();
}

void StylesBrowserPanel::ShowPersonalStyles() {
    if (!mTray)
        return;
    mTray->SetBackColor(kPinnedTabColor);
    ClearTray();
    LoadPersonalStyles();
    Invalidate();
}

void StylesBrowserPanel::LoadPersonalStyles() {
    auto looks = mSession.Settings().GetCustomLooks();
    // Pruned before they are listed: a style deleted now gets no tile.
    int recent = 0;
    std::vector<std::shared_ptr<BranderLook>> kept;
    for (auto look = looks.rbegin(); look != looks.rend(); ++look) {
        if (!(*look)->Pinned && ++recent > kKeptRecentStyles) {
            try {
                (*look)->Delete();
                PersistentObject::HoldWhileItsWritesWait(*look);
            } catch (const std::exception& error) {
                AppLog::Error(this, std::string("Unable to delete an old style: ") + error.what());
            }
            continue;
        }
        kept.push_back(*look);
    }
    for (const auto& look : kept)
        AddStylePreview(look, true);
    RecalibrateScrollbar();
}

void StylesBrowserPanel::AddStylePreview(const std::shared_ptr<BranderLook>& look, bool personal) {
    if (mScrollbar)
        mScrollbar->SetValue(0);
    auto tile = std::make_shared<StylePreview>(look, personal);
    tile->SetProjectType(mProjectType);
    tile->SetCollageCopyMaker(mCollageCopy);
    tile->SetSamples(mSampleHorizontal, mSampleVertical, mBrandedSamples.PageOf);
    mTray->AddChild(tile);
    tile->SetTop(tile->Height() * static_cast<int>(mTray->Children().size() - 1));
    const std::weak_ptr<StylesBrowserPanel> weak =
        std::static_pointer_cast<StylesBrowserPanel>(shared_from_this());
    tile->Deleted().Add([weak](StylePreview&) {
        if (const auto panel = weak.lock())
            panel->ShowPersonalStyles();
    });
}

void StylesBrowserPanel::RecalibrateScrollbar() {
    if (!mTray || !mScrollbar)
        return;
    mScrollbar->SetHeight(mTray->Height());
    const auto& tiles = mTray->Children();
    const int content = tiles.empty() ? 0 : tiles.back()->Height() * static_cast<int>(tiles.size());
    // Scrolled to the end, the last tile's bottom meets the tray's.
    mScrollbar->SetMaximum(std::max(0, content - mTray->Height()));
    mScrollbar->SetPageSize(mTray->Height());
    mScrollbar->Invalidate();
}

void StylesBrowserPanel::OnStylePinned(const std::shared_ptr<EventObject>&) {
    ShowPersonalStyles();
}
