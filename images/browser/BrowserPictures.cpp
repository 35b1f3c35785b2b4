#include "images/browser/BrowserPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

#include <algorithm>
#include <string>

namespace AssetLibrary {
namespace {

constexpr platform::Colour kHeartColor = 0xD9534F;
constexpr platform::Colour kStarColor = 0xF2B01E;
constexpr platform::Colour kEmptyStarColor = 0xD5D5D5;
constexpr platform::Colour kWarningColor = 0xE0A020;
constexpr platform::Colour kMarkColor = 0x333333;
constexpr platform::Colour kAccentColor = 0x63A7C1;

// A heart w x h: two lobes over a point, each row of the lower part narrower than the one above.
std::shared_ptr<platform::Picture> Heart(int w, int h, bool filled) {
    auto picture = platform::Picture::Create(w, h);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(kHeartColor);
    const int lobe = w / 2 + 1;
    const int lobeTop = 0;
    const int pointTop = lobe / 2;
    if (filled) {
        g->FillOval(0, lobeTop, lobe, lobe);
        g->FillOval(w - lobe, lobeTop, lobe, lobe);
        for (int y = pointTop; y < h; ++y) {
            const int inset = (y - pointTop) * (w / 2) / std::max(1, h - pointTop);
            g->DrawLine(inset, y, w - 1 - inset, y);
        }
    } else {
        g->SetPenWidth(2);
        g->DrawOval(1, lobeTop + 1, lobe - 1, lobe - 1);
        g->DrawOval(w - lobe, lobeTop + 1, lobe - 1, lobe - 1);
        g->DrawLine(1, pointTop + 1, w / 2, h - 1);
        g->DrawLine(w - 2, pointTop + 1, w / 2, h - 1);
    }
    return picture;
}

// A five-pointed star approximated by a diamond over a bar, size x size: in the star colour, or
// in light grey for an empty place.
std::shared_ptr<platform::Picture> Star(int size, bool filled = true) {
    auto picture = platform::Picture::Create(size, size);
    const auto g = picture->Graphics();
    g->SetForeColor(filled ? kStarColor : kEmptyStarColor);
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        const int reach = y < half ? y * half / std::max(1, half) : (size - y) * half / std::max(1, half);
        g->DrawLine(half - reach, y, half + reach, y);
    }
    g->FillRect(0, size / 3, size, size / 4);
    return picture;
}

// The out-of-date mark: an amber disc with a white exclamation mark.
std::shared_ptr<platform::Picture> Modified(int size) {
    auto picture = platform::Picture::Create(size, size);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(kWarningColor);
    g->FillOval(0, 0, size, size);
    g->SetForeColor(0xFFFFFF);
    g->FillRect(size / 2 - 1, 3, 2, size - 8);
    g->FillRect(size / 2 - 1, size - 4, 2, 2);
    return picture;
}

// The grip of an image well's bar: two short bars one over the other.
std::shared_ptr<platform::Picture> Grip(int w) {
    auto picture = platform::Picture::Create(w, 6);
    const auto g = picture->Graphics();
    g->SetForeColor(0xFFFFFF);
    g->FillRect(0, 0, w, 2);
    g->FillRect(0, 4, w, 2);
    return picture;
}

// A framed mark with one to three white bars: the design keywords' badges (cover, main image,
// panorama). Drawn without text: the build's drawing tool runs without a font system.
std::shared_ptr<platform::Picture> Mark(int w, int h, int bars) {
    auto picture = platform::Picture::Create(w, h);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(kMarkColor);
    g->DrawRoundRect(0, 0, w, h, 6, 6);
    g->SetForeColor(kAccentColor);
    g->FillRoundRect(3, 3, w - 6, h - 6, 4, 4);
    g->SetForeColor(0xFFFFFF);
    const int step = (h - 6) / (bars + 1);
    for (int bar = 1; bar <= bars; ++bar)
        g->FillRect(6, 3 + bar * step - 1, w - 12, 2);
    return picture;
}

std::shared_ptr<platform::Picture> Magnifier() {
    constexpr int kSize = 20;
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(kMarkColor);
    g->SetPenWidth(2);
    g->DrawOval(1, 1, 12, 12);
    g->SetPenWidth(3);
    g->DrawLine(11, 11, kSize - 2, kSize - 2);
    return picture;
}

// A rounded panel with a mark and a caption: the pictures of an empty image well. The words
// need the GUI application's fonts (see MakeBrowserPictures).
std::shared_ptr<platform::Picture> Invitation(int w, int h, bool upward, const std::string& caption) {
    auto picture = platform::Picture::Create(w, h);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(0xC8C8C8);
    g->SetPenWidth(2);
    g->DrawRoundRect(1, 1, w - 2, h - 2, 12, 12);
    g->SetForeColor(kAccentColor);
    g->SetTextSize(13);
    if (upward) {
        // An arrow up to the bar's add-photos button, which the picture sits under, and the
        // caption beside it.
        const int cy = h / 2;
        for (int row = 0; row < 9; ++row)
            g->DrawLine(24 - row, cy - 12 + row, 24 + row, cy - 12 + row);
        g->FillRect(22, cy - 4, 4, 16);
        g->DrawString(caption, 46, cy + g->TextAscent() / 2.0 - 1);
        return picture;
    }
    // An arrow down into a tray, the caption under it.
    const int cx = w / 2;
    g->FillRect(cx - 2, 18, 4, 30);
    for (int row = 0; row < 10; ++row)
        g->DrawLine(cx - 10 + row, 44 + row, cx + 10 - row, 44 + row);
    g->DrawLine(cx - 30, 50, cx - 30, 66);
    g->DrawLine(cx - 30, 66, cx + 30, 66);
    g->DrawLine(cx + 30, 66, cx + 30, 50);
    g->DrawString(caption, (w - g->StringWidth(caption)) / 2.0, h - 22);
    return picture;
}

enum class ScreenView { Grid, Film, AB };

// A view button's picture: the view's layout in small panes, outlined or filled.
std::shared_ptr<platform::Picture> ScreenViewIcon(ScreenView view, bool filled) {
    constexpr int kSize = kScreenViewIconSize;
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetForeColor(filled ? kAccentColor : kMarkColor);
    g->SetPenWidth(2);
    const auto pane = [&](int x, int y, int w, int h) {
        if (filled)
            g->FillRect(x, y, w, h);
        else
            g->DrawRect(x, y, w, h);
    };
    switch (view) {
    case ScreenView::Grid:
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                pane(2 + column * 9, 2 + row * 9, 7, 7);
        break;
    case ScreenView::Film:
        pane(2, 2, 25, 16);
        for (int column = 0; column < 3; ++column)
            pane(2 + column * 9, 21, 7, 6);
        break;
    case ScreenView::AB:
        pane(2, 5, 11, 19);
        pane(16, 5, 11, 19);
        break;
    }
    return picture;
}

// The slideshow button: a screen with a play mark.
std::shared_ptr<platform::Picture> Slideshow() {
    constexpr int kSize = kScreenViewIconSize;
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetForeColor(kMarkColor);
    g->SetPenWidth(2);
    g->DrawRect(2, 4, 25, 21);
    for (int x = 0; x < 9; ++x)
        g->DrawLine(11 + x, 9 + x / 2, 11 + x, 19 - x / 2);
    return picture;
}

} // namespace

std::shared_ptr<platform::Picture> FavoriteSLine() {
    return KeptShipped(kFavoriteSLineFile);
}
std::shared_ptr<platform::Picture> FavoriteSFill() {
    return KeptShipped(kFavoriteSFillFile);
}
std::shared_ptr<platform::Picture> FavoriteMLine() {
    return KeptShipped(kFavoriteMLineFile);
}
std::shared_ptr<platform::Picture> FavoriteMFill() {
    return KeptShipped(kFavoriteMFillFile);
}
std::shared_ptr<platform::Picture> FavoriteLLine() {
    return KeptShipped(kFavoriteLLineFile);
}
std::shared_ptr<platform::Picture> FavoriteLFill() {
    return KeptShipped(kFavoriteLFillFile);
}
std::shared_ptr<platform::Picture> StarRatingSLine() {
    return KeptShipped(kStarRatingSLineFile);
}
std::shared_ptr<platform::Picture> StarRatingMLine() {
    return KeptShipped(kStarRatingMLineFile);
}
std::shared_ptr<platform::Picture> StarRatingLLine() {
    return KeptShipped(kStarRatingLLineFile);
}
std::shared_ptr<platform::Picture> FileModified() {
    return KeptShipped(kFileModifiedFile);
}
std::shared_ptr<platform::Picture> CollapseButton() {
    return KeptShipped(kCollapseButtonFile);
}
std::shared_ptr<platform::Picture> StarRatingSFill() {
    return KeptShipped(kStarRatingSFillFile);
}
std::shared_ptr<platform::Picture> StarRatingMFill() {
    return KeptShipped(kStarRatingMFillFile);
}
std::shared_ptr<platform::Picture> StarRatingLFill() {
    return KeptShipped(kStarRatingLFillFile);
}
std::shared_ptr<platform::Picture> CoverImageS() {
    return KeptShipped(kCoverImageSFile);
}
std::shared_ptr<platform::Picture> MainImageS() {
    return KeptShipped(kMainImageSFile);
}
std::shared_ptr<platform::Picture> PanoramaImageS() {
    return KeptShipped(kPanoramaImageSFile);
}
std::shared_ptr<platform::Picture> CoverImageL() {
    return KeptShipped(kCoverImageLFile);
}
std::shared_ptr<platform::Picture> MainImageL() {
    return KeptShipped(kMainImageLFile);
}
std::shared_ptr<platform::Picture> PanoramaImageL() {
    return KeptShipped(kPanoramaImageLFile);
}
std::shared_ptr<platform::Picture> MagnifyingGlass57() {
    return KeptShipped(kMagnifyingGlass57File);
}
std::shared_ptr<platform::Picture> ClickToAddPhotos() {
    return KeptShipped(kClickToAddPhotosFile);
}
std::shared_ptr<platform::Picture> StartNewProject() {
    return KeptShipped(kStartNewProjectFile);
}

std::shared_ptr<platform::Picture> ScreenViewGridLine() {
    return KeptShipped(kScreenViewGridLineFile);
}
std::shared_ptr<platform::Picture> ScreenViewGridFill() {
    return KeptShipped(kScreenViewGridFillFile);
}
std::shared_ptr<platform::Picture> ScreenViewFilmLine() {
    return KeptShipped(kScreenViewFilmLineFile);
}
std::shared_ptr<platform::Picture> ScreenViewFilmFill() {
    return KeptShipped(kScreenViewFilmFillFile);
}
std::shared_ptr<platform::Picture> ScreenViewABLine() {
    return KeptShipped(kScreenViewABLineFile);
}
std::shared_ptr<platform::Picture> ScreenViewABFill() {
    return KeptShipped(kScreenViewABFillFile);
}
std::shared_ptr<platform::Picture> SlideshowIcon() {
    return KeptShipped(kSlideshowIconFile);
}

std::vector<BrowserPicture> BrowserPictureFiles() {
    return {
        {kFavoriteSLineFile, [] { return Heart(14, 12, false); }},
        {kFavoriteSFillFile, [] { return Heart(14, 12, true); }},
        {kFavoriteMLineFile, [] { return Heart(20, 18, false); }},
        {kFavoriteMFillFile, [] { return Heart(20, 18, true); }},
        {kFavoriteLLineFile, [] { return Heart(28, 25, false); }},
        {kFavoriteLFillFile, [] { return Heart(28, 25, true); }},
        {kStarRatingSLineFile, [] { return Star(12, false); }},
        {kStarRatingMLineFile, [] { return Star(16, false); }},
        {kStarRatingLLineFile, [] { return Star(22, false); }},
        {kFileModifiedFile, [] { return Modified(16); }},
        {kCollapseButtonFile, [] { return Grip(24); }},
        {kStarRatingSFillFile, [] { return Star(12); }},
        {kStarRatingMFillFile, [] { return Star(16); }},
        {kStarRatingLFillFile, [] { return Star(22); }},
        {kCoverImageSFile, [] { return Mark(24, 18, 1); }},
        {kMainImageSFile, [] { return Mark(24, 18, 2); }},
        {kPanoramaImageSFile, [] { return Mark(24, 18, 3); }},
        {kCoverImageLFile, [] { return Mark(27, 30, 1); }},
        {kMainImageLFile, [] { return Mark(44, 30, 2); }},
        {kPanoramaImageLFile, [] { return Mark(44, 30, 3); }},
        {kMagnifyingGlass57File, Magnifier},
        {kClickToAddPhotosFile, [] { return Invitation(180, 60, true, "Add photos above"); }},
        {kStartNewProjectFile, [] { return Invitation(160, 120, false, "Drop photos here"); }},
        {kScreenViewGridLineFile, [] { return ScreenViewIcon(ScreenView::Grid, false); }},
        {kScreenViewGridFillFile, [] { return ScreenViewIcon(ScreenView::Grid, true); }},
        {kScreenViewFilmLineFile, [] { return ScreenViewIcon(ScreenView::Film, false); }},
        {kScreenViewFilmFillFile, [] { return ScreenViewIcon(ScreenView::Film, true); }},
        {kScreenViewABLineFile, [] { return ScreenViewIcon(ScreenView::AB, false); }},
        {kScreenViewABFillFile, [] { return ScreenViewIcon(ScreenView::AB, true); }},
        {kSlideshowIconFile, Slideshow},
    };
}

} // namespace AssetLibrary
