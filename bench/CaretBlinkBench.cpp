// What a blinking caret costs in the program's main window: the album wizard opened over an empty
// project, as the top bar opens it, its name field given the focus by the keys a photographer
// types, and the process's processor time (every thread: the window's software OpenGL draws on
// threads of its own) measured over kBlinks steps of the caret's blink ("cpu_ms_per_blink"; the
// main thread's share "main_thread_ms_per_blink"; "blink_steps_seen" the bar's changes seen, 0
// when the window never came to the front; "pictures_per_blink" the pictures made, every thread).
// Against it, the same window made to draw its whole frame at each step, as every blink did
// before a frame painted only what changed ("whole_frame_cpu_ms"); "ticks_per_20s" is the CPU a
// field left with the focus costs in 20 s, in the 10 ms ticks `top` counts (it blinks for
// TextFieldCaret::kBlinkForMilliseconds, then rests): goal 0 to 2 ("goal_ticks_per_20s").
// Run under an X server with OpenGL (xvfb-run), as the program's window runs; on the offscreen
// desktop the window paints in software and the whole-frame figure is that of the software paint.
#include "MainWindowRun.h"
#include "app/WizardServices.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "platform/MainThread.h"
#include "platform/ModalRun.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/TextFieldCaret.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

constexpr int kBlinks = 8;
constexpr double kGoalTicksPer20s = 2;

// The window's own event loop for a while: the desktop's events (exposures, focus, the frames it
// asks for) as well as the program's timers and posted work, asleep in between as the program's
// loop is (a loop that looked every few milliseconds would cost more than the caret).
void RunTheWindowFor(std::chrono::milliseconds duration) {
    platform::RunDesktopEventsFor(duration);
}

// The processor time the process has used, every thread (or the calling thread alone), in
// milliseconds.
double ProcessCpuMs(int who = RUSAGE_SELF) {
    rusage usage{};
    ::getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The album wizard over the main window's empty project, its name field focused by the keys that
// walk to it: a lab's album without a cover, to the review. Nothing when it could not be reached.
std::shared_ptr<FlatUITextField> FocusedNameField(FlatUIRoot::FlatUIRoot& root) {
    namespace Keys = platform::KeyCodes;
    const std::string next{Keys::kReturn};
    const std::string down{Keys::kDown};
    auto& host = *root.FlatUI();
    MainTopBarServices().OpenAlbumWizard(host, nullptr, false, {});
    RunTheWindowFor(std::chrono::milliseconds(300));
    std::shared_ptr<FlatUITextField> field;
    for (const char key : next + down + next + down + next + down + next + next) {
        root.Event_KeyDown({std::string(1, key), {}});
        RunTheWindowFor(std::chrono::milliseconds(100));
        field = std::dynamic_pointer_cast<FlatUITextField>(host.FocusedObject());
    }
    for (int stop = 0; !field && stop < 20; ++stop) {
        root.Event_KeyDown({std::string(1, Keys::kTab), {}});
        field = std::dynamic_pointer_cast<FlatUITextField>(host.FocusedObject());
    }
    return field;
}

void BM_CaretBlink(benchmark::State& state) {
    auto& home = benchsupport::Home("orvix-caret-blink-bench");
    const auto file = home.Documents() / "Caret.osd";
    if (!std::filesystem::exists(file))
        benchsupport::MakeEmptyProject(file, "Caret");
    if (!benchsupport::OpenInTheProgram(home, file)) {
        state.SkipWithError("the project did not open");
        return;
    }
    const auto main = MainFrame::Current();
    if (!main) {
        state.SkipWithError("no main window");
        return;
    }
    // Shown and in front, as the photographer has it.
    main->Show();
    main->Window().Activate();
    platform::RunDesktopEventsUntil([&main] { return main->Window().IsActive(); }, std::chrono::seconds(5));
    RunTheWindowFor(std::chrono::seconds(1));
    const auto root = main->FlatUI();
    const auto field = root ? FocusedNameField(*root) : nullptr;
    if (!field) {
        state.SkipWithError("no name field took the focus");
        return;
    }
    const auto blinks = std::chrono::milliseconds(kBlinks * TextFieldCaret::kBlinkMilliseconds);
    // The bar's changes seen, so that a caret that does not blink (a window not in front) is
    // not taken for one that costs nothing: looked at twice a step, which sees each change once
    // and wakes the loop less than the caret does.
    int steps = 0;
    bool shown = field->ShowInsertionBar();
    platform::Timer watch;
    watch.SetPeriod(TextFieldCaret::kBlinkMilliseconds / 2);
    watch.SetAction([&] {
        if (field->ShowInsertionBar() != shown)
            ++steps;
        shown = field->ShowInsertionBar();
    });
    double blinkMs = 0;
    double mainMs = 0;
    double wholeMs = 0;
    std::uint64_t pictures = 0;
    int rounds = 0;
    for (auto _ : state) {
        root->Event_KeyDown({"a", {}}); // wakes the caret for its blinking time
        RunTheWindowFor(std::chrono::milliseconds(200));
        watch.SetMode(platform::Timer::Mode::Multiple);
        double start = ProcessCpuMs();
        const double mainStart = ProcessCpuMs(RUSAGE_THREAD);
        const auto picturesBefore = platform::Picture::PicturesMade();
        RunTheWindowFor(blinks);
        blinkMs += ProcessCpuMs() - start;
        mainMs += ProcessCpuMs(RUSAGE_THREAD) - mainStart;
        pictures += platform::Picture::PicturesMade() - picturesBefore;
        watch.SetMode(platform::Timer::Mode::Off);

        // The anchor: a whole frame at every step.
        platform::Timer whole;
        whole.SetPeriod(TextFieldCaret::kBlinkMilliseconds);
        whole.SetAction([&root] { root->Invalidate(); });
        whole.SetMode(platform::Timer::Mode::Multiple);
        root->Event_KeyDown({"a", {}});
        RunTheWindowFor(std::chrono::milliseconds(200));
        start = ProcessCpuMs();
        RunTheWindowFor(blinks);
        wholeMs += ProcessCpuMs() - start;
        whole.SetMode(platform::Timer::Mode::Off);
        ++rounds;
    }
    const double perBlink = blinkMs / (rounds * kBlinks);
    const double blinksIn20s = TextFieldCaret::kBlinkForMilliseconds / TextFieldCaret::kBlinkMilliseconds;
    state.counters["cpu_ms_per_blink"] = perBlink;
    state.counters["main_thread_ms_per_blink"] = mainMs / (rounds * kBlinks);
    state.counters["whole_frame_cpu_ms"] = wholeMs / (rounds * kBlinks);
    state.counters["ticks_per_20s"] = perBlink * blinksIn20s / 10.0;
    state.counters["goal_ticks_per_20s"] = kGoalTicksPer20s;
    state.counters["pictures_per_blink"] = static_cast<double>(pictures) / (rounds * kBlinks);
    state.counters["blink_steps_seen"] = static_cast<double>(steps) / rounds;
    if (const auto wizard = std::dynamic_pointer_cast<WizardBase>(root->FlatUI()->Children().back()))
        wizard->Close();
}
BENCHMARK(BM_CaretBlink)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunMainWindowBenchmarks(argc, argv);
}
