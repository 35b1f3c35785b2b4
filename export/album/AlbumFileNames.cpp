#include "export/album/AlbumFileNames.h"

#include "album/model/AlbumPage.h"
#include "model/page/CanvasContent.h"

namespace {

std::string NumberPrefix(const std::string& number) {
    if (number.size() == 1)
        return "00";
    if (number.size() == 2)
        return "0";
    return {};
}

} // namespace

std::string AlbumFileNames::CreateFileName(const std::string& first, const std::string& second) {
    if (second.empty())
        return NumberPrefix(first) + first + ".jpg";
    return NumberPrefix(first) + first + "-" + NumberPrefix(second) + second + ".jpg";
}

int AlbumFileNames::PageFromIndex(int index) const {
    if (HasCover)
        return HasSingle ? 2 * index - 2 : 2 * index - 1;
    return HasSingle ? 2 * index : 2 * index + 1;
}

int AlbumFileNames::FirstPageNumber(const CanvasContent& page) const {
    if (HasCover && page.PageIndex() == 0)
        return 0;
    if (HasCover && HasSingle && page.PageIndex() == 1)
        return 1;
    if (!HasCover && HasSingle && page.PageIndex() == 0)
        return 1;
    return PageFromIndex(page.PageIndex());
}

std::string AlbumFileNames::PageFileName(const CanvasContent& page) const {
    if (page.PageType() == AlbumPage::kTypeCover)
        return kCoverFileName;
    const int first = FirstPageNumber(page);
    if (page.PageType() == AlbumPage::kTypeSingle)
        return CreateFileName(std::to_string(first), std::string());
    return CreateFileName(std::to_string(first), std::to_string(first + 1));
}

std::pair<std::string, std::string> AlbumFileNames::SplitFileNames(const CanvasContent& page) const {
    const int first = FirstPageNumber(page);
    return {CreateFileName(std::to_string(first), std::string()),
            CreateFileName(std::to_string(first + 1), std::string())};
}
