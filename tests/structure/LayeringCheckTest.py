#!/usr/bin/env python3
"""The layering check (scripts/check-layering) run on small trees: a clean one passes, and one
with a breach of each kind fails naming the file and line of every breach; each hole a breach
could slip through has a planted case of its own.

    LayeringCheckTest.py PATH-OF-check-layering
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None

# Libraries in the order of the list, as the project's own CMakeLists.txt writes it.
CMAKELISTS = """\
# Libraries, lowest layer first.
set(ORVIX_FOLDERS platform core
    model imaging app)
foreach(folder ${ORVIX_FOLDERS})
endforeach()
"""

CLEAN = {
    "CMakeLists.txt": CMAKELISTS,
    "platform/Window.h": """\
#pragma once
#include <QWidget>
#include <sqlcipher/sqlite3.h>
#include <jpeglib.h>
struct sqlite3;
class QWidget;
""",
    "core/Settings.h": """\
#pragma once
#include "platform/Window.h"
#include <string>
// class Project; is only named here, in a comment
namespace bus {
class Settings {
public:
    int Molds();
};
} // namespace bus
""",
    "core/Settings.cpp": """\
#include "core/Settings.h"
namespace bus {
int Settings::Molds() {
    const char* text = "#include \\"model/Project.h\\" class Project;";
    return text[0];
}
} // namespace bus
""",
    "model/Project.h": """\
#pragma once
#include "core/Settings.h"
class Project {
public:
    void Save();
};
""",
    "model/Project.cpp": """\
#include "model/Project.h"
void Project::Save() {}
""",
    "imaging/Colour.cpp": """\
#include "model/Project.h"
#include <lcms2.h>
#include <png.h>
#include <exempi/xmp.h>
""",
    "app/App.cpp": """\
#include "app/Version.h"
#include "imaging/Colour.h"
""",
    "tests/core/Fixture.h": """\
#pragma once
// A test's own class of a library class's name belongs to the test.
namespace fixtures {
class Project {
public:
    void Save();
};
} // namespace fixtures
""",
    "tests/core/SettingsTest.cpp": """\
#include "Fixture.h"
#include "core/Settings.h"
#include "support/Helper.h"
namespace fixtures {
void Project::Save() {}
} // namespace fixtures
""",
    "tests/imaging_gl/SurfaceTest.cpp": """\
#include "imaging/Colour.h"
#include <jpeglib.h>
""",
    "tests/support/Helper.h": """\
#pragma once
#include "app/App.h"
#include <QTcpServer>
#include <jpeglib.h>
""",
    "tests/reliability/WriteTest.cpp": """\
#include "app/App.h"
#include "support/Helper.h"
""",
    "bench/ExportBench.cpp": """\
#include "app/App.h"
#include "tests/core/Fixture.h"
#include <jpeglib.h>
""",
}

# Each planted breach: file, its text, and the `path:line: rule` lines the check must print.
BREACHES = {
    # The path of an include on the next line after a backslash, as the compiler reads it.
    "core/Continued.h": (
        """\
#pragma once
#include \\
    "model/Project.h"
""",
        ["core/Continued.h:2: upward-include"],
    ),
    "core/Records.h": (
        """\
#pragma once
#include "platform/Window.h"
#include "model/Project.h"
class Project;
class FlatUIControl;
template <class T> struct Traits;
class Settings2;
class Event {};
""",
        [
            "core/Records.h:3: upward-include",
            "core/Records.h:4: upward-declaration",
            "core/Records.h:5: unknown-declaration",
            "core/Records.h:7: unknown-declaration",
        ],
    ),
    "core/Molds.h": (
        """\
#pragma once
class Molds {
public:
    int Count();
    int Kept();
};
""",
        ["core/Molds.h:4: upward-declaration"],
    ),
    "core/Late.cpp": (
        """\
#include "core/Molds.h"
int Molds::Kept() { return 0; }
void Project::Save() {}
""",
        ["core/Late.cpp:3: upward-definition"],
    ),
    "model/Molds.cpp": (
        """\
#include "core/Molds.h"

int Molds::Count() {
    return 1;
}
""",
        [],
    ),
    "model/Event.h": (
        """\
#pragma once
class Event {
};
""",
        ["model/Event.h:2: second-definition"],
    ),
    "core/Gui.cpp": (
        """\
#include <string>
#include <QString>
""",
        ["core/Gui.cpp:2: qt-outside-platform"],
    ),
    "model/Store.cpp": (
        """\
#include <sqlite3.h>
#  include <sqlcipher/sqlite3.h>
""",
        ["model/Store.cpp:1: sqlite-outside-platform", "model/Store.cpp:2: sqlite-outside-platform"],
    ),
    "app/Export.cpp": (
        """\
#include <turbojpeg.h>
#include <lcms2.h>
""",
        ["app/Export.cpp:1: image-library-outside-imaging", "app/Export.cpp:2: image-library-outside-imaging"],
    ),
    "tests/core/ProjectTest.cpp": (
        """\
#include "Fixture.h"
#include "model/Project.h"
#include <QTimer>
#include "tests/model/Helper.h"
class Image;
""",
        [
            "tests/core/ProjectTest.cpp:2: upward-include",
            "tests/core/ProjectTest.cpp:3: qt-outside-platform",
            "tests/core/ProjectTest.cpp:4: upward-include",
            "tests/core/ProjectTest.cpp:5: upward-declaration",
        ],
    ),
    "tests/model/Helper.h": ("#pragma once\n", []),
    "tests/reliability/GuiTest.cpp": (
        """\
#include <QWidget>
#include <sqlite3.h>
""",
        ["tests/reliability/GuiTest.cpp:1: qt-outside-platform", "tests/reliability/GuiTest.cpp:2: sqlite-outside-platform"],
    ),
    "model/Image.h": ("#pragma once\nclass Image {};\n", []),
    "core/Uses.h": (
        """\
#pragma once
namespace bus {
class Holder {
    friend class ::Project;
};
} // namespace bus
""",
        ["core/Uses.h:4: upward-declaration"],
    ),
}


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(*args):
    return subprocess.run([sys.executable, CHECK, *args], capture_output=True, text=True)


# A free function of model/, for the planted declarations of it below.
PUBLISH = {
    "model/Publish.h": "#pragma once\nvoid Publish();\n",
    "model/Publish.cpp": '#include "model/Publish.h"\nvoid Publish() {}\n',
}


def breaches_in(files):
    """The `path:line: rule` of every breach the check prints for the clean tree with `files`."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, CLEAN)
        write_tree(root, PUBLISH)
        write_tree(root, files)
        result = run_check(root)
        return sorted(line.split(": ")[0] + ": " + line.split(": ")[1] for line in result.stdout.splitlines())


class LayeringCheckTest(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            result = run_check(root)
            self.assertEqual(result.stdout, "")
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_breach_is_named_by_file_line_and_rule(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            write_tree(root, {rel: text for rel, (text, _expected) in BREACHES.items()})
            result = run_check(root)
            self.assertEqual(result.returncode, 1, result.stderr)
            printed = [line.split(": ")[0] + ": " + line.split(": ")[1] for line in result.stdout.splitlines()]
            expected = sorted(line for _text, lines in BREACHES.values() for line in lines)
            self.assertEqual(sorted(printed), expected, result.stdout)
            for line in result.stdout.splitlines():
                self.assertRegex(line, r"^[\w/.]+:\d+: [a-z-]+: \S")

    def test_a_declaration_inside_a_function_body_is_caught(self):
        self.assertEqual(breaches_in({"core/Run.cpp": """\
struct Holder {
    void Publish();
};
int Run(int times, Holder* holder) {
    class Project;
    void Publish();
    int kept(times);
    Publish();
    holder->Publish();
    return kept;
}
"""}), ["core/Run.cpp:5: upward-declaration", "core/Run.cpp:6: upward-declaration"])

    def test_a_class_written_inside_another_declaration_is_caught(self):
        self.assertEqual(breaches_in({"core/Holder.h": """\
#pragma once
void Take(class Project* project);
struct Holder {
    class Project* owner;
};
typedef class Project ProjectAlias;
using ProjectRef = struct Project&;
template <class T, typename U> struct Pair;
enum class Mode { Plain };
struct Settings2 : bus::Settings {};
"""}), [
            "core/Holder.h:2: upward-declaration",
            "core/Holder.h:4: upward-declaration",
            "core/Holder.h:6: upward-declaration",
            "core/Holder.h:7: upward-declaration",
        ])

    def test_a_lower_folder_declaring_a_function_a_higher_one_declares_and_defines_is_caught(self):
        self.assertEqual(breaches_in({
            "core/Publish.h": "#pragma once\nvoid Publish();\n",
            "core/Publishing.cpp": "void Publish();\nstatic void Publish(int) {}\n",
            "imaging/Publish.h": "#pragma once\nvoid Publish();\n",
        }), ["core/Publish.h:2: upward-declaration", "core/Publishing.cpp:1: upward-declaration"])

    def test_a_library_uses_only_the_folders_its_cmakelists_names_and_what_they_use(self):
        self.assertEqual(breaches_in({
            "core/CMakeLists.txt": "orvix_add_library(core DEPENDS platform\n  model)\n",
            "model/CMakeLists.txt": "orvix_add_library(model DEPENDS core EXCLUDE Tool.cpp)\n",
            "imaging/CMakeLists.txt": "orvix_add_library(imaging DEPENDS core)\n",
            "imaging/Shade.h": '#pragma once\n#include "platform/Window.h"\nclass Project;\n',
            # the include scope is made of DEPENDS alone: a link added beside it is no use
            "app/CMakeLists.txt": "orvix_add_library(app DEPENDS model)\n"
                                  "target_link_libraries(app PUBLIC imaging PRIVATE Qt6::Widgets)\n",
        }), [
            "app/App.cpp:2: unused-include",
            "core/CMakeLists.txt:1: upward-use",
            "imaging/Colour.cpp:1: unused-include",
            # platform/ is reached through core/, but a folder names each folder it includes
            "imaging/Shade.h:2: unnamed-use",
            "imaging/Shade.h:3: upward-declaration",
        ])

    def test_a_folder_beside_is_as_closed_as_one_above(self):
        # imaging/ comes after model/ in the list but does not use it: its classes and headers
        # are out of reach of imaging/ as much as of core/.
        self.assertEqual(breaches_in({
            "imaging/CMakeLists.txt": "orvix_add_library(imaging DEPENDS platform core)\n",
            "imaging/Colour.cpp": '#include "core/Settings.h"\n',
            "imaging/Tint.cpp": '#include "model/Project.h"\n#include "model/Publish.h"\n',
            "imaging/Tint.h": "#pragma once\nusing Source = std::shared_ptr<Project>;\n",
        }), [
            "imaging/Tint.cpp:1: unused-include",
            "imaging/Tint.cpp:2: unused-include",
            "imaging/Tint.h:2: upward-name",
        ])

    def test_a_class_named_where_no_declaration_stands_beside_it_is_caught(self):
        # Each compiles wherever another file (a header included before, a file of the same unity
        # batch) has brought the declaration in.
        self.assertEqual(breaches_in({
            "model/Album.h": "#pragma once\nnamespace books {\nclass Album {};\nvoid Bind();\n}\n",
            "model/Album.cpp": '#include "model/Album.h"\nnamespace books {\nvoid Bind() {}\n}\n',
            "core/Names.h": """\
#pragma once
#include <memory>
#include <vector>
using ::Project;
using books::Bind;
using namespace books;
using Holder = std::unique_ptr<Project>;
typedef std::vector<Project*> Projects;
typedef void (*Visit)(Project&);
template <class T = Project, int N = 2> struct Box {};
template <class T> using Shelf = std::vector<std::shared_ptr<books::Album>>;
struct Library {
    std::vector<std::shared_ptr<Project>> projects;
    int Count(void* item) {
        return static_cast<Project*>(item) != nullptr;
    }
};
""",
            # what is no use: template parameters, a comparison, a member, a class of its own
            "core/Clean.h": """\
#pragma once
#include <vector>
template <class Project, class Album = Project> struct Pair {
    std::vector<Project> firsts;
};
struct Reader {
    struct Publish {};
    std::vector<Publish> published;
    bool Fits(int count, int limit, Reader* other) {
        return count < limit && other->limit > count && other->Project < 1;
    }
    int limit = 0;
    int Project = 0;
};
""",
        }), [
            "core/Names.h:10: upward-name",
            "core/Names.h:11: upward-name",
            "core/Names.h:13: upward-name",
            "core/Names.h:15: upward-name",
            "core/Names.h:4: upward-name",
            "core/Names.h:5: upward-name",
            "core/Names.h:6: upward-name",
            "core/Names.h:7: upward-name",
            "core/Names.h:8: upward-name",
            "core/Names.h:9: upward-name",
        ])

    def test_a_test_names_its_own_fixtures_and_the_shared_doubles(self):
        self.assertEqual(breaches_in({
            "tests/core/Fixtures.h": "#pragma once\nnamespace fixtures {\nclass Project {};\n}\n",
            "tests/support/Doubles.h": "#pragma once\nnamespace testsupport {\nint Near(int a);\n}\n",
            "tests/support/Doubles.cpp": "namespace testsupport {\nint Near(int a) { return a; }\n}\n",
            "tests/core/NamesTest.cpp": """\
#include "Fixtures.h"
#include "support/Doubles.h"
#include <memory>
using namespace fixtures;
using testsupport::Near;
std::shared_ptr<Project> made;
""",
            "tests/core/UpwardTest.cpp": "#include <memory>\nstd::shared_ptr<Project> made;\n",
        }), ["tests/core/UpwardTest.cpp:2: upward-name"])

    def test_an_undo_step_is_taken_only_by_the_edits_of_the_model(self):
        history = {"model/History.h": "#pragma once\nnamespace History {\nvoid Record(const char* description);\n}\n"}
        self.assertEqual(breaches_in({**history, "app/Keys.cpp": """\
#include "model/History.h"
// History::Record is named here only in a comment, and below in a string.
const char* kNote = "History::Record";
void Nudge() {
    History :: Record("DZNudge");
}
using namespace History;
""", "model/page/Edits.cpp": """\
#include "model/History.h"
void Nudge() { History::Record("DZNudge"); }
""", "tests/app/KeysTest.cpp": """\
#include "model/History.h"
#include "persistence/engine/PersistenceManager.h"
void Before() { History::Record(""); }
"""}), ["app/Keys.cpp:5: undo-step-outside-model", "app/Keys.cpp:7: undo-step-outside-model"])

    def test_a_page_item_is_written_only_by_the_model(self):
        # The design canvas, the looks and the album's views above the model, as the project lists
        # them; the right to write a page's item defined in model/page/PageWrite.h.
        cmakelists = CMAKELISTS.replace("model imaging app", "model imaging canvas looks album app")
        zone = """\
#pragma once
class PageWrite;
class DropZone {
public:
    bool Fill() const { return mFill; }
    void SetFill(bool value, const PageWrite&) { mFill = value; }
private:
    bool mFill = false;
};
"""
        write = "#pragma once\nclass PageWrite {\npublic:\n    constexpr PageWrite() = default;\n};\n"
        writes = """\
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
void Fill(DropZone& zone) { zone.SetFill(true, PageWrite{}); }
"""
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            write_tree(root, {
                "CMakeLists.txt": cmakelists,
                "model/dropzones/DropZone.h": zone,
                "model/page/PageWrite.h": write,
                # The model's edits, the looks' and the album's automatic design write.
                "model/page/PageEdits.cpp": writes,
                "looks/edits/LookEdits.cpp": writes,
                "album/autodesign/AutoDesignRun.cpp": writes,
                "tests/canvas/ToolTest.cpp": writes,
                # A tool, a look canvas and a panel beside the design run would write themselves.
                "canvas/design/SelectTool.cpp": writes,
                "looks/canvas/LookCanvas.cpp": """\
#include "model/dropzones/DropZone.h"
// PageWrite is named here only in a comment, and below in a string.
const char* kNote = "PageWrite{}";
void Restyle(DropZone& zone) {
    zone.SetFill(true, *static_cast<const PageWrite*>(nullptr));
}
""",
                "album/autodesign/AutoDesignPanel.cpp": writes,
                # A control would take the right from the edits' own step, never naming it.
                "model/page/PageEditSteps.h": "#pragma once\n#include \"model/page/PageWrite.h\"\n"
                                              "namespace PageEdits::Steps { inline PageWrite Step() { return {}; } }\n",
                "canvas/controls/ZoneControl.cpp": """\
#include "model/dropzones/DropZone.h"
#include "model/page/PageEditSteps.h"
void Fill(DropZone& zone) { zone.SetFill(true, PageEdits::Steps::Step()); }
""",
            })
            result = run_check(root)
            printed = sorted(line.split(": ")[0] + ": " + line.split(": ")[1] for line in result.stdout.splitlines())
            self.assertEqual(printed, [
                "album/autodesign/AutoDesignPanel.cpp:2: page-write-outside-model",
                "album/autodesign/AutoDesignPanel.cpp:3: page-write-outside-model",
                "canvas/controls/ZoneControl.cpp:2: page-write-outside-model",
                "canvas/design/SelectTool.cpp:2: page-write-outside-model",
                "canvas/design/SelectTool.cpp:3: page-write-outside-model",
                "looks/canvas/LookCanvas.cpp:5: page-write-outside-model",
            ])

    def test_an_include_through_a_macro_is_checked_or_refused(self):
        self.assertEqual(breaches_in({
            "core/Hidden.cpp": """\
#define PROJECT_HEADER "model/Project.h"
#define SETTINGS_HEADER <core/Settings.h>
#include PROJECT_HEADER
#include SETTINGS_HEADER
#include OUTSIDE_HEADER
""",
            "bench/HiddenBench.cpp": "#include OUTSIDE_HEADER\n",
        }), ["core/Hidden.cpp:3: upward-include", "core/Hidden.cpp:5: macro-include"])

    def test_a_library_below_the_application_reaching_the_storage_engine_through_a_static_is_caught(self):
        self.assertEqual(breaches_in({
            "model/Records.cpp": """\
PersistenceManager& PersistenceManager::Instance() {
    static PersistenceManager engine;
    return engine;
}
void SettingsManager::MakeWith(PersistenceManager& engine) { Keep(engine); }
// PersistenceManager::Instance() is only named here, in a comment
const char* kText = "ProjectManager::Instance()";
void Save(PersistenceManager& engine) {
    auto& held = PersistenceManager::Instance();
    Keep(SettingsManager::Instance().Engine());
    return KeywordManager :: Instance();
    ImageGroupManager::MakeWith(engine);
}
""",
            "app/Start.cpp": "void Start() { SettingsManager::MakeWith(PersistenceManager::Instance()); }\n",
            "tests/model/RecordsTest.cpp": "void Wire() { ProjectManager::Instance(); }\n",
            "fuzz/Records.cpp": "void Wire() { PersistenceManager::Instance(); }\n",
        }), sorted(f"model/Records.cpp:{line}: static-engine" for line in (9, 10, 11, 12)))

    def test_a_library_below_the_application_reaching_the_window_through_a_static_is_caught(self):
        self.assertEqual(breaches_in({
            "model/Modules.cpp": """\
ModuleManager& ModuleManager::Instance() {
    static ModuleManager modules;
    return modules;
}
std::shared_ptr<MainTopBar> MainTopBar::Registered() { return Bar(); }
// ModuleManager::Instance() is only named here, in a comment
const char* kText = "MainTopBar::Instance()";
void LayOut(const ModuleManager& modules, std::weak_ptr<MainTopBar> mainBar) {
    const auto shown = ModuleManager::Instance().ActiveModule();
    SetTop(MainTopBar :: Instance().Bottom());
    if (const auto bar = MainTopBar::Registered())
        bar->HandleCreateAlbum(false);
    Keep(modules.ActiveModule(), mainBar.lock());
}
""",
            "app/MainFrame.cpp": "void Make() { ModuleManager::Instance().IsolateModule(0); MainTopBar::Instance(); }\n",
            "tests/model/ModulesTest.cpp": "void Wire() { ModuleManager::Instance().SetActiveModule(0); }\n",
            "bench/ModulesBench.cpp": "void Wire() { MainTopBar::Registered(); }\n",
        }), sorted(f"model/Modules.cpp:{line}: static-window" for line in (9, 10, 11)))

    def test_the_order_comes_from_the_list_in_cmakelists(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            write_tree(root, {"CMakeLists.txt": "set(ORVIX_FOLDERS platform model core imaging app)\n"})
            result = run_check(root)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(
                result.stdout.splitlines(),
                ["model/Project.h:2: upward-include: model/ may not include core/Settings.h: "
                 "core/ comes after model/ in ORVIX_FOLDERS"],
            )

    def test_a_tree_without_the_list_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"CMakeLists.txt": "project(x)\n"})
            result = run_check(root)
            self.assertEqual(result.returncode, 2)
            self.assertIn("ORVIX_FOLDERS", result.stderr)

    def test_cycles_count_a_header_with_its_source(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            write_tree(root, {
                "core/A.h": "#pragma once\n",
                "core/A.cpp": '#include "core/A.h"\n#include "core/B.h"\n',
                "core/B.h": "#pragma once\n",
                "core/B.cpp": '#include "core/B.h"\n#include "core/A.h"\n',
                "model/C.h": '#pragma once\n#include "model/D.h"\n',
                "model/D.h": '#pragma once\n#include "model/C.h"\n',
            })
            result = run_check("--cycles", root)
            self.assertEqual(result.returncode, 0, result.stderr)
            lines = result.stdout.splitlines()
            self.assertTrue(lines[0].startswith("2 include cycles"), lines[0])
            self.assertIn("6 files in them", lines[0])
            self.assertIn("  core/B.cpp", lines)
            self.assertIn("  model/D.h", lines)
            # The budget counts the files in cycles: one they stay within passes; one they pass
            # fails, naming both counts.
            self.assertEqual(run_check("--cycles", "--budget", "6", root).returncode, 0)
            over = run_check("--cycles", "--budget", "5", root)
            self.assertEqual(over.returncode, 1)
            self.assertIn("6 files in include cycles, more than the 5", over.stderr)

    def test_an_include_inside_a_cycle_must_be_listed(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            write_tree(root, {
                "model/C.h": '#pragma once\n#include "model/D.h"\n',
                "model/D.h": '#pragma once\n#include "model/C.h"\n',
                "model/E.h": '#pragma once\n#include "model/C.h"\n',
                "known.txt": "# the cycle as it is\nmodel/C -> model/D\nmodel/D -> model/C\n",
            })
            listed = os.path.join(root, "known.txt")
            self.assertEqual(run_check("--cycles", "--edges", listed, root).returncode, 0)
            self.assertEqual(run_check("--cycles", "--list-edges", root).stdout.splitlines(),
                             ["model/C -> model/D", "model/D -> model/C"])
            # E joins the cycle: the include that ties it in is refused at its line, though the
            # cycles stay one.
            write_tree(root, {"model/D.h": '#pragma once\n#include "model/C.h"\n#include "model/E.h"\n'})
            joined = run_check("--cycles", "--edges", listed, root)
            self.assertEqual(joined.returncode, 1)
            self.assertTrue(joined.stdout.startswith("1 include cycles"), joined.stdout)
            self.assertIn('model/D.h:3: cycle-edge: `#include "model/E.h"` ties model/D to model/E', joined.stdout)
            self.assertIn('model/E.h:2: cycle-edge: `#include "model/C.h"` ties model/E to model/C', joined.stdout)
            # The cycle broken: its includes in the list are named stale.
            write_tree(root, {"model/D.h": "#pragma once\n"})
            broken = run_check("--cycles", "--edges", listed, root)
            self.assertEqual(broken.returncode, 1)
            self.assertIn("known.txt:2: stale-cycle-edge: model/C -> model/D", broken.stdout)
            self.assertIn("known.txt:3: stale-cycle-edge: model/D -> model/C", broken.stdout)


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
