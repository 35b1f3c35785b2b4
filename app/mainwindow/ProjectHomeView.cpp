#include "app/mainwindow/ProjectHomeView.h"

#include "app/HelpLinks.h"
#include "core/config/InstallationSettings.h"
#include "core/drawing/Texture.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "imaging/drawing/TextureManager.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/service/RoCampaign.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Encoding.h"
#include "platform/HTTPSecureSocket.h"
#include "ui/assets/MainWindowPictures.h"

namespace {

bool IsWebAddress(const std::string& link) {
    const auto parts = platform::ParseURL(link);
    return parts && (parts->Scheme == "https" || parts->Scheme == "http");
}

} // namespace

ProjectHomeView::ProjectHomeView(const ProjectSession& session, ModuleServices services)
    : ModuleView(session, GlobalDefs::EnumModuleView::ProjectHome, kModuleId, true, std::move(services)) {}

std::shared_ptr<Texture> ProjectHomeView::SplashImage() {
    if (!mSplashImage) {
        if (const auto pattern = AssetLibrary::PatternIcon())
            mSplashImage = TextureManager::GetTexture(pattern, 0xFF000000, -1, -1);
    }
    return mSplashImage;
}

void ProjectHomeView::SetSplashImage(std::shared_ptr<Texture> texture) {
    if (!texture)
        return;
    const auto bytes = texture->GetData(platform::Picture::FileFormat::JPEG, kSplashQuality);
    SettingsManager::Instance().SetPreference(kSplashImagePreference,
                                              Variant(std::string(bytes.begin(), bytes.end())));
    mSplashImage = std::move(texture);
    Invalidate();
}

const std::string& ProjectHomeView::Link() {
    if (mLink.empty()) {
        const Variant stored = SettingsManager::Instance().GetPreference(kSplashLinkPreference);
        if (!stored.IsNil())
            mLink = stored.ToText();
    }
    return mLink;
}

void ProjectHomeView::SetLink(std::string link) {
    SettingsManager::Instance().SetPreference(kSplashLinkPreference, Variant(link));
    mLink = std::move(link);
}

void ProjectHomeView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (Width() < 1 || Height() < 1)
        return;
    g.SetForeColor(kBackground);
    g.FillRect(0, 0, Width(), Height());
    const auto splash = SplashImage();
    if (!splash)
        return;
    // Halves of odd differences drop their fraction toward zero.
    const int x = static_cast<int>((Width() - splash->Width()) / 2.0);
    const int y = static_cast<int>((Height() - splash->Height()) / 2.0);
    g.DrawPicture(*splash, x, y, -1, -1, 0, 0, splash->Width(), splash->Height());
}

std::string ProjectHomeView::CampaignLink(const RoCampaign& campaign, const std::string& userId) {
    if (!campaign.OrderUrl.empty() && userId != Guid::EmptyGuid()) {
        std::string link = campaign.OrderUrl;
        link = Extensions::ReplaceFirst(std::move(link), "{userId}", platform::EncodeURLComponent(userId));
        link = Extensions::ReplaceFirst(std::move(link), "{promoCode}",
                                        platform::EncodeURLComponent(campaign.OrderPromo));
        if (IsWebAddress(link))
            return link;
    }
    if (!campaign.LinkUrl.empty() && IsWebAddress(campaign.LinkUrl))
        return campaign.LinkUrl;
    // The maker's site, as the help menu opens it.
    const std::string site = InstallationSettings::Value(HelpLinks::kProductSiteSetting);
    return IsWebAddress(site) ? site : std::string();
}

void ProjectHomeView::GetTargetedAd() {
    if (!RestConnector::IsOnline())
        return;
    const auto reply = RestConnector::GetUserAd();
    if (!reply)
        return;
    RoCampaign campaign;
    campaign.FromJSON(*reply);
    std::shared_ptr<platform::Picture> picture;
    if (IsWebAddress(campaign.ImageUrl))
        picture = RestConnector::DownloadS3Image(campaign.ImageUrl,
                                                 {kMaxSplashBytes, kMaxSplashSide, kMaxSplashSide});
    else
        AppLog::Info(this, "Campaign picture not fetched: not a web address");
    if (!picture)
        picture = AssetLibrary::PatternIcon();
    if (picture)
        SetSplashImage(std::make_shared<Texture>(picture, true));
    SetLink(CampaignLink(campaign, AccountIdentity::UserID()));
}
