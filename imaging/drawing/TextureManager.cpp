#include "imaging/drawing/TextureManager.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"

#include <map>
#include <string>

namespace TextureManager {
namespace {

struct PictureEntry {
    // The key picture is held so that its address cannot be reused by another picture.
    std::shared_ptr<platform::Picture> picture;
    std::map<platform::Colour, std::map<std::string, std::shared_ptr<Texture>>> byTint;
};

struct CacheState {
    std::map<const platform::Picture*, PictureEntry> cache;
    int hits = 0;
    int misses = 0;
    int stored = 0;
};

CacheState& State() {
    static CacheState state;
    return state;
}

std::shared_ptr<Texture> MakeTexture(const std::shared_ptr<platform::Picture>& picture, platform::Colour tint,
                                     int width, int height) {
    if (((tint >> 24) & 0xFF) == 0xFF)
        return std::make_shared<Texture>(picture, width, height);
    // The silhouette is made at the picture's own size, then resized with it.
    auto silhouette = platform::Picture::Create(picture->Width(), picture->Height());
    const auto mask = picture->CopyMask();
    auto g = silhouette->Graphics();
    g->SetForeColor(tint);
    g->FillRect(0, 0, picture->Width(), picture->Height());
    if (mask)
        silhouette->ApplyMask(*mask);
    return std::make_shared<Texture>(silhouette, width, height);
}

} // namespace

std::shared_ptr<Texture> GetTexture(const std::shared_ptr<platform::Picture>& picture, platform::Colour tint,
                                    int width, int height) {
    if (!picture)
        throw FException("TextureManager.GetTexture needs a picture");
    if (width < 0)
        width = picture->Width();
    if (height < 0)
        height = picture->Height();
    auto& state = State();
    const std::string key = std::to_string(width) + "x" + std::to_string(height);
    auto found = state.cache.find(picture.get());
    if (found != state.cache.end()) {
        const auto tinted = found->second.byTint.find(tint);
        if (tinted != found->second.byTint.end()) {
            const auto sized = tinted->second.find(key);
            if (sized != tinted->second.end() && sized->second) {
                ++state.hits;
                return sized->second;
            }
        }
    }
    // Made before anything is stored or counted, so a failure leaves the cache as it was.
    auto texture = MakeTexture(picture, tint, width, height);
    auto& entry = state.cache[picture.get()];
    entry.picture = picture;
    entry.byTint[tint][key] = texture;
    ++state.stored;
    ++state.misses;
    if (state.misses % 50 == 0)
        AppLog::DebugLine("TextureManager.GetTexture(): " + std::to_string(state.misses) + " misses, " +
                          std::to_string(state.hits) + " hits, " + std::to_string(state.stored) + " stored");
    return texture;
}

int HitCount() {
    return State().hits;
}
int MissCount() {
    return State().misses;
}
int StoredCount() {
    return State().stored;
}

} // namespace TextureManager
