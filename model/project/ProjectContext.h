#pragma once
// What the objects of a project ask of the project they belong to, without knowing who keeps it:
// pages their look, print size and the sub-project they are designed in, frames their image and whether to
// mark it too small, gallery frames their canvas size, gallery walls their room, sub-projects their catalogue
// size, image records whether a project is open and which profile an export converts to, the keyword
// catalogue, the image groups and the image-flags task the project's images.
//
// The project manager is the context of the open project: it registers itself when it is made
// and is forgotten when it goes. Until then there is no context and so no open project. Main
// thread only, like the objects that ask.
#include "core/types/Guid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BranderLook;
class Image;
class ImageGroupManager;
class KeywordManager;
class PrintSize;
class ProjectItem;
namespace GD::Data {
class CanvasSizeData;
class WallTemplateData;
} // namespace GD::Data
namespace platform {
class Picture;
} // namespace platform

class ProjectContext {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    // The registered context; nullptr while there is none.
    static ProjectContext* Current();

    virtual ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    virtual bool HasOpenProject() const = 0;

    // The project's image records, in the order loaded or added.
    virtual const ImageList& Images() const = 0;
    // The project's image of that Id, else the background pattern of that Id; nullptr for
    // neither.
    virtual std::shared_ptr<Image> GetImage(const Guid& id) const = 0;
    // Every image lets go of its proxy; of its thumbnail texture when the threshold is 0 or the
    // texture was last used before it (seconds). Image records ask when they hold too many.
    virtual void FlushProxies() = 0;
    virtual void FlushThumbTextures(double threshold) = 0;

    // The sub-project of the active design module, or nullptr.
    virtual std::shared_ptr<ProjectItem> ActiveModuleSubproject() const = 0;
    // The sub-project open in a designer, whichever module is active; nullptr when none is.
    virtual std::shared_ptr<ProjectItem> OpenSubproject() const = 0;
    // The look of that Id kept by the sub-project being edited, when that sub-project's Id is
    // `projectItemId`; nullptr otherwise.
    virtual std::shared_ptr<BranderLook> GetLook(const Guid& projectItemId, const Guid& lookId) const = 0;
    // Hands the look to the sub-project being edited when that sub-project's Id is
    // `projectItemId`; nothing otherwise.
    virtual void AddLook(const Guid& projectItemId, const std::shared_ptr<BranderLook>& look) = 0;

    // The catalogue's print size of that Id; nullptr for the empty Id.
    virtual std::shared_ptr<PrintSize> GetPrintSize(const Guid& id) const = 0;
    // Changes whenever what GetPrintSize answers may have changed, so that a size the catalogue
    // did not hold need not be asked for again until then.
    virtual std::uint64_t CatalogueGeneration() const = 0;
    // The canvas size the project stores under that Id; nullptr for the empty Id or none.
    virtual std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(const Guid& id) = 0;
    // The room template the project stores under that Id, its room picture read (a built-in room
    // the project has no row of comes from the catalogue); nullptr for the empty Id, another Id no
    // row has, or a database that cannot be read.
    virtual std::shared_ptr<GD::Data::WallTemplateData> GetGalleryWallTemplate(const Guid& id) = 0;
    // The full-size tile of the background pattern of that Id; nullptr when none has it.
    virtual std::shared_ptr<platform::Picture> LoadPattern(const Guid& id) const = 0;
    // The catalogue of image groups the project's images are grouped in.
    virtual ImageGroupManager& ImageGroups() const = 0;
    // The catalogue of keywords the project's images are tagged with.
    virtual KeywordManager& Keywords() const = 0;

    // Whether frames mark images too small for their print: in the album and gallery designers,
    // unless the photographer hid the warnings.
    virtual bool ShowsOversizeWarnings() const = 0;
    // The colour profile (data) export pixels are converted to; empty when none is known.
    virtual std::string ExportProfile() const = 0;

protected:
    ProjectContext() = default;
    // Makes this the registered context; it stays so until another registers, it unregisters or
    // it is destroyed.
    void Register();
    void Unregister();
};
