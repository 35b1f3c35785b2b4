// The calibration popup shows the orange bar's length at the stored calibration in inches and
// centimetres, follows either field in the other, and stores only a sensible calibration.
#include "../planner/PlannerTestSupport.h"

#include "gallery/actualsize/CalibrationPopup.h"
#include "ui/widgets/FlatUINumberField.h"

namespace calibration_popup_test {

using GD::UI::CalibrationPopup;
using plannertestsupport::MemoryCatalogue;

class CalibrationPopupTest : public galleryfixtures::GalleryTest {
protected:
    std::shared_ptr<CalibrationPopup> Open() {
        auto popup = OrvixPopup::Create<CalibrationPopup>(catalogue);
        popup->Calibrated().Add([this](CalibrationPopup&) { ++calibrated; });
        veil->SetWidth(800);
        veil->SetHeight(600);
        parent->AddChild(veil);
        veil->AddChild(popup);
        return popup;
    }

    MemoryCatalogue catalogue;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIObject> veil = std::make_shared<FlatUIObject>();
    int calibrated = 0;
};

TEST_F(CalibrationPopupTest, TheFieldsShowTheBarAtTheStoredCalibration) {
    struct Case {
        double stored;
        const char* inches;
        const char* centimetres;
    };
    for (const auto& c : {Case{100, "4.0", "10.2"}, Case{124, "3.23", "8.2"}, Case{-5, "", ""}}) {
        catalogue.preferences[CalibrationPopup::kDpiPreference] = c.stored;
        const auto popup = OrvixPopup::Create<CalibrationPopup>(catalogue);
        EXPECT_EQ(popup->InchesField()->Text(), c.inches) << c.stored;
        EXPECT_EQ(popup->CMField()->Text(), c.centimetres) << c.stored;
    }
}

TEST_F(CalibrationPopupTest, WithoutACalibrationDoneStoresACommonDisplaysOnce) {
    const auto popup = Open();
    EXPECT_EQ(popup->InchesField()->Text(), "");
    EXPECT_EQ(popup->CMField()->Text(), "");
    popup->OnDoneButton();
    EXPECT_EQ(catalogue.preferences[CalibrationPopup::kDpiPreference].ToDouble(), 124);
    EXPECT_EQ(calibrated, 1);
    // Done takes the object the popup lies on with it.
    EXPECT_TRUE(veil->Closed());
    EXPECT_TRUE(popup->Closed());
}

TEST_F(CalibrationPopupTest, EitherFieldFollowsTheOther) {
    struct Case {
        bool inInches;
        const char* typed;
        double dpi;
        const char* other;
    };
    const auto popup = Open();
    for (const auto& c : {Case{true, "4", 100, "10.2"}, Case{false, "10", 101.6, "3.937"},
                          Case{true, "3,5", 400 / 3.5, "8.9"}}) {
        if (c.inInches)
            popup->InchesSet(c.typed);
        else
            popup->CentimetersSet(c.typed);
        EXPECT_NEAR(popup->DPI(), c.dpi, 1e-9) << c.typed;
        EXPECT_EQ((c.inInches ? popup->CMField() : popup->InchesField())->Text(), c.other) << c.typed;
    }
}

TEST_F(CalibrationPopupTest, ALengthThatGivesNoCalibrationIsNeverStored) {
    catalogue.preferences[CalibrationPopup::kDpiPreference] = 100.0;
    for (const char* typed : {"0", "", "0.1", "60"}) {
        catalogue.preferenceWrites = 0;
        calibrated = 0;
        const auto popup = Open();
        popup->InchesSet(typed);
        EXPECT_EQ(popup->DPI(), 0) << typed;
        EXPECT_EQ(popup->CMField()->Text(), "") << typed;
        popup->OnDoneButton();
        EXPECT_EQ(catalogue.preferenceWrites, 0) << typed;
        EXPECT_EQ(calibrated, 0) << typed;
        EXPECT_TRUE(veil->Closed()) << typed;
    }
}

} // namespace calibration_popup_test
