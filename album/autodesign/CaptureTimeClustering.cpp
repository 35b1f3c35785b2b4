#include "album/autodesign/CaptureTimeClustering.h"

#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "model/project/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr const char* kCaptureTimeClusteringSender = "CaptureTimeClustering";

// The sort key of an image: undated images after every dated one.
double SortKey(const Image& image) {
    const auto& date = image.CaptureDate();
    return date ? date->TotalSeconds() : std::numeric_limits<double>::infinity();
}

// How many images each run may hold: never more than its capacity (`Most`); in an even cut
// between three quarters and five quarters of its share of the `Images` cut (`Lowest`, `Highest`),
// or up to its capacity when those bounds are too tight to take every image.
struct RunBounds {
    std::size_t Images = 0; // the positions cut: all of them, up to what the runs hold
    std::vector<std::size_t> Lowest;
    std::vector<std::size_t> Highest;
    std::vector<std::size_t> Most;
};

RunBounds EvenRunBounds(std::size_t positions, const std::vector<int>& weights, int capacity) {
    const std::size_t runs = weights.size();
    RunBounds bounds{.Lowest = std::vector<std::size_t>(runs),
                     .Highest = std::vector<std::size_t>(runs),
                     .Most = std::vector<std::size_t>(runs)};
    std::size_t room = 0;
    for (std::size_t k = 0; k < runs; ++k) {
        bounds.Most[k] = static_cast<std::size_t>(std::max(0, capacity * weights[k]));
        room += bounds.Most[k];
    }
    const std::size_t n = bounds.Images = std::min(positions, room);
    const double totalWeight = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (std::size_t k = 0; k < runs; ++k) {
        const double share = totalWeight > 0 ? static_cast<double>(n) * weights[k] / totalWeight : 0.0;
        bounds.Lowest[k] = std::min(bounds.Most[k], static_cast<std::size_t>(std::floor(share * 0.75)));
        bounds.Highest[k] = std::min(
            bounds.Most[k], std::max(bounds.Lowest[k], static_cast<std::size_t>(std::ceil(share * 1.25))));
    }
    if (std::accumulate(bounds.Highest.begin(), bounds.Highest.end(), std::size_t{0}) < n)
        bounds.Highest = bounds.Most;
    return bounds;
}

// The cut of the first positions into runs, one per weight, with the least sum of squared
// deviations within the runs, each run's size within given bounds; with `least` (one entry per
// position) each run also holds as many images as its neediest one asks for a run of its weight.
class LeastDeviationCut {
public:
    LeastDeviationCut(const std::vector<double>& positions, std::size_t n, const std::vector<int>& weights,
                      const std::vector<int>& least)
        : mN(n), mWeights(weights), mLeast(least), mSum(n + 1, 0.0), mSquares(n + 1, 0.0),
          mCost(weights.size() + 1, std::vector<double>(n + 1, kNone)),
          mCut(weights.size() + 1, std::vector<std::size_t>(n + 1, 0)) {
        // Sums of the positions and their squares, for each run's squared deviation in one step.
        for (std::size_t i = 0; i < n; ++i) {
            const double t = positions[i] - positions[0];
            mSum[i + 1] = mSum[i] + t;
            mSquares[i + 1] = mSquares[i] + t * t;
        }
    }

    // Cuts with each run holding between low[k] and high[k] images; false when no cut does.
    bool Within(const std::vector<std::size_t>& low, const std::vector<std::size_t>& high) {
        const std::size_t runs = mWeights.size();
        const bool needs = !mLeast.empty();
        for (auto& row : mCost)
            std::fill(row.begin(), row.end(), kNone);
        mCost[0][0] = 0;
        for (std::size_t k = 1; k <= runs; ++k)
            for (std::size_t j = 0; j <= mN; ++j) {
                // The most any image of the run needs, as the run grows back from j.
                int need = 0;
                for (std::size_t size = 0; size <= high[k - 1] && size <= j; ++size) {
                    if (size > 0 && needs && j - size < mLeast.size())
                        need = std::max(need, mLeast[j - size]);
                    if (size < low[k - 1] || (needs && size < Fewest(need, mWeights[k - 1])))
                        continue;
                    const std::size_t from = j - size;
                    if (mCost[k - 1][from] == kNone)
                        continue;
                    const double candidate = mCost[k - 1][from] + Deviation(from, j);
                    if (candidate < mCost[k][j]) {
                        mCost[k][j] = candidate;
                        mCut[k][j] = from;
                    }
                }
            }
        return mCost[runs][mN] != kNone;
    }

    // The index of each run's first image of the last cut, then the count of positions cut.
    std::vector<std::size_t> Starts() const {
        const std::size_t runs = mWeights.size();
        std::vector<std::size_t> starts(runs + 1, 0);
        std::size_t end = mN;
        starts[runs] = mN;
        for (std::size_t k = runs; k >= 1; --k) {
            end = mCost[k][end] == kNone ? end : mCut[k][end];
            starts[k - 1] = end;
        }
        starts[0] = 0;
        return starts;
    }

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();

    // The fewest images a run of that weight holds for an image needing `spread` on a spread.
    static std::size_t Fewest(int spread, int weight) {
        return static_cast<std::size_t>(std::max(1, (std::max(spread, 1) * weight + 1) / 2));
    }
    double Deviation(std::size_t from, std::size_t to) const {
        if (to <= from)
            return 0.0;
        const double s = mSum[to] - mSum[from];
        return mSquares[to] - mSquares[from] - s * s / static_cast<double>(to - from);
    }

    std::size_t mN;
    const std::vector<int>& mWeights;
    const std::vector<int>& mLeast;
    std::vector<double> mSum;
    std::vector<double> mSquares;
    // mCost[k][j]: the least deviation of runs 0..k-1 holding the first j images; mCut[k][j] where
    // the last of them starts.
    std::vector<std::vector<double>> mCost;
    std::vector<std::vector<std::size_t>> mCut;
};

} // namespace

std::optional<double> CaptureTimeClustering::CaptureTime(const Image& image) {
    const auto& date = image.CaptureDate();
    if (!date)
        return std::nullopt;
    const double seconds = date->TotalSeconds();
    if (seconds < 0)
        return std::nullopt;
    return seconds;
}

void CaptureTimeClustering::SortByCaptureTime(ImageList& images) {
    // The keys are worked out once: reading a capture date may load the image's record.
    std::vector<std::pair<double, std::shared_ptr<Image>>> keyed;
    keyed.reserve(images.size());
    for (auto& image : images)
        keyed.emplace_back(SortKey(*image), std::move(image));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        images[i] = std::move(keyed[i].second);
}

CaptureTimeClustering::GroupsByIndex CaptureTimeClustering::AnalyzeGroups(ImageGroupManager& imageGroups,
                                                                          ImageList& images,
                                                                          std::vector<std::int32_t>& groupIds,
                                                                          std::vector<double>& groupTimes) {
    GroupsByIndex groups = imageGroups.ExtractGroupsByIndex(images);
    // Groups that cannot be read leave every image ungrouped rather than none.
    if (!groups.contains(kUngrouped))
        groups[kUngrouped] = images;
    std::vector<std::pair<double, std::int32_t>> kept;
    for (auto entry = groups.begin(); entry != groups.end();) {
        const auto& [index, members] = *entry;
        if (index == kUngrouped) {
            ++entry;
            continue;
        }
        if (members.empty()) {
            entry = groups.erase(entry);
            continue;
        }
        if (members.size() == 1 && !Extensions::IsPanoramaImage(*members.front())) {
            groups[kUngrouped].push_back(members.front());
            entry = groups.erase(entry);
            continue;
        }
        double sum = 0;
        int dated = 0;
        for (const auto& image : members)
            if (const auto time = CaptureTime(*image)) {
                sum += *time;
                ++dated;
            }
        kept.emplace_back(dated > 0 ? sum / dated : -1.0, index);
        ++entry;
    }
    SortByCaptureTime(groups[kUngrouped]);
    images = groups[kUngrouped];
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [time, index] : kept) {
        groupIds.push_back(index);
        groupTimes.push_back(time);
    }
    return groups;
}

std::vector<double> CaptureTimeClustering::AnalyzeImageDates(const ImageList& images,
                                                             std::vector<double>& groupTimes) {
    std::vector<double> positions;
    positions.reserve(images.size());
    std::size_t j = 0;
    std::size_t k = 0;
    std::optional<double> previousTime; // none until a dated item is placed
    double previous = 0;                // position of the last placed item
    double stepSum = 0;
    int steps = 0;

    // An item without a usable time stands with the last placed one, one mean step on; before
    // any dated item it stands at 0 and the mean step starts at 100.
    const auto undatedPosition = [&] {
        if (!previousTime) {
            stepSum = 100;
            steps = 1;
            return previous;
        }
        return previous + stepSum / steps;
    };
    const auto place = [&](double time) {
        // The lists are sorted, so time runs forward; a step back counts as none.
        const double position =
            previousTime ? previous + std::sqrt(std::max(0.0, time - *previousTime)) : 0.0;
        stepSum += position - previous;
        ++steps;
        previous = position;
        previousTime = time;
        return position;
    };

    while (j < images.size() || k < groupTimes.size()) {
        const std::optional<double> imageTime = j < images.size() ? CaptureTime(*images[j]) : std::nullopt;
        const bool imageDatedBefore1904 = j < images.size() && !imageTime && images[j]->CaptureDate();
        if (k < groupTimes.size() && groupTimes[k] < 0) {
            // A group none of whose images is usably dated: placed where the walk stands.
            groupTimes[k++] = undatedPosition();
        } else if (imageDatedBefore1904) {
            positions.push_back(undatedPosition());
            ++j;
        } else if (imageTime && (k >= groupTimes.size() || *imageTime < groupTimes[k])) {
            positions.push_back(place(*imageTime));
            ++j;
        } else if (k < groupTimes.size()) {
            groupTimes[k] = place(groupTimes[k]);
            ++k;
        } else {
            // Undated images come last and follow every group.
            positions.push_back(undatedPosition());
            ++j;
        }
    }
    return positions;
}

std::optional<std::vector<double>>
CaptureTimeClustering::JenksNaturalBreaks(const std::vector<double>& values, int classes) {
    const auto n = static_cast<int>(values.size());
    if (n < classes) {
        AppLog::Error(kCaptureTimeClusteringSender, kTooFewValues);
        return std::nullopt;
    }
    if (classes <= 0) {
        AppLog::Debug("Not finding breaks because no breaks were requested");
        return std::nullopt;
    }
    const auto cell = [n](int row, int column) { return static_cast<std::size_t>(row) * n + column; };
    std::vector<int> lowerLimits(static_cast<std::size_t>(classes) * n, 0);
    std::vector<std::int64_t> costs(static_cast<std::size_t>(classes) * n, 0);
    for (int c = 1; c < classes; ++c)
        for (int i = 1; i < n; ++i)
            costs[cell(c, i)] = -1;

    for (int i = 1; i < n; ++i) {
        double sum = 0;
        double squares = 0;
        double deviation = 0;
        for (int o = i; o >= 0; --o) {
            const double t = values[o] - values[0];
            sum += t;
            squares += t * t;
            deviation = squares - sum * sum / (i - o + 1);
            if (o >= 1)
                for (int c = 1; c < classes; ++c) {
                    const double candidate = static_cast<double>(costs[cell(c - 1, o - 1)]) + deviation;
                    const std::int64_t current = costs[cell(c, i)];
                    // Ties go to the lower start, which comes later in this walk.
                    if (current < 0 || !(static_cast<double>(current) < candidate)) {
                        lowerLimits[cell(c, i)] = o;
                        costs[cell(c, i)] = static_cast<std::int64_t>(candidate);
                    }
                }
        }
        costs[cell(0, i)] = static_cast<std::int64_t>(deviation);
    }

    std::vector<double> breaks(static_cast<std::size_t>(classes));
    int end = n - 1;
    for (int c = classes - 1; c >= 0; --c) {
        const int start = end >= 0 ? lowerLimits[cell(c, end)] : 0;
        breaks[static_cast<std::size_t>(c)] = values[start];
        end = start - 1;
    }
    return breaks;
}

std::optional<std::vector<std::size_t>>
CaptureTimeClustering::EvenNaturalRuns(const std::vector<double>& positions, const std::vector<int>& weights,
                                       int capacity, const std::vector<int>& least) {
    const std::size_t runs = weights.size();
    if (runs == 0)
        return std::vector<std::size_t>(1, 0);
    const auto bounds = EvenRunBounds(positions.size(), weights, capacity);
    LeastDeviationCut cut(positions, bounds.Images, weights, least);
    // Sharpness before evenness: any run sizes within capacity, when the even ones give some image
    // too empty a run.
    if (!cut.Within(bounds.Lowest, bounds.Highest) && !least.empty() &&
        !cut.Within(std::vector<std::size_t>(runs, 1), bounds.Most))
        return std::nullopt;
    return cut.Starts();
}
