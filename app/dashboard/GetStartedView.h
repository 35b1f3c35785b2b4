#pragma once
// The main window's module 7: what shows while the open project has no album, collage, branded
// image or gallery yet. It invites the photographer to choose a module from the main top bar
// (nothing is created from here) and shows the project's image well along its lower edge, so
// images can be seen and added (through the designers' summary bar, "+ ADD PHOTOS") before any
// sub-project exists. Every activation shows the images of the project open then. Main thread
// only.
#include "modules/framework/ModuleView.h"

#include <memory>
#include <string>

class FilmStrip;
class Texture;

class GetStartedView : public ModuleView {
public:
    inline static constexpr const char* kModuleId = "665e9a1c-daac-4c2e-b974-c208a7bf1ff8";
    inline static constexpr const char* kChooseModule = "Choose a module in the bar above to begin";
    inline static constexpr const char* kChooseModuleDetail =
        "Design an album, a blog collage, a branded image or a wall gallery from your project\u2019s images.";
    // The words stand in for the shipped invitation picture while it is missing.
    static constexpr int kInvitationTop = 100;

    // The well's image browser and dropped-file import are the services'.
    GetStartedView(const ProjectSession& session, ModuleServices services);

    // The invitation picture at its own size, made once through the shared texture cache;
    // nothing while the picture is missing.
    const std::shared_ptr<Texture>& ChooseModuleTexture();

    // Places the right-hand panel again whenever the image well changed its size.
    void ImageWellResized(FilmStrip& strip);

protected:
    // Builds the image well over the project's images, anchored to the bottom and right edges.
    void Event_OpenSecondary() override;
    // The invitation, centred, from top 100; never scaled to the view.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // The well and its summary bar take the images of the project open now.
    void Event_ViewActivated() override;

private:
    std::shared_ptr<Texture> mChooseModuleTexture;
};
