#pragma once
// The brander planner: every page of the open brander as a square thumbnail, in the brander's
// page order, then the empty page on which images are dragged into the batch. The brander's page
// list is the source of truth: the planner rebuilds its thumbnails whenever the two differ (and
// after every undo and redo). Images dropped anywhere on the planner become new pages at the end,
// each image once, with the default look of its orientation; pages leave the batch one at a time
// or all selected pages at once. Every change is preceded by an undo step of the undo target.
//
// Main thread only; made with std::make_shared.
#include "modules/framework/GenericPlannerView.h"

#include <memory>

class PersistenceManager;

class Brander;
class BranderLook;
class BranderPage;
class IBPlannerPage;
class Image;

class IBPlannerView : public GenericPlannerView {
public:
    // The looks new pages get: wider-than-tall images the horizontal one, every other the
    // vertical one. Nothing until InitializeDefaultLooks.
    const std::shared_ptr<BranderLook>& DefaultHLook() const { return mDefaultHLook; }
    void SetDefaultHLook(std::shared_ptr<BranderLook> look) { mDefaultHLook = std::move(look); }
    const std::shared_ptr<BranderLook>& DefaultVLook() const { return mDefaultVLook; }
    void SetDefaultVLook(std::shared_ptr<BranderLook> look) { mDefaultVLook = std::move(look); }

    // The sub-project shown when it is a brander.
    std::shared_ptr<Brander> CurrentBrander() const;

    // Both defaults become one blank look, under the empty Id.
    void InitializeDefaultLooks(PersistenceManager& engine);
    // Shows the brander, rebuilding the thumbnails only when they differ from its pages.
    void SetBrander(const std::shared_ptr<Brander>& brander);
    // Rebuilds the thumbnails from the brander's pages when they differ, or always when forced
    // (then with every thumbnail rendered again). Nothing without a brander.
    void SyncToProject(bool force);
    void SyncToProject() override { SyncToProject(false); }
    // Adds the images no page shows yet as new pages at the end, each image once (also within the
    // list), as one edit of the brander (BranderEdits::AddPages), and answers how many were added.
    // Nothing without a brander.
    int AddImages(const std::vector<std::shared_ptr<Image>>& images);
    // What a drop of the images does, from the film strip's drag or its Return: the new pages
    // added, the project told and the planner scrolled to its end.
    void PlaceImages(const std::vector<std::shared_ptr<Image>>& images);

    // The handlers of the pages' removal requests.
    void DeleteAllSelected(IBPlannerPage& page);
    bool AreMultipleSelected(IBPlannerPage& page) const;

protected:
    // Multiple selection, up to 7 columns of at least 200 x 200.
    void Event_Open() override;
    void Event_Resized() override;
    // Images dragged from the program become pages; any other drop is not the planner's.
    bool Event_DropObject(const DropEvent& e) override;
    std::shared_ptr<GenericPlannerPage> ConstructPage() override;
    // Removes the page's brander page (by identity) and its thumbnail.
    void DeletePage(GenericPlannerPage& page) override;

private:
    // A thumbnail of the page (nothing: the empty page) wired to this planner.
    std::shared_ptr<IBPlannerPage> MakePage(std::shared_ptr<BranderPage> page);

    std::shared_ptr<BranderLook> mDefaultHLook;
    std::shared_ptr<BranderLook> mDefaultVLook;
};
