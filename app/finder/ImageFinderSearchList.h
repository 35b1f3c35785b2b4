#pragma once
// The image finder's name list: the names, or parts of names, of the images to look for, one a
// line or separated by commas. However the page is left (Back too) the text is kept as typed; on
// Next it is also split into the search terms: each piece trimmed, empty pieces dropped, the rest
// kept in typed order (duplicates too). An empty field stands for ".jpg,.jpeg" and shows it from
// then on. With the action that searches the open project's images, Next goes straight on to the
// review: no folder is needed.
#include "app/finder/ImageFinderStepBase.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIMultiLineTextField;

class ImageFinderSearchList : public ImageFinderStepBase {
public:
    inline static constexpr const char* kChooseImagesName = "Image List";
    inline static constexpr const char* kDescriptionNew =
        "Provide a comma separated list of images or specify each image on a new line.  Leave blank to "
        "include "
        "all found .jpg files.";
    // The step of the review page, which a search of the project's images goes on to.
    static constexpr int kReviewStep = 3;

    explicit ImageFinderSearchList(std::shared_ptr<ImageFinderData> data);

    // The terms of a name list.
    static std::vector<std::string> SearchTerms(const std::string& text);

    // Made when the page opens.
    const std::shared_ptr<FlatUIMultiLineTextField>& TextField() const { return mTextField; }

    // Never refuses.
    bool Validate() override;

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    std::shared_ptr<FlatUIMultiLineTextField> mTextField;
};
