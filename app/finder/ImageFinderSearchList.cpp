#include "app/finder/ImageFinderSearchList.h"

#include "modules/wizard/WizardMainPanelBase.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

ImageFinderSearchList::ImageFinderSearchList(std::shared_ptr<ImageFinderData> data)
    : ImageFinderStepBase(std::move(data)) {
    SetName(kChooseImagesName);
    SetDescription(kDescriptionNew);
}

std::vector<std::string> ImageFinderSearchList::SearchTerms(const std::string& text) {
    std::vector<std::string> terms;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The field gives its lines out ending in CR; a pasted LF separates names as well.
        if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
            continue;
        std::size_t first = start;
        std::size_t last = i;
        while (first < last && IsBlank(text[first]))
            ++first;
        while (last > first && IsBlank(text[last - 1]))
            --last;
        if (last > first)
            terms.push_back(text.substr(first, last - first));
        start = i + 1;
    }
    return terms;
}

void ImageFinderSearchList::Event_Open() {
    AddHeader("");
    AddDescription();
    mTextField = AddMultiLineTextBox(0);
    mTextField->SetHasFocus(true);
    mTextField->SetText(ImageFinderDataObject().SearchText());
}

void ImageFinderSearchList::Event_Closed() {
    // Left by Back as by Next, the page keeps what was typed for when it shows again.
    if (mTextField)
        ImageFinderDataObject().SetSearchText(mTextField->Text());
}

bool ImageFinderSearchList::Validate() {
    auto& data = ImageFinderDataObject();
    if (mTextField->Text().empty())
        mTextField->SetText(ImageFinderData::kDefaultSearchText);
    data.SetSearchText(mTextField->Text());
    data.ClearSearchTerms();
    for (auto& term : SearchTerms(data.SearchText()))
        data.AddSearchTerm(std::move(term));
    if (data.Action() == Action::SearchProjectFiles)
        if (const auto panel = MainPanel())
            panel->SetWizardRedirectIndex(kReviewStep);
    return true;
}
