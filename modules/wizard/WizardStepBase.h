#pragma once
// One page of a wizard. The wizard's main panel (WizardMainPanelBase) shows one step at a time,
// asks the current step whether the wizard may go on (Validate), tells it when the user cancels
// (Cancel) and when a catalogue synchronisation has ended (PostSyncUpdate), and reads the
// captions of its Next button from it. While shown, a step's parent is the main panel.
//
// A step builds its page itself in Event_Open, every time it is shown, with the form builders
// below: each makes one control, places it at the running cursor LayoutY and moves the cursor
// below it, so a page is written top to bottom. Closing the step (the panel does it when it
// leaves the step) resets the cursor and closes every control it built; the next showing builds
// the page anew at the same places.
//
// Made with std::make_shared by a subclass; main thread only.
#include "modules/wizard/CatalogueSyncSource.h"
#include "ui/core/FlatUIObject.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

class FlatUIListBox;
class FlatUIMultiLineTextField;
class FlatUIRadioButton;
class FlatUITextField;
class FolderSelectionControl;
class LinkText;
class TileBox;

class WizardStepBase : public FlatUIObject {
public:
    using RadioSelectedEvent = std::function<void(FlatUIRadioButton&)>;

    inline static constexpr const char* kNext = "Next";
    inline static constexpr const char* kFinish = "Finish";
    static constexpr platform::Colour kPageColor = 0xF2F2F2;
    static constexpr int kFirstLayoutY = 10;

    // Light grey, and stretching with the panel on all four sides.
    WizardStepBase();

    // The step-list caption, and AddHeader's text when it is given none.
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // AddDescription's text.
    const std::string& Description() const { return mDescription; }
    void SetDescription(std::string description) { mDescription = std::move(description); }
    // The Next button's caption while this step shows and is not the last step.
    const std::string& NextButtonText() const { return mNextButtonText; }
    void SetNextButtonText(std::string text) { mNextButtonText = std::move(text); }
    // The Next button's caption while this step is the last step.
    const std::string& FinishButtonText() const { return mFinishButtonText; }
    void SetFinishButtonText(std::string text) { mFinishButtonText = std::move(text); }
    // The panel hides its Next button when it shows this step.
    bool HideNextOnStart() const { return mHideNextOnStart; }
    void SetHideNextOnStart(bool hide) { mHideNextOnStart = hide; }
    // What the wizard works on; this class never reads it. Subclasses cast it back.
    const std::any& DataObject() const { return mDataObject; }
    void SetDataObject(std::any data) { mDataObject = std::move(data); }
    // A subclass's result flag for its validation chains; this class never reads it.
    bool Valid() const { return mValid; }
    void SetValid(bool valid) { mValid = valid; }

    // The cursor: where, in the step's coordinates, the next builder places its control.
    int LayoutY() const { return mLayoutY; }
    void SetLayoutY(int y) { mLayoutY = y; }
    // A second cursor for content inside a sub-panel; AddRadioChoice leaves its panel's content
    // height in it.
    int SubLayoutY() const { return mSubLayoutY; }
    void SetSubLayoutY(int y) { mSubLayoutY = y; }
    // The panel of the latest AddRadioChoice; nothing once the step closes.
    const std::shared_ptr<FlatUIObject>& LastRadioChoice() const { return mLastRadioChoice; }

    // --- Called by the main panel ------------------------------------------------------------

    // Raises ValidateHandlers and answers the first true; false when nobody handles it, so a
    // step without validation cannot be left with Next.
    virtual bool Validate();
    // The user cancelled the wizard on this step; nothing in this class.
    virtual void Cancel() {}
    // Just before the step is shown; nothing in this class.
    virtual void UpdateUIState() {}
    // A catalogue synchronisation seen running while the wizard was open has ended: raises
    // DataSyncComplete.
    virtual void PostSyncUpdate();

    DelegateList<bool, WizardStepBase&>& ValidateHandlers() { return mValidate; }
    Delegates<WizardStepBase&>& DataSyncComplete() { return mDataSyncComplete; }
    // The catalogue synchronisation as the wizard showing the step sees it; a step shown by no
    // wizard sees none.
    CatalogueSyncSource CatalogueSync() const;

    // --- Form builders -----------------------------------------------------------------------
    // W and H are the step's size and y the cursor when the builder starts. Every control is a
    // child of the step and lives until the step closes. A height of 0 takes the rest of the page.

    // `text` (Name when empty) at 18 points, at (5, y); cursor y + 40.
    virtual void AddHeader(const std::string& text);
    // 12 points at (10, y - 18), tucked under a header; cursor y + 14.
    virtual void AddSubHeader(const std::string& text);
    // Description, wrapped, at (10, y), W - 10 by 45; cursor y + 50.
    virtual void AddDescription();
    // At (10, y), W - 20 wide; cursor y + height + 10.
    virtual std::shared_ptr<FlatUITextField> AddTextBox(int height);
    virtual std::shared_ptr<FlatUIMultiLineTextField> AddMultiLineTextBox(int height);
    // The rest of the page at (10, y), 60 pixels left free below the list; the cursor stays.
    virtual std::shared_ptr<FlatUIListBox> AddListBox();
    // The rest of the page at (10, y); the cursor stays.
    virtual std::shared_ptr<TileBox> AddTileBox();
    // The catalogue synchronisation's progress over the page (DataSyncPanel), for a step whose
    // catalogue list is still empty; it places itself, and goes at once when nothing runs.
    virtual void AddDataSyncPanel();
    // A read-only folder row at (10, y), W - 20 wide, already open; cursor below it + 10.
    virtual std::shared_ptr<FolderSelectionControl> AddFolderSelectionControl(const std::string& label,
                                                                              const std::string& optionText);
    // The control at (left, top), width by height, each 0 giving 10, y, W - 20 and H - y - 60
    // (the defaults measured from y even when a top is given); cursor top + height + 10.
    virtual void AddUserControl(const std::shared_ptr<FlatUIObject>& control, int height, int width, int left,
                                int top);
    // One option of the step's set of exclusive choices: a framed panel at (50, y), 450 wide, with
    // the title, an optional sub-title and link, and the description, and a radio button at
    // (15, y + 50) that is a child of the step, so all choices of a step form one group. The
    // handler, when given, receives the button when it becomes selected. Cursor: below the panel
    // + 10.
    virtual std::shared_ptr<FlatUIRadioButton>
    AddRadioChoice(const std::string& title, const std::string& subTitle, const std::string& description,
                   RadioSelectedEvent handler, const std::shared_ptr<LinkText>& link);

    // --- Messages for validation code --------------------------------------------------------

    // With the condition true: shows the message (OK) and answers false; else answers true.
    virtual bool AbortIf(bool condition, const std::string& message);
    // With the condition true: asks the message with Yes and No and answers whether Yes was
    // chosen; else answers true.
    virtual bool WarnIf(bool condition, const std::string& message);

protected:
    // Resets the cursor and forgets the last radio choice; the controls close with the step.
    void Event_Close() final;

private:
    std::string mName;
    std::string mDescription;
    std::string mNextButtonText = kNext;
    std::string mFinishButtonText = kFinish;
    bool mHideNextOnStart = false;
    std::any mDataObject;
    bool mValid = false;
    int mLayoutY = kFirstLayoutY;
    int mSubLayoutY = 0;
    std::shared_ptr<FlatUIObject> mLastRadioChoice;
    DelegateList<bool, WizardStepBase&> mValidate;
    Delegates<WizardStepBase&> mDataSyncComplete;
};
