#include "images/browser/ImageMetadataFiles.h"

namespace ImageMetadataFiles {
namespace {

struct Actions {
    Action write;
    Action import;
};

Actions& Registered() {
    static Actions actions;
    return actions;
}

} // namespace

void Register(Action writeMetadata, Action importMetadata) {
    Registered() = {std::move(writeMetadata), std::move(importMetadata)};
}

bool WriteMetadata(const std::shared_ptr<Image>& image) {
    const auto& write = Registered().write;
    return write && write(image);
}

bool ImportMetadata(const std::shared_ptr<Image>& image) {
    const auto& import = Registered().import;
    return import && import(image);
}

} // namespace ImageMetadataFiles
