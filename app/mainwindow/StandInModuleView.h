#pragma once
// The module views of the modules not built yet (blog collage, zivurad adaverov): least form until
// each module's own view is built. Each takes its module's number and fixed id, switches with the
// others and shows the white page of the base with the module's name in its middle. The blog
// collage, a design module, owns a design canvas, as its view will: it derives from
// CanvasModuleView, whose canvas stays hidden.
#include "modules/framework/CanvasModuleView.h"
#include "modules/framework/ModuleView.h"

#include <memory>
#include <string>

namespace StandInModuleViews {
// The view of that module, with its id. Raises FException for the modules with views of their own
// (project home, album designer, image brander, get-started) and for numbers without a module.
std::shared_ptr<ModuleView> Create(ProjectManager& session, GlobalDefs::EnumModuleView module);
} // namespace StandInModuleViews

class StandInModuleView : public ModuleView {
public:
    StandInModuleView(ProjectManager& session, GlobalDefs::EnumModuleView module, const std::string& moduleId,
                      std::string caption);

    const std::string& Caption() const { return mCaption; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::string mCaption;
};

class StandInCanvasModuleView : public CanvasModuleView {
public:
    StandInCanvasModuleView(ProjectManager& session, GlobalDefs::EnumModuleView module,
                            const std::string& moduleId, std::string caption);

    const std::string& Caption() const { return mCaption; }

protected:
    void Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::string mCaption;
};
