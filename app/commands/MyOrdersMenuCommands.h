#pragma once
// The My Orders menu's commands: ordering the current album or gallery, the service's order
// pages, the upload manager, and the ordering help pages. Each handler answers whether it
// handled the command. Main thread only.
class App;
class ProjectManager;

class MyOrdersMenuCommands {
public:
    inline static constexpr const char* kCreateOrActivateDirectOrder =
        "Please create or activate a Orvix Direct Album prior to invoking the 'Order' feature.";
    inline static constexpr const char* kCreateOrActivateDirectGalleryOrder =
        "Please create or activate a Orvix Direct Gallery prior to invoking the 'Order' feature.";

    // `app` opens the upload manager; `projects` is the run's and outlives the commands.
    MyOrdersMenuCommands(App& app, ProjectManager& projects) : mApp(app), mProjects(projects) {}
    MyOrdersMenuCommands(const MyOrdersMenuCommands&) = delete;
    MyOrdersMenuCommands& operator=(const MyOrdersMenuCommands&) = delete;

    bool _OrvixDirectOrderAlbum_Action();
    bool _OrvixDirectOrderGallery_Action();
    bool _OrvixDirectCheckOrdersMenu_Action();
    bool _ViewUploadManager_Action();
    bool _MyOrdersClientInvoice_Action();
    bool _MyOrdersProductPricing_Action();
    bool _MyOrdersHelp_Action();

private:
    App& mApp;
    ProjectManager& mProjects;
};
