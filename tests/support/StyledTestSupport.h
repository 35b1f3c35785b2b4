#pragma once
// What the styled-control tests share: a painter that logs which painter painted, and the
// cached texture a painter draws for a picture and tint.
#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "ui/styled/ButtonStyle.h"

#include <memory>
#include <string>
#include <vector>

class LoggingStyle : public v7Controls::ButtonStyle {
public:
    LoggingStyle(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : mName(std::move(name)), mLog(std::move(log)) {}
    void PaintButton(v7Controls::Button&, IGraphicsContext&) override { mLog->push_back(mName); }

private:
    std::string mName;
    std::shared_ptr<std::vector<std::string>> mLog;
};

// The texture the painters draw for the picture in that tint.
inline const void* TintedTexture(const std::shared_ptr<platform::Picture>& picture, platform::Colour tint) {
    return TextureManager::GetTexture(picture, tint, -1, -1).get();
}
