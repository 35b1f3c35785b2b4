#!/usr/bin/env python3
"""Every place of the program that starts work off the event loop or shows a piece of work's
progress, listed: long work (an import, an export of any module or wizard, a copy, a write into the
photographer's files, a check of a project file) goes through the record of running work, whose
entry its worker or its progress window takes; everything else says here why it is no long work.

A place found that the list does not hold fails the test, as does long work whose file never
names the record: a new copy, export, write or check cannot run outside the record unnoticed.

Usage: LongWorkInTheRecordTest.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# What starts work elsewhere than the event loop, or shows a piece of work's progress.
STARTS = [
    ("a task", re.compile(r":\s*public\s+Task\b")),
    ("a thread", re.compile(r":\s*public\s+platform::Thread\b")),
    ("a thread", re.compile(r"\bplatform::Thread\s+[A-Za-z_]+\s*[({;]")),
    ("a thread", re.compile(r"make_(?:unique|shared)<platform::Thread>")),
    ("a pool of workers", re.compile(r"make_(?:unique|shared)<WorkerPool>|\bWorkerPool\s+m[A-Z]\w*\s*[{;]")),
    ("an export's progress window", re.compile(r":\s*public\s+ExportWindow(?:::ExportWindow)?\b")),
    ("a work window", re.compile(r"\bWorkWindow\s+[a-z]\w*\s*\(")),
    ("a progress bar", re.compile(r"make_(?:unique|shared)<FlatUIProgressBar>")),
]

# The record, as a file of long work names it: it enters it, or takes its entry or an export
# run's write.
RECORD = re.compile(r"RunningWork|ExportRun::Write\s*&|\.Work\(\)")

LONG_WORK = {
    "app/ImportWindow.cpp": ("the import's window shows the import run, which enters the record",
                             "app/ImportRun.cpp"),
    "app/commands/ImagesMenuCommands.cpp": "Export Images In Use: its copy thread and window take its entry",
    "app/mainwindow/FileCheckWindow.cpp": "the check of a project file, shown in its work window",
    "app/mainwindow/WorkWindow.cpp": "the window of a piece of long work, made for its entry",
    "export/album/AlbumExportWindow.h": "the album's export window, made for the run's write",
    "export/batch/BatchExportWindow.h": "the brander's batch window, made for the run's write",
    "export/batch/FilesWrittenAhead.h": ("the brander's batch files written on every core, behind the batch's window",
                                         "export/batch/BatchExportWindow.h"),
    "export/collage/BCExportWindow.h": "the collage's export window, made for the run's write",
    "export/gallery/GDExportWindow.h": "the wall's export window, made for the run's write",
    "export/pages/ExportWindow.cpp": "every page export's window, made for the run's write",
    "images/finder/FileCopyTask.h": "the finder's copy, which enters the record as it is made",
    "model/project/ImageTasks.h": "the rating write enters each batch; the read and the checks are no long work",
    "ordering/steps/OrderFilesPage.cpp": "an order's files step, which writes through the export run",
}

NOT_LONG_WORK = {
    "core/threads/PropertyChangedEventMarshal.h": "hands property changes to the main thread",
    "core/threads/Task.h": "the task itself; its subclasses are listed",
    "core/threads/WorkerPool.cpp": "the pool itself; its users are listed",
    "gallery/actualsize/ActualSizeRenderThread.h": "draws the wall at its actual size for the screen",
    "gallery/wall/RoomBackground.cpp": "decodes a room photograph for the screen",
    "images/finder/FIleCopyProgressControl.cpp": "the finder's panel shows the copy's and the import's reports",
    "images/finder/FileSearchTask.h": "the finder's search reads folders and writes nothing",
    "images/grid/ThumbnailFits.h": "fits thumbnails to the grid's cells",
    "model/page/PlacedText.cpp": "renders a text for the screen",
    "model/project/DecodedThumbnails.cpp": "decodes thumbnails for the screen",
    "model/project/ThumbnailLoader.cpp": "loads thumbnails for the screen",
    "online/orders/QueueProcessingThread.h": "the upload service's queue, which keeps its own orders and resumes",
    "online/service/DataSyncManager.h": "the catalogue's sync, done again at the next start",
    "online/social/SocialOpsWorker.h": "posts to the linked accounts, told in its own panel",
    "ordering/update/DownloadWindow.cpp": "the installer's download, begun again when asked",
    "persistence/databases/ProjectDatabases.cpp": "the project file's check thread (its window is the record's) "
                                                  "and the key's preparation",
    "persistence/engine/ImageRecordReaders.cpp": "reads image records for the views",
    "persistence/engine/SaveWorker.cpp": "the background save, whose writes wait until they are made",
}

SKIPPED = {"build", "tests", "bench", "fuzz", "scripts", "resources", "docs"}


def main():
    root = pathlib.Path(sys.argv[1])
    found = {}
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if path.suffix not in (".h", ".cpp") or relative.parts[0] in SKIPPED or relative.parts[0].startswith(
                "build") or relative.parts[0] == "platform":
            continue
        text = path.read_text(errors="replace")
        kinds = sorted({kind for kind, pattern in STARTS if pattern.search(text)})
        if kinds:
            found[relative.as_posix()] = (kinds, text)
    failures = []
    for name, (kinds, text) in found.items():
        if name in LONG_WORK:
            listed = LONG_WORK[name]
            # Where the work enters the record, when another file of it does.
            if isinstance(listed, tuple):
                text = (root / listed[1]).read_text(errors="replace")
            if not RECORD.search(text):
                failures.append(f"{name} ({', '.join(kinds)}) is long work that never names the record of running work")
        elif name not in NOT_LONG_WORK:
            failures.append(f"{name} starts {', '.join(kinds)}: long work goes through the record of running "
                            "work (its worker or window takes the entry); say here why anything else is none")
    for name in sorted(set(LONG_WORK) | set(NOT_LONG_WORK)):
        if name not in found:
            failures.append(f"{name} is listed but starts nothing any more: take it off the list")
    for failure in failures:
        print(failure)
    print(f"{len(found)} places that start work, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
