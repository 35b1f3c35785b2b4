#include "brander/view/ImageBranderView.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/controls/BranderDZControl.h"
#include "brander/model/Brander.h"
#include "brander/model/BranderEdits.h"
#include "brander/planner/IBPlannerPage.h"
#include "brander/planner/IBPlannerView.h"
#include "brander/settings/IBPanel.h"
#include "brander/styles/BranderStyleSamples.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "images/browser/FilmStrip.h"
#include "imaging/helpers/LargePictureObject.h"
#include "looks/edits/LookEdits.h"
#include "looks/logos/IBLogoOverlay.h"
#include "looks/styles/StylesBrowserPanel.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/dropzones/DropZone.h"
#include "model/project/History.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduSummaryBar.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/StyleEvents.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/OrderPictures.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/styled/CircleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kPlannerBelowTopBar = 50;
constexpr int kMenusBelowTopBar = 12;
constexpr int kMenusBesidePanel = 10;
constexpr int kApplyMenuMinWidth = 140;
constexpr int kApplyMenuGap = 3;
constexpr int kSharePictureSide = 2400;
constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kWhite = 0xFFFFFF;

} // namespace

ImageBranderView::Description ImageBranderView::Describe(ImageBranderView& view) {
    return {.Kind = GlobalDefs::EnumSubProjects::ImageBrander,
            .Previous = [&view] { view.PreviousImage(); },
            .Next = [&view] { view.NextImage(); },
            .ShareUnderTopBar = true,
            .ShareToolTip = kShareToolTip,
            .Pins = {.Failed = kStyleNotSaved, .FailedSeconds = kNoticeSeconds}};
}

ImageBranderView::ImageBranderView(const ProjectSession& session, ModuleServices services)
    : CanvasModuleView(session, GlobalDefs::EnumModuleView::ImageBrander, kModuleId, std::move(services),
                       Describe(*this)) {
    SetCanvasInset(kBranderCanvasInset);
}

std::shared_ptr<BranderCanvas> ImageBranderView::Canvas() const {
    return std::static_pointer_cast<BranderCanvas>(CanvasModuleView::Canvas());
}

std::shared_ptr<Brander> ImageBranderView::CurrentBrander() const {
    return std::dynamic_pointer_cast<Brander>(Session().CurrentBrander());
}

std::shared_ptr<OrvixCanvas> ImageBranderView::ConstructCanvas() {
    auto canvas = std::make_shared<BranderCanvas>();
    const std::weak_ptr<ImageBranderView> weak =
        std::static_pointer_cast<ImageBranderView>(shared_from_this());
    canvas->CanvasClicked().Add([weak](int, int) {
        if (const auto view = weak.lock())
            view->CloseMenus();
    });
    return canvas;
}

bool ImageBranderView::InPlannerMode() const {
    return mPlanner && mPlanner->Visible();
}

// --- Building -----------------------------------------------------------------------------------

void ImageBranderView::Event_CanvasOpenSecondary() {
    if (mPlanner)
        return;
    const std::weak_ptr<ImageBranderView> weak =
        std::static_pointer_cast<ImageBranderView>(shared_from_this());
    const auto bound = [weak](void (ImageBranderView::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = weak.lock())
                ((*view).*method)();
        };
    };

    mPlanner = std::make_shared<IBPlannerView>();
    mPlanner->SetWidth(Width());
    mPlanner->SetLocks(Anchors::All);
    mPlanner->PageDoubleClickedHandlers().Add([weak](GenericPlannerView&, int index) {
        if (const auto view = weak.lock())
            view->PlannerPageDoubleclicked(index);
    });
    AddChild(mPlanner);

    AddEventListener(std::string(EventIds::kOpenDesignView), &ImageBranderView::OnOpenDesignView, false);
    AddEventListener(std::string(EventIds::kStyleSelected), &ImageBranderView::OnStyleSelected, false);

    mPlannerMenu = AddTopMenu(nullptr);
    mPlannerMenu->AddImageTextButton(
        AssetLibrary::PlannerDesignView(), kZudodaduView,
        [weak](MiniMenuButton&) {
            if (const auto view = weak.lock())
                view->TogglePlanner(false);
        },
        kSwitchToZudodaduToolTip);
    mPlannerMenu->ArrangeChildren();

    mZudodaduMenu = AddTopMenu(nullptr);
    mZudodaduMenu->AddImageTextButton(AssetLibrary::TextClose(), kCancel,
                                      bound(&ImageBranderView::CancelButton), kCancelToolTip);
    mZudodaduMenu->AddImageTextButton(AssetLibrary::ArrowheadIcon(), kRevert,
                                      bound(&ImageBranderView::RevertButton), kRevertToolTip);
    mZudodaduMenu->AddImageTextButton(
        AssetLibrary::CheckmarkIcon(), kApplyChanges,
        [weak](MiniMenuButton& button) {
            if (const auto view = weak.lock())
                view->ApplyChangesButton(button);
        },
        kApplyChangesToolTip);
    mZudodaduMenu->AddImageButton(AssetLibrary::StylesIcon(), bound(&ImageBranderView::LaunchStylesPanel),
                                  kLaunchStylesPanelTooltip, true);
    mZudodaduMenu->ArrangeChildren();
    mZudodaduMenu->SetVisible(false);

    const auto& controls = CanvasControls();
    controls->AddImageButton(AssetLibrary::ColorBarIcon(), bound(&ImageBranderView::ColorBarButton),
                             kColorBarToolTip, true);
    const auto addText = [weak](const char* logLine, const char* text) {
        return [weak, logLine, text](auto&&...) {
            if (const auto view = weak.lock()) {
                if (*logLine)
                    AppLog::Info(view.get(), logLine);
                view->AddText(text);
            }
        };
    };
    controls->AddImageButton(AssetLibrary::CanvasTextIcon(), addText("", kText), kTextToolTip, true);
    controls->AddImageButton(AssetLibrary::HashIcon(), addText("File Name Button", "(FILENAME)"),
                             kFileNameToolTip, true);
    controls->AddImageButton(AssetLibrary::LogoIcon(), bound(&ImageBranderView::LogoButton), kLogoToolTip,
                             true);
    controls->AddImageTextButton(AssetLibrary::PinIcon(), kPinStyle, bound(&ImageBranderView::PinStyleButton),
                                 kPinStyleToolTip);
    controls->ArrangeChildren();

    NextButton()->SetVisible(false);
    PreviousButton()->SetVisible(false);
    mFilter = std::make_unique<IBImageFilter>(*this, mPlanner, [weak]() -> std::shared_ptr<CanvasContent> {
        const auto view = weak.lock();
        return view && view->Canvas() ? view->Canvas()->Page() : nullptr;
    });
}

void ImageBranderView::Event_ChromeOpened() {
    const int plannerTop = TopBar()->Bottom() + kPlannerBelowTopBar;
    mPlanner->Reposition({0, plannerTop, Width(), std::max(0, ImageWell()->Top() - plannerTop)});
    if (const auto& share = ShareButton())
        share->SetVisible(false);
    TopBar()->MoveToTop();
    // The menus hang just under the top bar, which lies over the view's top edge.
    for (const auto& menu : {mPlannerMenu, mZudodaduMenu}) {
        menu->SetTop(TopBar()->Bottom() + kMenusBelowTopBar);
        menu->MoveToTop();
    }
}

void ImageBranderView::Event_Close() {
    RemoveEventListener(std::string(EventIds::kOpenDesignView), &ImageBranderView::OnOpenDesignView);
    RemoveEventListener(std::string(EventIds::kStyleSelected), &ImageBranderView::OnStyleSelected);
    CanvasModuleView::Event_Close();
}

void ImageBranderView::Event_DesignViewActivated() {
    AddEventListener(std::string(EventIds::kStyleSelected), &ImageBranderView::OnStyleSelected, true);
    if (const auto& well = ImageWell())
        well->SetImages(Session().Images());
    if (const auto& bar = ImageWellSummaryBar())
        bar->SetImages(Session().Images());
    AppLog::Info(this, "ViewActivated");
    if (!mPlanner)
        return;
    Canvas()->SetPage(nullptr);
    CenterCanvas();
    mPlanner->InitializeDefaultLooks(Session().Storage().Records);
    TogglePlanner(true);
}

void ImageBranderView::Event_ViewResized() {
    Event_ImageWellResized();
    PositionRightPanel();
    CenterCanvas();
    Event_SidePanelChanged();
    CenterCanvas();
}

void ImageBranderView::HandleSubprojectLoaded(GlobalDefs::EnumSubProjects kind) {
    if (kind == GlobalDefs::EnumSubProjects::ImageBrander && TopBar())
        TopBar()->SetActiveSubProject(Session().CurrentBrander());
}

// --- Painting, keys, presses --------------------------------------------------------------------

void ImageBranderView::Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto canvas = Canvas();
    if (!canvas || !canvas->Visible())
        return;
    // The counter's white box, in the band above the image well.
    const auto box = mFilter->CounterBox();
    g.SetForeColor(kWhite);
    g.FillRect(box.Left, box.Top, box.Width, box.Height);
    g.SetForeColor(kBlack);
    g.DrawRect(box.Left, box.Top, box.Width, box.Height);
}

bool ImageBranderView::Event_ModuleKeyDown(const KeyEvent& e) {
    const std::string& typed = e.Typed();
    const int code = e.Named();
    const bool designer = Canvas() && Canvas()->Visible();
    constexpr int kLeftArrow = 28;
    constexpr int kRightArrow = 29;
    // Return in the film strip puts its chosen photographs on the planner, as their drag does.
    if (const auto images = ImagesPlacedByKey(e); !images.empty() && !designer && mPlanner) {
        mPlanner->PlaceImages(images);
        return true;
    }
    if (code == kLeftArrow && designer) {
        PreviousImage();
        return true;
    }
    if (code == kRightArrow && designer) {
        NextImage();
        return true;
    }
    if ((typed == "T" || typed == "t") && designer) {
        AddText(kText);
        return true;
    }
    return false;
}

bool ImageBranderView::Event_MouseDown(const MouseEvent&) {
    CloseMenus();
    if (const auto canvas = Canvas())
        canvas->DeselectAll();
    return true;
}

void ImageBranderView::CloseMenus() {
    if (mDropZoneControls && mDropZoneControls->Menu())
        mDropZoneControls->SetDropDown(nullptr);
    if (const auto menu = std::exchange(mApplyMenu, nullptr))
        menu->Close();
    CloseSidePanel();
}

// --- Layout -------------------------------------------------------------------------------------

void ImageBranderView::CenterCanvas() {
    const auto canvas = Canvas();
    if (!canvas || !mPlanner)
        return;
    if (const auto page = canvas->Page(); page && page->GetWidth() > 0 && page->GetHeight() > 0)
        CanvasModuleView::CenterCanvas();
    mFilter->Place(Width(), ImageWell() ? ImageWell()->Top() : Height());
    PlaceArrowButtons();
    if (mDropZoneControls)
        mDropZoneControls->ResyncPosition();
    Invalidate();
}

void ImageBranderView::Event_ImageWellResized() {
    if (mPlanner && TopBar() && ImageWell()) {
        const int top = TopBar()->Bottom();
        mPlanner->Reposition({0, top, Width(), std::max(0, ImageWell()->Top() - top)});
    }
}

// --- Filter and navigation ----------------------------------------------------------------------

void ImageBranderView::NextImage() {
    AppLog::Info(this, "Next Image");
    if (!mFilter)
        return;
    if (const auto target = mFilter->After())
        SwitchCanvasToPage(target);
}

void ImageBranderView::PreviousImage() {
    AppLog::Info(this, "Previous Image");
    if (!mFilter)
        return;
    if (const auto target = mFilter->Before())
        SwitchCanvasToPage(target);
}

void ImageBranderView::SwitchCanvasToPage(const std::shared_ptr<CanvasContent>& page) {
    const auto canvas = Canvas();
    canvas->SetPage(page);
    // The brander's one zone is placed on the canvas at once: its controls read its place.
    if (const auto zone = page && !page->Children().empty()
                              ? std::dynamic_pointer_cast<DropZone>(page->Children().front())
                              : nullptr)
        canvas->Items().Placing(zone);
    if (mDropZoneControls) {
        const auto branded = std::dynamic_pointer_cast<BranderPage>(page);
        mDropZoneControls->SetHandledDZ(branded ? branded->DZ() : nullptr);
        mDropZoneControls->SetDropDown(nullptr);
        mDropZoneControls->ResyncPosition();
    }
    CenterCanvas();
    mFilter->Count();
    Invalidate();
}

void ImageBranderView::MakeDropZoneControls() {
    if (const auto control = std::exchange(mDropZoneControls, nullptr))
        control->Close();
    const auto canvas = Canvas();
    const auto page = std::dynamic_pointer_cast<BranderPage>(canvas->Page());
    mDropZoneControls = std::make_shared<BranderDZControl>(page ? page->DZ() : nullptr, mEditingLook);
    const std::weak_ptr<ImageBranderView> weak =
        std::static_pointer_cast<ImageBranderView>(shared_from_this());
    mDropZoneControls->CanvasSizeChanged().Add([weak] {
        if (const auto view = weak.lock()) {
            view->Canvas()->DeselectAll();
            view->CenterCanvas();
        }
    });
    canvas->AddChild(mDropZoneControls);
    mDropZoneControls->ResyncPosition();
}

void ImageBranderView::TogglePlanner(bool forcePlanner) {
    if (!mPlanner)
        return;
    CloseMenus();
    const auto canvas = Canvas();
    canvas->DeselectAll();
    const std::shared_ptr<FlatUIObject> designerOnly[] = {mZudodaduMenu,      canvas,       CanvasControls(),
                                                          mFilter->Counter(), NextButton(), PreviousButton(),
                                                          mFilter->DropDown()};
    if (!mPlanner->Visible() || forcePlanner) {
        AppLog::Info(this, "Switch To Planner");
        const auto brander = CurrentBrander();
        // The brander chosen again while it is shown is read anew: the planner's steps stay.
        History::Follow(brander, false);
        mPlanner->SetBrander(brander);
        mPlanner->ResetView();
        mPlanner->SetVisible(true);
        mPlannerMenu->SetVisible(true);
        if (const auto& share = ShareButton())
            share->SetVisible(false);
        for (const auto& object : designerOnly)
            object->SetVisible(false);
        if (const auto control = std::exchange(mDropZoneControls, nullptr))
            control->Close();
        Session().Export().SetDisallowExport(false);
        FireSimpleEvent(std::string(EventIds::kOpenImagesPanel));
    } else {
        // The designer steps through the planner's pages: they follow the brander first.
        mPlanner->SyncToProject(false);
        if (const auto selected = mPlanner->SelectedPage())
            SwitchCanvasToPage(selected);
        else if (!canvas->Page())
            for (const auto& page : mPlanner->Pages())
                if (page->Content()) {
                    canvas->SetPage(page->Content());
                    break;
                }
        const auto page = canvas->Page();
        if (!page) {
            Invalidate();
            return;
        }
        AppLog::Info(this, "Switch To Vuzedido");
        mCachedLook = page->Look();
        if (!mCachedLook) {
            mCachedLook = std::make_shared<BranderLook>(Session().Storage().Records);
        }
        // A fresh copy with an empty history: an undo never reaches a look of an earlier visit.
        mEditingLook = mCachedLook->DeepCopy();
        canvas->SetLook(mEditingLook);
        History::SetTarget(mEditingLook, true);
        // Shared only where the program can share: the button exists only then.
        if (const auto& share = ShareButton())
            share->SetVisible(true);
        mPlanner->SetVisible(false);
        mPlannerMenu->SetVisible(false);
        mZudodaduMenu->SetVisible(true);
        canvas->SetVisible(true);
        CanvasControls()->SetVisible(true);
        if (const auto zone = !page->Children().empty()
                                  ? std::dynamic_pointer_cast<DropZone>(page->Children().front())
                                  : nullptr)
            canvas->Items().Placing(zone);
        // The double click that opened the designer must not also act on the canvas.
        canvas->SetFrameInputSuppressed(true);
        MakeDropZoneControls();
        NextButton()->SetVisible(true);
        PreviousButton()->SetVisible(true);
        mFilter->DropDown()->SetVisible(true);
        mFilter->SetFilter(mPlanner->SelectedPageCount() > 1 ? IBImageFilter::Type::Selected
                                                             : IBImageFilter::Type::AllImages);
        Session().Export().SetDisallowExport(true);
        Session().Export().SetDisallowExportMessage(kDisallowExportText);
        CenterCanvas();
        mFilter->Count();
        Invalidate();
        LaunchStylesPanel();
    }
    Invalidate();
}

void ImageBranderView::PlannerPageDoubleclicked(int) {
    CenterCanvas();
    TogglePlanner(false);
}

void ImageBranderView::OnOpenDesignView(const std::shared_ptr<EventObject>&) {
    if (InPlannerMode())
        TogglePlanner(false);
}

// --- Applying and reverting ---------------------------------------------------------------------

void ImageBranderView::ApplyChangesButton(MiniMenuButton& button) {
    AppLog::Info(this, "Apply Changes Menu");
    if (const auto open = std::exchange(mApplyMenu, nullptr)) {
        open->Close();
        return;
    }
    CloseMenus();
    Canvas()->DeselectAll();
    const std::weak_ptr<ImageBranderView> weak =
        std::static_pointer_cast<ImageBranderView>(shared_from_this());
    auto menu = std::make_shared<SubMenuPanel>(true);
    menu->SetMinWidth(kApplyMenuMinWidth);
    for (const auto& choice : ApplyChoices())
        menu->AddButton(
            choice.MenuCaption,
            [weak, target = choice.Target](SubMenuButton&) {
                if (const auto view = weak.lock())
                    view->Apply(target);
            },
            "");
    button.AddChild(menu);
    menu->SetTop(button.Height() + kApplyMenuGap);
    menu->SetLeft(button.Width() - menu->Width());
    menu->ArrangeChildren();
    mApplyMenu = menu;
}

std::vector<ImageBranderView::ApplyChoice> ImageBranderView::ApplyChoices() const {
    std::vector<ApplyChoice> choices;
    const auto page = Canvas()->Page();
    using Type = IBImageFilter::Type;
    if (mPlanner && mPlanner->SelectedPageCount() >= 2 && mFilter->Contains(page, Type::Selected))
        choices.push_back({kApplyToSelected, kExportApplyToSelected, ApplyTarget::Selected});
    choices.push_back({kApplyToAll, kExportApplyToAll, ApplyTarget::All});
    if (mFilter->Contains(page, Type::Horizontals))
        choices.push_back({kApplyToHorizontals, kExportApplyToHorizontals, ApplyTarget::Horizontals});
    else if (mFilter->Contains(page, Type::Verticals))
        choices.push_back({kApplyToVerticals, kExportApplyToVerticals, ApplyTarget::Verticals});
    choices.push_back({kApplyToThisImage, kExportApplyToThisImage, ApplyTarget::ThisImage});
    return choices;
}

bool ImageBranderView::HasUnappliedLook() const {
    const auto canvas = Canvas();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (InPlannerMode() || !mEditingLook || !page)
        return false;
    const auto applied = page->Look();
    if (applied == mEditingLook)
        return false;
    const BranderLook blank(Session().Storage().Records);
    const BranderLook& shown = applied ? *applied : blank;
    // The logo's picture is not among what looks compare: a logo given or taken away is.
    return mEditingLook->IsMeaningfullyDifferentFrom(shown) ||
           static_cast<bool>(mEditingLook->Logo()) != static_cast<bool>(shown.Logo()) ||
           mEditingLook->PersonalLogo != shown.PersonalLogo;
}

bool ImageBranderView::Event_ExportRequested() {
    if (!HasUnappliedLook())
        return true;
    const auto choices = ApplyChoices();
    std::vector<std::string> buttons;
    for (const auto& choice : choices)
        buttons.emplace_back(choice.ExportCaption);
    buttons.emplace_back(kExportAsApplied);
    buttons.emplace_back(kCancel);
    const int answer = platform::Dialogs().Ask(kUnappliedLookTxt, kUnappliedLookHint, buttons);
    if (answer < 0 || static_cast<std::size_t>(answer) > choices.size())
        return false;
    if (static_cast<std::size_t>(answer) < choices.size())
        Apply(choices[static_cast<std::size_t>(answer)].Target);
    return true;
}

void ImageBranderView::Apply(ApplyTarget target) {
    constexpr const char* kLogLines[] = {"Apply To Selected", "Apply To All", "Apply To Horizontals",
                                         "Apply To Verticals", "Apply To Single Image"};
    AppLog::Info(this, kLogLines[static_cast<int>(target)]);
    const auto look = mEditingLook;
    if (!look || !mFilter)
        return;
    const auto shown = Canvas()->Page();
    const auto reaches = [&](const std::shared_ptr<CanvasContent>& page) {
        using Type = IBImageFilter::Type;
        switch (target) {
        case ApplyTarget::Selected:
            return mFilter->Contains(page, Type::Selected);
        case ApplyTarget::All:
            return true;
        case ApplyTarget::Horizontals:
            return mFilter->Contains(page, Type::Horizontals);
        case ApplyTarget::Verticals:
            return mFilter->Contains(page, Type::Verticals);
        case ApplyTarget::ThisImage:
            return page == shown;
        }
        return false;
    };
    TogglePlanner(false);
    if (const auto brander = CurrentBrander())
        BranderEdits::ApplyLook(*brander, look, reaches);
    try {
        SaveStyle(look, false);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("Unable to store the applied look as a style: ") + error.what());
        FireNotification(kStyleNotSaved, kNoticeSeconds);
    }
    if (target == ApplyTarget::All || target == ApplyTarget::Horizontals)
        mPlanner->SetDefaultHLook(look);
    if (target == ApplyTarget::All || target == ApplyTarget::Verticals)
        mPlanner->SetDefaultVLook(look);
    mPlanner->Invalidate();
}

void ImageBranderView::SaveStyle(const std::shared_ptr<BranderLook>& look, bool pinned) {
    look->Name = pinned ? kLookNamePinned : kLookNameRecent;
    Settings().SaveCustomLook(*look, pinned);
    FireSimpleEvent(std::string(EventIds::kOpenStylesPanel));
    FireComplexEvent(std::make_shared<SaveStyleEvent>(
        look, std::string(pinned ? EventIds::kPinStyle : EventIds::kSaveStyle)));
}

void ImageBranderView::CancelButton() {
    AppLog::Info(this, "Cancel Style Editing");
    TogglePlanner(false);
}

void ImageBranderView::RevertButton() {
    AppLog::Info(this, "Revert");
    if (!mCachedLook || !mEditingLook)
        return;
    CloseMenus();
    Canvas()->DeselectAll();
    mEditingLook = BranderEdits::ReplaceEditedLook(*mEditingLook, *mCachedLook);
    Canvas()->SetLook(mEditingLook);
    if (mDropZoneControls) {
        mDropZoneControls->SetHandledLook(mEditingLook);
        mDropZoneControls->SetDropDown(nullptr);
    }
    CenterCanvas();
    Invalidate();
}

void ImageBranderView::AfterHistoryStep() {
    if (!mPlanner)
        return;
    mPlanner->SyncToProject(true);
    if (const auto canvas = Canvas()) {
        canvas->DeselectAll();
        canvas->ClearCaches();
    }
    if (mEditingLook)
        mEditingLook->Invalidate();
    FireSimpleEvent(EventIds::kImageRefsChanged);
    CenterCanvas();
    Invalidate();
}

// --- Tools --------------------------------------------------------------------------------------

void ImageBranderView::ColorBarButton() {
    AppLog::Info(this, "Color Bar Button");
    if (!mEditingLook)
        return;
    LookEdits::ToggleBar(*mEditingLook, nullptr);
    Canvas()->DeselectAll();
    Invalidate();
}

void ImageBranderView::AddText(const std::string& rawText) {
    if (!mEditingLook)
        return;
    LookEdits::AddText(*mEditingLook, nullptr, rawText);
    Canvas()->DeselectAll();
    Invalidate();
}

void ImageBranderView::LogoButton() {
    AppLog::Info(this, "Logo Button");
    if (!mEditingLook)
        return;
    AddChild(std::make_shared<IBLogoOverlay>(mEditingLook, Settings()));
    Canvas()->DeselectAll();
    Invalidate();
}

void ImageBranderView::PinStyleButton() {
    AppLog::Info(this, "Pin Style");
    if (!mEditingLook)
        return;
    PinDesign(0, [this] { SaveStyle(mEditingLook, true); });
}

void ImageBranderView::OnStyleSelected(const std::shared_ptr<EventObject>& e) {
    AppLog::Info(this, "Style Selected");
    const auto chosen = std::dynamic_pointer_cast<StyleSelectedEvent>(e);
    if (!chosen || !chosen->Look || !mEditingLook || !Canvas()->Page())
        return;
    mLastLoadedLook = chosen->Look;
    mEditingLook = BranderEdits::TakeStyle(*mEditingLook, *mLastLoadedLook, chosen->Personal);
    Canvas()->SetLook(mEditingLook);
    MakeDropZoneControls();
    Canvas()->DeselectAll();
    Invalidate();
    CenterCanvas();
}

// --- Side panels --------------------------------------------------------------------------------

void ImageBranderView::Event_SidePanelChanged() {
    const auto panel = OpenSidePanel();
    const int right =
        panel ? panel->AbsoluteLeft() - AbsoluteLeft() - kMenusBesidePanel : Width() - kTopMenuRightInset;
    for (const auto& menu : {mPlannerMenu, mZudodaduMenu})
        if (menu)
            menu->SetLeft(right - menu->Width());
    Invalidate();
}

void ImageBranderView::LaunchStylesPanel() {
    TogglePanel(SidePanel::Styles, [this] {
        return std::make_shared<StylesBrowserPanel>(OpenSession(), BranderStyleSamples(Session()));
    });
}

std::shared_ptr<FlatUIObject> ImageBranderView::MakeSettingsPanel() {
    auto panel = std::make_shared<IBPanel>(Session().CurrentBrander());
    const std::weak_ptr<FlatUIObject> weak = weak_from_this();
    panel->PanelClosed().Add([weak](IBPanel& closed) {
        if (const auto view = std::dynamic_pointer_cast<ImageBranderView>(weak.lock()))
            view->SettingsPanelClosed(closed);
    });
    return panel;
}

// --- Sharing and the copy list ------------------------------------------------------------------

std::shared_ptr<platform::Picture> ImageBranderView::GetSpreadAsImage() {
    const auto canvas = Canvas();
    const auto page = canvas->Page();
    if (!page)
        return nullptr;
    const bool exportMode = canvas->ExportMode();
    canvas->SetExportMode(true);
    std::shared_ptr<ImageHelper::LargePictureObject> rendered;
    try {
        if (page->GetWidth() <= kSharePictureSide && page->GetHeight() <= kSharePictureSide)
            rendered = canvas->GetFullResolutionExport();
        else if (page->GetHeight() < page->GetWidth())
            rendered = canvas->RenderToImage(kSharePictureSide, -1);
        else
            rendered = canvas->RenderToImage(-1, kSharePictureSide);
    } catch (...) {
        canvas->SetExportMode(exportMode);
        throw;
    }
    canvas->SetExportMode(exportMode);
    CenterCanvas();
    return rendered ? rendered->GetHostPicture() : nullptr;
}

std::optional<std::vector<std::shared_ptr<Image>>> ImageBranderView::CopyListImages() const {
    const auto brander = CurrentBrander();
    if (!brander)
        return std::nullopt;
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& page : brander->Pages)
        if (page)
            images.push_back(page->Img());
    return images;
}
