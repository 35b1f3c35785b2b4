#pragma once
// The view of the project-home module (4): the page the main window shows first. It paints the
// splash picture centred on white and keeps two values as preferences, the splash picture
// ("SplashImage", JPEG bytes at quality 80) and the splash link ("SplashLink"), which the signed-in
// user's campaign can replace (GetTargetedAd). It builds no children, takes no clicks, opens no
// panels and loads no sub-projects. Every run starts from the shipped pattern: the stored picture
// is written, never read back. Made with std::make_shared; main thread only.
#include "modules/framework/ModuleView.h"

#include <memory>
#include <string>

class RoCampaign;
class Texture;

class ProjectHomeView : public ModuleView {
public:
    inline static constexpr const char* kModuleId = "00000000-0000-0000-0000-000000000000";
    inline static constexpr const char* kSplashLinkPreference = "SplashLink";
    inline static constexpr const char* kSplashImagePreference = "SplashImage";
    static constexpr int kSplashQuality = 80;
    // The largest campaign picture the view downloads: heavier or larger ones are refused before
    // they are decoded.
    static constexpr std::size_t kMaxSplashBytes = 16u << 20;
    static constexpr int kMaxSplashSide = 8192;

    explicit ProjectHomeView(const ProjectSession& session, ModuleServices services = {});

    // The shipped pattern until a texture is set.
    std::shared_ptr<Texture> SplashImage();
    // Stores the texture's picture as JPEG under "SplashImage", then shows it. Nothing for a
    // missing texture.
    void SetSplashImage(std::shared_ptr<Texture> texture);
    // The stored "SplashLink" (asked again on every read while it is empty).
    const std::string& Link();
    void SetLink(std::string link);

    // Replaces the splash picture and link with the signed-in user's campaign: nothing when the
    // service does not answer, nobody is signed in or the service has no campaign. Every request
    // waits for its reply.
    void GetTargetedAd();
    // The link of a campaign for the user: its order address with the user id and the promotion
    // code put in (percent-encoded, so they stay values) when it has one and a user is signed in,
    // else its link, else the maker's site (the product site setting); an address that is not http or
    // https is passed over, and nothing is left when none is one.
    static std::string CampaignLink(const RoCampaign& campaign, const std::string& userId);

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent&) override { return false; }

private:
    std::shared_ptr<Texture> mSplashImage;
    std::string mLink;
};
