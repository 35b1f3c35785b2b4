#include "export/run/PhotoWarnings.h"

#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace {

// One line per place, its photographs after it; a photograph without a place has a line of its
// own.
std::string Lines(const std::vector<PhotoWarnings::Photo>& photos,
                  const std::function<std::string(const PhotoWarnings::Photo&)>& text) {
    std::string lines;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const auto& photo = photos[i];
        const bool samePlace = i > 0 && !photo.Where.empty() && photos[i - 1].Where == photo.Where;
        if (samePlace) {
            lines.pop_back();
            lines += ", " + text(photo) + "\n";
        } else {
            lines += (photo.Where.empty() ? "" : photo.Where + ": ") + text(photo) + "\n";
        }
    }
    return lines;
}

std::string EnlargedText(const PhotoWarnings::Photo& photo) {
    return ImageFrame::EnlargedPhotoText(photo.FileName, photo.Enlargement);
}

} // namespace

void PhotoWarnings::AddEnlarged(std::string where, std::string fileName, double times) {
    mEnlarged.push_back({std::move(where), std::move(fileName), times});
}

void PhotoWarnings::AddDamaged(std::string where, std::string fileName) {
    mDamaged.push_back({std::move(where), std::move(fileName), 1});
}

void PhotoWarnings::AddMissing(std::string where, std::string fileName) {
    mMissing.push_back({std::move(where), std::move(fileName), 1});
}

void PhotoWarnings::AddBlank(std::string file) {
    mBlank.push_back(std::move(file));
}

void PhotoWarnings::AddDamagedIn(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    std::vector<const Image*> seen;
    for (const auto& page : pages) {
        if (!page)
            continue;
        std::vector<std::shared_ptr<Image>> images;
        page->MarshallImages(images);
        for (const auto& image : images) {
            if (!image || !image->IsDamaged() ||
                std::find(seen.begin(), seen.end(), image.get()) != seen.end())
                continue;
            seen.push_back(image.get());
            AddDamaged("", image->FileName());
        }
    }
}

bool PhotoWarnings::Confirm(const std::string& enlargedHeading, const std::string& enlargedHint) const {
    if (Empty())
        return true;
    const auto name = [](const Photo& photo) { return photo.FileName; };
    struct Section {
        std::string heading;
        std::string body;
    };
    std::vector<Section> sections;
    if (!mEnlarged.empty())
        sections.push_back({enlargedHeading, Lines(mEnlarged, EnlargedText) + "\n" + enlargedHint});
    if (!mDamaged.empty())
        sections.push_back({kDamagedPhotosTxt, Lines(mDamaged, name) + "\n" + kDamagedPhotosHint});
    if (!mMissing.empty())
        sections.push_back({kMissingPhotosTxt, Lines(mMissing, name) + "\n" + kMissingPhotosHint});
    if (!mBlank.empty()) {
        std::string files;
        for (const auto& file : mBlank)
            files += file + "\n";
        sections.push_back({kBlankPagesTxt, files + "\n" + kBlankPagesHint});
    }
    // The first section's heading is the question; the others follow its list under their own.
    std::string explanation = sections.front().body;
    for (std::size_t i = 1; i < sections.size(); ++i)
        explanation += "\n\n" + sections[i].heading + "\n" + sections[i].body;
    return platform::Dialogs().Ask(sections.front().heading, explanation, {kExportAnywayTxt, kCancelTxt}) ==
           0;
}
