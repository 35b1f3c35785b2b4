// The page's zones, frames and texts hold their fractions and what they show, and nothing a view
// makes of them: no member answers a rectangle in some view's pixels, a layout, a composed picture,
// a pending pan or an oversize badge. Those are a view's placement's (PlacedZone, PlacedFrame,
// PlacedText), so a reader that wants pixels has to ask the view that placed the item: asking the
// page's item does not compile. The placements answer each question, so each check below asks
// something that exists.
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/FRect.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "model/page/PlacedText.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// A rectangle in a view's pixels, or a question answered in them.
template <typename T>
concept AnswersPixels = std::is_base_of_v<FRect, T> || std::is_base_of_v<PlacedItem, T> ||
    requires(const T& t) {
    t.Left();
} || requires(const T& t) {
    t.Top();
} || requires(const T& t) {
    t.Width();
} || requires(const T& t) {
    t.Height();
} || requires(const T& t) {
    t.GetPosition();
} || requires(const T& t) {
    t.GetSize();
} || requires(const T& t) {
    t.Contains(0, 0);
} || requires(T& t) {
    t.SetPositionAndSize(0, 0, 1, 1);
} || requires(const T& t, const PageView& view) {
    t.DrawnArea(view);
};

// A layout, or the view it was made on.
template <typename T>
concept AnswersALayout = requires(const T& t) {
    t.LayoutInvalid();
}
|| requires(T& t) {
    t.GenerateLayout();
}
|| requires(const T& t) {
    t.Placement();
}
|| requires(const T& t) {
    t.ImageFrames().front()->Left();
};

// A picture composed for a view, a pan pending on it, or a badge drawn on it.
template <typename T>
concept AnswersAPicture = requires(const T& t) {
    t.ImageCache();
}
|| requires(const T& t) {
    t.ImagesCache();
}
|| requires(const T& t) {
    t.DropShadowCache();
}
|| requires(const T& t) {
    t.Cache();
}
|| requires(const T& t) {
    t.ShiftCenterX();
}
|| requires(const T& t) {
    t.OversizeWarningRect();
}
|| requires(const T& t) {
    t.FullFrameWidth();
}
|| requires(T& t, IGraphicsContext& g, const PageCanvas& c) {
    t.Draw(g, c, false, nullptr);
};

static_assert(!AnswersPixels<DropZone> && !AnswersALayout<DropZone> && !AnswersAPicture<DropZone>);
static_assert(!AnswersPixels<ImageFrame> && !AnswersALayout<ImageFrame> && !AnswersAPicture<ImageFrame>);
static_assert(!AnswersPixels<CanvasText> && !AnswersALayout<CanvasText> && !AnswersAPicture<CanvasText>);
static_assert(!AnswersPixels<ICanvasItem> && !AnswersAPicture<ICanvasItem>);

static_assert(AnswersPixels<PlacedZone> && AnswersALayout<PlacedZone> && AnswersAPicture<PlacedZone>);
static_assert(AnswersPixels<PlacedFrame> && AnswersAPicture<PlacedFrame>);
static_assert(AnswersPixels<PlacedText> && AnswersAPicture<PlacedText>);

// What a view placed lives as long as its placement, which holds the page's item: the page's item
// holds no placement back.
TEST(PageItemsHoldNoPixels, APlacementHoldsItsPagesItemAndTheItemHoldsNoPlacement) {
    auto zone = DropZone::Create(PersistenceManager::Instance(), 0.1, 0.2, 0.5, 0.4, Guid());
    zone->AddImageFrame(std::make_shared<ImageFrame>(PersistenceManager::Instance()), {});
    const std::weak_ptr<DropZone> page = zone;
    auto placed = std::make_shared<PlacedZone>(std::move(zone));
    ASSERT_EQ(placed->ImageFrames().size(), 1u);
    EXPECT_EQ(placed->ImageFrames().front()->Frame(), page.lock()->ImageFrames().front());
    EXPECT_EQ(page.use_count(), 1) << "only the placement holds the zone";
    const std::weak_ptr<PlacedZone> kept = placed;
    placed.reset();
    EXPECT_TRUE(kept.expired());
    EXPECT_TRUE(page.expired());
}

} // namespace
