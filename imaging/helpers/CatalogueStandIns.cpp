#include "imaging/helpers/CatalogueStandIns.h"

namespace ImageHelper {

KeywordManager& KeywordManager::Instance() {
    static KeywordManager manager;
    return manager;
}

std::shared_ptr<Keyword> KeywordManager::FindKeyword(const std::string& name) const {
    for (const auto& k : mKeywords)
        if (k->Name() == name)
            return k;
    return nullptr;
}

void KeywordManager::AddKeyword(std::shared_ptr<Keyword> keyword) {
    mKeywords.push_back(std::move(keyword));
}

void KeywordManager::RemoveAll() {
    mKeywords.clear();
}

std::vector<std::string> KeywordManager::AllKeywordNames() const {
    if (KeywordNamesProvider)
        return KeywordNamesProvider();
    std::vector<std::string> names;
    for (const auto& k : mKeywords)
        names.push_back(k->Name());
    return names;
}

void KeywordManager::SetImageKeywords(Image& image, const std::vector<std::string>& names) {
    image.Keywords().clear();
    for (const auto& name : names)
        if (auto keyword = FindKeyword(name))
            image.Keywords().push_back(std::move(keyword));
    if (SaveImageKeywords)
        SaveImageKeywords(image);
}

} // namespace ImageHelper
