#include "persistence/databases/CleanCloseRecord.h"

#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

constexpr const char* kCleanCloseRecordSender = "DatabaseManager";

std::filesystem::path Normal(const std::filesystem::path& file) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
}

} // namespace

std::optional<ProjectFileState> ProjectFileState::Of(const std::filesystem::path& file) {
    std::error_code error;
    ProjectFileState state{Normal(file), std::filesystem::file_size(file, error), 0};
    if (error)
        return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    state.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return state;
}

CleanCloseRecord::CleanCloseRecord(std::filesystem::path recordFile) : mRecordFile(std::move(recordFile)) {}

std::vector<ProjectFileState> CleanCloseRecord::Read() const {
    // One file a line: its size, its time of change and its path, which runs to the line's end.
    std::vector<ProjectFileState> states;
    std::ifstream in(mRecordFile);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        ProjectFileState state;
        if (!(fields >> state.size >> state.modified) || fields.get() != ' ')
            continue;
        std::string path;
        std::getline(fields, path);
        if (path.empty())
            continue;
        state.path = path;
        states.push_back(std::move(state));
    }
    return states;
}

void CleanCloseRecord::Write(const std::vector<ProjectFileState>& states) {
    std::string text;
    for (const auto& state : states)
        text += std::to_string(state.size) + ' ' + std::to_string(state.modified) + ' ' +
                state.path.string() + '\n';
    try {
        ReplacingFile::WriteWhole(mRecordFile, text, platform::FileAccess::OwnerOnly);
    } catch (const std::exception& error) {
        AppLog::Error(kCleanCloseRecordSender,
                      std::string("PROJDB: Could not keep the record of project files closed: ") +
                          error.what());
    }
}

bool CleanCloseRecord::Vouches(const ProjectFileState& state) const {
    std::error_code error;
    auto journal = state.path;
    journal += "-journal";
    if (std::filesystem::exists(journal, error) || error)
        return false;
    const auto states = Read();
    return std::find(states.begin(), states.end(), state) != states.end();
}

void CleanCloseRecord::Note(const ProjectFileState& state) {
    auto states = Read();
    std::erase_if(states, [&](const ProjectFileState& kept) { return kept.path == state.path; });
    states.push_back(state);
    if (states.size() > kLimit)
        states.erase(states.begin(), states.end() - static_cast<std::ptrdiff_t>(kLimit));
    Write(states);
}

void CleanCloseRecord::Forget(const std::filesystem::path& file) {
    auto states = Read();
    const auto path = Normal(file);
    if (std::erase_if(states, [&](const ProjectFileState& kept) { return kept.path == path; }) > 0)
        Write(states);
}
