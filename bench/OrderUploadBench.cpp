// Upload throughput of a 50 MB order (ten pages of 5 MB) over loopback HTTPS. The order upload
// service works the order off as its queue thread does (health check, the service's file list,
// one multipart request per page file read from its Base64 text, the PENDING report, the check
// that every file arrived); the reference is curl posting the same page bytes with the same form
// fields, one request per page, to the same server in the same iteration. curl is told not to
// wait for a "100 Continue" before sending a large body, which the test server never sends and
// our client never waits for. "ratio" is curl's time
// over ours: 1 means as fast as curl, 0.5 twice as slow.
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "core/types/Guid.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderUploadService.h"
#include "platform/MainThread.h"
#include "support/service/HttpsTestServer.h"
#include "support/service/OrderFolders.h"
#include "support/service/OrderServiceDouble.h"
#include "support/service/ServiceEndpoint.h"
#include "tests/support/RunProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 10;
constexpr std::size_t kPageBytes = 5u << 20;
const std::string kToken(128, 'c');

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A private home whose orders folder the service scans, the ordering service on the loopback
// server, the order's pages, and the same pages as plain files with the test authority for curl.
class UploadScene {
public:
    // Page file name to its form fields.
    using Fields = std::map<std::string, std::map<std::string, std::string>>;

    UploadScene() {
        platform::MarkMainThread();
        std::string pattern = (fs::temp_directory_path() / "orvix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mRoot = pattern;
        ::setenv("HOME", mRoot.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (mRoot / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), 1);
        AppConfig::ResetForTesting();
        AppLog::ResetForTesting();
        InstallationSettings::Reload();
        testsupport::UseAsOnlineService(mServer, kToken);
        mPages = testsupport::NumberedPages(kPages, kPageBytes);
        fs::create_directories(mRoot / "curl");
        for (const auto& page : mPages)
            WriteBytes(mRoot / "curl" / page.FileName, page.Bytes);
        WriteBytes(Authority(), testsupport::HttpsTestServer::TestAuthorityPem());
        mService.AddOrder(mCurlOrderId);
    }
    ~UploadScene() {
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }

    // Seconds the service took to upload a new pending order (its folder written and scanned
    // beforehand); the form fields the server stored come back in `fields`. Negative when the order did not
    // end uploaded.
    double UploadWithService(Fields& fields) {
        const std::string orderId = testsupport::WriteOrderFolder(mPages);
        mService.AddOrder(orderId);
        auto service = std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(),
                                                            std::make_shared<OrderDataService>());
        service->CheckForNewOrders();
        const auto controller = service->Controller(orderId);

        const auto start = Clock::now();
        std::thread queueThread([&] { service->ProcessQueue(); });
        queueThread.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

        const bool uploaded =
            controller && controller->OrderUploadStatus() == GlobalDefs::UploadStatus::Uploaded;
        for (const auto& [name, file] : mService.Files(orderId))
            fields[name] = file.Fields;
        service.reset();
        std::error_code ignored;
        fs::remove_all(AppConfig::OrdersFolder().NativePath() / orderId, ignored);
        mService.ForgetOrder(orderId);
        mServer.ClearRequests();
        platform::RunPostedWork();
        return uploaded ? seconds : -1.0;
    }

    // Seconds curl took to post every page with the fields the service sent for it, one
    // transfer each in one run of curl; negative when a transfer was not accepted.
    double UploadWithCurl(const Fields& fields) {
        std::vector<std::string> arguments{"curl"};
        std::string expected;
        for (const auto& page : mPages) {
            if (arguments.size() > 1)
                arguments.push_back("--next");
            arguments.insert(arguments.end(),
                             {"-sS", "--cacert", Authority().string(), "-o", "/dev/null", "-w",
                              "%{http_code}\n", "-H", "access_token: " + kToken, "-H", "Expect:"});
            const auto found = fields.find(page.FileName);
            if (found == fields.end())
                return -1.0;
            for (auto [name, value] : found->second) {
                if (name == "orderId")
                    value = mCurlOrderId;
                arguments.insert(arguments.end(), {"--form-string", name + "=" + value});
            }
            arguments.insert(arguments.end(),
                             {"-F", "file=@" + (mRoot / "curl" / page.FileName).string() + ";type=image/jpeg",
                              mServer.BaseUrl() + "/order/attachFileMultipart"});
            expected += "201\n";
        }
        const auto start = Clock::now();
        const auto statuses = testsupport::RunProgram(arguments);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        mServer.ClearRequests();
        const bool accepted = statuses == expected && mService.Faults().empty() &&
                              mService.Files(mCurlOrderId).size() == mPages.size();
        return accepted ? seconds : -1.0;
    }

private:
    fs::path Authority() const { return mRoot / "authority.pem"; }

    fs::path mRoot;
    testsupport::HttpsTestServer mServer;
    testsupport::OrderServiceDouble mService{mServer};
    std::vector<testsupport::OrderPage> mPages;
    const std::string mCurlOrderId = Guid().GuidString();
};

} // namespace

static void BM_UploadFiftyMegabyteOrderAgainstCurl(benchmark::State& state) {
    UploadScene scene;
    double ours = 0.0;
    double curl = 0.0;
    for (auto _ : state) {
        UploadScene::Fields fields;
        const double service = scene.UploadWithService(fields);
        const double reference = service < 0.0 ? -1.0 : scene.UploadWithCurl(fields);
        if (service < 0.0 || reference < 0.0) {
            state.SkipWithError(service < 0.0 ? "the service did not upload the order"
                                              : "curl's upload was not accepted");
            break;
        }
        state.SetIterationTime(service);
        ours += service;
        curl += reference;
    }
    const double bytes = static_cast<double>(kPageBytes) * kPages * static_cast<double>(state.iterations());
    if (ours > 0.0 && curl > 0.0) {
        state.counters["MB_per_s"] = bytes / ours / 1e6;
        state.counters["curl_MB_per_s"] = bytes / curl / 1e6;
        state.counters["ratio"] = curl / ours;
    }
}
BENCHMARK(BM_UploadFiftyMegabyteOrderAgainstCurl)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
