#pragma once
// One room of the gallery in the room selection of the gallery export wizard: a thumbnail of the
// wall, the room's name, its products with their quantities, a tick mark showing whether the room
// is chosen, a broken-link badge once its image files were found missing, and red product lines
// once its products failed the order check. The wall is checked when the row is made.
//
// The list reports the row's selection through ISelectable. Made with std::make_shared; main
// thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>

class FlatUIImageBox;
class FlatUIImageButton;
class FlatUILabel;
class FlatUIListBox;
class SettingsManager;
namespace GD::Data {
class WallData;
class WallSummary;
} // namespace GD::Data

class GDRoomDataTemplate : public FlatUIControl, public ISelectable {
public:
    static constexpr int kHeight = 176;
    static constexpr int kThumbnailSize = 240;
    static constexpr int kThumbnailHeight = 168;

    GDRoomDataTemplate(std::shared_ptr<GD::Data::WallData> wall, bool direct, SettingsManager& settings);
    ~GDRoomDataTemplate() override;

    const std::shared_ptr<GD::Data::WallData>& Wall() const { return mWall; }
    GD::Data::WallSummary& WallSummary() const { return *mWallSummary; }

    bool ImagesValid() const { return mImagesValid; }
    void SetImagesValid(bool valid);
    bool ProductsValid() const { return mProductsValid; }
    void SetProductsValid(bool valid);

    void SelectItem() override;
    void DeselectItem() override;
    bool IsItemSelected() const override { return mSelected; }

    // Brings the tick, the badge and the product lines in line with the state.
    void UpdateUIState();
    // Sets both flags from the summary; true when nothing is missing.
    bool Validate();

    // Nothing until the row opens.
    const std::shared_ptr<FlatUIImageButton>& CheckBoxImage() const { return mCheckBoxImage; }
    const std::shared_ptr<FlatUIImageButton>& BadLinkImage() const { return mBadLinkImage; }
    const std::shared_ptr<FlatUIListBox>& ProductList() const { return mProductList; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> GetCheckIcon() const;

    std::shared_ptr<GD::Data::WallData> mWall;
    std::unique_ptr<GD::Data::WallSummary> mWallSummary;
    bool mSelected = false;
    bool mImagesValid = true;
    bool mProductsValid = true;
    std::shared_ptr<FlatUIImageBox> mImageControl;
    std::shared_ptr<FlatUILabel> mRoomNameLabel;
    std::shared_ptr<FlatUIImageButton> mCheckBoxImage;
    std::shared_ptr<FlatUIImageButton> mBadLinkImage;
    std::shared_ptr<FlatUIListBox> mProductList;
};
