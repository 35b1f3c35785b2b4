// The image finder's search of a photographer's list of 2,000 file names over a tree of 50,000
// files (100 cards of 500 photographs and their sidecars), against `find … | grep -F -i -f names`
// in the same run. Both find the 2,000 photographs; both walk the tree once for all names. Goal:
// "to_find_grep" at most 1.0.
#include "bench/ToolComparison.h"
#include "images/finder/FileSearchTask.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 100;
constexpr int kPhotosPerCard = 250;
constexpr int kNames = 2000;

std::string PhotoName(int card, int photo) {
    char name[32];
    std::snprintf(name, sizeof name, "C%03d_%04d", card, photo);
    return name;
}

// 100 cards of 250 photographs, each with its XMP sidecar: 50,000 files.
const fs::path& Tree() {
    static const fs::path tree = [] {
        const auto root = benchsupport::WorkFolder() / "shoots";
        for (int card = 0; card < kCards; ++card) {
            const auto folder = root / ("Card_" + std::to_string(card)) / "DCIM/100CANON";
            fs::create_directories(folder);
            for (int photo = 1; photo <= kPhotosPerCard; ++photo) {
                std::ofstream(folder / (PhotoName(card, photo) + ".JPG")) << "x";
                std::ofstream(folder / (PhotoName(card, photo) + ".xmp")) << "x";
            }
        }
        return root;
    }();
    return tree;
}

// The client's picks: 2,000 different photographs, every fourth named with its extension.
std::vector<std::string> Picks() {
    std::mt19937 random(80);
    std::vector<std::string> all;
    for (int card = 0; card < kCards; ++card)
        for (int photo = 1; photo <= kPhotosPerCard; ++photo)
            all.push_back(PhotoName(card, photo));
    std::shuffle(all.begin(), all.end(), random);
    all.resize(kNames);
    for (std::size_t i = 0; i < all.size(); i += 4)
        all[i] += ".jpg";
    return all;
}

void BM_SearchTwoThousandNamesInFiftyThousandFiles(benchmark::State& state) {
    const auto picks = Picks();
    FileSearchTask::Criteria criteria;
    criteria.SearchList = picks;
    criteria.Source = platform::FolderItem(Tree());
    criteria.SearchSubDirectories = true;
    criteria.ExtensionFilter = {".jpg", ".jpeg"};

    // The fair tool: one walk listing the photographs, filtered by the names as fixed strings
    // ignoring case (find with 2,000 patterns would try every pattern on every file).
    const auto names = benchsupport::WorkFolder() / "client-names.txt";
    {
        std::ofstream list(names);
        for (const auto& pick : picks)
            list << pick << '\n';
    }
    const std::vector<std::string> find{"find", Tree().string(), "-type", "f", "-iname", "*.jp*g"};
    const std::vector<std::string> grep{"grep", "-F", "-i", "-f", names.string()};
    std::size_t toolFound = 0;
    const auto findAndGrep = [&] {
        const auto listed = testsupport::RunPipeline(find, grep);
        if (!listed)
            return false;
        toolFound = static_cast<std::size_t>(std::count(listed->begin(), listed->end(), '\n'));
        return true;
    };

    std::size_t found = 0;
    benchsupport::CompareWithTools(
        state,
        [&] {
            found = 0;
            FileSearchTask::Search(
                criteria, [&](FileSearchTask::FoundFiles files) { found += files.size(); }, [] {});
            return found == kNames;
        },
        {{"find_grep", {}, "findutils, grep", findAndGrep}});
    state.counters["found"] = static_cast<double>(found);
    state.counters["find_grep_found"] = static_cast<double>(toolFound);
}
BENCHMARK(BM_SearchTwoThousandNamesInFiftyThousandFiles)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
