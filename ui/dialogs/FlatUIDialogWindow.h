#pragma once
// The window of one modal dialog: a frameless, fixed-size window whose whole content is a
// FlatUIRoot holding the dialog's panel (and, over it, a popup layer when popups are shown).
// When the panel asks to close, the window copies the panel's Result, closes the panel and closes
// itself; a window closed any other way keeps Result false.
//
// Creators make the panel, make the window around it, place the window, call ShowModal and then
// read Result and the panel's values. The modal show goes through platform::Dialogs(), which tests
// script. Made with Create; main thread only.
#include "platform/Geometry.h"
#include "platform/Window.h"
#include "ui/popups/PopupHost.h"

#include <memory>

class FlatUIDialogPanelBase;
class OrvixPopup;
namespace FlatUIRoot {
class FlatUIRoot;
}

class FlatUIDialogWindow : public std::enable_shared_from_this<FlatUIDialogWindow> {
public:
    // The window takes the panel's size, and the panel opens in the window's root here, before
    // the window shows. Raises FException for a missing panel.
    static std::shared_ptr<FlatUIDialogWindow> Create(std::shared_ptr<FlatUIDialogPanelBase> panel);
    ~FlatUIDialogWindow();
    FlatUIDialogWindow(const FlatUIDialogWindow&) = delete;
    FlatUIDialogWindow& operator=(const FlatUIDialogWindow&) = delete;

    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<FlatUIDialogPanelBase>& MainPanel() const { return mMainPanel; }
    std::shared_ptr<OrvixPopupLayer> PopupLayer() const { return mPopups.PopupLayer(); }
    bool Result() const { return mResult; }

    // Copies the panel's Result, closes the panel and then the window.
    void HandleCloseRequest(FlatUIDialogPanelBase& panel);
    // Shows the popup over the panel: in the popup layer, made on first use.
    void AddPopup(const std::shared_ptr<OrvixPopup>& popup);
    // Closes the popup layer, when there is one.
    void ClosePopupLayer();
    // The index of the last screen whose horizontal span holds the window's left edge; 0 when
    // none does.
    int WhereAmI() const;

    // The window's place on the desktop.
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    void Move(int left, int top) { mWindow.Move(left, top); }
    // Returns once the dialog has closed.
    void ShowModal();
    void Close() { mWindow.Close(); }
    bool IsVisible() const { return mWindow.IsVisible(); }

private:
    FlatUIDialogWindow() = default;
    void Build(std::shared_ptr<FlatUIDialogPanelBase> panel);

    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUIDialogPanelBase> mMainPanel;
    PopupHost mPopups;
    bool mResult = false;
    int mCloseRequestHandler = 0;
};
