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
    std::vector<std::size_t> starts(runs + 1, 0);
    if (runs == 0)
        return starts;
    std::vector<std::size_t> lowest(runs), highest(runs), most(runs);
    std::size_t room = 0;
    for (std::size_t k = 0; k < runs; ++k) {
        most[k] = static_cast<std::size_t>(std::max(0, capacity * weights[k]));
        room += most[k];
    }
    const std::size_t n = std::min(positions.size(), room);
    const double totalWeight = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (std::size_t k = 0; k < runs; ++k) {
        const double share = totalWeight > 0 ? static_cast<double>(n) * weights[k] / totalWeight : 0.0;
        lowest[k] = std::min(most[k], static_cast<std::size_t>(std::floor(share * 0.75)));
        highest[k] =
            std::min(most[k], std::max(lowest[k], static_cast<std::size_t>(std::ceil(share * 1.25))));
    }
    // With the bounds too tight to take every image, the runs take up to their capacity.
    if (std::accumulate(highest.begin(), highest.end(), std::size_t{0}) < n)
        highest = most;
    const bool needs = !least.empty();
    // The fewest images a run of that weight holds for an image needing `spread` on a spread.
    const auto fewest = [](int spread, int weight) {
        return static_cast<std::size_t>(std::max(1, (std::max(spread, 1) * weight + 1) / 2));
    };

    // Sums of the positions and their squares, for each run's squared deviation in one step.
    std::vector<double> sum(n + 1, 0.0), squares(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = positions[i] - positions[0];
        sum[i + 1] = sum[i] + t;
        squares[i + 1] = squares[i] + t * t;
    }
    const auto deviation = [&](std::size_t from, std::size_t to) {
        if (to <= from)
            return 0.0;
        const double s = sum[to] - sum[from];
        return squares[to] - squares[from] - s * s / static_cast<double>(to - from);
    };
    // cost[k][j]: the least deviation of runs 0..k-1 holding the first j images.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> cost(runs + 1, std::vector<double>(n + 1, kNone));
    std::vector<std::vector<std::size_t>> cut(runs + 1, std::vector<std::size_t>(n + 1, 0));
    const auto cutWithin = [&](const std::vector<std::size_t>& low, const std::vector<std::size_t>& high) {
        for (auto& row : cost)
            std::fill(row.begin(), row.end(), kNone);
        cost[0][0] = 0;
        for (std::size_t k = 1; k <= runs; ++k)
            for (std::size_t j = 0; j <= n; ++j) {
                // The most any image of the run needs, as the run grows back from j.
                int need = 0;
                for (std::size_t size = 0; size <= high[k - 1] && size <= j; ++size) {
                    if (size > 0 && needs && j - size < least.size())
                        need = std::max(need, least[j - size]);
                    if (size < low[k - 1] || (needs && size < fewest(need, weights[k - 1])))
                        continue;
                    const std::size_t from = j - size;
                    if (cost[k - 1][from] == kNone)
                        continue;
                    const double candidate = cost[k - 1][from] + deviation(from, j);
                    if (candidate < cost[k][j]) {
                        cost[k][j] = candidate;
                        cut[k][j] = from;
                    }
                }
            }
        return cost[runs][n] != kNone;
    };
    // Sharpness before evenness: any run sizes within capacity, when the even ones give some image
    // too empty a run.
    if (!cutWithin(lowest, highest) && needs && !cutWithin(std::vector<std::size_t>(runs, 1), most))
        return std::nullopt;
    std::size_t end = n;
    starts[runs] = n;
    for (std::size_t k = runs; k >= 1; --k) {
        end = cost[k][end] == kNone ? end : cut[k][end];
        starts[k - 1] = end;
    }
    starts[0] = 0;
    return starts;
}
