#pragma once
// The dark strip, 57 pixels high, across the top of the main window above whichever module view
// shows: the product logo and title at its left and up to three icon buttons at its right
// (Export, Order, Settings), each shown only while a callback for it is set. The designer top bar
// of the active design module sets the callbacks and clears them when it has no sub-project.
//
// It is also the switchboard for project-level actions: when a project loads it reopens the
// sub-project used last in it (or the get-started module for a project without any), it passes
// every sub-project load on as event 12 (the images in use are recounted), and it offers the new
// project, album, gallery, order and image-finder commands to the menus.
//
// New sub-projects: a request on the event bus (id 19) saves the project and answers with the
// new-album wizard, the new-gallery wizard or a name prompt (collage, brander); the project
// manager makes the new name unique among the sub-projects of its kind. Orders: the current album
// or gallery is checked to be an Orvix Direct item (one that is not is offered to be reformatted
// only while the catalogue knows a partner lab for its kind), the service to answer and earlier
// orders to be settled before the ordering wizard opens. The wizards belong to layers above this one: the
// main window hands them, with the service checks, to the bar as its Services when it makes it. A
// wizard is shown as the last child of the top-most object of the bar's tree; nobody keeps it.
//
// One per run: the main window makes it, keeps it as MainNavBar, registers it with SetInstance
// and adds it to its interface tree after the module views. Made with std::make_shared; main
// thread only.
#include "core/events/EventObject.h"
#include "model/project/ProjectItemOrderState.h"
#include "model/project/ProjectKinds.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PrintSize;
class ProjectItem;
class ProjectManager;
class SettingsManager;
class Texture;
class FlatUILabel;
namespace v7Controls {
class Button;
}

class MainTopBar : public FlatUIObject {
public:
    using SimpleDelegate = std::function<void()>;

    inline static constexpr const char* kOrvixZudodadu = "ORVIX ZUDODADU";
    static constexpr int kHeight = 57;
    static constexpr platform::Colour kBackColor = 0x333333;
    static constexpr platform::Colour kIconTint = 0xFFFFFF;
    // The logo's square at the left, and where the title starts.
    static constexpr platform::Rect kLogoSquare{13, 13, 30, 30};
    static constexpr int kTitleLeft = 60;
    // Room the title leaves at the bar's right for the buttons.
    static constexpr int kTitleRightRoom = 340;
    static constexpr double kTitleFontSize = 14;

    inline static constexpr const char* kEnterBlogCollageName = "Enter name for new Blog Collage";
    inline static constexpr const char* kEnterImageBranderName = "Enter name for new Image Brander";
    inline static constexpr const char* kNoActiveProject =
        "A project must be active before a sub item can be added to it.";
    inline static constexpr const char* kNameRequired = "Please enter a name for the new item.";
    inline static constexpr const char* kNotADirectOrder =
        "This is not currently a Orvix Direct album and cannot be ordered directly through Orvix Vuzedido. "
        "\n\nWould you like Orvix Vuzedido to automatically reformat this album to a Orvix Direct album?";
    inline static constexpr const char* kNotADirectGalleryOrder =
        "This is not currently a Orvix Direct gallery and cannot be ordered directly through Orvix Vuzedido. "
        "\n\nWould you like Orvix Vuzedido to automatically reformat this gallery to a Orvix Direct gallery?";
    // Said instead of the reformat offer while the catalogue holds no partner lab to reformat for:
    // a reformat then would leave the design without any product it could be ordered as.
    inline static constexpr const char* kNoDirectLabForAlbum =
        "This album cannot be reformatted to a Orvix Direct album yet: no Orvix Direct lab that makes albums "
        "is known. The catalogue of partner labs arrives when Orvix Vuzedido reaches the ordering service; "
        "please try again once it is connected.";
    inline static constexpr const char* kNoDirectLabForGallery =
        "This gallery cannot be reformatted to a Orvix Direct gallery yet: no Orvix Direct lab that makes "
        "wall "
        "art is known. The catalogue of partner labs arrives when Orvix Vuzedido reaches the ordering "
        "service; "
        "please try again once it is connected.";
    inline static constexpr const char* kOrdersCreatedForAlbum =
        "This album has already been uploaded to the Orvix Direct cart, but the order has not yet been "
        "completed.\n\nWould you like to upload it again and start a new order?";
    inline static constexpr const char* kOrdersExistForAlbum =
        "This album has already been ordered and submitted for production.\n\nAre you sure you want to "
        "place an additional order?";
    inline static constexpr const char* kOrdersCreatedForGallery =
        "This gallery has already been uploaded to the Orvix Direct cart, but the order has not yet been "
        "completed.\n\nWould you like to upload it again and start a new order?";
    inline static constexpr const char* kOrdersExistForGallery =
        "This gallery has already been ordered and submitted for production.\n\nAre you sure you want to "
        "place an additional order?";
    inline static constexpr const char* kOrderStateUnknown =
        "Orvix Vuzedido could not read the status of the earlier orders of this item, so it cannot tell "
        "whether one was already submitted.";
    inline static constexpr const char* kOrderButtonText = "Submit New Order";
    inline static constexpr const char* kRetryButtonText = "Retry";
    inline static constexpr const char* kCancelButtonText = "Cancel";
    inline static constexpr const char* kUnableToConnect =
        "Orvix Vuzedido is unable to connect to the order server at this time.  Please check your internet "
        "connection, or try again later.";

    // What the new-album wizard reports when it finishes.
    struct AlbumWizardResult {
        std::shared_ptr<::PrintSize> PageSize;
        std::shared_ptr<::PrintSize> CoverSize; // nothing: no cover
        std::string CoverPath;
        std::string Name;
    };
    using AlbumWizardFinished = std::function<void(const AlbumWizardResult&)>;
    // The gallery the wizard made or edited: for a new gallery a new sub-project object carrying
    // the wizard's name, lab and kind; for an existing one that gallery, already updated.
    using GalleryWizardFinished = std::function<void(const std::shared_ptr<ProjectItem>&)>;

    // What the bar needs of the layers above it; the main window hands them all to the bar it
    // makes. A command whose hook is missing raises FException naming it: that is a fault of the
    // program's wiring, never something the user is told about. Only AskName may stay empty.
    struct Services {
        // The one-line prompt titled `prompt`: the text typed, nothing when cancelled. Empty: the
        // flat input dialog.
        std::function<std::optional<std::string>(const std::string& prompt)> AskName;
        // Shows the album wizard as a child of `host` on `album` (nothing: a new album); `direct`
        // asks it to make the album an Orvix Direct album. `finished` runs when it finishes.
        std::function<void(FlatUIObject& host, const std::shared_ptr<ProjectItem>& album, bool direct,
                           AlbumWizardFinished finished)>
            OpenAlbumWizard;
        // Gives the album the wizard's name, sizes and cover picture, and saves it.
        std::function<void(ProjectItem& album, const AlbumWizardResult& result)> ApplyAlbumWizard;
        // The same for galleries; `direct` marks the wizard's copy as an Orvix Direct gallery.
        std::function<void(FlatUIObject& host, const std::shared_ptr<ProjectItem>& gallery, bool direct,
                           GalleryWizardFinished finished)>
            OpenGalleryWizard;
        // Whether the gallery is ordered through Orvix Direct.
        std::function<bool(const ProjectItem& gallery)> IsDirectGallery;
        // Whether the catalogue holds an Orvix Direct partner lab for albums (Kind Album) or for
        // wall art (Kind Gallery): without one nothing is offered to be reformatted.
        std::function<bool(GlobalDefs::EnumSubProjects kind)> HasDirectLab;
        // The ordering wizards of the current album and of the gallery.
        std::function<void(FlatUIObject& host)> OpenAlbumOrderWizard;
        std::function<void(FlatUIObject& host, const std::shared_ptr<ProjectItem>& gallery)>
            OpenGalleryOrderWizard;
        // The image finder; with newProject its steps end in a new project.
        std::function<void(FlatUIObject& host, bool newProject)> OpenImageFinder;
        // The service's health check.
        std::function<bool()> IsOnline;
        // The order state of the sub-project with that id in the open project's database.
        std::function<ProjectItemOrderState(const std::string& projectItemId)> GetOrderState;

        // The names of the hooks left empty that the commands need.
        std::vector<std::string> Missing() const;
    };

    // The main window's top bar; the main window is made when there is none. Raises FException
    // when the window was left without a bar (the run is quitting to install an update).
    // The bar the main window registered; throws FException while there is none (no main window,
    // or it was closed). The registration is weak: the main window owns the bar.
    static MainTopBar& Instance();
    static void SetInstance(const std::shared_ptr<MainTopBar>& bar);
    // The registered bar; nothing while there is none (a view made before or without the window).
    static std::shared_ptr<MainTopBar> Registered();

    // Works on the projects of `projects` and reopens the sub-project last used in a project as
    // `settings` remember it; both outlive the bar. Registers for the project-loaded (4) and
    // sub-project-loaded (6) events.
    MainTopBar(ProjectManager& projects, SettingsManager& settings, Services services = {});

    const Services& GetServices() const { return mServices; }
    void SetServices(Services services) { mServices = std::move(services); }

    // Made when the bar opens.
    const std::shared_ptr<FlatUILabel>& ProjectNameLabel() const { return mProjectNameLabel; }
    const std::shared_ptr<Texture>& OrvixLogoTexture() const { return mOrvixLogoTexture; }
    const std::shared_ptr<v7Controls::Button>& ExportButton() const { return mExportButton; }
    const std::shared_ptr<v7Controls::Button>& OrderButton() const { return mOrderButton; }
    const std::shared_ptr<v7Controls::Button>& SettingsButton() const { return mSettingsButton; }

    // Setting a callback (or nothing, to hide its button) lays the buttons out again at once.
    const SimpleDelegate& ExportCallback() const { return mExportCallback; }
    void SetExportCallback(SimpleDelegate callback);
    const SimpleDelegate& OrderCallback() const { return mOrderCallback; }
    void SetOrderCallback(SimpleDelegate callback);
    const SimpleDelegate& SettingsCallback() const { return mSettingsCallback; }
    void SetSettingsCallback(SimpleDelegate callback);

    // From the right edge leftwards: Export, Order, Settings, each shown only with its callback,
    // H/2 apart and H/2 from the edge (H the bar's height), centred vertically. Nothing before
    // the bar has opened.
    virtual void ArrangeButtons();

    // Asks for and creates a new project; whether one was created.
    virtual bool NewProject();
    // The album wizard on the current album; `direct` asks it to make the album an Orvix Direct
    // album. With no album current the wizard makes a new album.
    virtual void HandleCreateAlbum(bool direct);
    // The gallery wizard on the current gallery, in the same way.
    virtual void HandleCreateGallery(bool direct);
    // Apply a finished wizard to the current album or gallery; logged and ignored without one.
    virtual void UpdateAlbumFromWizard(const AlbumWizardResult& result);
    virtual void UpdateGalleryFromWizard(const std::shared_ptr<ProjectItem>& gallery);
    // Saves the project ("Saving") and orders the current album or gallery.
    virtual void HandleDirectOrder();
    virtual void HandleDirectAlbumOrder();
    virtual void HandleDirectGalleryOrder();
    // The image finder; with false its finder steps, not the new-project steps.
    virtual void LaunchImageFinder(bool newProject);

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

    // Id 19: a new sub-project was asked for.
    virtual void NewProjectItemRequested(const std::shared_ptr<EventObject>& e);
    virtual void OnExportButtonClicked(v7Controls::Button& button);
    virtual void OnOrderButtonClicked(v7Controls::Button& button);
    virtual void OnSettingsButtonClicked(v7Controls::Button& button);

private:
    // The name for a new collage, brander or gallery, without the blanks around it: asked again
    // while it is blank; nothing when the prompt is cancelled.
    std::optional<std::string> AskSubProjectName(const std::string& prompt);
    void CreateAlbumFromWizard(const AlbumWizardResult& result);
    void CreateGalleryFromWizard(const std::shared_ptr<ProjectItem>& gallery);
    // Where wizards are shown: the top-most object of the bar's tree.
    FlatUIObject& WizardHost();
    // The checks every order passes after the sub-project's own: the service answers, and the
    // user confirms a further order. False stops the order.
    bool ConfirmOrder(const ProjectItem& item, const char* ordersCreated, const char* ordersExist);
    void OnProjectLoaded(const std::shared_ptr<EventObject>& e);
    void OnSubProjectLoaded(const std::shared_ptr<EventObject>& e);
    // A white icon button of the picture's size whose Action runs `clicked`.
    std::shared_ptr<v7Controls::Button> MakeIconButton(const std::shared_ptr<platform::Picture>& picture,
                                                       void (MainTopBar::*clicked)(v7Controls::Button&));

    ProjectManager& mProjects;
    SettingsManager& mSettings;
    Services mServices;
    std::shared_ptr<FlatUILabel> mProjectNameLabel;
    std::shared_ptr<Texture> mOrvixLogoTexture;
    std::shared_ptr<v7Controls::Button> mExportButton;
    std::shared_ptr<v7Controls::Button> mOrderButton;
    std::shared_ptr<v7Controls::Button> mSettingsButton;
    SimpleDelegate mExportCallback;
    SimpleDelegate mOrderCallback;
    SimpleDelegate mSettingsCallback;
    // What the bus holds weakly for the constructor's registrations (the bar is not shared yet).
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
