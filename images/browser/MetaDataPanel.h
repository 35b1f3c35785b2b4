#pragma once
// The image metadata side panel over a controller's images: a favourite toggle over the keyword
// panel. The toggle shows and sets the favourite mark of the controller's image in focus.
// Least form until the image browser's views and metadata are built: no rating, design-keyword or
// link buttons, no file details. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

class FavoriteControl;
class ImageMetaController;
class KeywordPanel;

class MetaDataPanel : public FlatUIObject {
public:
    inline static constexpr int kKeywordPanelTop = 335;
    inline static constexpr int kKeywordPanelTopWithLinkButton = 370;

    explicit MetaDataPanel(std::shared_ptr<ImageMetaController> controller);

    const std::shared_ptr<KeywordPanel>& GetKeywordPanel() const { return mKeywordPanel; }
    const std::shared_ptr<FavoriteControl>& Favorite() const { return mFavorite; }
    // Places the keyword panel under the toggle and lets it close its category list.
    virtual void PositionControls();
    // The toggle from the image in focus (quietly) and the keyword list from the selection.
    virtual void UpdateUI();

protected:
    void Event_Open() override;
    void Event_Resized() override { PositionControls(); }

private:
    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<KeywordPanel> mKeywordPanel;
    std::shared_ptr<FavoriteControl> mFavorite;
    bool mUpdating = false;
};
