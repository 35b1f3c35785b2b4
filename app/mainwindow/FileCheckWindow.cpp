#include "app/mainwindow/FileCheckWindow.h"

#include "app/mainwindow/WorkWindow.h"
#include "core/extensions/TextExtensions.h"

#include <algorithm>
#include <cmath>

void FileCheckWindow::WaitForCheck(RunningWork& work, const std::string& fileName,
                                   const std::function<double()>& progress,
                                   const std::function<bool()>& done) {
    RunningWork::Note note;
    note.Kind = kRecordKind;
    note.Place = fileName;
    note.Total = kSteps;
    note.Words = Extensions::ReplaceFirst(kCheckingWork, "{0}", fileName);
    const auto record = work.Enter(std::move(note));
    WorkWindow window(*record, kTitle, Extensions::ReplaceFirst(kChecking, "{0}", fileName),
                      WorkWindow::Stopping::ByItsEndOnly);
    window.ShowUntil([&] {
        const double read = progress ? progress() : 0.0;
        record->Advance(static_cast<int>(std::lround(std::clamp(read, 0.0, 1.0) * kSteps)));
        return done();
    });
    record->Advance(kSteps);
    record->Ended(true);
}

std::string FileCheckWindow::LeftUndoneLine(const RunningWork::Note& note) {
    const int percent = note.Total > 0 ? std::clamp(note.Done * 100 / note.Total, 0, 100) : 0;
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kStoppedAtEnd, "{0}", note.Place), "{1}",
                                    std::to_string(percent));
}
