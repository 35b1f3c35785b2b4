#include "ordering/review/OrderReviewPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"
#include "online/orders/Order.h"
#include "online/service/RoFile.h"
#include "ordering/review/OrderFileDataTemplate.h"
#include "ordering/review/ROFileInfoPanel.h"
#include "platform/Picture.h"
#include "ui/assets/OrderPictures.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ListItem.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr int kEscape = 27;
constexpr int kLeftArrow = 28;
constexpr int kRightArrow = 29;
constexpr platform::Colour kButtonColor = 0x262B31;
constexpr platform::Colour kStripColor = 0x555555;
constexpr platform::Colour kBandColor = 0xBB555555;

std::shared_ptr<FlatUIImageButton> Button(const std::shared_ptr<platform::Picture>& picture,
                                          platform::Colour colour, const platform::Rect& bounds) {
    auto button = std::make_shared<FlatUIImageButton>(picture);
    button->Reposition(bounds);
    button->SetBackColor(colour);
    button->SetUseOverlay(false);
    button->SetLocks(Anchors::Right | Anchors::Bottom);
    return button;
}

// The order file's text, the Base64 of its JPEG; raises FException when it cannot be read.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FException("Cannot open the order file " + file.string() + ": " + std::strerror(errno));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw FException("Cannot read the order file " + file.string());
    return text;
}

} // namespace

OrderReviewPanel::OrderReviewPanel(std::shared_ptr<::Order> order, bool squareThumbnails,
                                   SettingsManager& settings)
    : mOrder(std::move(order)), mSettings(settings), mSquareThumbnails(squareThumbnails) {
    if (!mOrder)
        throw FException("The order review needs the order it shows");
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
    mPanelLoadTimer.SetPeriod(kLoadPeriod);
    mPanelLoadTimer.SetAction([this] { LoadTimerHandler(); });
}

void OrderReviewPanel::Event_Open() {
    const int w = Width();
    const int h = Height();
    mCloseButton =
        Button(AssetLibrary::TextClose(), GlobalDefs::CloseButtonBackColor().value, {10, 10, 32, 32});
    mCloseButton->Clicked().Add([this](FlatUIImageButton&) { CloseButtonClicked(); });
    AddChild(mCloseButton);
    mPreviousButton = Button(AssetLibrary::NavigationLeftArrow(), kButtonColor, {w - 96, 10, 32, 32});
    mPreviousButton->SetToolTip(kPreviousToolTip);
    mPreviousButton->Clicked().Add([this](FlatUIImageButton&) { PreviousImage(); });
    AddChild(mPreviousButton);
    mNextButton = Button(AssetLibrary::NavigationRightArrow(), kButtonColor, {w - 60, 10, 32, 32});
    mNextButton->SetToolTip(kNextToolTip);
    mNextButton->Clicked().Add([this](FlatUIImageButton&) { NextImage(); });
    AddChild(mNextButton);

    mFileInfoPanel = std::make_shared<ROFileInfoPanel>();
    mFileInfoPanel->Reposition({0, h - 160, w, 40});
    mFileInfoPanel->SetBackColor(kBandColor);
    mFileInfoPanel->SetForeColor(0xFFFFFF);
    AddChild(mFileInfoPanel);

    mFilmStrip = std::make_shared<FlatUIListBox>();
    mFilmStrip->Reposition({0, h - 130, w, 130});
    mFilmStrip->SetBackColor(kStripColor);
    mFilmStrip->SetOrientation(UIConstants::Orientation::Horizontal);
    mFilmStrip->SetSelectionType(FlatUIListBox::SelectionKind::SelectionSingle);
    mFilmStrip->SetClickDeslects(false);
    mFilmStrip->SetAlternateRowColors(false);
    mFilmStrip->SelectionChanged().Add(
        [this](FlatUIListBox&, ListItem& item) { HandleFilmStripSelectionChanged(item); });
    AddChild(mFilmStrip);

    mImages.clear();
    for (auto& file : mOrder->Images())
        mImages.push_back(std::make_shared<RoFile>(std::move(file)));
    mPanelInitIndex = 0;
    mLoadingText = mImages.empty() ? std::string() : LoadingTextFor(0);
    mPanelLoadTimer.SetMode(platform::Timer::Mode::Single);
}

void OrderReviewPanel::Event_Closed() {
    // A review closed before its files are all read reads no more.
    mPanelLoadTimer.SetMode(platform::Timer::Mode::Off);
}

std::string OrderReviewPanel::LoadingTextFor(std::size_t next) const {
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kLoadingText, "{0}", std::to_string(next + 1)),
                                    "{1}", std::to_string(mImages.size()));
}

void OrderReviewPanel::LoadTimerHandler() {
    const std::size_t n = mImages.size();
    const std::size_t i = mPanelInitIndex;
    if (i < n && !mCancelLoad) {
        const auto& file = mImages[i];
        mLoadingText = i + 1 == n ? std::string() : LoadingTextFor(i + 1);
        try {
            file->ProxyFromBase64(ReadWhole(file->File), Width(), Height());
            mFilmStrip->Add(std::make_shared<OrderFileDataTemplate>(file, kThumbSize, false, mSettings));
        } catch (const std::exception& error) {
            AppLog::Error(this, error.what());
        }
        if (i == 0 && !mFilmStrip->Items().empty()) {
            mFilmStrip->SelectNext();
            mFilmStrip->ScrollToSelection();
        }
        mPanelInitIndex = i + 1;
        mPanelLoadTimer.SetMode(platform::Timer::Mode::Single);
    } else {
        if (mCancelLoad)
            mCloseRequest.Raise(*this);
        mLoadingText.clear();
    }
    Invalidate();
}

void OrderReviewPanel::SetActiveImage(std::shared_ptr<RoFile> file) {
    mActiveImage = std::move(file);
    Invalidate();
}

void OrderReviewPanel::NextImage() {
    if (mFilmStrip->Items().empty())
        return;
    mFilmStrip->SelectNext();
    mFilmStrip->ScrollToSelection();
}

void OrderReviewPanel::PreviousImage() {
    if (mFilmStrip->Items().empty())
        return;
    mFilmStrip->SelectPrevious();
    mFilmStrip->ScrollToSelection();
}

void OrderReviewPanel::HandleFilmStripSelectionChanged(ListItem& item) {
    if (!item.IsSelected())
        return;
    const auto row = std::dynamic_pointer_cast<OrderFileDataTemplate>(item.Item());
    if (!row)
        return;
    SetActiveImage(row->Image());
    mFileInfoPanel->SetFile(row->Image());
}

void OrderReviewPanel::CloseButtonClicked() {
    for (const auto& file : mImages)
        file->Proxy.reset();
    mCloseRequest.Raise(*this);
}

void OrderReviewPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const double w = Width();
    const double h = Height();
    if (mActiveImage && mActiveImage->Proxy) {
        const auto& picture = *mActiveImage->Proxy;
        double ph = picture.Height();
        double pw = picture.Width();
        if (ph > h - 165) {
            pw = (h - 165) / ph * pw;
            ph = h - 165;
        }
        if (pw > w - 320) {
            ph = (w - 320) / pw * ph;
            pw = w - 320;
        }
        if (pw >= 1 && ph >= 1)
            g.DrawPicture(picture, static_cast<int>(w / 2 - pw / 2),
                          static_cast<int>((h - 170) / 2 - ph / 2 + 5), static_cast<int>(pw),
                          static_cast<int>(ph), 0, 0, picture.Width(), picture.Height());
    }
    if (mLoadingText.empty())
        return;
    g.SetTextSize(48);
    const double tw = g.StringWidth(mLoadingText);
    const int th = g.TextHeight();
    const int x = static_cast<int>(w / 2 - tw / 2);
    const int y = static_cast<int>((h - 165) / 2);
    g.SetForeColor(0xFFFFFF);
    g.SetPenSize(5);
    g.DrawRect(x - 15, y - th - 5, static_cast<int>(tw + 30), th + 30);
    g.SetForeColor(0xAAAAAA);
    g.FillRect(x - 10, y - th, static_cast<int>(tw + 20), th + 20);
    g.SetForeColor(0xFFFFFF);
    g.DrawString(mLoadingText, x, y);
}

bool OrderReviewPanel::Event_KeyDown(const KeyEvent& e) {
    // Keys are not logged: what the user types is theirs.
    switch (e.Named()) {
    case kLeftArrow:
        PreviousImage();
        return true;
    case kRightArrow:
        NextImage();
        return true;
    case kEscape:
        mCancelLoad = true;
        [[fallthrough]];
    default:
        Invalidate();
        return false;
    }
}
