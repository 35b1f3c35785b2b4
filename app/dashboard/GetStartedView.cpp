#include "app/dashboard/GetStartedView.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "core/log/AppLog.h"
#include "images/browser/FilmStrip.h"
#include "imaging/drawing/TextureManager.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "ui/assets/ChromePictures.h"

namespace {

constexpr platform::Colour kInvitationColor = 0x555555;
constexpr platform::Colour kDetailColor = 0x808080;

void DrawCentred(IGraphicsContext& g, const std::string& text, int width, int baseline) {
    const double textWidth = g.StringWidth(text);
    g.DrawString(text, static_cast<int>((width - textWidth) / 2.0), baseline);
}

} // namespace

GetStartedView::GetStartedView(const ProjectSession& session, ModuleServices services)
    : ModuleView(session, GlobalDefs::EnumModuleView::GetStarted, kModuleId, true, std::move(services)) {}

void GetStartedView::Event_OpenSecondary() {
    const auto controller = std::make_shared<ImageMetaController>(Session().Keywords(), Session().Images());
    SetImageWellController(controller);
    // The designers' bar, so that photographs can be added before any sub-project exists.
    SetImageWellSummaryBar(
        std::make_shared<ZudodaduSummaryBar>(Session(), controller, Services().OpenImageBrowser));
    auto well =
        std::make_shared<FilmStrip>(Session(), controller, ImageWellSummaryBar(), FilmStripServices());
    SetImageWell(well);
    well->SetLocks(Anchors::Left | Anchors::Bottom | Anchors::Right);
    // The view owns the well, so the handler may refer to the view directly.
    well->Resized().Add([this](FlatUIObject& strip) { ImageWellResized(static_cast<FilmStrip&>(strip)); });
    well->SetTop(Height() - well->Height());
    well->SetWidth(Width());
    AddChild(well);
}

const std::shared_ptr<Texture>& GetStartedView::ChooseModuleTexture() {
    if (!mChooseModuleTexture)
        if (const auto picture = AssetLibrary::SelectAModule())
            mChooseModuleTexture = TextureManager::GetTexture(picture, 0xFF000000, -1, -1);
    return mChooseModuleTexture;
}

void GetStartedView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (const auto& texture = ChooseModuleTexture()) {
        const int width = texture->Width();
        const int height = texture->Height();
        g.DrawPicture(*texture, (Width() - width) / 2, kInvitationTop, width, height, 0, 0, width, height);
        return;
    }
    g.SetTextSize(28);
    g.SetForeColor(kInvitationColor);
    DrawCentred(g, kChooseModule, Width(), kInvitationTop + 28);
    g.SetTextSize(16);
    g.SetForeColor(kDetailColor);
    DrawCentred(g, kChooseModuleDetail, Width(), kInvitationTop + 70);
}

void GetStartedView::Event_ViewActivated() {
    AppLog::Info(this, "ViewActivated");
    const auto& images = Session().Images();
    if (ImageWell())
        ImageWell()->SetImages(images);
    if (ImageWellSummaryBar())
        ImageWellSummaryBar()->SetImages(images);
}

void GetStartedView::ImageWellResized(FilmStrip&) {
    PositionRightPanel();
}
