#include "model/project/ProjectContext.h"

#include <atomic>

namespace {
std::atomic<ProjectContext*> gCurrent{nullptr};
} // namespace

ProjectContext* ProjectContext::Current() {
    return gCurrent.load();
}

ProjectContext::~ProjectContext() {
    Unregister();
}

void ProjectContext::Register() {
    gCurrent.store(this);
}

void ProjectContext::Unregister() {
    // A context that was replaced meanwhile leaves its successor registered.
    ProjectContext* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
}
