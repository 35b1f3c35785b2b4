#pragma once
// The styles browser: the side panel in which the photographer picks a style for the image
// brander or for the blog collage, with two tabs, "Default Styles" (the fifteen built-in styles,
// made anew each time) and "Personal Styles" (the looks stored in the application database: the
// pinned ones first, then the recent ones, newest first), over a scrolling column of tiles. It
// opens on the personal list when there is one. Listing the personal styles first prunes them:
// every pinned style and the 21 most recently used others are kept, older ones are deleted for
// good.
//
// Both modules get the same lists; only the tiles differ. For the brander they show each style
// over a portrait and a landscape photograph of the current brander, for the collage over a copy
// of the collage being edited; each module hands the browser what its tiles show. A pin made in a view
// ("PinStyleEvent") shows the personal list read again. The view adds the panel and gives it its height; main
// thread only; made with std::make_shared.
#include "looks/styles/StylePreview.h"
#include "model/project/ProjectSession.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <vector>

class BranderLook;
class FlatUIScrollbar;
class Image;
class OrvixPushButton;
class ProjectManager;

class StylesBrowserPanel : public FlatUIObject {
public:
    static constexpr const char* kDefaultStyles = "Default Styles";
    static constexpr const char* kPersonalStyles = "Personal Styles";
    static constexpr int kWidth = 325;
    static constexpr platform::Colour kPanelColour = 0x333333;
    static constexpr platform::Colour kDefaultTabColor = 0xCCCCCC;
    static constexpr platform::Colour kPinnedTabColor = 0xF2F2F2;
    // Unpinned personal styles kept beyond the pinned ones.
    static constexpr int kKeptRecentStyles = 21;

    // What the image brander's tiles show the styles on: the photographs of the current brander
    // (the first portrait and the first landscape among them are taken), each on a page of the
    // brander's own kind.
    struct BrandedSamples {
        std::function<std::vector<std::shared_ptr<Image>>()> Photographs;
        StylePreview::SamplePageMaker PageOf;
    };

    // The browser of the image brander. The personal styles come from the session's settings.
    StylesBrowserPanel(const ProjectSession& session, BrandedSamples samples);
    // The browser of the blog collage: its tiles show the collage the maker hands them.
    StylesBrowserPanel(const ProjectSession& session, StylePreview::CollageCopyMaker collageCopy);
    ~StylesBrowserPanel() override;

    GlobalDefs::EnumSubProjects ProjectType() const { return mProjectType; }
    // The samples every tile gets; the collage's browser has a grey portrait only.
    const std::shared_ptr<Image>& SampleHorizontal() const { return mSampleHorizontal; }
    const std::shared_ptr<Image>& SampleVertical() const { return mSampleVertical; }
    const std::shared_ptr<FlatUIObject>& Tray() const { return mTray; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    const std::shared_ptr<OrvixPushButton>& DefaultTab() const { return mDefaultTab; }
    const std::shared_ptr<OrvixPushButton>& PersonalTab() const { return mPersonalTab; }
    // The tiles in the tray, top first.
    std::vector<std::shared_ptr<StylePreview>> Tiles() const;

    void ShowDefaultStyles();
    void ShowPersonalStyles();
    // The scroll range: the tiles' height beyond the tray's, so the last tile can be scrolled
    // fully into view and no further.
    void RecalibrateScrollbar();

protected:
    void Event_Open() override;
    // The tray and its scroll bar follow the panel's height.
    void Event_Resized() override;
    void Event_Close() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseWheel(const WheelEvent& e) override;

private:
    void PullSampleImages();
    void LoadPersonalStyles();
    void AddStylePreview(const std::shared_ptr<BranderLook>& look, bool personal);
    void ClearTray();
    void OnStylePinned(const std::shared_ptr<EventObject>& e);

    ProjectSession mSession;
    GlobalDefs::EnumSubProjects mProjectType = GlobalDefs::EnumSubProjects::ImageBrander;
    StylePreview::CollageCopyMaker mCollageCopy;
    BrandedSamples mBrandedSamples;
    std::shared_ptr<OrvixPushButton> mDefaultTab;
    std::shared_ptr<OrvixPushButton> mPersonalTab;
    std::shared_ptr<FlatUIObject> mTray;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    std::shared_ptr<Image> mSampleHorizontal;
    std::shared_ptr<Image> mSampleVertical;
    bool mListening = false;
};
