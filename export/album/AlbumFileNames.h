#pragma once
// The names album pages are written under, by their position in the album: page 0 is the cover,
// the others count on by two pages a spread and one a single page, and a file is named by its
// page numbers, each padded to three digits: "Cover.jpg", "001.jpg", "002-003.jpg", and past page
// 999 unpadded ("999-1000.jpg"). Whether the album has a cover and single pages decides the
// numbering of every page, chosen for export or not.
#include <string>
#include <utility>

class CanvasContent;

struct AlbumFileNames {
    inline static constexpr const char* kCoverFileName = "Cover.jpg";

    bool HasCover = false;
    bool HasSingle = false;

    // "00" before a one-character number, "0" before two characters: ("2", "3") gives
    // "002-003.jpg", ("7", "") gives "007.jpg", ("1000", "1001") "1000-1001.jpg".
    static std::string CreateFileName(const std::string& first, const std::string& second);
    // The first page number of the page at album position `index` by the general rule.
    int PageFromIndex(int index) const;
    // The first page number of the page: 0 for the cover.
    int FirstPageNumber(const CanvasContent& page) const;
    // "Cover.jpg", the single page's number or the spread's two numbers.
    std::string PageFileName(const CanvasContent& page) const;
    // A spread written as two single pages: its left and its right page's names ("002.jpg",
    // "003.jpg").
    std::pair<std::string, std::string> SplitFileNames(const CanvasContent& page) const;
};
