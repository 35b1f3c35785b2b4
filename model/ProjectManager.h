#pragma once
// The least of the project manager and its sub-projects that pages use: image lookup, the
// current sub-project and its looks, the export switch, and the two settings pages read. The
// project-model issues replace the stand-in classes here with the real ones; the members keep
// their names and meaning.
#include "core/types/GlobalDefs.h"
#include "core/types/Guid.h"

#include "persistence/BranderRecords.h"
#include "persistence/PrintSize.h"
#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;

class ProjectItem {
public:
    ProjectItem(Guid id, GlobalDefs::EnumSubProjects kind) : mId(std::move(id)), mKind(kind) {}
    const Guid& Id() const { return mId; }
    GlobalDefs::EnumSubProjects Kind() const { return mKind; }

    // The first look with that Id; nothing when none.
    std::shared_ptr<BranderLook> GetLook(const Guid& id) const;
    // Ignored when a look with the same Id is already held.
    void AddLook(const std::shared_ptr<BranderLook>& look);
    const std::vector<std::shared_ptr<BranderLook>>& Looks() const { return mLooks; }

private:
    Guid mId;
    GlobalDefs::EnumSubProjects mKind;
    std::vector<std::shared_ptr<BranderLook>> mLooks;
};

class ProjectManager {
public:
    static ProjectManager& Instance();
    // A fresh manager (tests).
    static void Reset();

    // The project's images and the shipped patterns, looked up by Id.
    void AddImage(std::shared_ptr<Image> image);
    std::shared_ptr<Image> GetImage(const Guid& id) const;

    // The open sub-projects; the first is the one being edited.
    void AddProjectItem(std::shared_ptr<ProjectItem> item);
    std::shared_ptr<ProjectItem> GetCurrentProjectItem(const Guid& id) const;
    std::shared_ptr<ProjectItem> CurrentAlbum() const;
    std::shared_ptr<ProjectItem> CurrentGallery() const;

    // Set while pages are rendered for an export: images give their files' own pixels.
    bool UseFullResolutionImages() const { return mUseFullResolutionImages; }
    void SetUseFullResolutionImages(bool on) { mUseFullResolutionImages = on; }
    // The colour profile export pixels are converted to (profile data).
    const std::string& ExportProfile() const { return mExportProfile; }
    void SetExportProfile(std::string profile) { mExportProfile = std::move(profile); }

    // The preference "HideWarnings" (true hides oversize warnings).
    bool HideWarnings() const { return mHideWarnings; }
    void SetHideWarnings(bool hide) { mHideWarnings = hide; }
    // The catalogue's print size of that Id; answered by the settings layer once it registers.
    using PrintSizeLookup = std::function<std::shared_ptr<PrintSize>(const Guid&)>;
    void SetPrintSizeLookup(PrintSizeLookup lookup) { mPrintSizeLookup = std::move(lookup); }
    std::shared_ptr<PrintSize> GetPrintSize(const Guid& id) const;

private:
    std::vector<std::shared_ptr<Image>> mImages;
    std::vector<std::shared_ptr<ProjectItem>> mItems;
    bool mUseFullResolutionImages = false;
    std::string mExportProfile;
    bool mHideWarnings = false;
    PrintSizeLookup mPrintSizeLookup;
};
