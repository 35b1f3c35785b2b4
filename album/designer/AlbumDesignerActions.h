#pragma once
// The album designer's commands on the spread shown: the canvas menu's buttons (loupe, flip, text,
// background colour, pin, guides, layouts) and the spread operations the "Add Spread" button and
// the designer's keys call (AlbumDesignerCommands). Each acts on the view's canvas, planner and
// album and places and repaints the view; a command that changes the album records its own undo
// step (AlbumSpreadOperations).
//
// Held by the designer view, which it must not outlive; main thread only. Nothing before the view
// opened (no canvas yet).
#include "album/designer/AlbumDesignerCommands.h"

#include <memory>

class AlbumZudodaduView;
class MiniMenu;

class AlbumDesignerActions : public AlbumDesignerCommands {
public:
    explicit AlbumDesignerActions(AlbumZudodaduView& view) : mView(view) {}

    // The canvas menu's buttons, in their order, with the share button where the program can
    // share.
    void FillCanvasMenu(MiniMenu& menu);

    // Shows or hides the canvas guides and places the canvas again.
    void ToggleGuides();
    // Shows the loupe over the canvas page, or closes it; a page without a size gets none.
    void ToggleLoupe();
    // Saves the canvas page's design as a pinned saved design for the layout picker's "MY
    // DESIGNS" and says so; with kMaxPinnedDesigns saved already, or when the save fails, nothing
    // is saved and a notice says why. The page itself is not changed.
    void PinPage();
    // A "Custom Text Area" on the canvas page (one undo step).
    void TextButtonPressed();
    // Shows the layout picker on the canvas page, or hides it when shown.
    void LayoutsButton();
    void FlipButton();
    // Asks for a colour, starting at the canvas page's, and gives the confirmed one to the page
    // (one undo step); a cancelled choice changes nothing.
    void BackgroundButton();
    // Spread operations: see AlbumSpreadOperations. AddSpread shows the new spread and makes it
    // the undo target; DuplicateSpread copies the planner's selected spread.
    void AddSpread();

    // --- What the keys call -----------------------------------------------------------------------

    std::shared_ptr<OrvixCanvas> CommandCanvas() const override;
    std::shared_ptr<GenericPlannerView> CommandPlanner() const override;
    void TogglePlanner(bool toPlanner) override;
    void DuplicateDropZone() override;
    void DuplicateSpread() override;
    void LayoutPage(GlobalDefs::EnumPageLayoutPreset preset) override;
    void PreviousPage() override;
    void NextPage() override;
    void AnnounceDisplaySwitch(std::int32_t eventId) override;

private:
    AlbumZudodaduView& mView;
};
