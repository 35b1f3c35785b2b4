#include "ui/minimenu/CountLock.h"

#include "imaging/helpers/PictureScaling.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/minimenu/PropertyNumbers.h"

#include <algorithm>

CountLock::CountLock() : mLockPic(platform::Picture::Create(kSize, kSize, 32)) {}

void CountLock::Show(bool locked) {
    const auto g = mLockPic->Graphics();
    g->SetForeColor(kLockColor);
    g->FillRect(0, 0, kSize, kSize);
    // White is transparent in a mask: without the shipped padlock nothing shows.
    auto mask = platform::Picture::Create(kSize, kSize, 32);
    const auto shipped = locked ? AssetLibrary::LockClosed() : AssetLibrary::LockOpen();
    if (const auto shape = shipped ? shipped->CopyMask() : nullptr) {
        if (const auto scaled = ImageHelper::ScalePictureTo(shape, kSize, false)) {
            const int width = std::min(kSize, scaled->Width());
            const int height = std::min(kSize, scaled->Height());
            mask->CopyPixelsFrom(*scaled, (kSize - width) / 2, (kSize - height) / 2, 0, 0, width, height);
        }
    }
    mLockPic->ApplyMask(*mask);
    mLocked = locked;
}

void CountLock::Paint(IGraphicsContext& g, int left, int top) const {
    g.DrawPicture(*mLockPic, left, top, kSize, kSize, 0, 0, kSize, kSize);
}

int TypedCount(const std::string& text, int maximum) {
    const double number = PropertyNumbers::NumberFromText(text);
    return platform::TruncateToInt32(std::min<double>(maximum, std::max(1.0, number)));
}
