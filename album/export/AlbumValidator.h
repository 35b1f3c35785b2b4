#pragma once
// Checks an album before it is exported and turns the photographer's page-range text into the
// album pages to export.
//
// Page numbering: page 0 is the cover; the album's entries (`Album::Pages`) are numbered by two
// rules that depend only on whether the album has a cover and whether it has single pages
// (`IndexFromPage`, `PageFromIndex`). A range text is "all" (any letter case, blanks around it
// ignored) or comma-separated pieces, each a page number or a from-to range of page numbers
// ("1-5, 8-9"); blanks around numbers and empty pieces are ignored. A piece that is not a number
// or a range of two numbers of at most 2147483647 fails the whole text with a message naming it.
// Numbers beyond the album select nothing; a range is clipped to the album before it is walked.
//
// A validator lives for one check. Main thread only (it reads the album's pages).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Album;
class CanvasContent;

class AlbumValidator {
public:
    inline static constexpr const char* kInvalidRangeTxt = "No pages were found in the selected range.";
    inline static constexpr const char* kImageNotFoundCount = "Could not find ({0}) original images:";
    inline static constexpr const char* kNoSpreadsForRangeOption =
        "The 'Range' option has been selected without specifying spreads.  Please specify the spreads you "
        "wish to export.\n\ne.g. 1-5, 8-9... for cover enter 0.";
    inline static constexpr const char* kReSynch1 =
        "Cancelling Album Export.  Please update image paths using "
        "\u2018ReSync Images\u2019 from the \u2018Images\u2019 menu.\n";
    inline static constexpr const char* kNoPagesTxt =
        "The current album cannot be exported because it does not have any pages.";
    inline static constexpr const char* kNotAPageRangeTxt =
        "\u201C{0}\u201D is not a page number or a range of pages. Use page numbers such as 1-5, 8-9; "
        "for the cover enter 0.";
    inline static constexpr const char* kAllPages = "all";

    // Takes the album's cover and single-page flags from its pages' kinds. Raises FException
    // when no album is given.
    explicit AlbumValidator(std::shared_ptr<Album> album);

    // True when the album may be exported: it has pages, every image file its pages show is on
    // disk, and the range selects at least one page; `Pages` then holds the pages to export and
    // `Error` is empty. False leaves the message to show in `Error`. Errors of the two album
    // checks (a damaged image record, say) reach the caller; errors reading the range do not.
    bool Validate(std::string_view range);

    // Reads a range text (not "all") into `Indexes` and `Pages`; false with `Error` set when it
    // names no page of the album, is empty or holds a piece that is not a page number or range.
    bool SetPageRange(std::string_view range);

    // The position in the album's entries of a page number, rounded toward minus infinity
    // (page 0 of an album without cover or single pages is position -1, before the first).
    static std::int32_t IndexFromPage(std::int32_t page, bool hasCover, bool hasSinglePages);
    // The lower page number of the entry at a position: -1 or -2 for a cover, 0 for a first
    // single page.
    static std::int32_t PageFromIndex(std::int32_t index, bool hasCover, bool hasSinglePages);

    const std::shared_ptr<Album>& GetAlbum() const { return mAlbum; }
    const std::string& Error() const { return mError; }
    bool HasCover() const { return mHasCover; }
    bool HasSinglePages() const { return mHasSinglePages; }
    // Positions in the album's entries named by the last range text, in the order the text named
    // them, each once; untouched by "all".
    const std::vector<std::int32_t>& Indexes() const { return mIndexes; }
    std::int32_t InitialPageIndex() const { return mInitialPageIndex; }
    // The pages to export: the album's own page objects.
    const std::vector<std::shared_ptr<CanvasContent>>& Pages() const { return mPages; }
    const std::string& PrintRange() const { return mPrintRange; }

private:
    bool VerifyPages();
    bool VerifyImagePaths();
    // The position of a page number in this album, page 0 being the cover (or the first single
    // page when the album has both).
    std::int32_t PositionOfPage(std::int32_t page) const;
    // The highest page number that can name an entry of the album.
    std::int32_t LastPageNumber() const;
    void AddPages(std::int32_t from, std::int32_t to);
    void ReadPiece(std::string_view piece);

    std::shared_ptr<Album> mAlbum;
    std::string mError;
    bool mHasCover = false;
    bool mHasSinglePages = false;
    std::vector<std::int32_t> mIndexes;
    std::int32_t mInitialPageIndex = 0;
    std::vector<std::shared_ptr<CanvasContent>> mPages;
    std::string mPrintRange = kAllPages;
};
