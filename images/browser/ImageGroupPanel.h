#pragma once
// The group view of the image browser: the images in one scrolling grid of thumbnail rows, with
// the links between grouped images drawn by the grid, a collapsible "TAG OPTIONS" panel holding
// the metadata panel (with its group button) at the right, and the browser's summary bar along
// the bottom, which sorts and filters the grid.
//
// One controller holds the image list and its selection and carries out the edits; the grid, the
// metadata panel and the summary bar share it. A double-clicked thumbnail is passed on to the host
// (ItemDoubleClicked), which shows it in the review view. Imports and changes of the project's
// images (events 28 and 29) show the project's whole list; metadata read from the files (27)
// refreshes the grid and the metadata panel. Main thread only.
#include "images/browser/ImageBrowserPanelBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class EventObject;
class GridCell;
class IImageActions;
class Image;
class ImageBrowserSummaryBar;
class ImageGridControl;
class ImageMetaController;
class MetaDataPanel;
class ProjectManager;
namespace v7Controls {
class CollapsablePanel;
} // namespace v7Controls
namespace GlobalDefs {
enum class EnumImageSortField : std::int32_t;
} // namespace GlobalDefs

class ImageGroupPanel : public ImageBrowserPanelBase {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    inline static constexpr const char* kGroupImages = "Group Images";
    inline static constexpr const char* kResolveGroupConflict =
        "Some of the selected images already belong to different groups.  They will be removed from those "
        "groups and a new group will be created.\r\rIs this what you want to do?";

    // The images; the start image is kept for the host (the panel selects nothing itself). The
    // grid's thumbnail menus run the image commands (may be nothing), which outlive the panel.
    ImageGroupPanel(ProjectManager& projects, ImageList images, std::shared_ptr<Image> initialSelection,
                    IImageActions* imageCommands = nullptr);

    // The list for the controller and the grid.
    virtual void SetImages(ImageList images);
    virtual void SetFilter(const std::shared_ptr<ImageFilterSet>& filter);
    // Summary bar along the bottom, side panel at the right from 15 pixels down, grid in the rest.
    virtual void PositionControls();
    virtual void HandleSortRequest(GlobalDefs::EnumImageSortField field);
    virtual void HandleFilterChanged(const std::shared_ptr<ImageFilterSet>& filter);

    // The single selected image.
    std::shared_ptr<Image> ShownImage() const override;
    // Makes the image the grid's current and only selected thumbnail and brings it into view.
    virtual void SelectImage(const std::shared_ptr<Image>& image);
    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<ImageGridControl>& ImageGrid() const { return mImageGrid; }
    const std::shared_ptr<MetaDataPanel>& MetaPanel() const { return mMetaPanel; }
    const std::shared_ptr<v7Controls::CollapsablePanel>& RightPanel() const { return mRightPanel; }
    const std::shared_ptr<ImageBrowserSummaryBar>& SummaryBar() const { return mSummaryBar; }
    const std::shared_ptr<Image>& InitalSelection() const { return mInitalSelection; }
    int BottomPanelHeight() const { return mBottomPanelHeight; }
    int RightPanelWidth() const { return mRightPanelWidth; }
    bool ShowFileNames() const { return mShowFileNames; }

protected:
    // The controller's hot keys.
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_Open() override;
    void Event_Resized() override { PositionControls(); }

    virtual void HandleGridSelectionsChanged(const std::vector<std::shared_ptr<GridCell>>& cells);
    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);
    virtual void OnProjectImagesChanged(const std::shared_ptr<EventObject>& e);

private:
    void OnDisplayChange(const std::shared_ptr<EventObject>& e);

    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<ImageGridControl> mImageGrid;
    std::shared_ptr<MetaDataPanel> mMetaPanel;
    std::shared_ptr<v7Controls::CollapsablePanel> mRightPanel;
    std::shared_ptr<ImageBrowserSummaryBar> mSummaryBar;
    int mBottomPanelHeight = 60;
    int mRightPanelWidth = 300;
    bool mShowFileNames = true;
    std::shared_ptr<Image> mInitalSelection;
    bool mListening = false;
};
