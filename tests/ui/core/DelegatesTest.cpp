// An event's handlers: run in the order attached, whatever was detached before, also when they
// attach and detach handlers while the event is raised.
#include "ui/core/Delegates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct HandlerStep {
    enum Kind { Add, Remove } kind;
    char name; // the handler attached, or the one detached
};

} // namespace

TEST(Delegates, HandlersRunInTheOrderAttachedWhateverWasDetached) {
    const struct {
        std::vector<HandlerStep> steps;
        std::string ran;
    } cases[] = {
        {{}, ""},
        {{{HandlerStep::Add, 'a'}}, "a"},
        {{{HandlerStep::Add, 'a'}, {HandlerStep::Add, 'b'}, {HandlerStep::Add, 'c'}}, "abc"},
        {{{HandlerStep::Add, 'a'}, {HandlerStep::Add, 'b'}, {HandlerStep::Remove, 'a'}}, "b"},
        // The first detached: those attached after it still come after those before them.
        {{{HandlerStep::Add, 'a'},
          {HandlerStep::Add, 'b'},
          {HandlerStep::Remove, 'a'},
          {HandlerStep::Add, 'c'}},
         "bc"},
        {{{HandlerStep::Add, 'a'},
          {HandlerStep::Remove, 'a'},
          {HandlerStep::Add, 'b'},
          {HandlerStep::Add, 'c'}},
         "bc"},
        {{{HandlerStep::Add, 'a'},
          {HandlerStep::Add, 'b'},
          {HandlerStep::Remove, 'b'},
          {HandlerStep::Add, 'c'}},
         "ac"},
        {{{HandlerStep::Add, 'a'},
          {HandlerStep::Add, 'b'},
          {HandlerStep::Remove, 'a'},
          {HandlerStep::Remove, 'b'},
          {HandlerStep::Add, 'c'}},
         "c"},
    };
    for (const auto& c : cases) {
        Delegates<std::string&> event;
        std::map<char, int> ids;
        std::string trace;
        for (const auto& step : c.steps) {
            trace += (step.kind == HandlerStep::Add ? '+' : '-') + std::string(1, step.name);
            if (step.kind == HandlerStep::Add)
                ids[step.name] = event.Add([name = step.name](std::string& ran) { ran += name; });
            else
                event.Remove(ids[step.name]);
        }
        std::string ran;
        event.Raise(ran);
        EXPECT_EQ(ran, c.ran) << trace;
        EXPECT_EQ(event.Empty(), c.ran.empty()) << trace;
    }
}

TEST(Delegates, AHandlerMayAttachAndDetachWhileTheEventIsRaised) {
    Delegates<std::string&> event;
    int second = 0;
    const int first = event.Add([&](std::string& ran) {
        ran += 'a';
        event.Remove(second);
        event.Add([](std::string& later) { later += 'c'; });
    });
    second = event.Add([](std::string& ran) { ran += 'b'; });
    std::string ran;
    event.Raise(ran);
    EXPECT_EQ(ran, "ab") << "the raise runs the handlers attached when it began";
    event.Remove(first);
    ran.clear();
    event.Raise(ran);
    EXPECT_EQ(ran, "c");
    EXPECT_EQ(event.Add(nullptr), 0);
}

TEST(Delegates, AnsweringHandlersStopAtTheFirstThatAnswersTrue) {
    DelegateList<bool, std::string&> event;
    std::string none;
    EXPECT_FALSE(event.Raise(none));
    event.Add([](std::string& ran) {
        ran += 'a';
        return false;
    });
    event.Add([](std::string& ran) {
        ran += 'b';
        return true;
    });
    event.Add([](std::string& ran) {
        ran += 'c';
        return true;
    });
    std::string ran;
    EXPECT_TRUE(event.Raise(ran));
    EXPECT_EQ(ran, "ab");
}
