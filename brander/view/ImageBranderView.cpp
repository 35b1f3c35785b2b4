#include "brander/view/ImageBranderView.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/controls/BranderDZControl.h"
#include "brander/logos/IBLogoOverlay.h"
#include "brander/model/Brander.h"
#include "brander/planner/IBPlannerPage.h"
#include "brander/planner/IBPlannerView.h"
#include "brander/settings/IBPanel.h"
#include "brander/styles/StylesBrowserPanel.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "images/browser/FilmStrip.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/catalogue/ImageMetaController.h"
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
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <algorithm>
#include <exception>

namespace {

ImageBranderView::CopyListOpener& CopyListOpenerSlot() {
    static ImageBranderView::CopyListOpener opener;
    return opener;
}

ImageBranderView::ShareStarter& ShareStarterSlot() {
    static ImageBranderView::ShareStarter starter;
    return starter;
}

ImageBranderView::PanelMaker& ExportPanelMakerSlot() {
    static ImageBranderView::PanelMaker maker;
    return maker;
}

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

constexpr int kShareButtonSize = 32;
constexpr int kShareButtonInset = 10;
constexpr int kPlannerBelowTopBar = 50;
constexpr int kMenusBelowTopBar = 12;
constexpr int kMenusBesidePanel = 10;
constexpr int kCounterWidth = 100;
constexpr int kCounterHeight = 30;
constexpr int kCounterBottom = 40;
constexpr int kFilterWidth = 220;
constexpr int kFilterHeight = 24;
constexpr int kFilterGap = 20;
constexpr int kApplyMenuMinWidth = 140;
constexpr int kApplyMenuGap = 3;
constexpr int kSharePictureSide = 2400;
constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kWhite = 0xFFFFFF;
// A text made by the text and file-name buttons.
constexpr double kNewTextOffset = 0.2;
constexpr double kNewTextLineHeight = 0.1;
constexpr const char* kNewTextFont = "Arial";

// A copy of the look under the given Id, its texts pointing at it.
std::shared_ptr<BranderLook> CopyUnderId(const BranderLook& look, const Guid& id) {
    auto copy = look.DeepCopy();
    copy->SetId(id);
    for (const auto& text : copy->Texts)
        text->LookId = id.GuidString();
    return copy;
}

} // namespace

ImageBranderView::ImageBranderView(ProjectManager& session)
    : CanvasModuleView(session, GlobalDefs::EnumModuleView::ImageBrander, kModuleId, true) {
    SetCanvasInset(kBranderCanvasInset);
}

void ImageBranderView::SetCopyListOpener(CopyListOpener opener) {
    CopyListOpenerSlot() = std::move(opener);
}

void ImageBranderView::SetShareStarter(ShareStarter starter) {
    ShareStarterSlot() = std::move(starter);
}

void ImageBranderView::SetExportPanelMaker(PanelMaker maker) {
    ExportPanelMakerSlot() = std::move(maker);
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
    controls->AddImageButton(AssetLibrary::CanvasTextIcon(), bound(&ImageBranderView::TextButton),
                             kTextToolTip, true);
    controls->AddImageButton(AssetLibrary::HashIcon(), bound(&ImageBranderView::FileNameButton),
                             kFileNameToolTip, true);
    controls->AddImageButton(AssetLibrary::LogoIcon(), bound(&ImageBranderView::LogoButton), kLogoToolTip,
                             true);
    controls->AddImageTextButton(AssetLibrary::PinIcon(), kPinStyle, bound(&ImageBranderView::PinStyleButton),
                                 kPinStyleToolTip);
    controls->ArrangeChildren();

    mImageCountLabel = std::make_shared<FlatUILabel>("", 18.0, "");
    mImageCountLabel->SetTextAlign(FlatUILabel::Alignment::Centre);
    mImageCountLabel->SetVisible(false);
    AddChild(mImageCountLabel);

    using Direction = v7Controls::CircleButtonStyle::ArrowDirection;
    mNextButton = std::make_shared<v7Controls::CircleButton>(Direction::Right);
    mNextButton->SetLocks(Anchors::Right | Anchors::Top);
    mNextButton->Action().Add(bound(&ImageBranderView::NextImage));
    mNextButton->SetVisible(false);
    AddChild(mNextButton);
    mPreviousButton = std::make_shared<v7Controls::CircleButton>(Direction::Left);
    mPreviousButton->Action().Add(bound(&ImageBranderView::PreviousImage));
    mPreviousButton->SetVisible(false);
    AddChild(mPreviousButton);

    mFilterDropDown = std::make_shared<FlatUIPopupMenu>();
    mFilterDropDown->AddRows({kShowAllImages, kShowHorizontals, kShowVerticals, kShowSelected});
    mFilterDropDown->SetListIndex(0);
    mFilterDropDown->Change().Add([weak](FlatUIPopupMenu&, const std::string& text) {
        if (const auto view = weak.lock())
            view->FilterChanged(text);
    });
    mFilterDropDown->SetVisible(false);
    AddChild(mFilterDropDown);

    auto controller = std::make_shared<ImageMetaController>();
    controller->SetImages(Session().Images());
    auto bar = std::make_shared<ZudodaduSummaryBar>(Session(), controller);
    auto well = std::make_shared<FilmStrip>(Session(), controller, bar);
    well->Reposition({0, Height() - kImageWellHeight, Width(), kImageWellHeight});
    well->SetLocks(Anchors::Left | Anchors::Right | Anchors::Bottom);
    well->Resized().Add([weak](FlatUIObject&) {
        if (const auto view = weak.lock())
            view->ImageWellResized();
    });
    SetImageWellController(controller);
    SetImageWellSummaryBar(bar);
    SetImageWell(well);
    AddChild(well);

    const int plannerTop = TopBar()->Bottom() + kPlannerBelowTopBar;
    mPlanner->Reposition({0, plannerTop, Width(), std::max(0, well->Top() - plannerTop)});

    auto share = std::make_shared<MiniMenu>(kShareButtonInset, TopBar()->Bottom() + kShareButtonInset);
    share->SetCentered(false);
    share->SetHeight(kShareButtonSize);
    AddChild(share);
    share->AddImageButton(
        AssetLibrary::FBFLogoBlue144(),
        [weak](MiniMenuButton&) {
            if (ShareStarterSlot())
                ShareStarterSlot()([weak] {
                    const auto view = weak.lock();
                    return view ? view->GetSpreadAsImage() : nullptr;
                });
        },
        kShareToolTip, false);
    share->ArrangeChildren();
    share->SetVisible(false);
    mShareButton = share;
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

void ImageBranderView::Event_ViewActivated() {
    AddEventListener(std::string(kCopyListEvent), &ImageBranderView::OnCopyForLightroom, true);
    AddEventListener(std::string(EventIds::kStyleSelected), &ImageBranderView::OnStyleSelected, true);
    AddEventListener(std::string(kUndoEvent), &ImageBranderView::OnUndo, true);
    AddEventListener(std::string(kRedoEvent), &ImageBranderView::OnRedo, true);
    if (const auto& well = ImageWell())
        well->SetImages(Session().Images());
    if (const auto& bar = ImageWellSummaryBar())
        bar->SetImages(Session().Images());
    AppLog::Info(this, "ViewActivated");
    if (!mPlanner)
        return;
    Canvas()->SetPage(nullptr);
    CenterCanvas();
    mPlanner->InitializeDefaultLooks();
    TogglePlanner(true);
}

void ImageBranderView::Event_ViewResized() {
    ImageWellResized();
    PlaceTopMenus();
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
    const auto box = CounterBox();
    g.SetForeColor(kWhite);
    g.FillRect(box.Left, box.Top, box.Width, box.Height);
    g.SetForeColor(kBlack);
    g.DrawRect(box.Left, box.Top, box.Width, box.Height);
}

platform::Rect ImageBranderView::CounterBox() const {
    const int bottom = ImageWell() ? ImageWell()->Top() : Height();
    return {Width() / 2 - kCounterWidth / 2, bottom - kCounterBottom, kCounterWidth, kCounterHeight};
}

bool ImageBranderView::Event_KeyDown(const KeyEvent& e) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    const auto& key = e.Key;
    const int code = e.CharCode();
    const bool command = e.Has(Modifier::Control) || e.Has(Modifier::Command);
    const bool designer = Canvas() && Canvas()->Visible();
    constexpr int kCtrlZ = 26;
    constexpr int kCtrlY = 25;
    constexpr int kLeftArrow = 28;
    constexpr int kRightArrow = 29;
    if (command && (key == "Z" || key == "z" || code == kCtrlZ)) {
        if (e.Has(Modifier::Shift))
            Redo();
        else
            Undo();
        return true;
    }
    if (command && (key == "Y" || key == "y" || code == kCtrlY)) {
        Redo();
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
    if (key == "N" || key == "n") {
        auto& settings = SettingsManager::Instance();
        const auto stored = settings.GetPreference(kViewFileNames);
        settings.SetPreference(kViewFileNames, Variant(!(!stored.IsNil() && stored.ToBoolean())));
        FireSimpleEvent(EventIds::kFileNamesToggled);
        return true;
    }
    if ((key == "T" || key == "t") && designer) {
        TextButton();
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
    CloseSidePanel(SidePanel::None);
}

// --- Layout -------------------------------------------------------------------------------------

void ImageBranderView::CenterCanvas() {
    const auto canvas = Canvas();
    if (!canvas || !mPlanner)
        return;
    if (const auto page = canvas->Page(); page && page->GetWidth() > 0 && page->GetHeight() > 0)
        CanvasModuleView::CenterCanvas();
    PlaceCounter();
    PlaceArrowButtons();
    // The filter stands left of the counter, on its line.
    const auto box = CounterBox();
    mFilterDropDown->Reposition({box.Left - kFilterGap - kFilterWidth,
                                 box.Top + (box.Height - kFilterHeight) / 2, kFilterWidth, kFilterHeight});
    if (mDropZoneControls)
        mDropZoneControls->ResyncPosition();
    Invalidate();
}

void ImageBranderView::PlaceCounter() {
    const auto box = CounterBox();
    mImageCountLabel->SetLeft(Whole(box.Left + box.Width / 2.0 - mImageCountLabel->Width() / 2.0));
    mImageCountLabel->SetTop(Whole(box.Top + box.Height / 2.0 - mImageCountLabel->Height() / 2.0));
}

void ImageBranderView::PlaceArrowButtons() {
    const auto canvas = Canvas();
    const int w = Width();
    mPreviousButton->SetLeft(std::clamp(canvas->Left() - mPreviousButton->Width() - kArrowCanvasGap,
                                        kArrowMinimumInset, kArrowEdgeInset));
    mNextButton->SetLeft(std::clamp(
        canvas->Right() + kArrowCanvasGap, w - mNextButton->Width() - kArrowEdgeInset,
        std::max(w - mNextButton->Width() - kArrowMinimumInset, w - mNextButton->Width() - kArrowEdgeInset)));
    const int wellTop = ImageWell() ? ImageWell()->Top() : Height();
    const int barHeight = TopBar() ? TopBar()->Height() : 0;
    for (const auto& button : {mPreviousButton, mNextButton})
        button->SetTop(Whole((wellTop + barHeight - button->Height()) / 2.0));
}

void ImageBranderView::ImageWellResized() {
    if (mPlanner && TopBar() && ImageWell()) {
        const int top = TopBar()->Bottom();
        mPlanner->Reposition({0, top, Width(), std::max(0, ImageWell()->Top() - top)});
    }
    PositionRightPanel();
    CenterCanvas();
}

void ImageBranderView::NeedCanvasResize() {
    Canvas()->DeselectAll();
    CenterCanvas();
}

// --- Filter and navigation ----------------------------------------------------------------------

void ImageBranderView::SetPageFilter(PageFilterType filter) {
    mPageFilter = filter;
    const int row = static_cast<int>(filter);
    if (mFilterDropDown && row >= 0 && row <= 3)
        mFilterDropDown->SetListIndex(row);
}

bool ImageBranderView::PageInFilter(const std::shared_ptr<CanvasContent>& page, PageFilterType filter) const {
    if (!page)
        return false;
    switch (filter) {
    case PageFilterType::AllImages:
        return true;
    case PageFilterType::Horizontals:
        return page->GetHeight() < page->GetWidth();
    case PageFilterType::Verticals:
        return page->GetHeight() >= page->GetWidth();
    case PageFilterType::Selected:
        return mPlanner && std::any_of(mPlanner->Pages().begin(), mPlanner->Pages().end(),
                                       [&](const auto& p) { return p->Selected() && p->Content() == page; });
    }
    return false;
}

bool ImageBranderView::IsHorizontal(const std::shared_ptr<CanvasContent>& page) const {
    return PageInFilter(page, PageFilterType::Horizontals);
}

void ImageBranderView::FilterChanged(const std::string& text) {
    History::Record({});
    const char* captions[] = {kShowAllImages, kShowHorizontals, kShowVerticals, kShowSelected};
    for (int row = 0; row < 4; ++row)
        if (text == captions[row]) {
            SetPageFilter(static_cast<PageFilterType>(row));
            break;
        }
    UpdateImageCountLabel();
}

void ImageBranderView::NextImage() {
    AppLog::Info(this, "Next Image");
    if (!mPlanner)
        return;
    const auto shown = Canvas()->Page();
    std::shared_ptr<CanvasContent> first;
    std::shared_ptr<CanvasContent> target;
    bool passed = false;
    for (const auto& page : mPlanner->Pages()) {
        const auto& content = page->Content();
        if (PageInFilter(content, mPageFilter)) {
            if (!first)
                first = content;
            if (passed) {
                target = content;
                break;
            }
        }
        if (content && content == shown)
            passed = true;
    }
    if (!target)
        target = first;
    if (target)
        SwitchCanvasToPage(target);
}

void ImageBranderView::PreviousImage() {
    AppLog::Info(this, "Previous Image");
    if (!mPlanner)
        return;
    const auto shown = Canvas()->Page();
    std::shared_ptr<CanvasContent> candidate;
    for (const auto& page : mPlanner->Pages()) {
        const auto& content = page->Content();
        if (content && content == shown) {
            if (candidate)
                break;
            continue;
        }
        if (PageInFilter(content, mPageFilter))
            candidate = content;
    }
    if (candidate)
        SwitchCanvasToPage(candidate);
}

void ImageBranderView::SwitchCanvasToPage(const std::shared_ptr<CanvasContent>& page) {
    const auto canvas = Canvas();
    canvas->SetPage(page);
    if (page && !page->Children.empty())
        page->Children.front()->SetParentCanvas(canvas);
    if (mDropZoneControls) {
        const auto branded = std::dynamic_pointer_cast<BranderPage>(page);
        mDropZoneControls->SetHandledDZ(branded ? branded->DZ() : nullptr);
        mDropZoneControls->SetDropDown(nullptr);
        mDropZoneControls->ResyncPosition();
    }
    CenterCanvas();
    Invalidate();
    UpdateImageCountLabel();
}

void ImageBranderView::UpdateImageCountLabel() {
    if (!mPlanner || !mImageCountLabel)
        return;
    const auto shown = Canvas()->Page();
    int count = 0;
    int position = 0;
    for (const auto& page : mPlanner->Pages())
        if (PageInFilter(page->Content(), mPageFilter)) {
            ++count;
            if (page->Content() == shown)
                position = count;
        }
    mImageCountLabel->SetText((position > 0 ? std::to_string(position) : std::string("*")) + "/" +
                              std::to_string(count));
    PlaceCounter();
    mImageCountLabel->SetVisible(true);
    Invalidate();
}

void ImageBranderView::MakeDropZoneControls() {
    CloseDropZoneControls();
    const auto canvas = Canvas();
    const auto page = std::dynamic_pointer_cast<BranderPage>(canvas->Page());
    mDropZoneControls = std::make_shared<BranderDZControl>(page ? page->DZ() : nullptr, mEditingLook);
    const std::weak_ptr<ImageBranderView> weak =
        std::static_pointer_cast<ImageBranderView>(shared_from_this());
    mDropZoneControls->CanvasSizeChanged().Add([weak] {
        if (const auto view = weak.lock())
            view->NeedCanvasResize();
    });
    canvas->AddChild(mDropZoneControls);
    mDropZoneControls->ResyncPosition();
}

void ImageBranderView::CloseDropZoneControls() {
    if (const auto control = std::exchange(mDropZoneControls, nullptr))
        control->Close();
}

void ImageBranderView::TogglePlanner(bool forcePlanner) {
    if (!mPlanner)
        return;
    CloseMenus();
    const auto canvas = Canvas();
    canvas->DeselectAll();
    const std::shared_ptr<FlatUIObject> designerOnly[] = {mZudodaduMenu,    canvas,      CanvasControls(),
                                                          mImageCountLabel, mNextButton, mPreviousButton,
                                                          mFilterDropDown};
    if (!mPlanner->Visible() || forcePlanner) {
        AppLog::Info(this, "Switch To Planner");
        const auto brander = CurrentBrander();
        if (History::Target() != brander)
            History::SetTarget(brander, false);
        mPlanner->SetBrander(brander);
        mPlanner->ResetView();
        mPlanner->SetVisible(true);
        mPlannerMenu->SetVisible(true);
        mShareButton->SetVisible(false);
        for (const auto& object : designerOnly)
            object->SetVisible(false);
        CloseDropZoneControls();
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
        if (!mCachedLook)
            mCachedLook = std::make_shared<BranderLook>();
        // A fresh copy with an empty history: an undo never reaches a look of an earlier visit.
        mEditingLook = mCachedLook->DeepCopy();
        canvas->SetLook(mEditingLook);
        History::SetTarget(mEditingLook, true);
        // Shared only where the program can share.
        mShareButton->SetVisible(static_cast<bool>(ShareStarterSlot()));
        mPlanner->SetVisible(false);
        mPlannerMenu->SetVisible(false);
        mZudodaduMenu->SetVisible(true);
        canvas->SetVisible(true);
        CanvasControls()->SetVisible(true);
        if (!page->Children.empty())
            page->Children.front()->SetParentCanvas(canvas);
        // The double click that opened the designer must not also act on the canvas.
        canvas->SetFrameInputSuppressed(true);
        MakeDropZoneControls();
        mNextButton->SetVisible(true);
        mPreviousButton->SetVisible(true);
        mFilterDropDown->SetVisible(true);
        SetPageFilter(mPlanner->SelectedPageCount() > 1 ? PageFilterType::Selected
                                                        : PageFilterType::AllImages);
        Session().Export().SetDisallowExport(true);
        Session().Export().SetDisallowExportMessage(kDisallowExportText);
        CenterCanvas();
        UpdateImageCountLabel();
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
    const auto command = [weak](void (ImageBranderView::*method)()) {
        return [weak, method](SubMenuButton&) {
            if (const auto view = weak.lock())
                ((*view).*method)();
        };
    };
    auto menu = std::make_shared<SubMenuPanel>(true);
    menu->SetMinWidth(kApplyMenuMinWidth);
    for (const auto& choice : ApplyChoices())
        menu->AddButton(choice.MenuCaption, command(choice.Apply), "");
    button.AddChild(menu);
    menu->SetTop(button.Height() + kApplyMenuGap);
    menu->SetLeft(button.Width() - menu->Width());
    menu->ArrangeChildren();
    mApplyMenu = menu;
}

std::vector<ImageBranderView::ApplyChoice> ImageBranderView::ApplyChoices() const {
    std::vector<ApplyChoice> choices;
    const auto page = Canvas()->Page();
    if (mPlanner && mPlanner->SelectedPageCount() >= 2 && PageInFilter(page, PageFilterType::Selected))
        choices.push_back({kApplyToSelected, kExportApplyToSelected, &ImageBranderView::ApplyToSelected});
    choices.push_back({kApplyToAll, kExportApplyToAll, &ImageBranderView::ApplyToAll});
    if (PageInFilter(page, PageFilterType::Horizontals))
        choices.push_back(
            {kApplyToHorizontals, kExportApplyToHorizontals, &ImageBranderView::ApplyToHorizontals});
    else if (PageInFilter(page, PageFilterType::Verticals))
        choices.push_back({kApplyToVerticals, kExportApplyToVerticals, &ImageBranderView::ApplyToVerticals});
    choices.push_back({kApplyToThisImage, kExportApplyToThisImage, &ImageBranderView::ApplyToThisImage});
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
    const BranderLook blank;
    const BranderLook& shown = applied ? *applied : blank;
    // The logo's picture is not among what looks compare: a logo given or taken away is.
    return mEditingLook->IsMeaningfullyDifferentFrom(shown) ||
           static_cast<bool>(mEditingLook->Logo()) != static_cast<bool>(shown.Logo()) ||
           mEditingLook->PersonalLogo != shown.PersonalLogo;
}

bool ImageBranderView::ApplyBeforeExport() {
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
        (this->*choices[static_cast<std::size_t>(answer)].Apply)();
    return true;
}

void ImageBranderView::ApplyTo(const char* logLine,
                               const std::function<bool(const std::shared_ptr<CanvasContent>&)>& targets,
                               bool horizontalDefault, bool verticalDefault) {
    AppLog::Info(this, logLine);
    const auto look = mEditingLook;
    if (!look)
        return;
    TogglePlanner(false);
    History::Record({});
    try {
        SaveStyle(look, false);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("Unable to store the applied look as a style: ") + error.what());
        FireNotification(kStyleNotSaved, kNoticeSeconds);
    }
    look->NewId();
    for (const auto& page : mPlanner->Pages()) {
        const auto& content = page->Content();
        if (!content || !targets(content))
            continue;
        content->SetLook(look);
        content->SetThumbnail(nullptr);
    }
    if (horizontalDefault)
        mPlanner->SetDefaultHLook(look);
    if (verticalDefault)
        mPlanner->SetDefaultVLook(look);
    mPlanner->Invalidate();
}

void ImageBranderView::ApplyToAll() {
    ApplyTo(
        "Apply To All", [](const auto&) { return true; }, true, true);
}

void ImageBranderView::ApplyToHorizontals() {
    ApplyTo(
        "Apply To Horizontals", [this](const auto& page) { return IsHorizontal(page); }, true, false);
}

void ImageBranderView::ApplyToVerticals() {
    ApplyTo(
        "Apply To Verticals",
        [this](const auto& page) { return PageInFilter(page, PageFilterType::Verticals); }, false, true);
}

void ImageBranderView::ApplyToSelected() {
    ApplyTo(
        "Apply To Selected",
        [this](const auto& page) { return PageInFilter(page, PageFilterType::Selected); }, false, false);
}

void ImageBranderView::ApplyToThisImage() {
    const auto shown = Canvas()->Page();
    ApplyTo(
        "Apply To Single Image", [shown](const auto& page) { return page == shown; }, false, false);
}

void ImageBranderView::SaveStyle(const std::shared_ptr<BranderLook>& look, bool pinned) {
    look->Name = pinned ? kLookNamePinned : kLookNameRecent;
    SettingsManager::Instance().SaveCustomLook(*look, pinned);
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
    if (!mCachedLook)
        return;
    History::Record({});
    CloseMenus();
    Canvas()->DeselectAll();
    // Under the Id of the look it replaces, so an undo rolls the new copy back.
    mEditingLook = CopyUnderId(*mCachedLook, mEditingLook ? mEditingLook->Id() : Guid());
    Canvas()->SetLook(mEditingLook);
    History::AssignTarget(mEditingLook);
    if (mDropZoneControls) {
        mDropZoneControls->SetHandledLook(mEditingLook);
        mDropZoneControls->SetDropDown(nullptr);
    }
    CenterCanvas();
    Invalidate();
}

void ImageBranderView::Undo() {
    AppLog::Info(this, "Undo");
    History::Undo();
    AfterHistoryStep();
}

void ImageBranderView::Redo() {
    AppLog::Info(this, "Redo");
    History::Redo();
    AfterHistoryStep();
}

void ImageBranderView::OnUndo(const std::shared_ptr<EventObject>&) {
    Undo();
}

void ImageBranderView::OnRedo(const std::shared_ptr<EventObject>&) {
    Redo();
}

void ImageBranderView::AfterHistoryStep() {
    if (mPlanner)
        mPlanner->SyncToProject(true);
    if (const auto canvas = Canvas()) {
        canvas->DeselectAll();
        canvas->ClearCaches();
    }
    if (mEditingLook)
        mEditingLook->Invalidate();
    FireSimpleEvent(EventIds::kImagePlacementChanged);
    CenterCanvas();
    Invalidate();
}

// --- Tools --------------------------------------------------------------------------------------

void ImageBranderView::ColorBarButton() {
    AppLog::Info(this, "Color Bar Button");
    if (!mEditingLook)
        return;
    History::Record({});
    if (mEditingLook->BarColorAlpha() == 255) {
        mEditingLook->SetBarColorAlpha(0);
        mEditingLook->ShowBar = true;
    } else {
        mEditingLook->ShowBar = !mEditingLook->ShowBar;
    }
    Canvas()->DeselectAll();
    Invalidate();
}

void ImageBranderView::AddText(const std::string& rawText) {
    if (!mEditingLook)
        return;
    History::Record({});
    auto text = std::make_shared<BranderText>();
    text->LookId = mEditingLook->Id().GuidString();
    text->AnchorType = BranderLook::WorkArea;
    text->Corner = BranderLook::TopLeft;
    text->XPercent = kNewTextOffset;
    text->YPercent = kNewTextOffset;
    text->SetFont(kNewTextFont);
    text->SetRawText(rawText);
    text->SetLineHeightPercent(kNewTextLineHeight);
    text->SetTextColor(Color(0x000000));
    mEditingLook->Texts.push_back(std::move(text));
    Canvas()->DeselectAll();
    Invalidate();
}

void ImageBranderView::TextButton() {
    AddText(kText);
}

void ImageBranderView::FileNameButton() {
    AppLog::Info(this, "File Name Button");
    AddText("(FILENAME)");
}

void ImageBranderView::LogoButton() {
    AppLog::Info(this, "Logo Button");
    if (!mEditingLook)
        return;
    History::Record({});
    AddChild(std::make_shared<IBLogoOverlay>(mEditingLook));
    Canvas()->DeselectAll();
    Invalidate();
}

void ImageBranderView::PinStyleButton() {
    AppLog::Info(this, "Pin Style");
    if (!mEditingLook)
        return;
    try {
        SaveStyle(mEditingLook, true);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("Unable to pin the style: ") + error.what());
        FireNotification(kStyleNotSaved, kNoticeSeconds);
    }
}

void ImageBranderView::OnStyleSelected(const std::shared_ptr<EventObject>& e) {
    AppLog::Info(this, "Style Selected");
    const auto chosen = std::dynamic_pointer_cast<StyleSelectedEvent>(e);
    if (!chosen || !chosen->Look || !mEditingLook || !Canvas()->Page())
        return;
    History::Record({});
    mLastLoadedLook = chosen->Look;
    auto look = CopyUnderId(*mLastLoadedLook, mEditingLook->Id());
    if (!chosen->Personal && mEditingLook->PersonalLogo && mEditingLook->Logo()) {
        look->SetLogo(mEditingLook->Logo());
        look->PersonalLogo = true;
    }
    mEditingLook = look;
    History::AssignTarget(mEditingLook);
    Canvas()->SetLook(mEditingLook);
    MakeDropZoneControls();
    Canvas()->DeselectAll();
    Invalidate();
    CenterCanvas();
}

// --- Side panels --------------------------------------------------------------------------------

std::shared_ptr<FlatUIObject> ImageBranderView::OpenSidePanel() const {
    const auto& panel = RightPopupPanel();
    return panel && !panel->Closed() ? panel : nullptr;
}

bool ImageBranderView::CloseSidePanel(SidePanel kind) {
    const auto panel = RightPopupPanel();
    // A panel that closed itself no longer shows: the request opens a new one.
    const bool same = panel && !panel->Closed() && mSidePanel == kind;
    if (panel)
        panel->Close();
    SetRightPopupPanel(nullptr);
    mSidePanel = SidePanel::None;
    PlaceTopMenus();
    return same;
}

void ImageBranderView::PlaceTopMenus() {
    // The menus stand left of an open side panel, which would cover them.
    const auto panel = OpenSidePanel();
    const int right =
        panel ? panel->AbsoluteLeft() - AbsoluteLeft() - kMenusBesidePanel : Width() - kTopMenuRightInset;
    for (const auto& menu : {mPlannerMenu, mZudodaduMenu})
        if (menu)
            menu->SetLeft(right - menu->Width());
    Invalidate();
}

void ImageBranderView::OpenSidePanel(SidePanel kind, std::shared_ptr<FlatUIObject> panel) {
    if (!panel)
        return;
    SetRightPopupPanel(panel);
    mSidePanel = kind;
    RecursiveParent()->AddChild(panel);
    PositionRightPanel();
    PlaceTopMenus();
}

void ImageBranderView::LaunchStylesPanel() {
    if (CloseSidePanel(SidePanel::Styles))
        return;
    OpenSidePanel(SidePanel::Styles, std::make_shared<StylesBrowserPanel>(Session()));
}

void ImageBranderView::LaunchSettingsPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects kind) {
    if (kind != GlobalDefs::EnumSubProjects::ImageBrander || CloseSidePanel(SidePanel::Settings))
        return;
    auto panel = std::make_shared<IBPanel>(Session().CurrentBrander());
    const std::weak_ptr<ImageBranderView> weak =
        std::static_pointer_cast<ImageBranderView>(shared_from_this());
    panel->PanelClosed().Add([weak](IBPanel& closed) {
        const auto view = weak.lock();
        if (!view)
            return;
        // A panel that closed itself is no longer the view's.
        if (view->RightPopupPanel().get() == &closed) {
            view->SetRightPopupPanel(nullptr);
            view->mSidePanel = SidePanel::None;
            view->PlaceTopMenus();
        }
        if (view->TopBar())
            view->TopBar()->UpdateUI();
    });
    OpenSidePanel(SidePanel::Settings, panel);
}

void ImageBranderView::LaunchExportPanel(ZudodaduTopBar&, GlobalDefs::EnumSubProjects kind) {
    if (kind != GlobalDefs::EnumSubProjects::ImageBrander || CloseSidePanel(SidePanel::Export))
        return;
    if (!ApplyBeforeExport())
        return;
    if (const auto& make = ExportPanelMakerSlot())
        OpenSidePanel(SidePanel::Export, make(Session()));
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

void ImageBranderView::OnCopyForLightroom(const std::shared_ptr<EventObject>&) {
    const auto brander = CurrentBrander();
    const auto& open = CopyListOpenerSlot();
    if (!brander || !open)
        return;
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& page : brander->Pages)
        if (page)
            images.push_back(page->Img());
    open(images);
}
