#pragma once
// The project files the program let go of cleanly, each as it was then (size and time of its last
// change). A file that is still so has been written by nobody since, and opens without every page
// of it being read through again; a file the program stopped in without letting go, or that
// anything changed since (a copy, a cut, another program, a write of a later session), no longer
// matches and is checked whole. Kept in one small file, replaced whole on every change.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A file as it is on disk now, as far as a clean close records it.
struct ProjectFileState {
    std::filesystem::path path; // absolute and normal
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // the file system's time of the last change, in its own ticks
    bool operator==(const ProjectFileState&) const = default;

    // The state of the file now; nullopt when it cannot be read.
    static std::optional<ProjectFileState> Of(const std::filesystem::path& file);
};

class CleanCloseRecord {
public:
    // How many files it remembers; the one let go of longest ago is forgotten first.
    inline static constexpr std::size_t kLimit = 64;

    // The record kept in `recordFile`; a missing or unreadable record vouches for nothing.
    explicit CleanCloseRecord(std::filesystem::path recordFile);

    // Whether the file was let go of cleanly in exactly this state, with no journal beside it
    // (a journal means a write that did not finish).
    bool Vouches(const ProjectFileState& state) const;
    // Records the file as let go of cleanly in this state. A record that cannot be written is
    // logged: the file is then checked whole at its next open.
    void Note(const ProjectFileState& state);
    // Forgets the file, as it is about to be written. Logged when the record cannot be written.
    void Forget(const std::filesystem::path& file);

private:
    std::vector<ProjectFileState> Read() const;
    void Write(const std::vector<ProjectFileState>& states);

    std::filesystem::path mRecordFile;
};
