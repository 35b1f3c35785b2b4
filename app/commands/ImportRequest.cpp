#include "app/commands/ImportRequest.h"

#include "app/ImportRun.h"
#include "app/ProjectImageServices.h"

#include <algorithm>

namespace {

std::function<void(const ImportRequest&)>& TestHandler() {
    static std::function<void(const ImportRequest&)> handler;
    return handler;
}

} // namespace

ImportRequest ImportOfFolder(const platform::FolderItem& folder,
                             GlobalDefs::EnumImportBehaviorType behavior) {
    // The request lists its files in the order they are handled; the run's queue is taken from
    // its end.
    auto files = ImportWindow::ImportRun::QueueOf(folder);
    std::reverse(files.begin(), files.end());
    return {std::move(files), behavior, false, false};
}

void ShowImportWindow(const ImportRequest& request) {
    if (const auto& handler = TestHandler()) {
        handler(request);
        return;
    }
    // The import reads each new image's rating and keywords from its file itself.
    ImportImageFiles(request.files, static_cast<int>(request.behavior), request.forceUpdate,
                     request.markFavorites);
}

void SetImportWindowForTesting(std::function<void(const ImportRequest&)> handler) {
    TestHandler() = std::move(handler);
}
