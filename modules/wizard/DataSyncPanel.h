#pragma once
// The progress of the print-lab catalogue's synchronisation, shown over a wizard step while the
// catalogue it lists is still empty: a fixed line, the phase with its percentage and a bar.
//
// When opened it closes itself at once unless a synchronisation runs; otherwise it centres itself
// in its parent, a third of the way down, and about once a second centres itself again, takes
// the phase and progress anew and closes itself once the synchronisation has ended. It never
// calls back into the object that added it.
//
// It reads the progress from the source its step hands it (the wizard's); without one no
// synchronisation is ever seen. Made with std::make_shared; main thread only.
#include "modules/wizard/CatalogueSyncSource.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUILabel;

class DataSyncPanel : public FlatUIObject {
public:
    using Phase = CatalogueSyncSource::Phase;
    using Progress = CatalogueSyncSource::Progress;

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

    // The phase line: the phase's text, then the whole percentage while it is at least 1 and
    // the run is not finished. Fractions outside 0 to 1 are held to them.
    static std::string PhaseText(const Progress& progress);

    explicit DataSyncPanel(CatalogueSyncSource source);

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

    CatalogueSyncSource mSource;
    std::shared_ptr<FlatUILabel> mTitleLabel;
    std::shared_ptr<FlatUILabel> mPhaseLabel;
    double mFraction = 0;
    double mSinceRefresh = 0;
};
