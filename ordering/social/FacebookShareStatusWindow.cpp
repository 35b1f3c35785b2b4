#include "ordering/social/FacebookShareStatusWindow.h"

#include "online/social/SocialOpsWorker.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/Timer.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"

#include <array>
#include <set>

namespace {

// The status windows on screen: each is kept until it closes.
std::set<std::shared_ptr<FacebookShareStatusWindow>>& OpenStatusWindows() {
    static std::set<std::shared_ptr<FacebookShareStatusWindow>> windows;
    return windows;
}

} // namespace

void FacebookShareStatusWindow::ShowShareOutcome(const std::shared_ptr<UsersFacebook>& facebook,
                                                 const IFacebookDataAccess::ResultList& results) {
    if (results.empty()) {
        platform::Dialogs().ShowMessage(SocialOpsWorker::AmbiguousFacebookStatus);
        return;
    }
    auto window = FacebookShareStatusWindow::Create(facebook, ::ShareResults(results));
    const std::weak_ptr<FacebookShareStatusWindow> weak = window;
    window->Closed = [weak] {
        // Released once the close has returned, not inside the window's own handler.
        platform::Timer::CallLater(0, [weak] {
            if (const auto closed = weak.lock())
                OpenStatusWindows().erase(closed);
        });
    };
    OpenStatusWindows().insert(window);
    window->Show();
}

namespace {

constexpr platform::Colour kWindowColor = 0x343A42;
constexpr platform::Colour kBodyColor = 0x5A626D;
constexpr platform::Colour kSuccessFill = 0xE9EAED;
constexpr platform::Colour kFailedFill = 0xF1DCDC;
constexpr platform::Colour kSuccessText = 0x005C16;
constexpr platform::Colour kFailedText = 0xC91616;
constexpr platform::Rect kList{11, 73, 681, 400};
constexpr int kHeadingHeight = 22;
constexpr int kRowHeight = 60;
constexpr std::array<int, 4> kColumnWidths{80, 250, 100, 250};

// The window's whole face: header band, the list with its heading and rows, and OK.
class ShareStatusPanel : public FlatUIObject {
public:
    explicit ShareStatusPanel(const std::vector<FacebookShareStatusWindow::Row>& rows) : mRows(rows) {}

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        g.SetForeColor(kWindowColor);
        g.FillRect(0, 0, Width(), Height());
        g.SetForeColor(0xFFFFFF);
        g.SetTextSize(24);
        g.DrawString(FacebookShareStatusWindow::kWindowTitle, 20, 12 + g.TextAscent());
        if (const auto icon = AssetLibrary::OrvixZudodadu65Icon())
            g.DrawPicture(*icon, Width() - 50, 10, 40, 40, 0, 0, icon->Width(), icon->Height());
        g.SetForeColor(kBodyColor);
        g.FillRect(0, 60, Width(), Height() - 60);
        g.SetForeColor(0xFFFFFF);
        g.FillRect(kList.Left, kList.Top, kList.Width, kList.Height);
        g.SetTextSize(12);
        const std::array<const char*, 4> headings{
            FacebookShareStatusWindow::kAvatar, FacebookShareStatusWindow::kAccountName,
            FacebookShareStatusWindow::kStatus, FacebookShareStatusWindow::kReason};
        int x = kList.Left;
        g.SetForeColor(0x000000);
        for (std::size_t column = 0; column < headings.size(); ++column) {
            g.DrawString(headings[column], x + 4, kList.Top + 4 + g.TextAscent());
            x += kColumnWidths[column];
        }
        int y = kList.Top + kHeadingHeight;
        for (const auto& row : mRows) {
            if (y + kRowHeight > kList.Top + kList.Height)
                break;
            PaintRow(g, row, y);
            y += kRowHeight;
        }
        g.SetForeColor(0x000000);
        g.DrawRect(kList.Left, kList.Top, kList.Width, kList.Height);
    }

private:
    static void PaintRow(IGraphicsContext& g, const FacebookShareStatusWindow::Row& row, int y) {
        const bool success = row.Status == FacebookShareStatusWindow::SuccessString;
        g.SetForeColor(success ? kSuccessFill : kFailedFill);
        g.FillRect(kList.Left + 1, y, kList.Width - 2, kRowHeight);
        g.SetForeColor(0xB3B3B3);
        g.FillRect(kList.Left + 1, y + kRowHeight - 1, kList.Width - 2, 1);
        if (row.Avatar)
            g.DrawPicture(*row.Avatar, kList.Left + 5, y + 5, 50, 50, 0, 0, row.Avatar->Width(),
                          row.Avatar->Height());
        else if (const auto logo = AssetLibrary::FBFLogoBlue144())
            g.DrawPicture(*logo, kList.Left + 35, y + 5, 30, 30, 0, 0, logo->Width(), logo->Height());
        const int baseline = y + kRowHeight / 2 + g.TextAscent() / 2;
        int x = kList.Left + kColumnWidths[0];
        g.SetForeColor(0x000000);
        g.DrawString(row.Name, x + 4, baseline, kColumnWidths[1] - 8, true);
        x += kColumnWidths[1];
        g.SetItalic(true);
        g.SetForeColor(success ? kSuccessText : kFailedText);
        g.DrawString(row.Status, x + 4, baseline);
        g.SetItalic(false);
        x += kColumnWidths[2];
        g.SetForeColor(0x000000);
        g.DrawString(row.Reason, x + 4, baseline, kColumnWidths[3] - 8, true);
    }

    const std::vector<FacebookShareStatusWindow::Row>& mRows;
};

} // namespace

FacebookShareStatusWindow::Row FacebookShareStatusWindow::BuildRow(const RoSocial& record,
                                                                   const RoSocialShareResult* result) {
    Row row{record.GetName(), FailedString, kNoResultString, nullptr};
    if (!result)
        return row;
    switch (result->HttpStatus) {
    case 200:
        row.Status = SuccessString;
        row.Reason = ReasonSuccessString;
        break;
    case 401:
        row.Reason = Reason401String;
        break;
    case 404:
        row.Reason = Reason404String;
        break;
    default:
        row.Reason = ReasonUnknownString;
        break;
    }
    return row;
}

std::vector<FacebookShareStatusWindow::Row>
FacebookShareStatusWindow::BuildRows(const UsersFacebook* facebook, const ShareResults& results) {
    std::vector<Row> rows;
    if (!facebook)
        return rows;
    for (const auto& account : facebook->Accounts()) {
        if (!account)
            continue;
        const auto result = results.FindByPageId(account->ProviderUserId);
        if (result || account->IsTargetForSharing) {
            rows.push_back(BuildRow(*account, result.get()));
            rows.back().Avatar = account->Avatar;
        }
        for (const auto& page : account->Pages) {
            if (!page)
                continue;
            const auto pageResult = results.FindByPageId(page->Id);
            if (pageResult || page->IsTargetForSharing)
                rows.push_back(BuildRow(*page, pageResult.get()));
        }
    }
    return rows;
}

std::shared_ptr<FacebookShareStatusWindow>
FacebookShareStatusWindow::Create(std::shared_ptr<UsersFacebook> facebook, ShareResults results) {
    std::shared_ptr<FacebookShareStatusWindow> window(
        new FacebookShareStatusWindow(std::move(facebook), std::move(results)));
    const std::weak_ptr<FacebookShareStatusWindow> weak = window;
    window->mWindow.OnClosed = [weak] {
        if (const auto self = weak.lock(); self && self->Closed)
            self->Closed();
    };
    window->mWindow.OnKeyDown = [weak](const platform::KeyPress& key) {
        const auto self = weak.lock();
        return self && self->KeyDown(key);
    };
    return window;
}

FacebookShareStatusWindow::FacebookShareStatusWindow(std::shared_ptr<UsersFacebook> facebook,
                                                     ShareResults results)
    : mFacebook(std::move(facebook)), mResults(std::move(results)) {
    mRows = BuildRows(mFacebook.get(), mResults);
    mWindow.SetVisible(false);
    mWindow.SetTitle(kWindowTitle);
    mWindow.SetFrameless(true);
    mWindow.SetBackColor(kWindowColor);
    mWindow.SetFixedContentSize(kWidth, kHeight);
    if (const auto screens = platform::ScreenBounds(); !screens.empty())
        mWindow.Move(screens.front().Left + (screens.front().Width - kWidth) / 2,
                     screens.front().Top + (screens.front().Height - kHeight) / 2);
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mPanel = std::make_shared<ShareStatusPanel>(mRows);
    mPanel->Reposition({0, 0, kWidth, kHeight});
    mFlatUI->AddChild(mPanel);
    auto ok = std::make_shared<v7Controls::CapsuleButton>(UITheme::BlueCapsuleStyle(0));
    ok->SetHoverStyle(UITheme::BlueCapsuleStyle(1));
    ok->SetLabel(kOkCaption);
    mPanel->AddChild(ok);
    ok->Reposition({592, 475, 99, 0});
    ok->Action().Add([this](v7Controls::Button&) { OkButtonAction(); });
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, kWidth, kHeight});
}

FacebookShareStatusWindow::~FacebookShareStatusWindow() {
    mWindow.OnClosed = nullptr;
    mWindow.OnKeyDown = nullptr;
}

void FacebookShareStatusWindow::OkButtonAction() {
    mWindow.Close();
}

bool FacebookShareStatusWindow::KeyDown(const platform::KeyPress& key) {
    if (key.Named() == platform::KeyCodes::kReturn || key.Named() == '\n') {
        OkButtonAction();
        return true;
    }
    return false;
}
