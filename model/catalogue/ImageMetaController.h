#pragma once
// The one controller through which an image well or metadata panel changes the images the
// photographer selected: star ratings, favourite marks, keywords, the three design keywords and
// groups, each change stored at once. In the normal mode an operation reaches every selected
// image; in the constrained mode only the image in focus. Single typed keys become these
// operations (HandleHotKey). Main thread only.
#include "model/project/ImageKinds.h"
#include "platform/KeyPress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;
class ImageGroup;
class Keyword;
class KeywordManager;
class Guid;

namespace GlobalDefs {
// How lists of images select: one at a time, several (Normal), at most a set number, or none.
enum class EnumListSelectionMode : std::int32_t { Single = 0, Normal = 1, Constrained = 2, None = 3 };
} // namespace GlobalDefs

class ImageMetaController {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    inline static constexpr const char* kResetKeywordsWarning =
        "This will reset Orvix Vuzedido keywords to their original values.  Do you want to continue?";
    inline static constexpr const char* kClearAllDesignElementsPrompt =
        "Are you sure you want to clear all Image Groups and remove the 'Main Image', 'Cover Photo', and "
        "'Panorama' tags?";
    // The key codes of the arrow keys up and down.
    inline static constexpr char kArrowUp = 30;
    inline static constexpr char kArrowDown = 31;
    // The letter that, with Control (the Meta key) alone, asks to reset the keyword catalogue.
    inline static constexpr char kResetKeywordsLetter = 'k';
    // Told when keywords could not be stored, with the photographs' names in place of {0}.
    inline static constexpr const char* kKeywordsNotStored =
        "The keywords of these photographs could not be stored in the project file: {0}";
    inline static constexpr const char* kKeywordsNotStoredAdvice =
        "They show as changed until the project is closed. Change them again; if that fails too, make "
        "room on the disk that holds the project, or close the other program that uses the project "
        "file, and try once more.";

    // Over the keyword catalogue `keywords`, which outlives the controller.
    explicit ImageMetaController(KeywordManager& keywords, ImageList images = {});
    virtual ~ImageMetaController() = default;

    KeywordManager& Keywords() const { return mKeywords; }
    const ImageList& Images() const { return mImages; }
    virtual void SetImages(ImageList images) { mImages = std::move(images); }
    // A copy of the selection: changing it changes nothing held.
    virtual ImageList GetSelectedImages() const { return mSelectedImages; }
    // Replaces the selection (the owner's order) and announces it, also when it is the same.
    virtual void SetSelectedImages(ImageList images);
    // The image in focus; setting it announces nothing.
    const std::shared_ptr<Image>& SelectedImage() const { return mSelectedImage; }
    void SetSelectedImage(std::shared_ptr<Image> image) { mSelectedImage = std::move(image); }

    // Changes of the selection (by mode). Each announces ImagePropertyChanged with the selection
    // afterwards, except ApplyKeyword in the constrained mode without an image in focus.
    virtual void ApplyKeyword(const std::shared_ptr<Keyword>& keyword);
    virtual void RemoveKeyword(const std::shared_ptr<Keyword>& keyword);
    virtual void SetRating(std::int32_t rating);
    virtual void SetFavoriteStatus(bool favourite);
    // Keywords that could not be stored are told to the photographer, once for all the images of
    // an operation, naming them.
    // One image: attaches the keyword unless it has it, stored; a design keyword gives an image
    // in no group a group of its own (first for the cover photo). Nothing for nullptr.
    virtual void ApplyKeyword(const std::shared_ptr<Image>& image, const std::shared_ptr<Keyword>& keyword);
    // One image: takes the keyword off and stores the list; an image that loses its last design
    // keyword and is alone in its group leaves it. Nothing for nullptr.
    virtual void RemoveKeyword(const std::shared_ptr<Image>& image, const std::shared_ptr<Keyword>& keyword);
    virtual void LinkSelectedImages();
    virtual void UnlinkSelectedImages();
    // Asks, then takes the design keywords off every image of the project and deletes every
    // group; announces ImagePropertyChanged with Images.
    virtual void ClearAllDesignElements();
    // The operation of a key: the digits and letters typed, the arrows pressed without a chord
    // modifier, Control-K; true when the key was consumed (the arrow keys and the reset key
    // never are, so the owner still acts on them). A chord of a rating's or a keyword's letter
    // (Ctrl+M, Meta+3) changes nothing.
    virtual bool HandleHotKey(const platform::KeyPress& key);

    // Whether the arrow keys up and down set and clear the favourite mark.
    bool ArrowsToggleFavorites = false;
    // The image the owner was opened on; kept for the owner.
    std::shared_ptr<Image> InitialSelection;
    GlobalDefs::EnumListSelectionMode SelectionMode = GlobalDefs::EnumListSelectionMode::Normal;
    // Whether the owner's metadata panel shows its link button; kept for the owner.
    bool ShowLinkButton = false;

    // Raised after the images' metadata changed, with the images concerned.
    std::function<void(ImageMetaController&, const ImageList&)> ImagePropertyChanged;
    std::function<void(ImageMetaController&)> SelectedImagesChanged;

protected:
    virtual void ApplyKeywordNormal(const std::shared_ptr<Keyword>& keyword);
    virtual void ApplyKeywordConstrained(const std::shared_ptr<Keyword>& keyword);
    virtual void RemoveKeywordNormal(const std::shared_ptr<Keyword>& keyword);
    virtual void RemoveKeywordConstrained(const std::shared_ptr<Keyword>& keyword);
    virtual void SetRatingNormal(std::int32_t rating);
    virtual void SetRatingConstrained(std::int32_t rating);
    virtual void SetFavoriteStatusNormal(bool favourite);
    virtual void SetFavoriteStatusConstrained(bool favourite);

private:
    bool Constrained() const { return SelectionMode == GlobalDefs::EnumListSelectionMode::Constrained; }
    void AnnounceChanged(const ImageList& images);
    // Each selected image in turn, the selection's length read again before each step.
    void ForEachSelected(const std::function<void(const std::shared_ptr<Image>&)>& step);
    static void Rate(Image& image, std::int32_t rating);
    // Stores the image's keywords; notes it when they could not be stored.
    void StoreKeywords(Image& image);
    // Runs a keyword operation, then tells what it could not store.
    void TellingKeywordsNotStored(const std::function<void()>& operation);
    static void MarkFavourite(Image& image, bool favourite);

    KeywordManager& mKeywords;
    ImageList mImages;
    ImageList mSelectedImages;
    std::shared_ptr<Image> mSelectedImage;
    // Inside TellingKeywordsNotStored: the names of the images whose keywords were not stored.
    std::optional<std::vector<std::string>> mKeywordsNotStored;
};
