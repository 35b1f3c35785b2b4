#pragma once
// One candidate design of the layout picker: a copy of the spread being designed, laid out by a
// layout preset (with the quick design that steps it through its variations) or from a saved
// page template, drawn as the page's cached picture at the size that fits four candidates across
// and three down the picker's scroll panel. A press anywhere on it, or on the SELECT button of
// its overlay, raises Action; the picker shows and hides the overlay.
//
// Main thread only. Made with std::make_shared; the picker sets Page right after adding it.
#include "model/page/PageKinds.h"
#include "ui/core/FlatUIObject.h"

#include <memory>

class AlbumPage;
class AlbumQuickDesign;
class Pagemold;
namespace v7Controls {
class CapsuleButton;
}

class AlbumPageThumbnail : public FlatUIObject {
public:
    inline static constexpr const char* kSelect = "SELECT";
    // The overlay: the theme blue, half transparent.
    inline static constexpr platform::Colour kOverlayColor = 0x7F63A7C1;
    inline static constexpr platform::Colour kThemeBlue = 0x63A7C1;
    inline static constexpr int kSelectWidth = 130;

    // The template the candidate was made from; nothing for preset candidates.
    const std::shared_ptr<Pagemold>& PagemoldPage() const { return mPagemoldPage; }
    void SetPagemoldPage(std::shared_ptr<Pagemold> pagemold) { mPagemoldPage = std::move(pagemold); }
    // The candidate page; must be set before the thumbnail is sized or painted.
    const std::shared_ptr<AlbumPage>& Page() const { return mPage; }
    void SetPage(std::shared_ptr<AlbumPage> page) { mPage = std::move(page); }
    // Made by GenerateDesign; nothing for template candidates.
    const std::shared_ptr<AlbumQuickDesign>& QuickDesign() const { return mQuickDesign; }
    // Made when the thumbnail opens.
    const std::shared_ptr<FlatUIObject>& Overlay() const { return mOverlay; }
    const std::shared_ptr<v7Controls::CapsuleButton>& SelectButton() const { return mSelectButton; }

    // A new quick design of the page for the preset (which lays it out and applies its first
    // variation); without a page only repaints.
    void GenerateDesign(GlobalDefs::EnumPageLayoutPreset preset);
    // The size that fits four across and three down the parent, in the page's proportions:
    // min((parent width - 500) / 4, (parent height - 400) / 3 x page width / page height). 0 for
    // a page or parent of no size.
    int TargetWidth() const;
    int TargetHeight() const;
    // The SELECT button shows only where it fits with 15 pixels each side and 5 above and below.
    void ShowOrHideSelectButton();

    Delegates<AlbumPageThumbnail&>& Action() { return mAction; }

protected:
    void Event_Open() override;
    void Event_Resized() override;
    // Renders the page into its Thumbnail when it has none, on a canvas of its own.
    void Event_PrepareToPaint() override;
    // Draws the page's Thumbnail; nothing while it has none.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    std::shared_ptr<Pagemold> mPagemoldPage;
    std::shared_ptr<FlatUIObject> mOverlay;
    std::shared_ptr<AlbumPage> mPage;
    std::shared_ptr<AlbumQuickDesign> mQuickDesign;
    std::shared_ptr<v7Controls::CapsuleButton> mSelectButton;
    Delegates<AlbumPageThumbnail&> mAction;
};
