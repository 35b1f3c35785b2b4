#pragma once
// The progress of the print-lab catalogue's synchronisation, shown over a wizard step while the
// catalogue it lists is still empty: a fixed line, the phase with its percentage and a bar.
//
// When opened it closes itself at once unless a synchronisation runs; otherwise it centres itself
// in its parent, a third of the way down, and about once a second centres itself again, takes
// the phase and progress anew and closes itself once the synchronisation has ended. It never
// calls back into the object that added it.
//
// The application registers where the progress is read at start-up; without a source no
// synchronisation is ever seen. Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>

class FlatUILabel;

class DataSyncPanel : public FlatUIObject {
public:
    // The phases of a synchronisation, in the order it runs them.
    enum class Phase { Downloading = 0, Unpacking = 1, Saving = 2, Finished = 3 };
    struct Progress {
        bool Syncing = false;
        Phase State = Phase::Downloading;
        double Fraction = 0; // of the whole run, 0 to 1
    };
    // Read on the main thread; the synchronisation writes what it reads on its own thread.
    using ProgressSource = std::function<Progress()>;

    inline static constexpr const char* kDownloading = "Downloading print size library, please wait.";
    inline static constexpr const char* kPartDownloading = "Part 1 of 3: Downloading Sizes";
    inline static constexpr const char* kPartUnpacking = "Part 2 of 3: Unpacking Sizes";
    inline static constexpr const char* kPartSaving = "Part 3 of 3: Saving Sizes";
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 50;
    static constexpr platform::Colour kTextColor = 0x333333;
    static constexpr platform::Colour kBarFrame = 0xCDBEBC;
    static constexpr platform::Colour kBarTrack = 0x25282A;
    static constexpr platform::Colour kBarFill = 0xE25F21;
    // Seconds between two refreshes.
    static constexpr double kRefreshPeriod = 1.0;

    static void SetProgressSource(ProgressSource source);
    // What the registered source reports; nothing running without one.
    static Progress CurrentProgress();
    // The phase line: the phase's text, then the whole percentage while it is at least 1 and
    // the run is not finished. Fractions outside 0 to 1 are held to them.
    static std::string PhaseText(const Progress& progress);

    DataSyncPanel();

    const std::shared_ptr<FlatUILabel>& PhaseLabel() const { return mPhaseLabel; }
    // The whole run's progress as last read, 0 to 1.
    double Fraction() const { return mFraction; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Tick(double dt) override;

private:
    // Centres the panel, reads the progress and closes the panel once nothing runs. False when
    // it closed.
    bool RefreshProgress();

    std::shared_ptr<FlatUILabel> mTitleLabel;
    std::shared_ptr<FlatUILabel> mPhaseLabel;
    double mFraction = 0;
    double mSinceRefresh = 0;
};
