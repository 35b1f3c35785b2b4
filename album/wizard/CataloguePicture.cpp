#include "album/wizard/CataloguePicture.h"

#include "core/files/Extensions.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Picture.h"

namespace CataloguePicture {

std::filesystem::path PathOf(const char* folder, const Guid& id) {
    const auto parent = Extensions::CreateChildPath(DatabaseManager::Instance().AppDataFolder(), folder);
    return parent.NativePath() / (id.GuidString() + ".jpg");
}

std::shared_ptr<platform::Picture> Open(const char* folder, const Guid& id) {
    return platform::Picture::Open(platform::FolderItem(PathOf(folder, id)));
}

} // namespace CataloguePicture
