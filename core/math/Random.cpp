#include "core/math/Random.h"

namespace {

std::shared_ptr<Random>& SharedSource() {
    static std::shared_ptr<Random> source;
    return source;
}

} // namespace

Random::Random() : mEngine(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : mEngine(seed) {}

Random& Random::Shared() {
    auto& source = SharedSource();
    if (!source)
        source = std::make_shared<Random>();
    return *source;
}

void Random::SetShared(std::shared_ptr<Random> source) {
    SharedSource() = std::move(source);
}

int Random::InRange(int low, int high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(mEngine);
}
