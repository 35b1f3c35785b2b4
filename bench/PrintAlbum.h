#pragma once
// The album the export, layout and design benchmarks work on.
#include "album/model/Album.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"

#include <memory>

namespace benchsupport {

// A new album of spreads of 24 x 12 inches at 300 dots per inch (7200 x 3600 pixels), made the
// project's current album.
inline std::shared_ptr<Album> NewPrintAlbum() {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetDpi(300);
    size->SetWidth(24);
    size->SetHeight(12);
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->SetPrintSize(size);
    ProjectManager::Instance().SetCurrentAlbum(album);
    return album;
}

} // namespace benchsupport
