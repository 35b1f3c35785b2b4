#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"
#include "support/RunProgram.h"
#include "support/SyntheticInput.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// What must stop before the program ends stops once, in the order it was registered, when the
// program's main ends.
TEST(EndingStops, EachRegisteredStopRunsOnceAsTheProgramEnds) {
    std::vector<int> ran;
    platform::AtEnding([&] { ran.push_back(1); });
    platform::AtEnding([&] { ran.push_back(2); });
    platform::RunEndingStops();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    platform::RunEndingStops();
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "a stop runs once";
}

TEST(Application, TheLoopDrivesTimersAndPostedWork) {
    testsupport::TestApplication application;
    int ticks = 0;
    platform::Timer timer;
    timer.SetPeriod(5);
    timer.SetAction([&] {
        if (++ticks == 3) {
            timer.SetMode(platform::Timer::Mode::Off);
            platform::PostToMainThread([] { platform::Application::Quit(7); });
        }
    });
    timer.SetMode(platform::Timer::Mode::Multiple);
    EXPECT_EQ(application.Run(), 7);
    EXPECT_EQ(ticks, 3);
}

// A start-up step that ends the program runs before the loop exists; the loop must not then
// start and run without a window.
TEST(Application, AQuitBeforeTheLoopStartsEndsTheRunAtOnce) {
    testsupport::TestApplication application;
    EXPECT_FALSE(platform::Application::QuitRequested());
    platform::Application::Quit(3);
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_EQ(application.Run(), 3);
    // The request is used up: a later loop runs until it is asked to end.
    platform::Timer::CallLater(10, [] { platform::Application::Quit(4); });
    EXPECT_EQ(application.Run(), 4);
}

// The program's own ending knows, from its first step, that the desktop asked for it: nobody may
// be there to answer a question.
TEST(Application, ATerminationRequestEndsTheLoopNormally) {
    testsupport::TestApplication application;
    EXPECT_FALSE(platform::Application::EndRequested());
    std::optional<bool> knownInTheHandler;
    platform::Application::SetTerminationHandler(
        [&] { knownInTheHandler = platform::Application::EndRequested(); });
    platform::Timer::CallLater(10, [] { std::raise(SIGTERM); });
    EXPECT_EQ(application.Run(), 0);
    platform::Application::SetTerminationHandler(nullptr);
    EXPECT_EQ(knownInTheHandler, std::optional<bool>(true));
}

// Logging out while a pop-up menu is open: the menu answers nothing, and the program ends only
// once the press that opened it has returned, so no window the ending closes is gone under it.
TEST(Application, ATerminationRequestWhileAPopUpMenuIsOpenEndsOnceTheMenuHasReturned) {
    testsupport::TestApplication application;
    platform::MenuItem menu;
    menu.Append(std::make_shared<platform::MenuItem>("One"));
    bool menuReturned = false;
    std::optional<bool> endedAfterTheMenu;
    platform::Application::SetTerminationHandler([&] { endedAfterTheMenu = menuReturned; });
    auto chosen = std::make_shared<platform::MenuItem>("not asked");
    platform::Timer::CallLater(10, [&] {
        platform::Timer::CallLater(100, [] { std::raise(SIGTERM); });
        chosen = platform::Dialogs().PopUpMenu(menu);
        menuReturned = true;
    });
    EXPECT_EQ(application.Run(), 0);
    platform::Application::SetTerminationHandler(nullptr);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(endedAfterTheMenu, std::optional<bool>(true));
}

TEST(Application, APopUpMenuAnswersTheItemChosenAtAnyDepthAndNothingWhenDismissed) {
    using testsupport::SpecialKey;
    testsupport::TestApplication application;
    platform::MenuItem menu;
    for (const char* caption : {"One", "-", "Two"})
        menu.Append(std::make_shared<platform::MenuItem>(caption));
    auto more = std::make_shared<platform::MenuItem>("More");
    more->Append(std::make_shared<platform::MenuItem>("Three"));
    menu.Append(more);

    struct Case {
        std::vector<SpecialKey> keys;
        std::string chosen; // empty: nothing
    };
    const std::vector<Case> cases = {
        {{SpecialKey::Down, SpecialKey::Return}, "One"},
        {{SpecialKey::Down, SpecialKey::Down, SpecialKey::Return}, "Two"}, // past the separator
        {{SpecialKey::Up, SpecialKey::Right, SpecialKey::Return}, "Three"},
        {{SpecialKey::Escape}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        bool shown = false;
        platform::Timer::CallLater(50, [&] { shown = testsupport::PressKeysInPopUpMenu(c.keys); });
        const auto chosen = platform::Dialogs().PopUpMenu(menu);
        EXPECT_TRUE(shown);
        EXPECT_EQ(chosen ? chosen->Text() : "", c.chosen);
    }
}

// Messages name things as the photographer typed them: text that looks like markup stays text.
TEST(Application, MessageBoxesShowTheirTextAsTyped) {
    testsupport::TestApplication application;
    std::vector<std::string> shown;
    bool plain = true;
    platform::Timer::CallLater(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (auto* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            shown.push_back(label->text().toStdString());
            plain = plain && label->textFormat() == Qt::PlainText;
        }
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->text() == "Cancel")
                button->click();
    });
    const int answer = platform::Dialogs().Ask("Delete Item: '<b>Smith & Jones</b>'?",
                                               "<i>Cannot be undone</i>", {"OK", "Cancel"});
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(plain);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Delete Item: '<b>Smith & Jones</b>'?"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "<i>Cannot be undone</i>"), shown.end());
}

// Closing a question, or Escape, cancels it where it offers Cancel: it never takes the first
// button, which may replace files or apply a change.
TEST(Application, AQuestionClosedWithoutAButtonIsCancelledWhereItOffersCancel) {
    testsupport::TestApplication application;
    struct Case {
        std::vector<std::string> buttons;
        bool escape;
        int answer;
    };
    const std::vector<Case> cases = {
        {{"Replace", "Choose Another Folder", "Cancel"}, false, 2},
        {{"Apply to All Images", "Export As Applied", "Cancel"}, true, 2},
        {{"Export Anyway", "cancel"}, false, 1},
    };
    for (const auto& c : cases) {
        platform::Timer::CallLater(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (c.escape) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &press);
            } else {
                box->close();
            }
        });
        EXPECT_EQ(platform::Dialogs().Ask("Question", "", c.buttons), c.answer) << c.buttons.front();
    }
}

// A question asked while something holds (work under way) goes by itself once it no longer does,
// answering nothing, however long it would have waited for a button; one that holds is answered
// as any question is.
TEST(Application, AQuestionAskedWhileSomethingHoldsGoesByItselfWhenItNoLongerDoes) {
    testsupport::TestApplication application;
    bool holds = true;
    platform::Timer::CallLater(300, [&] { holds = false; });
    // A question that stayed is closed long after, so that the test fails rather than waits.
    platform::Timer::CallLater(5000, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->close();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::Dialogs().AskWhile("Still at work", "", {"Quit When It Ends", "Cancel"},
                                           [&] { return holds; }),
              std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    holds = true;
    platform::Timer::CallLater(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    const auto answer = platform::Dialogs().AskWhile("Still at work", "", {"Quit When It Ends", "Cancel"},
                                                     [&] { return holds; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The photographer's press is the answer, however the thing asked about ends around it: a
// question whose work ends while its Cancel is held down, or in the moment between the click and
// the return of the question's loop (a program the system slows), answers Cancel; it never goes
// by itself under the press.
TEST(Application, APressedButtonIsTheAnswerWhenWhatHeldEndsUnderThePress) {
    testsupport::TestApplication application;
    const std::vector<std::string> buttons = {"Quit When It Ends", "Stop and Quit", "Cancel"};
    const auto cancelOf = [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box ? qobject_cast<QPushButton*>(box->buttons().size() == 3 ? box->buttons().back() : nullptr)
                   : nullptr;
    };
    const auto spin = [](int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // A question that stayed is closed long after, so that the test fails rather than waits.
    const auto closeLater = [] {
        platform::Timer::CallLater(5000, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QDialog::Rejected);
        });
    };
    {
        SCOPED_TRACE("held down as the work ends");
        bool holds = true;
        closeLater();
        platform::Timer::CallLater(50, [&] {
            auto* cancel = cancelOf();
            ASSERT_NE(cancel, nullptr);
            const QPointF middle(cancel->width() / 2.0, cancel->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, middle, cancel->mapToGlobal(middle), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cancel, &press);
            holds = false;
            spin(700);
            QMouseEvent release(QEvent::MouseButtonRelease, middle, cancel->mapToGlobal(middle),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(cancel, &release);
        });
        EXPECT_EQ(platform::Dialogs().AskWhile("Still at work", "", buttons, [&] { return holds; }), 2);
    }
    {
        SCOPED_TRACE("clicked as the work ends, the loop slow to return");
        bool holds = true;
        closeLater();
        platform::Timer::CallLater(50, [&] {
            auto* cancel = cancelOf();
            ASSERT_NE(cancel, nullptr);
            QObject::connect(cancel, &QPushButton::clicked, cancel, [&] {
                holds = false;
                spin(700);
            });
            cancel->click();
        });
        EXPECT_EQ(platform::Dialogs().AskWhile("Still at work", "", buttons, [&] { return holds; }), 2);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A notice counts as read only when the photographer closed it with its OK (a click, Return or
// Escape on it): closed by the program, as a quit closes what stands in front, it was not.
TEST(Application, ANoticeIsReadOnlyWhenItsOkClosedIt) {
    testsupport::TestApplication application;
    struct Case {
        const char* closing;
        std::function<void(QMessageBox&)> close;
        bool read;
    };
    const std::vector<Case> cases = {
        {"OK", [](QMessageBox& box) { box.buttons().front()->click(); }, true},
        {"Escape",
         [](QMessageBox& box) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&box, &press);
         },
         true},
        {"the program", [](QMessageBox& box) { box.close(); }, false},
    };
    for (const auto& c : cases) {
        platform::Timer::CallLater(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                c.close(*box);
        });
        EXPECT_EQ(platform::Dialogs().ShowNotice("Some work was left undone", "An import..."), c.read)
            << c.closing;
    }
}

// A box of a program that shows no window of its own (a second copy told that one runs already)
// stays in front of other programs' windows; beside a window of the program it is a plain box.
TEST(Application, AMessageOfAProgramWithoutAWindowStaysInFront) {
    testsupport::TestApplication application;
    std::vector<bool> inFront;
    const auto look = [&] {
        platform::Timer::CallLater(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                inFront.push_back(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                box->buttons().front()->click();
            }
        });
    };
    look();
    platform::Dialogs().ShowMessage("Orvix Vuzedido is already running.", "");
    look();
    platform::Dialogs().Ask("Replace the file?", "", {"Replace", "Cancel"});
    QWidget window;
    window.show();
    look();
    platform::Dialogs().ShowMessage("Export Complete", "");
    EXPECT_EQ(inFront, (std::vector<bool>{true, true, false}));
}

// What a test that never ends does: waits in the program's loop, its termination handled the
// program's way (which only quits that loop). Run only by the test below, in a program of its own.
TEST(TestProgram, DISABLED_WaitsInTheLoopForever) {
    testsupport::TestApplication application;
    platform::Application::SetTerminationHandler([] {});
    for (;;)
        platform::RunEventsUntil([] { return false; }, std::chrono::seconds(1));
}

// A test program ends at the TERM its harness sends when its time is up, whatever loop its test
// waits in: `timeout` and a session's end are not ignored.
TEST(TestProgram, EndsAtATermFromOutside) {
    const std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                                "--gtest_filter=TestProgram.DISABLED_WaitsInTheLoopForever"};
    const auto argv = testsupport::ArgumentVector(arguments);
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Its test has begun waiting.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::kill(child, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the TERM was ignored";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

// Every chooser opens with the keyboard on its name field and takes a path typed there at the
// first press of its button: a completion list opened under the typed path would take that press
// for itself, so no chooser has one.
TEST(Application, EveryChooserTakesATypedPathAtTheFirstPress) {
    testsupport::TestApplication application;
    const auto folder = std::filesystem::temp_directory_path() / ("choosers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Shoot");
    const auto logo = folder / "logo.png";
    std::ofstream(logo) << "png";
    const auto cover = folder / "Cover.jpg";
    std::ofstream(cover) << "jpg";
    auto& dialogs = platform::Dialogs();
    struct Case {
        const char* chooser;
        std::filesystem::path typed;
        std::function<std::optional<std::string>()> choose;
    };
    const std::vector<Case> cases = {
        {"file", logo, [&] { return dialogs.ChooseFile("Choose Logo", folder.string(), {".png"}); }},
        // The album wizard's cover template: no start folder, a filter of several types.
        {"cover template", cover,
         [&] {
             return dialogs.ChooseFile("Open Jpeg or PNG as Cover Template", "",
                                       {".jfif", ".jpe", ".jpeg", ".jpg", ".png"});
         }},
        {"files", logo,
         [&]() -> std::optional<std::string> {
             const auto chosen = dialogs.ChooseFiles("Add Photos", "Add", folder.string(), {".png"});
             if (chosen.size() != 1)
                 return std::nullopt;
             return chosen.front();
         }},
        {"folder", folder / "Shoot", [&] { return dialogs.ChooseFolder("Export To", folder.string()); }},
        {"save", folder / "Wall.txt",
         [&] { return dialogs.ChooseSaveFile("Save List", (folder / "List.txt").string(), ".txt"); }},
    };
    // Under a window manager the keyboard reaches a window only once the manager has made it the
    // active one, some time after it shows: the focus is read then, and once more a moment
    // later, when the photographer's paste lands.
    constexpr int kLookMilliseconds = 20;
    constexpr int kActivationLooks = 250;
    constexpr int kPasteMilliseconds = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chooser);
        int completers = -1;
        int presses = 0;
        bool active = false;
        std::string focusedOnActivation;
        std::string focusedAtPaste;
        const auto focused = [] {
            const QWidget* widget = QApplication::focusWidget();
            return widget
                       ? widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")"
                       : std::string("nothing");
        };
        const auto pasteAndPress = [&](QFileDialog* dialog) {
            focusedAtPaste = focused();
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                field->selectAll();
                field->insert(QString::fromStdString(c.typed.string()));
            }
            for (auto* box : dialog->findChildren<QDialogButtonBox*>())
                for (auto* button : box->buttons())
                    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                        ++presses;
                        button->click();
                    }
            // A paste that went nowhere leaves the button greyed and the chooser open.
            if (dialog->isVisible())
                dialog->reject();
        };
        std::function<void(int)> look = [&](int looksLeft) {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog && !dialog->isActiveWindow() && looksLeft > 0) {
                platform::Timer::CallLater(kLookMilliseconds, [&look, looksLeft] { look(looksLeft - 1); });
                return;
            }
            if (!dialog)
                return;
            active = dialog->isActiveWindow();
            completers = 0;
            for (auto* field : dialog->findChildren<QLineEdit*>())
                completers += field->completer() != nullptr;
            focusedOnActivation = focused();
            platform::Timer::CallLater(kPasteMilliseconds,
                                       [&pasteAndPress, dialog] { pasteAndPress(dialog); });
        };
        platform::Timer::CallLater(kLookMilliseconds, [&] { look(kActivationLooks); });
        const auto chosen = c.choose();
        EXPECT_TRUE(active) << "the chooser's window was never made the active one";
        EXPECT_EQ(completers, 0);
        EXPECT_EQ(focusedOnActivation, "fileNameEdit (QLineEdit)") << "the keyboard is not on the name field";
        EXPECT_EQ(focusedAtPaste, "fileNameEdit (QLineEdit)") << "the keyboard left the name field";
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(chosen.value_or(""), c.typed.string());
    }
    std::filesystem::remove_all(folder);
}

// A folder typed into the folder chooser that does not exist yet is not refused with a greyed
// button: pressing it offers to make the folder, and a folder that cannot be made is named with
// the reason while the chooser stays open for another.
TEST(Application, AFolderTypedThatDoesNotExistYetIsOfferedToBeMade) {
    testsupport::TestApplication application;
    const auto folder =
        std::filesystem::temp_directory_path() / ("new-folders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "a file";
    struct Case {
        const char* what;
        std::filesystem::path typed;
        const char* answer; // to the offer
        bool made;
        const char* refusal; // the message shown after the answer; empty for none
    };
    const std::vector<Case> cases = {
        {"made", folder / "Smith Wedding" / "Prints", "Create Folder", true, ""},
        {"not made", folder / "Jones", "Cancel", false, ""},
        {"cannot be made", folder / "notes.txt" / "Prints", "Create Folder", false,
         "could not be made: a file of that name is in the way."},
    };
    const auto modal = [](auto* type) {
        return qobject_cast<decltype(type)>(QApplication::activeModalWidget());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool pressable = false;
        std::string offered;
        std::string refused;
        platform::Timer::CallLater(50, [&] {
            auto* dialog = modal(static_cast<QFileDialog*>(nullptr));
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(c.typed.string()));
            QPushButton* accept = nullptr;
            for (auto* box : dialog->findChildren<QDialogButtonBox*>())
                for (auto* button : box->buttons())
                    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        accept = qobject_cast<QPushButton*>(button);
            ASSERT_TRUE(accept);
            pressable = accept->isEnabled();
            // The offer, then the refusal when there is one, each answered once it shows.
            platform::Timer::CallLater(50, [&] {
                auto* question = modal(static_cast<QMessageBox*>(nullptr));
                if (!question)
                    return;
                offered = question->text().toStdString();
                if (*c.refusal)
                    platform::Timer::CallLater(50, [&] {
                        if (auto* box = modal(static_cast<QMessageBox*>(nullptr))) {
                            refused = box->text().toStdString();
                            box->accept();
                        }
                    });
                for (auto* button : question->buttons())
                    if (button->text() == c.answer)
                        button->click();
            });
            accept->click();
            // A chooser still open after the answer is left with Cancel.
            if (dialog->isVisible())
                dialog->reject();
        });
        const auto chosen = platform::Dialogs().ChooseFolder("Export To", folder.string());
        EXPECT_TRUE(pressable) << "the chooser greyed its button for a folder it could make";
        EXPECT_EQ(offered, "The folder \u201C" + c.typed.string() + "\u201D does not exist yet.");
        EXPECT_EQ(std::filesystem::is_directory(c.typed), c.made);
        EXPECT_EQ(chosen.value_or(""), c.made ? c.typed.string() : "");
        if (*c.refusal)
            EXPECT_NE(refused.find(c.typed.string() + "\u201D " + c.refusal), std::string::npos) << refused;
    }
    std::filesystem::remove_all(folder);
}

// A question listing hundreds of photographs is no taller than the screen: its list scrolls and
// its buttons stay where the pointer reaches them; a short one is left as it is.
TEST(Application, AQuestionTallerThanTheScreenScrollsItsListAndKeepsItsButtonsOnScreen) {
    testsupport::TestApplication application;
    std::string list;
    for (int i = 1; i <= 300; ++i)
        list += "IMG_" + std::to_string(1000 + i) + ".jpg enlarged 12.0 times\n";
    for (const bool tall : {true, false}) {
        SCOPED_TRACE(tall ? "tall" : "short");
        int boxHeight = 0;
        int screenHeight = 0;
        bool scrolled = false;
        platform::Timer::CallLater(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxHeight = box->frameGeometry().height();
            screenHeight = box->screen()->availableGeometry().height();
            scrolled = box->findChild<QScrollArea*>() != nullptr;
            for (auto* button : box->buttons())
                if (button->text() == "Cancel")
                    button->click();
        });
        const auto answer = platform::Dialogs().Ask(
            "Some photographs will be enlarged:", tall ? list : "IMG_1001.jpg enlarged 12.0 times",
            {"Export Anyway", "Cancel"});
        EXPECT_EQ(answer, 1) << "Cancel could not be pressed";
        EXPECT_GT(boxHeight, 0);
        EXPECT_LE(boxHeight, screenHeight);
        EXPECT_EQ(scrolled, tall);
    }
}

// A short message over a long line (an export's end over the folder's path) is shown in a box wide
// enough to read: the text is not squeezed to the width of its first line.
TEST(Application, AMessageBoxIsAsWideAsItsLongestLineUpToAReadingWidth) {
    testsupport::TestApplication application;
    const std::string folder = "181 files written in /home/photographer/Pictures/Orvix/Exports/Brander-2026";
    std::vector<std::pair<int, int>> widths; // each label's width and its text's longest line
    platform::Timer::CallLater(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (auto* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                widths.emplace_back(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        box->close();
    });
    platform::Dialogs().ShowMessage("Export Complete", folder);
    ASSERT_EQ(widths.size(), 2u);
    for (const auto& [width, text] : widths)
        EXPECT_GE(width, std::min(text, 560)) << "a text squeezed narrower than its line";
}
