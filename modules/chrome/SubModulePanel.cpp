#include "modules/chrome/SubModulePanel.h"

#include "core/config/InstallationSettings.h"
#include "core/events/EventManager.h"
#include "core/extensions/TextExtensions.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ModulePointer.h"
#include "modules/chrome/SubModuleItemDataTemplate.h"
#include "persistence/databases/ProjectPreview.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "ui/assets/ChromePictures.h"
#include "ui/styled/InfoButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <functional>
#include <iterator>

using Kind = GlobalDefs::EnumSubProjects;

namespace {

constexpr int kInset = 2;
constexpr int kStripTop = 4;
constexpr int kStripHeight = 76;
constexpr int kAreaBelowStrip = 7;
constexpr int kListTop = 51;
constexpr int kListBelow = 52;
constexpr int kTextLeft = 20;
constexpr int kSubModulePanelCaptionGap = 15;
constexpr int kInfoInset = 13;
constexpr int kInfoTop = 12;
constexpr int kWaitingHeight = 64;

struct KindWords {
    const char* plural;
    const char* singular;
    const char* tutorialPath;
};

KindWords WordsOf(Kind kind) {
    switch (kind) {
    case Kind::Album:
        return {"Albums", "Album", "/v7-album-builder-tutorials/"};
    case Kind::BlogCollage:
        return {"Collages", "Collage", "/v7-blog-collage-tutorials/"};
    case Kind::ImageBrander:
        return {"Image Brands", "Image Brander", "/v7-image-brander-tutorials/"};
    case Kind::Gallery:
        return {"Galleries", "Gallery", "/v7-gallery-designer-tutorials/"};
    }
    return {"", "", ""};
}

// The sub-project shown instead of `deleted` when the open one is deleted: the next of its kind in
// the list, else the one before it; nothing when it is the only one.
std::shared_ptr<ProjectItem> Neighbour(const ProjectPreview& preview, const ProjectItem& deleted) {
    std::vector<std::shared_ptr<ProjectItem>> ofKind;
    for (const auto& record : preview.SubProjects())
        if (auto listed = std::dynamic_pointer_cast<ProjectItem>(record);
            listed && listed->ItemType == deleted.ItemType)
            ofKind.push_back(std::move(listed));
    const auto at = std::find_if(ofKind.begin(), ofKind.end(),
                                 [&](const auto& listed) { return listed->Id() == deleted.Id(); });
    if (at == ofKind.end())
        return nullptr;
    if (std::next(at) != ofKind.end())
        return *std::next(at);
    return at == ofKind.begin() ? nullptr : *std::prev(at);
}

// The white strip across the top, picture and caption included: a press on it, or Space or Return
// while it has the focus, asks for a new sub-project.
class NewItemStrip : public FlatUIObject {
public:
    explicit NewItemStrip(std::function<bool()> pressed) : mPressed(std::move(pressed)) {
        SetFocusKind(KeyboardFocus::Button);
    }

    bool Push() override { return mPressed(); }

protected:
    bool Event_MouseDown(const MouseEvent&) override { return mPressed(); }

private:
    std::function<bool()> mPressed;
};

} // namespace

SubModulePanel::SubModulePanel(ProjectManager& projects, std::shared_ptr<::ProjectPreview> preview, Kind kind)
    : mProjects(projects), mSubProjectType(kind), mProjectPreview(std::move(preview)) {
    SetBackColor(kBackColor);
    SetClosesOnEscape(true);
    // A drop-down over the window: the keys go to it while it shows.
    SetKeyboardScope(true);

    mNewItemPanel = std::make_shared<NewItemStrip>([this] { return HandleNewSubItem(); });
    mNewItemPanel->SetHeight(kNewItemHeight);
    mNewItemPanel->SetWidth(kSize);
    mNewItemPanel->SetBackColor(kAreaColor);

    const auto newPicture = AssetLibrary::NewAlbumIcon();
    mNewitemButton = std::make_shared<FlatUIImageButton>(newPicture);
    mNewitemButton->SetUseOverlay(true);
    mNewitemButton->SetOverlayColor(kNewItemColor);
    // The strip's picture: a press on it is the strip's, which asks for the new sub-project.
    mNewitemButton->SetClickable(false);
    if (newPicture)
        mNewitemButton->Reposition({kTextLeft,
                                    static_cast<int>(kNewItemHeight / 2.0 - newPicture->Height() / 2.0),
                                    newPicture->Width(), newPicture->Height()});
    mNewItemPanel->AddChild(mNewitemButton);

    mNewItemLabel = std::make_shared<FlatUILabel>(NewItemText(), 18, std::string());
    mNewItemLabel->SetTextColor(kNewItemColor);
    mNewItemLabel->SetLeft(mNewitemButton->Right() + kSubModulePanelCaptionGap);
    mNewItemLabel->SetTop(static_cast<int>(mNewItemPanel->Height() / 2.0 - mNewItemLabel->Height() / 2.0));
    mNewItemPanel->AddChild(mNewItemLabel);

    mItemsPanel = std::make_shared<FlatUIObject>();
    mItemsPanel->SetBackColor(kAreaColor);
    mItemsPanel->SetHeight(kSize - mNewItemPanel->Height() - kAreaBelowStrip);

    mItemsLabel = std::make_shared<FlatUILabel>(ItemText(), 16, std::string());
    mItemsLabel->Reposition({kTextLeft, kTextLeft, -1, -1});
    mItemsLabel->SetItalic(true);
    mItemsPanel->AddChild(mItemsLabel);

    mReadAgain.SetPeriod(kRetryMilliseconds);
    mReadAgain.SetAction([this] {
        if (mProjectPreview && mProjectPreview->UpdateSubProjects())
            SetScrollPanel();
    });

    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->SetOrientation(FlatUIScrollbar::Orientation::Vertical);
    mItemsPanel->AddChild(mScrollbar);

    mArrow = std::make_shared<ModulePointer>();

    mTutorialButton = std::make_shared<v7Controls::InfoButton>(
        v7Controls::InfoButtonStyle::ColorSetting::Black, std::string());
    mTutorialButton->SetLink(TutorialLink());
    mTutorialButton->SetLocks(Anchors::Top | Anchors::Right);

    SetWidth(kSize);
    SetHeight(kSize);
    mTutorialButton->SetLeft(Width() - mTutorialButton->Width() - kInfoInset);
    mTutorialButton->SetTop(kInfoTop);
}

std::string SubModulePanel::ItemText() const {
    return Extensions::ReplaceFirst(kYourItems, "{0}", WordsOf(mSubProjectType).plural);
}

std::string SubModulePanel::NewItemText() const {
    return Extensions::ReplaceFirst(kNewItem, "{0}", WordsOf(mSubProjectType).singular);
}

std::string SubModulePanel::TutorialLink() const {
    return InstallationSettings::Value(kTutorialHostSetting) + WordsOf(mSubProjectType).tutorialPath;
}

void SubModulePanel::SetProjectPreview(std::shared_ptr<::ProjectPreview> preview) {
    mProjectPreview = std::move(preview);
    SetScrollPanel();
}

void SubModulePanel::Event_Open() {
    for (const auto& child : std::initializer_list<std::shared_ptr<FlatUIObject>>{mNewItemPanel, mItemsPanel,
                                                                                  mArrow, mTutorialButton})
        AdoptChild(child);
    PositionControls();
}

void SubModulePanel::PositionControls() {
    const int w = Width();
    const int h = Height();
    mNewItemPanel->Reposition({kInset, kStripTop, w - 2 * kInset, kStripHeight});
    mItemsPanel->Reposition(
        {kInset, mNewItemPanel->Bottom() + 1, w - 2 * kInset, h - mNewItemPanel->Height() - kAreaBelowStrip});
    mArrow->Reposition({static_cast<int>(w / 2.0 - mArrow->Width() / 2.0), 0, -1, -1});
    SetScrollPanel();
}

void SubModulePanel::SetScrollPanel() {
    if (mScrollPanel)
        mScrollPanel->Close();
    mScrollPanel = std::make_shared<FlatUIObject>();
    mScrollPanel->SetConstrainChildren(true);
    mScrollPanel->SetHeight(mItemsPanel->Height() - kListBelow);
    mScrollPanel->SetTop(kListTop);
    mScrollbar->SetHeight(mScrollPanel->Height());
    mScrollPanel->SetWidth(mItemsPanel->Width() - kInset);
    mItemsPanel->AddChild(mScrollPanel);
    mScrollbar->SetControlledObject(mScrollPanel);
    // The rows read last stay under the words until the file can be read: never an empty list for
    // a file that is only held.
    const bool waiting = mProjectPreview && mProjectPreview->SubProjectsWaiting();
    mReadAgain.SetMode(waiting ? platform::Timer::Mode::Multiple : platform::Timer::Mode::Off);
    mWaitingLabel.reset();
    int y = 0;
    if (waiting) {
        mWaitingLabel = std::make_shared<FlatUILabel>(kWaitingForProjectFile, 12, std::string());
        mWaitingLabel->SetMultiline(true);
        mWaitingLabel->Reposition(
            {kTextLeft - kInset, 0, mScrollPanel->Width() - 2 * kTextLeft, kWaitingHeight});
        mScrollPanel->AddChild(mWaitingLabel);
        y = kWaitingHeight;
    }

    if (mProjectPreview) {
        const bool canDuplicate = mProjects.CanDuplicateSubProject(mSubProjectType);
        for (const auto& record : mProjectPreview->SubProjects()) {
            const auto item = std::dynamic_pointer_cast<ProjectItem>(record);
            if (!item || item->ItemType != mSubProjectType)
                continue;
            auto row = std::make_shared<SubModuleItemDataTemplate>(item);
            row->SetTop(y);
            row->SetLeft(1);
            if (mActiveSubProject && mActiveSubProject->Id() == item->Id())
                row->SetSelected(true);
            row->DuplicateButton()->SetVisible(canDuplicate);
            row->DeleteRequest().Add(
                [this](SubModuleItemDataTemplate& r, const std::shared_ptr<ProjectItem>& i) {
                    HandleDeleteRequest(r, i);
                });
            row->DuplicateRequest().Add(
                [this](SubModuleItemDataTemplate& r, const std::shared_ptr<ProjectItem>& i) {
                    HandleDuplicateRequest(r, i);
                });
            row->OpenRequest().Add(
                [this](SubModuleItemDataTemplate& r, const std::shared_ptr<ProjectItem>& i) {
                    HandleOpenRequest(r, i);
                });
            mScrollPanel->AddChild(row);
            y += row->Height();
        }
    }

    mScrollbar->Resync();
    if (mScrollbar->Maximum() != 0) {
        mScrollbar->SetVisible(true);
        mScrollPanel->SetWidth(mItemsPanel->Width() - mScrollbar->Width() - kInset);
    } else {
        mScrollbar->SetVisible(false);
        mScrollPanel->SetWidth(mItemsPanel->Width() - kInset);
    }
    for (const auto& row : mScrollPanel->Children())
        if (row != mWaitingLabel)
            row->SetWidth(mScrollPanel->Width());
    mScrollPanel->Invalidate();
    Invalidate();
}

void SubModulePanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    g.SetForeColor(kBorderColor);
    g.SetPenSize(2);
    g.DrawLine(0, -1, mArrow->Left() + 3, -1);
    g.DrawLine(mArrow->Right() - 3, -1, w, -1);
    constexpr platform::Colour kHalfTransparent = 100u << 24;
    g.SetForeColor(kBorderColor | kHalfTransparent);
    g.SetPenSize(1);
    g.DrawLine(0, 1, mArrow->Left() + 3, 1);
    g.DrawLine(mArrow->Right() - 4, 1, w, 1);
}

void SubModulePanel::Event_Closed() {
    mReadAgain.SetMode(platform::Timer::Mode::Off);
    mPanelClosed.Raise(*this);
}

bool SubModulePanel::HandleNewSubItem() {
    // Kept alive across the closing, which lets go of the panel's last owner.
    const auto self = shared_from_this();
    Close();
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<NewProjectSubItemRequestedEvent>(mSubProjectType, nullptr));
    return true;
}

void SubModulePanel::HandleOpenRequest(SubModuleItemDataTemplate&, const std::shared_ptr<ProjectItem>& item) {
    const auto self = shared_from_this();
    const auto chosen = item;
    Close();
    mProjects.LoadSubProject(chosen);
}

bool SubModulePanel::Confirm(const char* message, const std::string& name) {
    return platform::Dialogs().Ask(Extensions::ReplaceFirst(message, "{0}", name), std::string(),
                                   {kOK, kCancel}) == 0;
}

void SubModulePanel::HandleDuplicateRequest(SubModuleItemDataTemplate&,
                                            const std::shared_ptr<ProjectItem>& item) {
    const auto self = shared_from_this();
    const auto chosen = item;
    if (!Confirm(kDuplicateItem, chosen->Name))
        return;
    mProjects.DuplicateSubProject(chosen);
    if (mProjectPreview)
        mProjectPreview->UpdateSubProjects();
    SetScrollPanel();
}

void SubModulePanel::HandleDeleteRequest(SubModuleItemDataTemplate&,
                                         const std::shared_ptr<ProjectItem>& item) {
    const auto self = shared_from_this();
    const auto chosen = item;
    if (!Confirm(kDeleteItem, chosen->Name))
        return;
    const bool wasOpen = mActiveSubProject && mActiveSubProject->Id() == chosen->Id();
    const auto instead = wasOpen && mProjectPreview ? Neighbour(*mProjectPreview, *chosen) : nullptr;
    mProjects.DeleteSubProject(chosen);
    if (mProjectPreview)
        mProjectPreview->UpdateSubProjects();
    if (!wasOpen) {
        SetScrollPanel();
        return;
    }
    Close();
    // Never an empty screen, nor the deleted one's page left open as if it could be edited: the
    // module's next sub-project, or, with none left or none that can be read now (another program
    // holds the file), the project's page that invites to choose a module, over its film strip.
    if (instead)
        mProjects.LoadSubProject(instead);
    const auto open = mProjects.OpenSubproject();
    if (!instead || !open || open->Id() != instead->Id())
        mProjects.Modules().IsolateModule(GlobalDefs::EnumModuleView::GetStarted);
}
