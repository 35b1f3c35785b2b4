#include "images/browser/KeywordPanel.h"

#include "core/events/EventId.h"
#include "core/extensions/CollectionExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/TextCompare.h"
#include "images/browser/BrowserText.h"
#include "images/browser/ImageFilterPanelFactory.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "platform/Dialogs.h"
#include "ui/styled/EditableTextToggleMenu.h"
#include "ui/styled/EditableTextToggleMenuButton.h"
#include "ui/styled/TextMenuButton.h"
#include "ui/styled/TextMenuDropDown.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Trimmed(const std::string& text) {
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = text.begin();
    auto last = text.end();
    while (first != last && isBlank(static_cast<unsigned char>(*first)))
        ++first;
    while (last != first && isBlank(static_cast<unsigned char>(*(last - 1))))
        --last;
    return std::string(first, last);
}

template <typename T> std::shared_ptr<T> TagOf(const FlatUIObject& object) {
    const auto* tag = std::any_cast<std::shared_ptr<T>>(&object.Tag());
    return tag ? *tag : nullptr;
}

} // namespace

KeywordPanel::KeywordPanel(std::shared_ptr<ImageMetaController> controller)
    : mController(std::move(controller)),
      mKeywordCategoryDropDown(std::make_shared<v7Controls::DropDown::TextMenuDropDown>()) {
    SetWidth(kWidth);
    SetHeight(kHeight);
    mKeywordCategoryDropDown->SetWidth(v7Controls::DropDown::TextMenuDropDown::kDefaultWidth);
    mKeywordCategoryDropDown->SetHeight(v7Controls::DropDown::TextMenuDropDown::kDefaultHeight);
    mKeywordCategoryDropDown->SelectionChanged().Add(
        [this](auto&, const auto& item) { HandleKeywordCategoryChanged(item); });
    mKeywordCategoryDropDown->DropDownClosed().Add([this](auto&) { HandleKeywordCategoryPanelClosed(); });
    mKeywordCategoryDropDown->DropDownOpened().Add([this](auto&) { HandleKeywordCategoryPanelOpened(); });
}

void KeywordPanel::Event_Open() {
    // The listener needs the panel shared, which it is only once made.
    if (!mListening) {
        AddEventListener(EventIds::kKeywordsRefreshed, &KeywordPanel::HandleKeywordsRefreshed, false);
        mListening = true;
    }
    AdoptChild(mKeywordCategoryDropDown);
    Refresh();
}

void KeywordPanel::Refresh() {
    mKeywordCategoryDropDown->Clear();
    auto& keywords = mController->Keywords();
    for (const auto& category : keywords.Categories())
        if (!EqualsIgnoringCase(category->Name, ImageFilterPanelFactory::kAutoDesignCategory))
            mKeywordCategoryDropDown->AddButton(BrowserText::UpperCased(category->Name), category);
    if (mActiveCategory)
        mActiveCategory = keywords.GetKeywordCategory(mActiveCategory->Id());
    BuildEditPanel();
}

void KeywordPanel::UpdateUI() {
    BuildEditPanel();
}

void KeywordPanel::PositionControls() {
    mKeywordCategoryDropDown->CloseMenuPanel();
}

void KeywordPanel::BuildEditPanel() {
    if (!mEditPanel)
        mEditPanel =
            std::make_shared<v7Controls::DropDown::EditableTextToggleMenu>(mKeywordCategoryDropDown->Width());
    // Taken back after the panel was closed and opened again, which drops its children.
    AdoptChild(mEditPanel);
    mEditPanel->Clear();
    mEditPanel->SetWidth(Width());
    mEditPanel->SetLeft(0);
    mEditPanel->SetTop(kEditPanelTop);
    mEditPanel->SetVisible(true);

    ImageMetaController::ImageList scope;
    if (mController->SelectionMode == GlobalDefs::EnumListSelectionMode::Constrained) {
        if (mController->SelectedImage())
            scope.push_back(mController->SelectedImage());
    } else {
        scope = mController->GetSelectedImages();
    }
    if (mActiveCategory) {
        for (const auto& keyword : mActiveCategory->Keywords) {
            const auto button = std::dynamic_pointer_cast<v7Controls::DropDown::EditableTextToggleMenuButton>(
                mEditPanel->AddButton(
                    keyword->Name, [this](v7Controls::Button& b) { HandleKeywordToggled(b); }, keyword));
            button->SetButtonLabelChanged([this](auto& b) { HandleKeywordNameChanged(b); });
            bool carried = true;
            for (const auto& image : scope)
                carried = carried && Extensions::ContainsKeywordId(image->Keywords(), keyword->Id());
            button->SetSelected(carried && !scope.empty());
        }
    }
    FitEditPanel();
}

void KeywordPanel::SetMaxHeight(int height) {
    if (height == mMaxHeight)
        return;
    mMaxHeight = height;
    if (mEditPanel)
        BuildEditPanel();
}

void KeywordPanel::FitEditPanel() {
    // The list takes the height of its entries as they are added; a smaller one shows its bar.
    const int room = mMaxHeight - kEditPanelTop;
    if (mMaxHeight > 0 && mEditPanel->Height() > room)
        mEditPanel->SetHeight(std::max(room, 0));
    SetHeight(mEditPanel->Top() + mEditPanel->Height());
    Invalidate();
}

void KeywordPanel::HandleKeywordCategoryChanged(
    const std::shared_ptr<v7Controls::DropDown::TextMenuButton>& item) {
    if (!item)
        return;
    mActiveCategory = TagOf<KeywordCategory>(*item);
    BuildEditPanel();
}

void KeywordPanel::HandleKeywordCategoryPanelClosed() {
    if (!mEditPanel)
        return;
    mEditPanel->SetVisible(true);
    Invalidate();
}

void KeywordPanel::HandleKeywordCategoryPanelOpened() {
    if (!mEditPanel)
        return;
    mEditPanel->SetVisible(false);
    Invalidate();
}

void KeywordPanel::HandleKeywordToggled(v7Controls::Button& button) {
    const auto keyword = TagOf<Keyword>(button);
    const auto* toggle = dynamic_cast<v7Controls::DropDown::EditableTextToggleMenuButton*>(&button);
    if (!keyword || !toggle)
        return;
    if (toggle->Selected())
        mController->ApplyKeyword(keyword);
    else
        mController->RemoveKeyword(keyword);
}

bool KeywordPanel::NameTaken(const Keyword& keyword, const std::string& name) const {
    for (const auto& other : mController->Keywords().Keywords())
        if (other->Id() != keyword.Id() && EqualsIgnoringCase(other->Name, name))
            return true;
    return false;
}

void KeywordPanel::HandleKeywordNameChanged(v7Controls::DropDown::EditableTextToggleMenuButton& button) {
    const auto keyword = TagOf<Keyword>(button);
    if (!keyword)
        return;
    // Names are looked up ignoring surrounding blanks and letter case elsewhere, so a blank name or
    // the name of another keyword would make two keywords one; the caption goes back instead.
    const auto name = Trimmed(button.Label());
    if (name == keyword->Name) {
        button.SetLabel(name);
        return;
    }
    if (name.empty() || NameTaken(*keyword, name)) {
        button.SetLabel(keyword->Name);
        button.Invalidate();
        platform::Dialogs().ShowMessage(
            name.empty() ? kEmptyKeywordName : Extensions::ReplaceFirst(kDuplicateKeywordName, "{0}", name));
        return;
    }
    // The design keywords keep their names; their captions go back.
    button.SetLabel(mController->Keywords().RenameKeyword(keyword, name) ? name : keyword->Name);
    button.Invalidate();
}

void KeywordPanel::HandleKeywordsRefreshed(const std::shared_ptr<EventObject>&) {
    Refresh();
}
