#pragma once
// The summary bar over the gallery film strip: the design modules' summary bar with two icon
// buttons centred in it that switch the strip between the image well and the rooms well (the
// icon of the well shown is orange, the other black; a click on the orange one asks again), and a
// "+ ADD ROOM" button 150 pixels left of "+ ADD PHOTOS" that asks for a new room. The bar only
// raises its three requests; the film strip acts on them. Made with std::make_shared; main thread
// only.
#include "modules/chrome/ZudodaduSummaryBar.h"

#include <memory>

class FlatUIImageButton;

namespace GD::UI {

class GDSummaryBar : public ZudodaduSummaryBar {
public:
    using BarEvent = Delegates<GDSummaryBar&>;

    inline static constexpr const char* kAddClientRoom = "+ ADD ROOM";
    static constexpr platform::Colour kChosenColor = 0xE25F21;
    static constexpr platform::Colour kOtherColor = 0x000000;
    static constexpr int kPopupMenuOffset = 20;
    static constexpr int kAddRoomWidth = 130;
    static constexpr int kAddRoomGap = 150;

    using ZudodaduSummaryBar::ZudodaduSummaryBar;

    // Made when the bar opens.
    const std::shared_ptr<v7Controls::CapsuleButton>& AddRoomsButton() const { return mAddRoomsButton; }
    const std::shared_ptr<FlatUIImageButton>& ImagesButton() const { return mImagesButton; }
    const std::shared_ptr<FlatUIImageButton>& RoomsButton() const { return mRoomsButton; }

    BarEvent& AddRoomRequest() { return mAddRoomRequest; }
    BarEvent& ShowImagesRequested() { return mShowImagesRequested; }
    BarEvent& ShowRoomsRequested() { return mShowRoomsRequested; }

    // The two icon buttons' clicks.
    void ImagesButtonClicked();
    void RoomsButtonClicked();

protected:
    void HandleOpen() override;
    // Centres the two icon buttons as a pair; nothing before the bar opened.
    void HandleResized() override;

private:
    std::shared_ptr<FlatUIImageButton> IconButton(std::shared_ptr<platform::Picture> picture,
                                                  platform::Colour overlay, void (GDSummaryBar::*clicked)());

    std::shared_ptr<v7Controls::CapsuleButton> mAddRoomsButton;
    std::shared_ptr<FlatUIImageButton> mImagesButton;
    std::shared_ptr<FlatUIImageButton> mRoomsButton;
    BarEvent mAddRoomRequest;
    BarEvent mShowImagesRequested;
    BarEvent mShowRoomsRequested;
};

} // namespace GD::UI
