#include "album/export/AlbumValidator.h"

#include "album/model/Album.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/project/MissingFiles.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {

constexpr std::size_t kListedPaths = 6;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A page number: decimal digits only, at most the largest 32-bit value. Signs, fractions and
// letters are refused rather than read as page 0.
std::optional<std::int32_t> PageNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// x divided by 2, rounded toward minus infinity (C++ division rounds toward zero, which would
// put page 0 of an album without cover or single pages on its first spread).
std::int32_t HalfRoundedDown(std::int64_t x) {
    return static_cast<std::int32_t>(x >= 0 ? x / 2 : -((-x + 1) / 2));
}

// What the two page-numbering rules add to a page number before halving it.
std::int64_t PageOffset(bool hasCover, bool hasSinglePages) {
    if (hasCover)
        return hasSinglePages ? 2 : 1;
    return hasSinglePages ? 0 : -1;
}

} // namespace

AlbumValidator::AlbumValidator(std::shared_ptr<Album> album) : mAlbum(std::move(album)) {
    if (!mAlbum)
        throw FException("AlbumValidator: no album to check.");
    for (const auto& page : mAlbum->Pages) {
        if (!page)
            continue;
        if (EqualsIgnoringCase(page->PageType(), AlbumPage::kTypeCover))
            mHasCover = true;
        else if (EqualsIgnoringCase(page->PageType(), AlbumPage::kTypeSingle))
            mHasSinglePages = true;
    }
}

std::int32_t AlbumValidator::IndexFromPage(std::int32_t page, bool hasCover, bool hasSinglePages) {
    return HalfRoundedDown(static_cast<std::int64_t>(page) + PageOffset(hasCover, hasSinglePages));
}

std::int32_t AlbumValidator::PageFromIndex(std::int32_t index, bool hasCover, bool hasSinglePages) {
    return static_cast<std::int32_t>(2 * static_cast<std::int64_t>(index) -
                                     PageOffset(hasCover, hasSinglePages));
}

bool AlbumValidator::Validate(std::string_view range) {
    mError.clear();
    if (!VerifyPages())
        return false;
    if (!VerifyImagePaths())
        return false;
    if (EqualsIgnoringCase(Trimmed(range), kAllPages)) {
        mInitialPageIndex = 0;
        mPages.assign(mAlbum->Pages.begin(), mAlbum->Pages.end());
        return true;
    }
    return SetPageRange(range);
}

bool AlbumValidator::VerifyPages() {
    if (!mAlbum->Pages.empty())
        return true;
    mError = kNoPagesTxt;
    return false;
}

bool AlbumValidator::VerifyImagePaths() {
    // The album being exported, which need not be the one open in the designer.
    const auto missing = MissingFiles::MissingImagePaths(mAlbum, "album");
    if (missing.empty())
        return true;
    std::string message =
        std::string(kReSynch1) + "\n\n" +
        Extensions::ReplaceFirst(kImageNotFoundCount, "{0}", std::to_string(missing.size())) + "\n";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        message += "  --" + missing[i] + "\n";
        if (i + 1 == kListedPaths) {
            message += "  ...and (" + std::to_string(missing.size() - kListedPaths) + ") more.";
            break;
        }
    }
    AppLog::Info(this, "Exporting - Image check failed");
    mError = std::move(message);
    return false;
}

std::int32_t AlbumValidator::PositionOfPage(std::int32_t page) const {
    if (page == 0 && mHasCover && mHasSinglePages)
        return 0;
    return IndexFromPage(page, mHasCover, mHasSinglePages);
}

std::int32_t AlbumValidator::LastPageNumber() const {
    // The largest page whose position, (page + offset) / 2 rounded down, is the last entry.
    const auto count = static_cast<std::int64_t>(mAlbum->Pages.size());
    const auto last = 2 * count - 1 - PageOffset(mHasCover, mHasSinglePages);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(last, -1, std::numeric_limits<std::int32_t>::max()));
}

void AlbumValidator::AddPages(std::int32_t from, std::int32_t to) {
    const auto last = static_cast<std::int32_t>(mAlbum->Pages.size()) - 1;
    to = std::min(to, LastPageNumber());
    for (auto page = from; page <= to; ++page) {
        const auto position = PositionOfPage(page);
        if (position < 0 || position > last)
            continue;
        if (std::find(mIndexes.begin(), mIndexes.end(), position) == mIndexes.end())
            mIndexes.push_back(position);
    }
}

void AlbumValidator::ReadPiece(std::string_view piece) {
    const auto refuse = [&] {
        throw FException(Extensions::ReplaceFirst(kNotAPageRangeTxt, "{0}", std::string(piece)));
    };
    const auto dash = piece.find('-');
    if (dash == std::string_view::npos) {
        const auto page = PageNumber(piece);
        if (!page)
            refuse();
        AddPages(*page, *page);
        return;
    }
    const auto rest = piece.substr(dash + 1);
    if (rest.find('-') != std::string_view::npos)
        refuse();
    const auto from = PageNumber(piece.substr(0, dash));
    const auto to = PageNumber(rest);
    if (!from || !to)
        refuse();
    AddPages(*from, *to);
}

bool AlbumValidator::SetPageRange(std::string_view range) {
    mError.clear();
    mIndexes.clear();
    mPages.clear();
    try {
        const auto text = Trimmed(range);
        if (text.empty()) {
            mError = kNoSpreadsForRangeOption;
            return false;
        }
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto comma = std::min(text.find(',', start), text.size());
            const auto piece = Trimmed(text.substr(start, comma - start));
            if (!piece.empty())
                ReadPiece(piece);
            start = comma + 1;
        }
        for (const auto position : mIndexes)
            mPages.push_back(mAlbum->Pages[static_cast<std::size_t>(position)]);
    } catch (const std::exception& e) {
        mIndexes.clear();
        mPages.clear();
        mError = e.what();
        return false;
    }
    if (mPages.empty()) {
        mError = kInvalidRangeTxt;
        return false;
    }
    return true;
}
