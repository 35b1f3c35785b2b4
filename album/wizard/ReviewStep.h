#pragma once
// The closing step of every album type: a read-only summary of what the earlier steps chose
// (album type, print lab, book line, page size with its spreads and single pages, cover), the
// album's name, and for a preset lab size a link that turns the catalogue size into a custom size
// the user can edit.
//
// Validation takes the name only when it is not empty and no other album of the open project
// has it (letter case aside); the album being changed does not count against itself. The step
// never writes to the project or the catalogue.
#include "album/wizard/WizardStep.h"
#include "modules/wizard/WizardSummaryPanel.h"

#include <memory>
#include <string>
#include <vector>

class FlatUITextField;
class LinkText;
class ProjectManager;

class ReviewStep : public WizardStep {
public:
    inline static constexpr const char* kReview = "Review";
    inline static constexpr const char* kAlbumType = "Album Type";
    inline static constexpr const char* kBasicSizeType = "Basic Album";
    inline static constexpr const char* kCustomSizeType = "Custom Size Album";
    inline static constexpr const char* kDirectSizeType = "Orvix Direct Album";
    inline static constexpr const char* kAlbumCompany = "Album Company";
    inline static constexpr const char* kBookLine = "Book Line";
    inline static constexpr const char* kAlbumSize = "Album Size";
    inline static constexpr const char* kRightStart = "Single First/Last Pages (Right Start)";
    inline static constexpr const char* kLeftStart = "Spreads Only (Left Start)";
    inline static constexpr const char* kSpread = "Spread";
    inline static constexpr const char* kSingle = "Single";
    inline static constexpr const char* kCoverType = "Cover";
    inline static constexpr const char* kTemplate = "Template";
    inline static constexpr const char* kSize = "Size";
    inline static constexpr const char* kCustom = "Custom";
    inline static constexpr const char* kLinkLabel = "Click here to customize this album size";
    inline static constexpr const char* kAlbumNameLabel = "Album Name";
    inline static constexpr const char* kAlbumNameCueText = "Enter a name for your album";
    inline static constexpr const char* kNeedName = "Please give this album a name.";
    inline static constexpr const char* kDuplicateName =
        "The name you have entered is already in use by another album attached to this project.";

    static constexpr int kLineHeight = 30;
    static constexpr int kSummaryMargin = 15;

    // Checks the name against the other albums of the open project of `projects`, which outlives
    // the step.
    explicit ReviewStep(ProjectManager& projects);

    // Takes the typed name as the album's name when it may be used.
    bool Validate() override;

    // The form while the step shows.
    const std::shared_ptr<WizardSummaryPanel>& ReviewPanel() const { return mReviewPanel; }
    const std::shared_ptr<FlatUITextField>& NameField() const { return mNameField; }
    const std::shared_ptr<LinkText>& CustomizeLink() const { return mCustomizeLink; }

protected:
    void Event_Open() override;

    // The grey summary box at the cursor; before any AddData.
    virtual void AddReviewPanel();
    // One row of the summary: a bold heading and an italic line per value; the box grows.
    virtual void AddData(const std::string& label, const std::vector<std::string>& values);
    // The customize link, right-aligned under the summary box.
    virtual void AddCustomizeLinkText();
    // The name label and field at the step's bottom right.
    virtual void AddNameField();
    // The link: the album continues as a custom size, a copy of the preset size under a new id,
    // on the custom size step.
    virtual void SwitchToCustomize();

private:
    ProjectManager& mProjects;
    std::shared_ptr<FlatUITextField> mNameField;
    std::shared_ptr<WizardSummaryPanel> mReviewPanel;
    std::shared_ptr<LinkText> mCustomizeLink;
};
