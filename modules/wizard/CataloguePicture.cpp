#include "modules/wizard/CataloguePicture.h"

#include "core/files/Extensions.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Picture.h"

namespace CataloguePicture {

std::optional<std::filesystem::path> PathOf(const char* folder, const Guid& id) {
    if (!Guid::IsWellFormed(id.GuidString()))
        return std::nullopt;
    const auto parent = Extensions::CreateChildPath(DatabaseManager::Instance().AppDataFolder(), folder,
                                                    platform::FileAccess::OwnerOnly);
    return parent.NativePath() / (id.GuidString() + ".jpg");
}

std::shared_ptr<platform::Picture> Open(const char* folder, const Guid& id) {
    const auto path = PathOf(folder, id);
    return path ? platform::Picture::Open(platform::FolderItem(*path)) : nullptr;
}

} // namespace CataloguePicture
