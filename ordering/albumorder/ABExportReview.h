#pragma once
// The first step of the album ordering wizard, "Review Album": what is about to be ordered,
// read-only, in a grey panel of captioned rows: the album's name, the kind of order, the lab, the
// book line, the album size, the cover and the number of printed pages. Always valid. A choice
// the album lacks (no lab or size known) shows as an empty value.
#include "ordering/albumorder/ExportStep.h"

#include <memory>
#include <string>

class ABExportReview : public ExportStep {
public:
    inline static constexpr const char* kReviewAlbum = "Review Album";
    inline static constexpr const char* kAlbumName = "Album Name";
    inline static constexpr const char* kType = "Type";
    inline static constexpr const char* kOrvixDirectAlbum = "Orvix Direct Album";
    inline static constexpr const char* kLab = "Lab";
    inline static constexpr const char* kBookLine = "Book Line";
    inline static constexpr const char* kAlbumSize = "Album Size";
    inline static constexpr const char* kCoverType = "Cover";
    inline static constexpr const char* kPages = "Pages";
    static constexpr platform::Colour kPanelColor = 0xB3B3B3;

    ABExportReview();

    // Made when the step opens.
    const std::shared_ptr<FlatUIObject>& ReviewPanel() const { return mReviewPanel; }

    // The printed pages of the album: two a spread, one a single page, none for the cover.
    int GetPageCount() const;

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    void AddReviewPanel();
    // A bold caption with its value, one row of the panel.
    void AddData(const std::string& label, const std::string& value);

    std::shared_ptr<FlatUIObject> mReviewPanel;
};
