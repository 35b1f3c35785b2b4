#include "gallery/layout/FrameGroupDetection.h"

#include "gallery/data/FrameData.h"
#include "gallery/layout/FrameGroup.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace GD::Layout {

namespace {

using Units = std::vector<std::shared_ptr<IFrameGroup>>;

// One pass over the list: columns (`rows` false) or rows. True when it made a group.
bool MergePass(Units& units, bool rows) {
    std::map<long long, Units> bands;
    for (const auto& unit : units) {
        const auto centre = unit->GetBounds().Center();
        bands[std::llround((rows ? centre.Y : centre.X) / kAlignmentTolerance)].push_back(unit);
    }
    bool made = false;
    Units consumed;
    for (auto& [band, members] : bands) {
        std::stable_sort(members.begin(), members.end(), [rows](const auto& a, const auto& b) {
            const auto ca = a->GetBounds().Center();
            const auto cb = b->GetBounds().Center();
            return rows ? ca.X < cb.X : ca.Y < cb.Y;
        });
        Units run;
        for (std::size_t k = 1; k < members.size(); ++k) {
            const auto prev = members[k - 1]->GetBounds();
            const auto cur = members[k]->GetBounds();
            bool joined;
            if (rows) {
                const double m = std::min(prev.Width, cur.Width);
                joined = std::abs(cur.Top() - prev.Top()) < kAlignmentTolerance &&
                         (std::abs(cur.Left() - prev.Right()) < m || std::abs(cur.Right() - prev.Left()) < m);
            } else {
                const double m = std::min(prev.Height, cur.Height);
                joined = std::abs(cur.Left() - prev.Left()) < kAlignmentTolerance &&
                         (std::abs(cur.Top() - prev.Bottom()) < m || std::abs(cur.Bottom() - prev.Top()) < m);
            }
            if (joined) {
                if (run.empty()) {
                    run.push_back(members[k - 1]);
                    consumed.push_back(members[k - 1]);
                }
                run.push_back(members[k]);
                consumed.push_back(members[k]);
            }
            if ((!joined || k + 1 == members.size()) && !run.empty()) {
                auto group = std::make_shared<FrameGroup>();
                group->SetHorizontal(rows);
                for (auto& member : run)
                    group->Append(std::move(member));
                units.push_back(std::move(group));
                run.clear();
                made = true;
            }
        }
    }
    for (const auto& unit : consumed) {
        const auto found = std::find(units.begin(), units.end(), unit);
        if (found != units.end())
            units.erase(found);
    }
    return made;
}

} // namespace

std::vector<std::shared_ptr<IFrameGroup>>
FindFrameGroups(const std::vector<std::shared_ptr<Data::FrameData>>& frames) {
    Units units(frames.begin(), frames.end());
    GroupAlignedFrames(units);
    return units;
}

void GroupAlignedFrames(std::vector<std::shared_ptr<IFrameGroup>>& units) {
    bool changed = true;
    while (changed) {
        changed = MergePass(units, false);
        changed = MergePass(units, true) || changed;
    }
}

} // namespace GD::Layout
