#include "album/wizard/WizardMainPanel.h"

#include "album/model/Album.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/PickBasicCompany.h"
#include "album/wizard/PickBasicSize.h"
#include "album/wizard/PickBookLine.h"
#include "album/wizard/PickCustomCover.h"
#include "album/wizard/PickCustomSize.h"
#include "album/wizard/PickDirectCompany.h"
#include "album/wizard/PickDirectCover.h"
#include "album/wizard/PickDirectSize.h"
#include "album/wizard/ReviewStep.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/CataloguePicture.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/JSONItem.h"
#include "ui/styled/CapsuleButton.h"

#include <algorithm>

namespace {

// A size with nothing chosen yet: no length, no resolution, no units.
std::shared_ptr<PrintSize> BlankSize(PersistenceManager& engine) {
    auto size = std::make_shared<PrintSize>(engine);
    size->SetWidth(0);
    size->SetHeight(0);
    size->SetDpi(0);
    size->SetUnits("");
    return size;
}

// The wizard's own copy of an album's size, under the same id, so that nothing the steps do
// reaches the album before the caller applies the result.
std::shared_ptr<PrintSize> PrivateCopy(const PrintSize& size) {
    auto copy = std::static_pointer_cast<PrintSize>(size.Clone(false));
    copy->CoverId = size.CoverId;
    return copy;
}

bool HasArea(const PrintSize& size) {
    return size.Width() > 0 && size.Height() > 0;
}

bool IsCustomSize(const PrintSize& size) {
    return size.VendorId.IsEmpty();
}

// The album's page and cover sizes; nothing for a size whose stored copy cannot be read, which
// the user then chooses again.
struct AlbumSizes {
    std::shared_ptr<PrintSize> Page;
    std::shared_ptr<PrintSize> Cover;
};

AlbumSizes SizesOf(Album& album) {
    AlbumSizes sizes;
    try {
        sizes.Page = album.PrintSize();
        sizes.Cover = album.CoverSize();
    } catch (const platform::JSONException& e) {
        AppLog::Error(&album, std::string("The album's size cannot be read: ") + e.what());
    }
    return sizes;
}

} // namespace

struct WizardMainPanel::Sequences {
    ProjectManager& Projects;
    std::shared_ptr<PickAlbumType> Pick = std::make_shared<PickAlbumType>();
    StepArray Direct{Pick,
                     std::make_shared<PickDirectCompany>(),
                     std::make_shared<PickBookLine>(),
                     std::make_shared<PickDirectSize>(),
                     std::make_shared<PickDirectCover>(),
                     std::make_shared<ReviewStep>(Projects)};
    StepArray Basic{Pick,
                    std::make_shared<PickBasicCompany>(),
                    std::make_shared<PickBookLine>(),
                    std::make_shared<PickBasicSize>(),
                    std::make_shared<PickCustomCover>(),
                    std::make_shared<ReviewStep>(Projects)};
    StepArray Custom{Pick, std::make_shared<PickCustomSize>(), std::make_shared<PickCustomCover>(),
                     std::make_shared<ReviewStep>(Projects)};
    AlbumType Type = AlbumType::Basic;

    const StepArray& Of(AlbumType type) const {
        return type == AlbumType::Direct ? Direct : type == AlbumType::Basic ? Basic : Custom;
    }
};

namespace {

// The album's kind as the wizard first shows it; nothing but the album's page size decides.
AlbumType KindOf(const PrintSize* page) {
    if (!page || IsCustomSize(*page))
        return AlbumType::Custom;
    return page->Direct ? AlbumType::Direct : AlbumType::Basic;
}

} // namespace

WizardMainPanel::WizardMainPanel(ProjectManager& projects, const std::shared_ptr<Album>& album,
                                 bool convertToDirect, CatalogueSyncSource sync)
    : WizardMainPanel(
          album, convertToDirect,
          [&] {
              Sequences sequences{projects};
              sequences.Type = album ? KindOf(SizesOf(*album).Page.get()) : AlbumType::Basic;
              return sequences;
          }(),
          std::move(sync)) {}

WizardMainPanel::WizardMainPanel(const std::shared_ptr<Album>& album, bool convertToDirect,
                                 Sequences sequences, CatalogueSyncSource sync)
    : WizardMainPanelBase(kAlbumOptions, sequences.Of(sequences.Type), std::any(), nullptr, std::move(sync)),
      mSettings(sequences.Projects.Settings()), mAlbumType(sequences.Type), mPickAlbumType(sequences.Pick),
      mDirectList(std::move(sequences.Direct)), mBasicList(std::move(sequences.Basic)),
      mCustomList(std::move(sequences.Custom)) {
    mState.PSize = BlankSize(mSettings.Engine());
    mState.CoverSize = BlankSize(mSettings.Engine());
    // The step is the panel's child while shown: its handler may refer to the panel directly.
    mAlbumTypeHandler = mPickAlbumType->AlbumTypePicked().Add(
        [this](PickAlbumType&, AlbumType type) { ChangeAlbumType(type); });
    mOpeningStep = mPickAlbumType;

    if (!album) {
        mState.NewAlbum = true;
        mChooseNewAlbumTypeOnOpen = true;
        return;
    }
    mState.NewAlbum = false;
    mState.AlbumName = album->Name;
    const auto sizes = SizesOf(*album);
    if (sizes.Page)
        mState.PSize = PrivateCopy(*sizes.Page);
    mState.BookLine = mState.PSize->GroupTag;
    if (const auto& cover = sizes.Cover) {
        mState.CoverSize = PrivateCopy(*cover);
        mState.PSize->CoverId = mState.CoverSize->Id();
        mState.CoverImg = album->CoverImage();
        mState.CoverPath = album->CoverFileName();
    }
    if (!IsCustomSize(*mState.PSize))
        mState.PrintCompany = mSettings.GetPrintCompany(mState.PSize->VendorId);
    mState.Direct = mState.PSize->Direct;

    // A size without area cannot be designed on: the user chooses again from the start.
    if (!HasArea(*mState.PSize))
        return;
    if (convertToDirect && !mState.PSize->Direct) {
        mSelectDirectOnOpen = true;
        return;
    }
    mOpeningStep = ListOf(mAlbumType).back();
}

WizardMainPanel::~WizardMainPanel() {
    mPickAlbumType->AlbumTypePicked().Remove(mAlbumTypeHandler);
}

const WizardMainPanel::StepArray& WizardMainPanel::ListOf(AlbumType type) const {
    return type == AlbumType::Direct ? mDirectList : type == AlbumType::Basic ? mBasicList : mCustomList;
}

void WizardMainPanel::Event_Open() {
    WizardMainPanelBase::Event_Open();
    if (mSelectDirectOnOpen)
        mPickAlbumType->Choose(AlbumType::Direct);
    else if (mChooseNewAlbumTypeOnOpen)
        mPickAlbumType->Choose(mPickAlbumType->NewAlbumType());
}

void WizardMainPanel::ChangeAlbumType(AlbumType type) {
    mAlbumType = type;
    StepList()->BuildList(ListOf(type));
    StepList()->InvalidateAll();
}

void WizardMainPanel::ChangeStep(WizardStepListBase& list, const std::shared_ptr<WizardStepBase>& step) {
    WizardMainPanelBase::ChangeStep(list, step);
    const auto& listed = StepList()->Steps();
    if (!step || listed.empty() || listed.back() != step)
        return;
    // The last step creates a new album or saves the changes to the one being edited.
    NextButton()->SetLabel(mState.NewAlbum ? kCreateAlbum : kSaveChanges);
    NextButton()->Invalidate();
}

bool WizardMainPanel::MayFinish() {
    if (mState.PSize && HasArea(*mState.PSize))
        return true;
    platform::Dialogs().ShowMessage(kNoAlbumSize);
    return false;
}

MainTopBar::AlbumWizardResult WizardMainPanel::Result() const {
    MainTopBar::AlbumWizardResult result;
    result.PageSize = mState.PSize;
    result.Name = mState.AlbumName;
    result.CoverPath = mState.CoverPath;
    const auto& cover = mState.CoverSize;
    if (cover && cover->Direct) {
        const auto path = CataloguePicture::PathOf(CataloguePicture::kTemplatesFolder, cover->Id());
        result.CoverPath = path ? path->string() : std::string();
    }
    // Only the page size's own cover goes with it; two sizes without ids count as matching.
    if (cover && mState.PSize) {
        const Guid none(true);
        if (mState.PSize->CoverId.value_or(none) == cover->Id())
            result.CoverSize = cover;
    }
    return result;
}
