#pragma once
// A proxy-sized photograph stand-in for the drawing benchmarks: a gradient of 600 x 400 pixels
// standing for a 6000 x 4000 original, so pages have real pixels to scale, registered with the
// open project's image records. Header only.
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <memory>
#include <string>

namespace benchsupport {

inline std::shared_ptr<Image> GradientPhotograph(int seed) {
    auto proxy = platform::Picture::Create(600, 400);
    const auto g = proxy->Graphics();
    for (int band = 0; band < 20; ++band) {
        g->SetForeColor(
            static_cast<platform::Colour>((seed * 40 + band * 12) % 256 << 16 | band * 12 << 8 | 128));
        g->FillRect(band * 30, 0, 30, 400);
    }
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(6000, 4000);
    image->SetProxyPicture(proxy);
    image->SetFile("/photos/IMG_" + std::to_string(seed) + ".jpg");
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

} // namespace benchsupport
