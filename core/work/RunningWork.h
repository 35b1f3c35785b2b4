#pragma once
// The program's one record of the long work under way. Every import, every export of every module
// and wizard, every write of ratings and keywords into photographs and every check of a project
// file enters it as it begins and leaves it as it ends, whatever window (or none) shows it.
//
// The quit path asks it what is at work, never a window's title, and names the work in its words
// (the export of 10 files into "/home/anna/Prints"); and it is durable: each piece of work is
// written into the program's own data folder ("RunningWork", 0700, the user's own) before it begins
// (what it is, how much of it there is, what it goes through) and, as it goes, how far it came; it
// is cleared at the work's end. So the next start tells any work left undone however the program
// ended: stopped as it was asked to end, killed, crashed, the machine stopped.
//
// A piece of work that ended whole, or that the photographer stopped and was told of on screen,
// leaves nothing. One cut short while the program ends (Stop and Quit, a TERM, the loop's end) or
// let go of before its end stays in the record for the next start. A note is removed only by the
// program's one rule for its leftovers (AbandonedFile): a note another running copy holds, a link
// or another user's file put there is never read nor taken.
//
// Main thread, but for an entry's Advance, Ended and end of life, which the thread doing the work
// (a write's worker) may call.
#include "core/files/AbandonedFile.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RunningWork {
public:
    inline static constexpr const char* kFolderName = "RunningWork";
    // The next start's message; each piece of work left undone is told in its kind's words.
    inline static constexpr const char* kLeftUndoneHeadline =
        "Some work was left undone when the program last ended:";
    // Where a piece of work left undone was: "{0}" the project, "{1}" the design of its module.
    inline static constexpr const char* kLeftUndoneIn = "In the project {0}:";
    inline static constexpr const char* kLeftUndoneInModule = "In the project {0}, {1}:";
    // A piece of work of a kind this program does not know (a later version's): "{0}" its words.
    inline static constexpr const char* kLeftUndone =
        "{0} was stopped when the program ended, after {1} of {2}.";

    // What a piece of work is, as the record keeps it for the next start.
    struct Note {
        // Who tells it at the next start (the work's own words for it): "import", "export" ...
        std::string Kind;
        // The work in the photographer's words, lower case at its start: "the import of 150
        // files", told when a quit is asked while it runs.
        std::string Words;
        // Where it works: a folder, a project file; empty when it says nothing.
        std::string Place;
        // How much there is, and how far it came (files, photographs ...; Done is Advance's).
        int Total = 0;
        int Done = 0;
        // What it works through, in its order, as the kind reads it back (file names, the
        // photographs' files).
        std::vector<std::string> Items;
        // The project it works for, as the record names it at its entry (SetProject); the
        // module's words ("the album \"Wedding\""), empty when it is the project's as a whole.
        std::string Project;
        std::string Module;
        // What the work refused as it went (Entry::Refused), each with why, in its order.
        std::vector<std::string> Refused;
    };

    class Entry;

    // The record of the user's program; its notes lie in AppConfig::AppDataFolder().
    RunningWork();
    ~RunningWork();
    RunningWork(const RunningWork&) = delete;
    RunningWork& operator=(const RunningWork&) = delete;

    // Enters a piece of work: its note is on disk when this returns (or, without a data folder
    // the program may write in, kept in memory only, which the log says), naming the project the
    // record works for now. The entry is the only way to start long work: the workers and the
    // progress windows take it. Whatever the work, it is asked to stop at its next whole item
    // when the program is ending (StopAll: Entry::StopAsked); `stop`, when given, is told too (a
    // work on the main thread's timers that closes its window).
    std::unique_ptr<Entry> Enter(Note note, std::function<void()> stop = {});
    // The project the work entered from now on is for: its name and its file; empty when none is
    // open.
    void SetProject(std::string project);
    // The design open now in its module, in words ("the album \"Wedding\""), which an export of it
    // names (Note::Module); empty when none is open.
    void SetModule(std::string module);
    std::string Module() const;

    // Whether any piece of work runs now.
    bool AnyRunning() const;
    // The words of the work running now, oldest first.
    std::vector<std::string> Running() const;
    // The program is ending: every piece of work running stops as its `stop` says, and what it
    // did not do stays in the record for the next start.
    void StopAll();

    class LeftUndone;
    // The notes of work that runs no more, in the order it began: what earlier runs of the
    // program (and pieces let go of before their end in this one) left undone, read for the
    // start to tell. Each stays in the record, held, until the photographer has been told of it
    // (LeftUndone::Told), so that a start that ends while its notice shows (killed, or asked to
    // end before the notice was read) tells it again; a note that is not whole (the program
    // ended while it was written, before its work began) is taken out unread.
    LeftUndone ReadLeftUndone();
    // A note told in its own words (kLeftUndone).
    static std::string LeftUndoneLine(const Note& note);
    // Where the work of a note was, told before its line (kLeftUndoneIn); empty when it names no
    // project.
    static std::string WhereLine(const Note& note);

private:
    struct State;
    std::shared_ptr<State> mState;
};

// What earlier runs left undone, from the reading of their notes to the telling of them.
class RunningWork::LeftUndone {
public:
    LeftUndone() = default;
    LeftUndone(LeftUndone&&) noexcept = default;
    LeftUndone& operator=(LeftUndone&&) noexcept = default;

    const std::vector<Note>& Notes() const { return mNotes; }
    // The photographer has been told of them (the notice read and closed): they go from the
    // record, and the next start tells them no more. The notes told.
    std::vector<Note> Told();

private:
    friend class RunningWork;
    std::vector<Note> mNotes;
    // The notes' files, held from their reading to their telling.
    std::vector<AbandonedFile> mFiles;
};

// One piece of work in the record, from its start to its end.
class RunningWork::Entry {
public:
    ~Entry(); // leaves the running work; the note stays unless Ended said otherwise
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // How far the work came (Note::Done), kept in the note as it goes. Any thread.
    void Advance(int done);
    // An item the work refused ("IMG_0024.JPG in /shoot/bodyB: the file is read-only"), kept in the
    // note as it goes, so that the next start names it whatever ended the program. Any thread.
    void Refused(const std::string& item);
    // The program is ending: the work stops at its next whole item, and what it did not do stays
    // in the record. Any thread.
    bool StopAsked() const;
    // How far the work came of how much, as the note says (a progress window shows it). Any thread.
    int Done() const { return mDone; }
    int Total() const { return mTotal; }
    // The work itself has ended (its last item, or stopped at the one in hand) and has yet to
    // tell it: it runs no more for a quit that waits for it; Ended then says what becomes of it.
    void WorkEnded();
    // The work has ended: whole, or short and told to the photographer on screen by the work
    // itself. Either way the note goes, unless the work ended short while the program ends (it
    // told no one): then it stays for the next start.
    void Ended(bool whole);

private:
    friend class RunningWork;
    struct File;
    Entry(std::shared_ptr<State> state, int id, std::unique_ptr<File> file,
          std::shared_ptr<std::atomic<bool>> stopAsked, int total);

    std::shared_ptr<State> mState;
    int mId = 0;
    std::unique_ptr<File> mFile;
    std::shared_ptr<std::atomic<bool>> mStopAsked;
    std::atomic<int> mDone{0};
    const int mTotal = 0;
};
