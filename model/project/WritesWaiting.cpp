#include "model/project/WritesWaiting.h"

#include "persistence/engine/PendingWrites.h"
#include "platform/Dialogs.h"

bool TellWritesWaiting() {
    const auto problems = PendingWrites::Instance().Problems();
    for (const auto& problem : problems)
        platform::Dialogs().ShowMessage(PendingWrites::Message(problem), PendingWrites::Advice(problem));
    return problems.empty();
}

bool FileHoldsWhatIsShown(const std::filesystem::path& projectFile) {
    if (projectFile.empty() || !PendingWrites::Instance().HasPending(projectFile))
        return true;
    TellWritesWaiting();
    return false;
}
