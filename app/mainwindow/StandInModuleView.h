#pragma once
// The module views of the modules not built yet (album designer, blog collage, image brander,
// zivurad adaverov, get-started): least form until each module's own view is built. Each takes
// its module's number and fixed id, switches with the others and shows the white page of the
// base with the module's name in its middle.
#include "app/mainwindow/ModuleView.h"

#include <memory>
#include <string>

class StandInModuleView : public ModuleView {
public:
    // The view of that module, with its id. Raises FException for the project home (which has a
    // view of its own) and for numbers without a module.
    static std::shared_ptr<StandInModuleView> Create(GlobalDefs::EnumModuleView module);
    StandInModuleView(GlobalDefs::EnumModuleView module, const std::string& moduleId, std::string caption);

    const std::string& Caption() const { return mCaption; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::string mCaption;
};
