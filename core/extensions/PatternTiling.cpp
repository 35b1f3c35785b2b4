#include "core/extensions/PatternTiling.h"

#include "platform/Numbers.h"
#include "core/log/AppLog.h"

#include <algorithm>
#include <cstdint>

namespace Extensions {
namespace {

// PatternDrawing is on for exactly one draw, and off again however that draw ends.
class PatternDrawingScope {
public:
    explicit PatternDrawingScope(IGraphicsContext& context) : mContext(context) {
        mContext.SetPatternDrawing(true);
    }
    ~PatternDrawingScope() { mContext.SetPatternDrawing(false); }
    PatternDrawingScope(const PatternDrawingScope&) = delete;
    PatternDrawingScope& operator=(const PatternDrawingScope&) = delete;

private:
    IGraphicsContext& mContext;
};

template <typename Pattern>
void DrawPatternOn(IGraphicsContext* surface, const Pattern* pattern, int x, int y, int width, int height) {
    // A pattern without area would never advance the tiling: it counts as missing.
    if (!surface || !pattern || pattern->Width() < 1 || pattern->Height() < 1) {
        AppLog::Error(nullptr, kDrawPatternMissing);
        return;
    }
    const int patternWidth = pattern->Width();
    const int patternHeight = pattern->Height();
    if (surface->CanDrawPatterns()) {
        PatternDrawingScope scope(*surface);
        surface->DrawPicture(*pattern, x, y, width, height, 0, 0, patternWidth, patternHeight);
        return;
    }
    ForEachPatternTile(patternWidth, patternHeight, width, height,
                       [&](int offsetX, int offsetY, int tileWidth, int tileHeight) {
                           surface->DrawPicture(*pattern, x + offsetX, y + offsetY, tileWidth, tileHeight, 0,
                                                0, tileWidth, tileHeight);
                       });
}

} // namespace

void ForEachPatternTile(int patternWidth, int patternHeight, int width, int height,
                        const TileDelegate& tile) {
    if (patternWidth < 1 || patternHeight < 1)
        return;
    // 64-bit offsets: the step past a rectangle near the integer limit must not wrap around.
    for (std::int64_t offsetX = 0; offsetX <= width; offsetX += patternWidth) {
        const int tileWidth = static_cast<int>(std::min<std::int64_t>(patternWidth, width - offsetX));
        for (std::int64_t offsetY = 0; offsetY <= height; offsetY += patternHeight) {
            const int tileHeight = static_cast<int>(std::min<std::int64_t>(patternHeight, height - offsetY));
            tile(static_cast<int>(offsetX), static_cast<int>(offsetY), tileWidth, tileHeight);
        }
    }
}

void DrawPattern(IGraphicsContext* surface, const platform::Picture* pattern, int x, int y, int width,
                 int height) {
    DrawPatternOn(surface, pattern, x, y, width, height);
}

void DrawPattern(IGraphicsContext* surface, const Texture* pattern, int x, int y, int width, int height) {
    DrawPatternOn(surface, pattern, x, y, width, height);
}

WallPictureSize WallPictureSizeFor(double wallWidth, double wallHeight, int longSide) {
    if (!(wallWidth > 0) || !(wallHeight > 0))
        return {};
    if (wallHeight < wallWidth)
        return {longSide, platform::TruncateToInt32(longSide * wallHeight / wallWidth)};
    return {platform::TruncateToInt32(longSide * wallWidth / wallHeight), longSide};
}

} // namespace Extensions
