// What the photographer reads of the writes that wait for their file: who holds the file as far
// as the system can tell, what waits and what to do.
#include "model/project/WritesWaiting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// What the photographer reads: who holds the file as far as the system can tell, what waits (the
// first few named, the rest counted) and what to do; never the database's own words for a busy file.
TEST(WritesWaitingWords, TheMessageSaysWhatWaitsWhyAndWhatToDo) {
    using Cause = PendingWrites::Cause;
    const std::filesystem::path file = "/home/smith/.local/share/Orvix Vuzedido/app.db";
    const std::string data = "Orvix Vuzedido's data file \"app.db\"";
    const struct {
        const char* what;
        PendingWrites::Problem problem;
        std::string message;
        const char* advice;
    } cases[] = {
        {"held by another copy",
         {file,
          Cause::InUse,
          "database is locked",
          {{4321, "orvix-vuzedido", true, true}},
          {"the rating of A.JPG"},
          true},
         "Another copy of Orvix Vuzedido is using " + data +
             ", so the rating of A.JPG could not be saved yet.",
         WritesWaiting::kInUseAdvice},
        {"held by a known program",
         {file,
          Cause::InUse,
          "",
          {{4321, "rsync", false, false}},
          {"the rating of A.JPG", "the keywords of A.JPG"},
          true},
         "The program \"rsync\" is using " + data +
             ", so the rating of A.JPG and the keywords of A.JPG could not be saved yet.",
         WritesWaiting::kInUseAdvice},
        {"held by a program the system does not name",
         {file, Cause::InUse, "", {}, {"a", "b", "c", "d", "e"}, true},
         "Another program is using " + data + ", so a, b, c and 2 more changes could not be saved yet.",
         WritesWaiting::kInUseAdvice},
        {"a full disk",
         {file, Cause::DiskFull, "database or disk is full", {}, {"an image group"}, true},
         "The disk that holds " + data + " is full, so an image group could not be saved yet.",
         WritesWaiting::kDiskFullAdvice},
        {"a refusal",
         {file, Cause::Refused, "constraint failed", {}, {"an image group"}, true},
         "Orvix Vuzedido's data file \"app.db\" did not take the change (constraint failed), so an image "
         "group "
         "could not be saved yet.",
         WritesWaiting::kRefusedAdvice},
        {"a project file",
         {"/home/smith/Documents/Smith wedding.osd", Cause::InUse, "", {}, {"the rating of A.JPG"}, false},
         "Another program is using the project file \"Smith wedding.osd\", so the rating of A.JPG could not "
         "be "
         "saved yet.",
         WritesWaiting::kInUseAdvice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WritesWaiting::Message(c.problem), c.message);
        EXPECT_EQ(WritesWaiting::Advice(c.problem), c.advice);
    }
}
