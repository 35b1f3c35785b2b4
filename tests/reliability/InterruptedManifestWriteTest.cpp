// The upload processing rewrites an order's manifest after every step; a process killed during
// such a write must leave a manifest that the next run can read: the one before or the new one.
#include "ChildProcess.h"

#include "online/orders/Manifest.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace reliability;
using platform::JSONItem;

namespace {

constexpr int kEntries = 4000;

// An order of many files, written once.
Manifest LargeOrder(const std::string& orderId) {
    Manifest manifest;
    manifest.OrderId = orderId;
    for (int i = 0; i < kEntries; ++i) {
        auto entry = JSONItem::MakeObject();
        entry.SetValue("fileData", "page-" + std::to_string(i) + ".jpg");
        entry.SetValue("orderItemId", "4f1c2a9e-77d0-4c1e-9a51-" + std::to_string(100000 + i));
        entry.SetValue("posX", 0.125 * i);
        manifest.Files.push_back(std::move(entry));
    }
    manifest.WriteManifest(GlobalDefs::UploadStatus::Pending);
    return manifest;
}

// The generation a whole manifest holds in its error text; nullopt when it lost files.
std::optional<int> StoredGeneration(const platform::FolderItem& file) {
    Manifest manifest(file);
    if (manifest.Files.size() != kEntries)
        return std::nullopt;
    const std::string error = manifest.ManifestJSON->Value("error").ToText();
    return error.empty() ? 0 : std::stoi(error);
}

} // namespace

TEST(InterruptedManifestWrite, TheManifestHoldsTheOldOrTheNewWriteAfterTheWriterIsKilled) {
    testsupport::TempHome home;
    auto manifest = LargeOrder("o-1");
    const auto file = *manifest.File();

    // The delays spread the kills over whole writes (a write takes a few milliseconds).
    for (int delayMicroseconds = 0; delayMicroseconds <= 12000; delayMicroseconds += 400) {
        SCOPED_TRACE("killed " + std::to_string(delayMicroseconds) + " us into a write");
        ChildProcess child([&](int toParent) {
            // As the upload processing does after each step: the status and the error change.
            for (int generation = 1;; ++generation) {
                manifest.Error = std::to_string(generation);
                ChildProcess::Tell(toParent, manifest.Error);
                manifest.WriteManifest(GlobalDefs::UploadStatus::Uploading);
            }
            return 0;
        });
        // Into the second write, so that the first has landed.
        int started = child.WaitForCount(2);
        ASSERT_GE(started, 2) << "the writer ended early";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
        child.Kill();
        started = child.LastCount(started);

        std::optional<int> stored;
        ASSERT_NO_THROW(stored = StoredGeneration(file)) << "the manifest no longer reads";
        ASSERT_TRUE(stored.has_value()) << "the manifest lost files";
        EXPECT_TRUE(*stored == started || *stored == started - 1)
            << "stored " << *stored << ", writing " << started;
    }
    // The next write takes the place of what was left.
    manifest.Error = "500";
    manifest.WriteManifest(GlobalDefs::UploadStatus::Failed);
    EXPECT_EQ(StoredGeneration(file), 500);
}
