#include "core/extensions/ImageRecordExtensions.h"

#include <mutex>

namespace Extensions {
namespace {

struct KeywordLookup {
    std::mutex mutex;
    ManagedKeywordLookup lookup;
};

KeywordLookup& Keywords() {
    static KeywordLookup state;
    return state;
}

} // namespace

void SetManagedKeywordLookup(ManagedKeywordLookup lookup) {
    std::lock_guard guard(Keywords().mutex);
    Keywords().lookup = std::move(lookup);
}

std::optional<Guid> ManagedKeywordId(ManagedKeyword kind) {
    ManagedKeywordLookup lookup;
    {
        std::lock_guard guard(Keywords().mutex);
        lookup = Keywords().lookup;
    }
    return lookup ? lookup(kind) : std::nullopt;
}

} // namespace Extensions
