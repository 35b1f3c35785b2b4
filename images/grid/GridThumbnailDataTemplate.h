#pragma once
// The thumbnail cell of every image grid: one square cell per project image, made, placed and
// selected by the image grid control. It paints the thumbnail fitted into the cell above a band
// for its favourite toggle (bottom right) and star rating (bottom centre), the current-item
// outline, the design-keyword mark (or "+n" for several), a white wash over images the active
// module uses, the selection tint, the file name while the "ViewFileNames" preference of the
// settings it is given is on (event 7 re-reads it), and a mark in the top-right corner when the file is
// missing or changed.
//
// The toggle and the stars act on the cell's own image: the change is stored in the project and
// announced with PropertyChanged. Any change of the image's properties refreshes the controls
// without writing back; a change of its thumbnail rebuilds the cell's texture at the next paint.
// The context menu acts on the grid's whole selection through the image commands the cell is
// given (IImageActions; none: a choice only refreshes the cells); items are told apart by their
// names, so captions may repeat in a language.
//
// Made with std::make_shared; the settings and the commands outlive the cell. Main thread only.
#include "core/types/IComparer.h"
#include "images/grid/GridCell.h"
#include "model/project/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EventObject;
class FavoriteControl;
class IImageActions;
class Image;
class RatingControl;
class SettingsManager;
class Texture;

class GridThumbnailDataTemplate : public GridCell, public GlobalDefs::IComparer {
public:
    using CellList = std::vector<std::shared_ptr<GridThumbnailDataTemplate>>;
    using ImageList = std::vector<std::shared_ptr<::Image>>;
    // Reports the grid's selected cells, so that a command of one cell applies to all of them.
    using ReportSelectionsDelegate = std::function<CellList()>;

    static constexpr platform::Colour kSelectedColor = 0x63A7C1;
    static constexpr int kSelectedAlpha = 154;
    static constexpr platform::Colour kUsedWash = 0x60FFFFFF;
    static constexpr platform::Colour kCountColor = 0x555555;
    static constexpr int kCurrentOutlineWidth = 3;
    static constexpr int kOutOfDateSide = 16;
    // Cells higher than this get the medium favourite toggle and stars.
    static constexpr int kSmallControlsMaxHeight = 140;

    // Captions of the context menu, which are also the names the items are known by.
    inline static constexpr const char* kAddToFavorites = "Add To Favorites";
    inline static constexpr const char* kDeleteImage = "Delete Image";
    inline static constexpr const char* kDeleteImages = "Delete Images";
    inline static constexpr const char* kEditImage = "Edit Image";
    inline static constexpr const char* kEditImages = "Edit Images";
    inline static constexpr const char* kMakeFavorite = "Make Favorite";
    inline static constexpr const char* KReadMetadata = "Read Rating and Keywords from File";
    inline static constexpr const char* kRemoveFavorite = "Remove Favorite";
    inline static constexpr const char* kRemoveFromFavorites = "Remove From Favorites";
    inline static constexpr const char* kRemoveFromGroup = "Remove Image from Group";
    inline static constexpr const char* kReplaceImage = "Replace Image";
    inline static constexpr const char* kReSynchImage = "Re-Sync Image";
    inline static constexpr const char* kReSynchImages = "Re-Sync Images";
    inline static constexpr const char* kUpdateImage = "Update Image";
    inline static constexpr const char* kUpdateImages = "Update Images";
    inline static constexpr const char* KWriteMetadata = "Write Rating and Keywords to File";
    inline static constexpr const char* kOutOfDateTooltip =
        "{0} is out of date or cannot be located on disk.";

    // While one lives, the cells painted fit at most `fits` thumbnails to their boxes between them
    // (a fraction of a millisecond each); the others show without theirs, have them fitted on the
    // workers of ThumbnailFits and paint again with them, so a scroll that brings two rows into
    // view, or a screenful decoded at once, costs no frame those fits. Outside one every cell fits
    // its own. A grid holds one through each of its paints.
    class FitBudget {
    public:
        explicit FitBudget(int fits);
        ~FitBudget();
        FitBudget(const FitBudget&) = delete;
        FitBudget& operator=(const FitBudget&) = delete;

    private:
        int mOuter;
    };

    // A cell thumbnailSize x thumbnailSize showing the image, its thumbnail cropped to fill its box
    // when square, else fitted; its menu's choices run the commands (may be nothing).
    GridThumbnailDataTemplate(SettingsManager& settings, std::shared_ptr<::Image> image, int thumbnailSize,
                              bool square, IImageActions* commands = nullptr);
    ~GridThumbnailDataTemplate() override;

    bool Square() const { return mSquare; }
    bool ShowFileNames() const { return mShowFileNames; }
    // The file names' setting changed: the cell reads it again and repaints (once it has been
    // shown; it reads the setting then). Told by its grid, which listens on the bus once for all
    // its cells: a registration of each would stay on the bus after the cell, scattered through
    // memory, for every cell a scroll passed.
    void FileNamesSettingChanged();
    // The image is used by the sub-project of the active module.
    bool DrawOverlay() const;
    const ReportSelectionsDelegate& GetSelectedSiblings() const { return mGetSelectedSiblings; }
    void SetGetSelectedSiblings(ReportSelectionsDelegate report) { mGetSelectedSiblings = std::move(report); }
    // While set, changes coming from the toggle and the stars are ignored.
    bool SuppressEvents() const { return mSuppressEvents; }
    // The toggle and the stars, made on first use (a cell in view has them as its children).
    const std::shared_ptr<FavoriteControl>& ImageFavoriteControl();
    const std::shared_ptr<RatingControl>& ImageRatingControl();
    // The band along the bottom that holds the toggle and the stars; 0 before the first layout.
    int BottomIconPanelHeight() const { return mBottomIconPanelHeight; }
    // For a grid's first frame of a new list (Image::DecodeThumbsTogether): the image's thumbnail
    // (decoded from its stored bytes where need be) fitted to the cell's box, which the cell then
    // takes as its thumbnail; nothing when it shows one already.
    std::optional<::Image::ThumbWanted> ThumbWantedNow();

    // Field 1 by capture date, any other by file name; both objects are cells.
    std::int32_t Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                         std::int32_t field) const override;
    // Ascending; images without a date come first.
    static std::int32_t CompareByDate(const GridThumbnailDataTemplate& a, const GridThumbnailDataTemplate& b);
    // Case-sensitive dictionary order of the file names.
    static std::int32_t CompareByName(const GridThumbnailDataTemplate& a, const GridThumbnailDataTemplate& b);

    // Favourite or not, or the rating, given to the cell's image, stored and announced.
    virtual void Favorite();
    virtual void UnFavorite();
    virtual void SetRating(std::int32_t rating);
    // Lays out the toggle and the stars by the cell's size.
    virtual void PositionControls();
    // The image's favourite status and rating into the controls (writing nothing back), then a
    // repaint.
    virtual void RefreshUI();
    // "Thumb" drops the texture for the next paint; any other name refreshes the controls.
    virtual void HandleImagePropertyChanged(const std::string& propertyName);
    void RaiseGroupStatusChanged();
    // The items for the grid's selection (a right-click on an unselected cell selects it first).
    virtual void HandleContextMenuConstruction(platform::MenuItem& base);
    // Runs the chosen item's command on the grid's selection, then refreshes the selected cells.
    virtual void HandleContextualMenuAction(const platform::MenuItem& hitItem);

    // After the command that took the selected images out of their groups.
    Delegates<GridThumbnailDataTemplate&>& GroupStatusChanged() { return mGroupStatusChanged; }
    // After the favourite status or the rating of the image changed through the cell.
    Delegates<GridThumbnailDataTemplate&>& PropertyChanged() { return mPropertyChanged; }

    // GridCell's, and the favourite and rating controls go too: a cell let go of lies screenfuls
    // away from the view, and makes them again as it comes back into view.
    void LetGoOfThumb() override;

protected:
    bool HoldsDrawing() const override { return GridCell::HoldsDrawing() || mControlsPlaced; }
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    void Event_Open() override;
    void Event_PrepareToPaint() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override { HandlePaint(g); }
    void Event_Resized() override;

    virtual void HandlePaint(IGraphicsContext& g);
    // The design-keyword mark of the image (nullptr for none), counting its design keywords.
    std::shared_ptr<Texture> GetAutoDesignTexture();
    // The grid's selected cells (into `cells`) and their images.
    ImageList GetSelectedImages(CellList& cells) const;
    // RefreshUI on each cell.
    static void RefreshTemplates(const CellList& cells);

private:
    void FavoriteStatusChanged(bool isFavorite);
    void HandleRatingChanged(std::int32_t rating);
    std::shared_ptr<Texture> OutOfDateImageTexture();

    // A fit the budget allows (one taken from it).
    static bool TakeFit();
    // What fits a thumbnail to a box of that size, filling it when square.
    static ::Image::Shaping FitToBox(std::pair<int, int> box, bool square);
    // Takes `fitted`, fitted from `picture` to that box and shape, as the cell's thumbnail while
    // the cell has none and still shows that picture in a box of that size and shape.
    bool UseFitted(const std::shared_ptr<platform::Picture>& picture,
                   const std::shared_ptr<platform::Picture>& fitted, std::pair<int, int> box, bool square);
    // The image's stored thumbnail decoded on a worker and fitted there to the cell's box, which
    // the cell takes as the decode arrives (mArrivedFit, then the change "Thumb").
    void RequestFitted();
    // The cell's thumbnail fitted to its box on a worker, once at a time (a fit the budget left
    // over); the cell takes it and paints again when it comes, or paints again to fit it itself.
    void FitElsewhere(const std::shared_ptr<platform::Picture>& picture);
    // The box a thumbnail is fitted to: the cell less its margins and the band of controls.
    std::pair<int, int> ThumbBox() const;
    bool ReadShowFileNames() const;
    // Whether any of the cell lies in its parent's area (the grid's panel in view).
    bool InParentsView() const;
    // Makes the toggle and the stars with the image's values, and hears the image's changes.
    void MakeControls();
    // Hears the image's changes from now on: a cell shown (placed, or drawn) follows its image.
    void Subscribe();
    // Adopts and lays out the toggle and the stars, and listens for the file-name setting.
    void PlaceControls();

    // Fits left to the paint under way; negative: no budget.
    inline static int sFitsLeft = -1;
    bool mFitAsked = false;
    // A decode that came fitted: the picture decoded, the fit, and the box and shape it was
    // fitted to; taken by the change "Thumb" that follows at once, and let go at the next paint.
    struct ArrivedFit {
        std::shared_ptr<platform::Picture> source;
        std::shared_ptr<platform::Picture> fitted;
        std::pair<int, int> box;
        bool square = false;
    };
    std::optional<ArrivedFit> mArrivedFit;
    SettingsManager& mSettings;
    IImageActions* mCommands = nullptr;
    bool mSquare = false;
    std::shared_ptr<Texture> mOutOfDateImageTexture;
    bool mShowFileNames = false;
    ReportSelectionsDelegate mGetSelectedSiblings;
    bool mSuppressEvents = false;
    // The file names' setting was read when the cell was first shown.
    bool mReadFileNamesSetting = false;
    // The toggle and the stars are children of the cell, laid out, since it was last opened.
    bool mControlsPlaced = false;
    // The cell hears its image's changes (from the making of its controls or its first drawing).
    bool mSubscribed = false;
    int mBottomIconPanelHeight = 0;
    int mADKeywordCount = 0;
    std::shared_ptr<FavoriteControl> mImageFavoriteControl;
    std::shared_ptr<RatingControl> mImageRatingControl;
    // The identity the cell subscribes to its image's changes under; it goes with the cell.
    std::shared_ptr<int> mSubscriberId = std::make_shared<int>(0);

    Delegates<GridThumbnailDataTemplate&> mGroupStatusChanged;
    Delegates<GridThumbnailDataTemplate&> mPropertyChanged;
};
