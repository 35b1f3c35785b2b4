#pragma once
// The top bar of the album designer: the designer top bar with, at its right edge, the number of
// images the album uses and the number of printed pages it has; left of them an italic line with
// the page rule of the album's print size ("20 - 100 pages required in sets of 10"); and right of
// the sub-project's name a capsule button showing the album's size, which opens the album wizard.
//
// The album designer view calls CountSpreads with the album its planner shows whenever it is
// activated and after every renumbering of the planner's pages; the image counter also follows
// event 30 (image flags changed). Until the first CountSpreads the labels show the texts they
// were made with. Print sizes count spreads; the bar shows pages, two per spread. Main thread
// only.
#include "modules/chrome/ZudodaduTopBar.h"

#include <cstdint>
#include <memory>
#include <string>

class Album;
class EventObject;
class FlatUILabel;
class PrintSize;
namespace v7Controls {
class Button;
class CapsuleButton;
} // namespace v7Controls

class AlbumTopBar : public ZudodaduTopBar {
public:
    inline static constexpr const char* kTotalPages = "TOTAL PAGES";
    inline static constexpr const char* kTotalImages = "TOTAL IMAGES";
    inline static constexpr const char* kMinMaxSpreads = "#MINVAL - #MAXVAL pages required";
    inline static constexpr const char* kMinSpreads = "#MINVAL or more pages required";
    inline static constexpr const char* kMaxSpreads = "#MAXVAL or fewer pages required";
    inline static constexpr const char* kInterval = "in sets of #INTERVAL";
    inline static constexpr const char* kSizeRegexError = "Unable to identify album size due to regex error";
    inline static constexpr int kRightMargin = 30;
    inline static constexpr int kCountWidth = 40;
    inline static constexpr int kSizeButtonWidth = 100;
    inline static constexpr int kSizeButtonGap = 25;

    using ZudodaduTopBar::ZudodaduTopBar;

    // Recounts the album's pages, rewrites the page rule and the size button, then the images.
    // An album whose print size cannot be read counts its spreads and shows no rule and no size.
    virtual void CountSpreads(Album& album);
    // The number of distinct images the sub-project of the active module uses. The event is not
    // read (event 30 or none).
    virtual void CountImages(const std::shared_ptr<EventObject>& event);

    // The printed pages: two for each spread, two more for a single first and last page.
    static std::int32_t CountPages(const Album& album, const PrintSize* size);
    // The page rule of a size of the online ordering service; empty for any other size.
    static std::string PagesRequiredText(const PrintSize& size, std::int32_t increment);
    // One page's size, "12 x 12" from the width, height and bleed, or the size as the size's name
    // writes it ("12x12 ").
    std::string SizeText(const PrintSize& size) const;

    const std::shared_ptr<FlatUILabel>& TotalPagesNum() const { return mTotalPagesNum; }
    const std::shared_ptr<FlatUILabel>& TotalImagesNum() const { return mTotalImagesNum; }
    const std::shared_ptr<FlatUILabel>& PagesRequiredLabel() const { return mPagesRequiredLabel; }
    const std::shared_ptr<v7Controls::CapsuleButton>& UpdateSizeButton() const { return mUpdateSizeButton; }

protected:
    // The designer top bar, then the counters, the rule line and the size button (once).
    void Event_Open() override;
    // The name and the size button after it end short of the module buttons and of the page rule
    // or, without one, the image count.
    int NameRoomRight() const override;
    // The fitted name, then the size button after it.
    void FitName() override;

private:
    void Build();
    std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, int left, int width);
    // Opens the main top bar's album wizard for the current album (nothing without a main bar).
    void UpdateSizeButtonPressed(v7Controls::Button& button);

    std::shared_ptr<FlatUILabel> mTotalPagesNum;
    std::shared_ptr<FlatUILabel> mTotalImagesNum;
    std::shared_ptr<FlatUILabel> mPagesRequiredLabel;
    std::shared_ptr<v7Controls::CapsuleButton> mUpdateSizeButton;
};
