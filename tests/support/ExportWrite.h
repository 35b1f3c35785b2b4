#pragma once
// A write of the export run for the tests that drive an export's progress window by hand: in the
// record of running work of the run's project manager, for a module that plans and writes nothing
// itself. The write ends as stopped when it goes without an end, told to no one.
#include "export/run/ExportRun.h"
#include "model/project/ProjectManager.h"

#include <filesystem>
#include <memory>

namespace testsupport {

class ExportWrite {
public:
    explicit ExportWrite(const std::filesystem::path& folder)
        : mWrite(std::make_shared<ExportRun::Write>(mModule, platform::FolderItem(folder), ExportRun::Plan{},
                                                    ProjectManager::Instance().Work())) {}
    ~ExportWrite() { mWrite->Abandon(); }
    ExportWrite(const ExportWrite&) = delete;
    ExportWrite& operator=(const ExportWrite&) = delete;

    ExportRun::Write& operator*() { return *mWrite; }

private:
    struct NothingPlanned final : ExportRun::Module {
        ExportRun::Plan PlanFiles() override { return {}; }
    };
    NothingPlanned mModule;
    std::shared_ptr<ExportRun::Write> mWrite;
};

} // namespace testsupport
