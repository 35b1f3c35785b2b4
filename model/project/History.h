#pragma once
// One undo and redo for the whole program. The history watches one stored object at a time, its
// target (the page on the canvas, the sub-project in its planner, the look or the wall being
// edited). Before a change the model's edits call Record, which keeps a snapshot of the target at the
// end of an ordered list; Undo and Redo roll the target back and forth between the snapshots in
// place. The history lives in memory only and is emptied whenever the target changes.
//
// Every operation runs on the main thread.
#include "model/project/HistoryBackgroundSave.h"
#include "model/project/HistoryRun.h"
#include "model/project/Snapshot.h"
#include "persistence/engine/PersistentObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace History {

// Records within this many milliseconds of the last record taken belong to the same edit.
inline constexpr double kMergeMilliseconds = 100;

// Takes a snapshot of the target before a change. Nothing happens without a target, within
// kMergeMilliseconds of the last record, while a Gesture whose step is taken on this target lives,
// or, for a step of a run, when the last record was a step of that same run (the same item changed
// the same way): the run is one undo step. A record without a run is a step of its own. After
// undos it drops the snapshots past the one the target was rolled back to and takes none: that
// one holds the target's state. Errors of the snapshot reach the caller.
void Record(std::optional<Run> run = std::nullopt);

// One gesture, one undo step: while a Gesture lives, the first record takes the step (or joins the
// one before it, as any record may) and every later record on the same target joins it: a
// photograph carried out of its canvas onto the wall takes the canvas off and hangs the new one, a
// drop on the gallery planner's empty page makes the wall and hangs what was dropped on it.
// Gestures nest, the outermost one bounding the step; a record on another target (the target
// changed during the gesture) takes a step of its own.
class Gesture {
public:
    Gesture();
    ~Gesture();
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;
};

// An edit that recorded its step and then made nothing (a drop cancelled) takes the step back, so
// that Undo is not offered for nothing: the list, which held `stepsBefore` snapshots before the
// edit (SnapshotCount), loses the one the edit's record added. Nothing when the record added none.
void Withdraw(std::size_t stepsBefore);

// Rolls the target back one snapshot; from the top it first appends the present state, so that
// Redo can come back to it.
void Undo();
// Rolls the target forward one snapshot; at the last one it is back at the top.
void Redo();
// Empties the list and returns to the top; the target stays.
void Clear();
// Changes the target and empties the list; with `saveOld`, an old target that was recorded on is
// first saved on a background thread.
void SetTarget(std::shared_ptr<PersistentObject> target, bool saveOld);
// What a view calls when it shows what it edits: the steps stay when `target` is the target
// already, or the stored object the steps were taken of shown again (its row read anew from the
// file: the album chosen again, the page left showing before); it becomes the target, and undo
// rolls it back. Any other object is made the target as SetTarget does.
void Follow(std::shared_ptr<PersistentObject> target, bool saveOld);
// The view that set the target is left (another module shown, or the same one shown anew): the
// target is saved on a background thread when it was recorded on, as SetTarget(nullptr, true)
// saves it, and nothing undoes or redoes; the steps are kept only for the stored object they were
// taken of, shown again next (Follow), and go with the next SetTarget.
void Leave();
// Saves the current target on a background thread, unless saving is suspended, nothing was
// recorded, or the save started here last still runs.
void StartBackgroundSave();
// Saves an object on a background thread whatever the switch says (a view saving its
// sub-project by itself). SuspendBackgroundSave waits for it as for the history's own saves.
void SaveInBackground(std::shared_ptr<PersistentObject> object);
// Switches background saving off and waits for every save the history started, so that a
// project about to be loaded is not written to while it opens.
void SuspendBackgroundSave();
void ResumeBackgroundSave();
// The clock's milliseconds since the last record was taken.
double MillisecondsSinceLastRecord();

std::shared_ptr<PersistentObject> Target();
// Replaces the target directly, keeping the list (a view swapping the edited object for one that
// replaces it).
void AssignTarget(std::shared_ptr<PersistentObject> target);

// -1 at the top; otherwise the index of the snapshot the target was last rolled back to.
std::int32_t CurrentIndex();
std::size_t SnapshotCount();
bool CanUndo();
bool CanRedo();
bool BackgroundSaveEnabled();
// The save last started by StartBackgroundSave; nullptr when none is kept.
std::shared_ptr<BackgroundSaveThread> SaveThread();

// Back to the state at start, after waiting for every save (tests).
void Reset();

} // namespace History
