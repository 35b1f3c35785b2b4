#pragma once
// The one rule by which the program removes what its own work left behind: the hidden working
// files of writes killed before their rename (beside an export's files, a project file or the
// program's own databases) and the record of work a run left undone. A leftover goes only when it
// is provably the program's own and abandoned:
//  - opened without following a link, and judged by what was opened: a regular file;
//  - owned by the user the program runs as;
//  - held by no writer: every writer of such a file holds it locked (flock) from its making until
//    it is renamed into place or removed, in another process (another copy of the program
//    included) or this one, so a lock that cannot be taken at once is a write under way; a
//    database's journal is held while the database it journals is;
//  - open in no other process, nor elsewhere in this one, whatever lock it takes or not (a
//    reader, another program): the file goes under a write lease, which the system grants only
//    to a file no one else has open;
//  - still that very file (device and inode) under its name when it goes.
// Anything else is left as it is: a link and what it points at, a folder, another user's file, a
// file in use, a file put in its place meanwhile. Nothing here raises. Any thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class AbandonedFile {
public:
    // The file at `path`, opened for reading and judged by the rule; nothing when it is not an
    // abandoned leftover of the program's own. Held (locked) until it is removed or let go of.
    static std::optional<AbandonedFile> Judge(const std::filesystem::path& path);

    // Removes every file directly in `folder` (nothing in its subfolders) whose name `leftover`
    // accepts and that the rule judges abandoned; how many went.
    static int Sweep(const std::filesystem::path& folder,
                     const std::function<bool(const std::string& name)>& leftover);

    AbandonedFile(AbandonedFile&& other) noexcept;
    AbandonedFile& operator=(AbandonedFile&& other) noexcept;
    AbandonedFile(const AbandonedFile&) = delete;
    AbandonedFile& operator=(const AbandonedFile&) = delete;
    ~AbandonedFile();

    // What the file holds, read from the file judged (at most `limit` bytes).
    std::string Read(std::size_t limit) const;
    // Removes the file, when its name is still the file judged; whether it went.
    bool Remove();

private:
    AbandonedFile(std::filesystem::path path, int descriptor, unsigned long long device,
                  unsigned long long inode);

    std::filesystem::path mPath;
    int mDescriptor = -1;
    unsigned long long mDevice = 0;
    unsigned long long mInode = 0;
};
