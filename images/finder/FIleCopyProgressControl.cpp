#include "images/finder/FIleCopyProgressControl.h"

#include "core/types/FException.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/theme/UITheme.h"

namespace {

// The picture's centre sits this far above the panel's middle.
constexpr double kPictureRaise = 30;
constexpr int kFrameGap = 5;
constexpr int kBarInset = 20;
constexpr int kBarHeight = 20;
constexpr int kBarFromBottom = 30;
constexpr int kTextFromBottom = 50;

int Centred(int room, double extent) {
    return platform::TruncateToInt32((room - extent) / 2.0);
}

} // namespace

void FIleCopyProgressControl::UpdateProgress(std::string text, int progress,
                                             std::shared_ptr<platform::Picture> picture, bool hasThumbnail) {
    if (!mFileActionProgressBar)
        throw FException("FIleCopyProgressControl.UpdateProgress: the panel has not opened.");
    mHasThumb = hasThumbnail;
    mText = std::move(text);
    mFileActionProgressBar->SetValue(progress);
    mCurrentFile = std::move(picture);
    Invalidate();
}

void FIleCopyProgressControl::Event_Open() {
    mFileActionProgressBar = std::make_shared<FlatUIProgressBar>();
    mFileActionProgressBar->SetValue(0);
    mFileActionProgressBar->SetMaximum(100);
    AddChild(mFileActionProgressBar);
    mFileActionProgressBar->Reposition(
        {kBarInset, Height() - kBarFromBottom, Width() - 2 * kBarInset, kBarHeight});
}

void FIleCopyProgressControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kOutlineColor);
    g.DrawRect(0, 0, Width(), Height());
    if (mCurrentFile) {
        if (mHasThumb) {
            const int pw = mCurrentFile->Width();
            const int ph = mCurrentFile->Height();
            const int x = Centred(Width(), pw);
            const int y = platform::TruncateToInt32((Height() - ph) / 2.0 - kPictureRaise);
            g.DrawRect(x - kFrameGap, y - kFrameGap, pw + 2 * kFrameGap, ph + 2 * kFrameGap);
            g.DrawPicture(*mCurrentFile, x, y, pw, ph, 0, 0, -1, -1);
        }
    } else if (const auto icon = AssetLibrary::BlankFileIcon2(); icon && icon->Height() > 0) {
        const double width = static_cast<double>(icon->Width()) / icon->Height() * kPlaceholderHeight;
        const int w = platform::TruncateToInt32(width);
        const int y = platform::TruncateToInt32((Height() - kPlaceholderHeight) / 2.0 - kPictureRaise);
        g.DrawPicture(*icon, Centred(Width(), w), y, w, kPlaceholderHeight, 0, 0, -1, -1);
    }
    g.SetForeColor(UITheme::DefaultTextColor);
    g.SetTextSize(kTextSize);
    const int textWidth = platform::TruncateToInt32(g.StringWidth(mText));
    g.DrawString(mText, Centred(Width(), textWidth), Height() - kTextFromBottom, 0, false);
}
