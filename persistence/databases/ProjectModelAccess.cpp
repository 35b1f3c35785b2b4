#include "persistence/databases/ProjectModelAccess.h"
#include "core/types/FException.h"

#include <mutex>

namespace {

std::mutex sMutex;
std::shared_ptr<IProjectModel> sModel;
KeywordTranslator sTranslator;

} // namespace

IProjectModel& ProjectModel() {
    std::lock_guard guard(sMutex);
    if (!sModel)
        throw FException("No project model is registered");
    return *sModel;
}

void SetProjectModel(std::shared_ptr<IProjectModel> model) {
    std::lock_guard guard(sMutex);
    sModel = std::move(model);
}

std::shared_ptr<PersistentObject> TranslateToManagedKeyword(const Guid& id) {
    KeywordTranslator translator;
    {
        std::lock_guard guard(sMutex);
        translator = sTranslator;
    }
    return translator ? translator(id) : nullptr;
}

void SetKeywordTranslator(KeywordTranslator translator) {
    std::lock_guard guard(sMutex);
    sTranslator = std::move(translator);
}
