#include "ordering/review/OrderFileDataTemplate.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "imaging/helpers/PictureScaling.h"
#include "online/service/RoFile.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "ui/theme/UITheme.h"

namespace {

constexpr int kThumbInset = 8;

} // namespace

OrderFileDataTemplate::OrderFileDataTemplate(std::shared_ptr<RoFile> file, int size, bool square,
                                             SettingsManager& settings)
    : mImage(std::move(file)), mSettings(settings), mSquare(square), mThumbnailSize(size) {
    if (mImage)
        SetToolTip(mImage->FileName);
    mShowFileNames = ReadShowFileNames();
    SetHeight(size);
    SetWidth(size);
}

bool OrderFileDataTemplate::ReadShowFileNames() const {
    return mSettings.GetPreference(kViewFileNames).ToBoolean();
}

void OrderFileDataTemplate::Event_Open() {
    // The bus holds the cell weakly: nothing to take back when it goes.
    if (!mListening) {
        AddEventListener(EventIds::kFileNamesToggled, &OrderFileDataTemplate::OnDisplayChange, false);
        mListening = true;
    }
}

void OrderFileDataTemplate::OnDisplayChange(const std::shared_ptr<EventObject>&) {
    mShowFileNames = ReadShowFileNames();
    Invalidate();
}

void OrderFileDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mImage)
        return;
    const int s = mThumbnailSize;
    g.SetForeColor(0xFFFFFF);
    g.FillRect(0, 0, s, s);
    if (mSelected) {
        g.SetForeColor(UITheme::TranslucentBlue());
        g.FillRect(0, 0, s, s);
    }
    if (!mThumb && mImage->Proxy)
        mThumb = mSquare
                     ? ImageHelper::MakeThumbnailAtSize(mImage->Proxy, s - kThumbInset, s - kThumbInset, true)
                     : ImageHelper::ScalePictureTo(mImage->Proxy, s - kThumbInset, false);
    if (!mThumb)
        return;
    const int x = static_cast<int>((s - mThumb->Width()) / 2.0);
    const int y = static_cast<int>((s - mThumb->Height()) / 2.0);
    g.DrawPicture(*mThumb, x, y, -1, -1, 0, 0, -1, -1);
    if (!mShowFileNames)
        return;
    const int th = g.TextHeight();
    const auto tw = g.StringWidth(mImage->FileName);
    g.SetForeColor(kNameBandColor);
    g.FillRect(x, y + mThumb->Height() - th - 4, mThumb->Width(), th + 4);
    g.SetForeColor(0xFFFFFF);
    // Right-aligned 2 pixels from the cell's edge; a longer name is cut at the cell's left.
    g.DrawString(mImage->FileName, static_cast<int>(Width() - tw - 2), y + mThumb->Height() - 4);
}
