#pragma once
// One thumbnail of the brander planner: a branded page (its image with its look, rendered once
// into the page's cached thumbnail and drawn from it until the size changes) or the empty page
// that invites images to be dragged in. A page with an image has a delete button in its menu and
// a contextual menu that removes it, or every selected page while several are selected.
//
// Main thread only; made with std::make_shared.
#include "modules/framework/GenericPlannerPage.h"

#include <memory>

class BranderPage;

class IBPlannerPage : public GenericPlannerPage {
public:
    inline static constexpr const char* kDeleteToolTip = "Remove image from batch.";
    inline static constexpr const char* kEmptyPageToolTip =
        "Drag images here to include them in this batch of images to brand.";
    inline static constexpr const char* kRemoveImage = "Remove This Image";
    inline static constexpr const char* kRemoveMultipleImages = "Remove Selected Images";
    // The grey wash under a thumbnail.
    inline static constexpr platform::Colour kBackdrop = 0xD0808080;

    IBPlannerPage() = default; // the empty page
    explicit IBPlannerPage(std::shared_ptr<BranderPage> page);

    // Asked before the contextual menu opens: whether "Remove Selected Images" is offered.
    DelegateList<bool, IBPlannerPage&>& AreMultipleSelectedHandlers() { return mAreMultipleSelected; }
    Delegates<IBPlannerPage&>& DeleteAllSelectedHandlers() { return mDeleteAllSelected; }

protected:
    std::shared_ptr<OrvixCanvas> ConstructCanvas() override;
    void MakeMenuItems() override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    // The canvas fitted and centred, and, while the page is in view, its picture rendered when it
    // has none of the canvas's width.
    void Event_PrepareToPaint() override;
    // The thumbnail centred on a grey wash; a canvas of no area draws the empty page.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    DelegateList<bool, IBPlannerPage&> mAreMultipleSelected;
    Delegates<IBPlannerPage&> mDeleteAllSelected;
};
