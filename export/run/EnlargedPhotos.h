#pragma once
// The photographs a print export would enlarge beyond what prints sharp (the designer's oversize
// badge, ImageFrame::kSharpEnlargement), page by page, found before the export starts so the
// photographer can stop and choose larger files. Each page is laid out at its print size, as the
// export lays it out; nothing is drawn. Main thread only.
#include <memory>
#include <string>
#include <vector>

class CanvasContent;

namespace EnlargedPhotos {

struct Photo {
    std::string FileName;
    double Enlargement = 1; // times its own pixels
};

struct Page {
    std::shared_ptr<CanvasContent> Content;
    std::vector<Photo> Photos;
};

// The pages (in their order) holding a photograph, background patterns aside, enlarged beyond
// ImageFrame::kSharpEnlargement at the page's print size.
std::vector<Page> Find(const std::vector<std::shared_ptr<CanvasContent>>& pages);

} // namespace EnlargedPhotos
