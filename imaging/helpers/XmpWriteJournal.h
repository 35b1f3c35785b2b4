#pragma once
// What a write in place of a photograph's XMP keeps to undo itself while it writes, and how a
// write cut short (a kill, a crash, a full disk) is put back.
//
// The journal lives in the program's own data folder ("XmpWrites", 0700, the user's own), never
// beside the photograph: nothing another user or program leaves in a photographer's folder is
// ever read as ours. Each write in flight holds one slot file there ("journal-<n>", 0600) under
// an exclusive lock between processes; the slot names the photograph by path, device and inode,
// and holds the bytes the write overwrites, what it writes, and a digest of all of it. Slots are
// kept from one write to the next and reused, so that a write costs one durable write of the
// journal, not the making of a file.
//
// Kept bytes go back only into the very photograph they were taken from, as the cut-short write
// left it: the same device and inode, a length the write could have left (the photograph's own
// when the write moves nothing; else longer than the bytes before the write's first change, and
// no longer than the photograph before or after it), and every byte from the kept offset either
// the one it held or the one the write was writing; and only while the
// caller holds the photograph's lock (no other writer, another copy of the program included).
// Anything else is never written from: a slot of another owner, not 0600, not a regular file or
// a link; an entry that is not whole; one naming a file that is not a JPEG, that is no longer the
// same file, or whose bytes do not match. Those are named in the log; a slot is cleared only
// when it is provably this user's own and can never apply again.
#include "imaging/helpers/FileHandle.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ImageHelper {

class XmpWriteJournal {
public:
    // One write in place: the photograph's bytes from `From` to `From + Kept.size()` were `Kept`;
    // the write puts `Literal` at `From`, then the old bytes from `TailFrom` on, up to `NewEnd`
    // (a new segment moves everything after it: the moved bytes are not kept twice).
    struct Entry {
        std::filesystem::path Photo; // absolute
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        std::uint64_t OldLength = 0; // the photograph's length before the write
        std::uint64_t NewLength = 0; // and after it
        std::uint64_t From = 0;
        std::uint64_t NewEnd = 0;
        std::uint64_t TailFrom = 0;
        std::string Kept;
        std::string Literal;

        std::uint64_t OldEnd() const { return From + Kept.size(); }
        // The byte the write puts at `at`, From <= at < NewEnd.
        char Written(std::uint64_t at) const;
    };

    // What a photograph was found to be, checked against an entry.
    enum class Outcome {
        Written,   // as the write meant it: it had ended
        Untouched, // as before the write: it had not begun
        PutBack,   // cut short, and now as before the write again
        Changed,   // not as the write left it (changed, replaced or written since): left as it is
        Failed,    // cut short, and the kept bytes could not be written back
    };

    // The entry of the write that makes the photograph's bytes `original` into `updated`, which
    // differ.
    static Entry Make(const std::filesystem::path& photo, std::uint64_t device, std::uint64_t inode,
                      std::string_view original, std::string_view updated);

    // The folder of the slots, made when missing. Raises std::runtime_error, saying why in words
    // that follow a colon, when there is no data folder or it is not a folder private to this user.
    static std::filesystem::path Folder();

    // The bytes of a slot that holds `entry`, in flight.
    static std::string Encode(const Entry& entry);
    // The entry a slot's bytes hold in flight; none when the slot is clear, or its bytes are not
    // whole (cut short while the slot was written, or not a slot at all).
    static std::optional<Entry> Decode(std::string_view bytes);

    // Writes what the entry says the write writes into the photograph open as `fd`, durably;
    // false, with errno, when it cannot be written whole. `pictureEnd` is where the photograph's
    // picture ends before the write (PictureEnd, JPEGSegments.h). A write that moves the picture
    // (a segment grows or shrinks) first cuts the photograph off at its picture's end marker and
    // writes the marker back last, so that until the write has ended the photograph's picture
    // does not read whole to its end marker, and no writer takes a photograph left cut short for
    // a whole one; the bytes after the marker (a second picture, a maker's data) come before it.
    static bool Apply(int fd, const Entry& entry, std::uint64_t pictureEnd);
    // Checks the photograph open as `fd` (read and write) against `entry` and, when it was cut
    // short, puts the kept bytes back, durably. The caller holds the photograph's lock.
    static Outcome PutBack(int fd, const Entry& entry);

    // Done at every start: every slot no live writer holds whose photograph no live writer holds
    // is checked and put back, or cleared when it can never apply; answers how many photographs
    // were put back.
    static int RecoverAll();
    // Done by a writer holding the lock of the photograph open as `fd` (read and write), before
    // it reads it: puts back a write of that photograph cut short in an earlier run or by a
    // killed copy of the program, so that no write starts from a photograph left half written.
    // Raises std::runtime_error with the reason (words that follow a colon) when the folder
    // cannot be used or a write cut short cannot be put back.
    static void RecoverFor(int fd);

    // Whether the journal holds a write of the photograph open as `fd` (the same device and
    // inode) that was cut short and is not put back: the photograph is as that write left it.
    // False when the folder cannot be used.
    static bool Holds(int fd);

    // A slot held for one write, released when dropped. The slot's lock is what tells a live
    // writer's journal from one a killed writer left.
    class Slot {
    public:
        // A free slot of the folder, taken for one write; a slot a killed writer left is put back
        // first, or passed over. Raises std::runtime_error with the reason (words that follow a
        // colon) when no slot can be had.
        Slot();
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        // Writes the entry, durable with the slot's name before it returns; false, with errno
        // set, when it cannot be written (the slot is then clear).
        bool Hold(const Entry& entry);
        // The photograph is whole: the entry no longer applies.
        void Clear();

    private:
        std::filesystem::path mFolder;
        FileHandle mSlot;
        bool mMade = false; // made by this write: its name is not durable yet
    };
};

} // namespace ImageHelper
