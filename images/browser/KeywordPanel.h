#pragma once
// The keyword editor of the image metadata panel: a drop-down of the catalogue's keyword
// categories (all but the design keywords' own, captions in capitals) over a list of toggle
// buttons, one per keyword of the chosen category. A button is on when every image in scope
// carries its keyword (no mixed state); switching it applies or removes the keyword through the
// controller. In rename mode a button's edited caption renames the stored keyword: trimmed, never
// empty, and never the name of another keyword (the photographer is warned instead); a change of
// letter case alone is a rename.
//
// Geometry: 242 x 40 when made; the drop-down at (0, 0), 210 x 40; the keyword list at (0, 50)
// as wide as the panel; after every build the panel is as high as the list's bottom (26 per
// keyword + 51). The panel rebuilds its categories whenever the keywords are refreshed (event
// 32). Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class EventObject;
class ImageMetaController;
class Keyword;
class KeywordCategory;
namespace v7Controls {
class Button;
namespace DropDown {
class EditableTextToggleMenu;
class EditableTextToggleMenuButton;
class TextMenuButton;
class TextMenuDropDown;
} // namespace DropDown
} // namespace v7Controls

class KeywordPanel : public FlatUIObject {
public:
    inline static constexpr const char* kEmptyKeywordName = "A keyword needs a name.";
    inline static constexpr const char* kDuplicateKeywordName =
        "Another keyword is already named \"{0}\".  Please choose a different name.";
    inline static constexpr int kWidth = 242;
    inline static constexpr int kHeight = 40;
    inline static constexpr int kEditPanelTop = 50;

    // The controller must not be nothing: it decides the images in scope.
    explicit KeywordPanel(std::shared_ptr<ImageMetaController> controller);

    // Lists the categories again and rebuilds the keyword list; never passed on to the parent.
    void Refresh() override;
    // Rebuilds the keyword list and its states from the controller's selection.
    virtual void UpdateUI();
    // Closes the category list if it is open.
    virtual void PositionControls();
    virtual void BuildEditPanel();
    // The most the panel may take (0: what its keywords need): a set longer than that scrolls
    // within it, by the wheel, its bar and the keyboard, so that every keyword of it can be reached.
    int MaxHeight() const { return mMaxHeight; }
    void SetMaxHeight(int height);

    const std::shared_ptr<KeywordCategory>& ActiveCategory() const { return mActiveCategory; }
    const std::shared_ptr<ImageMetaController>& Controller() const { return mController; }
    const std::shared_ptr<v7Controls::DropDown::EditableTextToggleMenu>& EditPanel() const {
        return mEditPanel;
    }
    const std::shared_ptr<v7Controls::DropDown::TextMenuDropDown>& KeywordCategoryDropDown() const {
        return mKeywordCategoryDropDown;
    }

protected:
    // Takes the drop-down as its child and lists the categories. The first opening registers the
    // panel for event 32 (it is shared only once made); the bus holds it weakly and drops the
    // registration when the panel goes.
    void Event_Open() override;
    virtual void
    HandleKeywordCategoryChanged(const std::shared_ptr<v7Controls::DropDown::TextMenuButton>& item);
    virtual void HandleKeywordCategoryPanelClosed();
    virtual void HandleKeywordCategoryPanelOpened();
    virtual void HandleKeywordNameChanged(v7Controls::DropDown::EditableTextToggleMenuButton& button);
    virtual void HandleKeywordsRefreshed(const std::shared_ptr<EventObject>& e);
    virtual void HandleKeywordToggled(v7Controls::Button& button);

private:
    // Whether a keyword other than `keyword` already has the name, letter case ignored, as the
    // catalogue's lookups by name ignore it.
    bool NameTaken(const Keyword& keyword, const std::string& name) const;
    // The keyword list as tall as its keywords, or as the panel's room; the panel around it.
    void FitEditPanel();

    bool mListening = false;
    int mMaxHeight = 0;
    std::shared_ptr<KeywordCategory> mActiveCategory;
    std::shared_ptr<ImageMetaController> mController;
    std::shared_ptr<v7Controls::DropDown::EditableTextToggleMenu> mEditPanel;
    std::shared_ptr<v7Controls::DropDown::TextMenuDropDown> mKeywordCategoryDropDown;
};
