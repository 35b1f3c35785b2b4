#pragma once
// Image commands that record what a thumbnail's menu ran: each command's name with the file names
// of its images, in order. ReplaceImage answers `replaced`.
#include "images/grid/IImageActions.h"
#include "model/project/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class RecordingImageActions : public IImageActions {
public:
    using Call = std::pair<std::string, std::vector<std::string>>;

    std::vector<Call> calls;
    bool replaced = true;

    void Delete(const ImageList& images) override { Note("Delete", images); }
    void Edit(const ImageList& images) override { Note("Edit", images); }
    void Update(const ImageList& images) override { Note("Update", images); }
    void Resync(const ImageList& images) override { Note("Resync", images); }
    void Favorite(const ImageList& images) override { Note("Favorite", images); }
    void UnFavorite(const ImageList& images) override { Note("UnFavorite", images); }
    bool ReplaceImage(const std::shared_ptr<Image>& image) override {
        Note("ReplaceImage", {image});
        return replaced;
    }
    void RemoveFromGroups(const ImageList& images) override { Note("RemoveFromGroups", images); }
    void WriteMetaData(const ImageList& images) override { Note("WriteMetaData", images); }
    void ReadMetaData(const ImageList& images) override { Note("ReadMetaData", images); }

private:
    void Note(const std::string& what, const ImageList& images) {
        std::vector<std::string> names;
        for (const auto& image : images)
            names.push_back(image->FileName());
        calls.emplace_back(what, names);
    }
};

} // namespace testsupport
