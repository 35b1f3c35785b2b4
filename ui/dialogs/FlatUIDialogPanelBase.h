#pragma once
// The base of every modal dialog's panel: a light grey face with the program's logo in its
// top-left corner and a thin translucent frame, an optional centred header, and Cancel and OK
// capsule buttons centred 10 pixels above its bottom edge (Cancel always on the left, 20 pixels
// apart). A FlatUIDialogWindow hosts the panel alone; the panel ends the dialog by raising
// CloseRequest after setting Result, from its buttons' handlers. The panel is a keyboard scope:
// Tab goes round its controls, Return presses OK (the default button) and Escape closes it as
// Cancel does; it opens with the focus on its first control unless HandleOpen placed it.
//
// Subclass constructors run this one first, then set the panel's size and make their controls
// and buttons; controls of the panel itself are added when it opens (HandleOpen), since a panel
// takes children only once it is shared.
#include "ui/core/FlatUIObject.h"
#include "ui/dialogs/IValidator.h"
#include "ui/styled/Button.h"

#include <memory>
#include <string>

class FlatUILabel;
class FlatUITextField;
class Texture;
namespace v7Controls {
class CapsuleButton;
}

class FlatUIDialogPanelBase : public FlatUIObject {
public:
    inline static const std::string kOkButtonText = "Ok";
    inline static const std::string kCancelButtonText = "Cancel";

    FlatUIDialogPanelBase();

    // The confirm button (orange) and the cancel button (blue), 120 wide, added to the button
    // panel and laid out; an empty text gives the default caption. `action` handles the click.
    std::shared_ptr<v7Controls::CapsuleButton> AddOkButton(v7Controls::Button::ActionDelegate action,
                                                           const std::string& text);
    std::shared_ptr<v7Controls::CapsuleButton> AddCancelButton(v7Controls::Button::ActionDelegate action,
                                                               const std::string& text);
    // A 24-pixel black label centred across the panel at `top`, added to the panel; not kept as
    // Header unless the caller sets it.
    std::shared_ptr<FlatUILabel> AddHeader(const std::string& text, int top);
    // Lays the buttons out; after a resize a subclass calls it again.
    virtual void PositionControls();
    // Keeps the last text of a field subscribed to it in Value.
    virtual void HandleInputChanged(FlatUITextField& field, const std::string& text);
    // Raises CloseRequest; set Result first.
    virtual void RaiseCloseRequest();
    // Escape: closes as Cancel does (Result false).
    void Dismiss() override;

    const std::shared_ptr<FlatUIObject>& ButtonPanel() const { return mButtonPanel; }
    const std::shared_ptr<v7Controls::CapsuleButton>& OkButton() const { return mOkButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& CancelButton() const { return mCancelButton; }
    const std::shared_ptr<FlatUILabel>& Header() const { return mHeader; }
    void SetHeader(std::shared_ptr<FlatUILabel> header) { mHeader = std::move(header); }
    // Setting it changes the Header's text in place (not centred again) when there is one.
    const std::string& HeaderText() const { return mHeaderText; }
    void SetHeaderText(std::string text);
    // The program's icon filled with the theme orange until another texture is set; nothing when
    // the icon's file is missing.
    const std::shared_ptr<Texture>& LogoTexture();
    void SetLogoTexture(std::shared_ptr<Texture> texture) { mLogoTexture = std::move(texture); }
    // True when the user confirmed; the window copies it at the close request.
    bool Result() const { return mResult; }
    void SetResult(bool result) { mResult = result; }
    // Held for subclasses and creators; the base never asks it.
    const std::shared_ptr<IValidator>& Validator() const { return mValidator; }
    void SetValidator(std::shared_ptr<IValidator> validator) { mValidator = std::move(validator); }
    const std::string& Value() const { return mValue; }

    Delegates<FlatUIDialogPanelBase&>& CloseRequest() { return mCloseRequest; }
    // Run after the panel's face is painted, beneath its children.
    Delegates<FlatUIDialogPanelBase&, IGraphicsContext&>& PaintHandlers() { return mPaint; }

protected:
    // Takes the button panel back as the first child, then HandleOpen.
    void Event_Open() override;
    // The face, then the panel's own paint (Event_PanelPaint and the handlers).
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) final;
    // Lays the buttons out; subclasses call the base first, then add what needs the final layout.
    virtual void HandleOpen();
    // The face: grey fill, logo at (10, 10), translucent one-pixel frame.
    virtual void HandlePaint(IGraphicsContext& g);
    // What a subclass draws over the face, beneath the children.
    virtual void Event_PanelPaint(IGraphicsContext& g) { (void)g; }
    // For OK handlers of validating panels: without a validator, or when it accepts, sets Result
    // and raises CloseRequest (answers true); otherwise shows its error in a message box and the
    // dialog stays open (answers false).
    bool AcceptIfValid();

private:
    std::shared_ptr<v7Controls::CapsuleButton> AddButton(v7Controls::Button::ActionDelegate action,
                                                         const std::string& text, platform::Colour colour);

    std::shared_ptr<FlatUIObject> mButtonPanel = std::make_shared<FlatUIObject>();
    std::shared_ptr<v7Controls::CapsuleButton> mCancelButton;
    std::shared_ptr<FlatUILabel> mHeader;
    std::string mHeaderText;
    std::shared_ptr<Texture> mLogoTexture;
    std::shared_ptr<v7Controls::CapsuleButton> mOkButton;
    bool mResult = false;
    std::shared_ptr<IValidator> mValidator;
    std::string mValue;
    Delegates<FlatUIDialogPanelBase&> mCloseRequest;
    Delegates<FlatUIDialogPanelBase&, IGraphicsContext&> mPaint;
};
