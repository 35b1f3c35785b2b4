#pragma once
// The panel of the new-album wizard: the step list at the left shows the steps of the album type
// chosen (ordering service, preset lab size or custom size), the current step is shown beside
// it, and the panel holds the album state every step reads and writes (page and cover size, lab,
// book line, name, cover picture and file, and the kind of album).
//
// On an existing album the panel works on copies of the album's page and cover sizes that keep
// their ids; the album itself is never touched, so cancelling leaves it as it was and only the
// caller applies the finished wizard's result. A new album starts on the album type step with
// the ordering service chosen; an existing album opens on its last step, except one without a
// usable page size (zero or negative), which opens on the album type step, and one to be
// reformatted for the ordering service, which opens there with that type chosen.
//
// Made with std::make_shared; main thread only.
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/AlbumType.h"
#include "modules/wizard/WizardMainPanelBase.h"

#include <memory>
#include <string>

class Album;
class Company;
class PickAlbumType;
class PrintSize;
class ProjectManager;
class SettingsManager;
namespace platform {
class Picture;
}

class WizardMainPanel : public WizardMainPanelBase {
public:
    inline static constexpr const char* kAlbumOptions = "Album Options";
    inline static constexpr const char* kCreateAlbum = "Create Album";
    inline static constexpr const char* kSaveChanges = "Save Changes";
    inline static constexpr const char* kNoAlbumSize =
        "Please choose the album's size before going on: an album needs a width and a height.";
    static constexpr int kNextButtonMinWidth = 120;

    // The album state the steps share.
    struct AlbumState {
        std::shared_ptr<::PrintSize> PSize;     // never nothing
        std::shared_ptr<::PrintSize> CoverSize; // never nothing
        std::shared_ptr<Company> PrintCompany;
        std::string BookLine;
        std::string AlbumName;
        std::shared_ptr<platform::Picture> CoverImg;
        std::string CoverPath;
        bool Direct = false;
        bool NewAlbum = true;
    };

    // `album` nothing: a new album of the open project of `projects` (which outlives the panel).
    // `convertToDirect`: an existing album that is not ordered through the ordering service is to
    // become one. The lab, book line, size and cover steps reload when a synchronisation seen
    // through `sync` ends.
    WizardMainPanel(ProjectManager& projects, const std::shared_ptr<Album>& album, bool convertToDirect,
                    CatalogueSyncSource sync = {});
    ~WizardMainPanel() override;

    // The settings of the project manager the panel was made with: the steps' catalogue.
    SettingsManager& Settings() const { return mSettings; }
    AlbumState& State() { return mState; }
    const AlbumState& State() const { return mState; }
    AlbumType CurrentAlbumType() const { return mAlbumType; }
    const std::shared_ptr<PickAlbumType>& AlbumTypeStep() const { return mPickAlbumType; }
    const StepArray& DirectList() const { return mDirectList; }
    const StepArray& BasicList() const { return mBasicList; }
    const StepArray& CustomList() const { return mCustomList; }

    // Shows the steps of that type in the step list; the step shown stays.
    virtual void ChangeAlbumType(AlbumType type);
    void ChangeStep(WizardStepListBase& list, const std::shared_ptr<WizardStepBase>& step) override;

    // What the finished wizard hands back: the page size, the cover size (nothing unless it is
    // the page size's own cover), the cover picture's path (an ordering-service cover's template
    // file) and the name.
    MainTopBar::AlbumWizardResult Result() const;

protected:
    std::shared_ptr<WizardStepBase> OpeningStep() const override { return mOpeningStep; }
    void Event_Open() override;
    // An album cannot be made without a page size that has a width and a height.
    bool MayFinish() override;

private:
    struct Sequences;
    WizardMainPanel(const std::shared_ptr<Album>& album, bool convertToDirect, Sequences sequences,
                    CatalogueSyncSource sync);
    const StepArray& ListOf(AlbumType type) const;

    SettingsManager& mSettings;
    AlbumState mState;
    AlbumType mAlbumType = AlbumType::Basic;
    std::shared_ptr<PickAlbumType> mPickAlbumType;
    int mAlbumTypeHandler = 0;
    StepArray mDirectList;
    StepArray mBasicList;
    StepArray mCustomList;
    std::shared_ptr<WizardStepBase> mOpeningStep;
    // Chosen on the type step once the panel opens: for a new album the type the catalogue
    // offers (PickAlbumType::NewAlbumType, as the catalogue offers), for one to reformat the ordering
    // service.
    bool mChooseNewAlbumTypeOnOpen = false;
    bool mSelectDirectOnOpen = false;
};
