// The end-user agreement window: its answers, its keys, the page it shows, and what it offers
// when there is no page to agree to.
#include "app/EULAWindow.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AgreementWindowTest : public testing::Test {
protected:
    static Variant Stored() {
        return SettingsManager::Instance().GetPreference(EULAWindow::kAcceptedPreference);
    }
    static bool Press(EULAWindow& window, char key) {
        return window.FlatUI()->Event_KeyDown({std::string(1, key), {}});
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
    testsupport::TestApplication application;
    testsupport::ScopedDialogs dialogs;
    testsupport::FreshSingletons singletons;
};

} // namespace

TEST_F(AgreementWindowTest, EscapeDisagreesAndReturnAnswersNothing) {
    EULAWindow window("<p>The terms.</p>");
    Press(window, platform::KeyCodes::kReturn);
    EXPECT_TRUE(Stored().IsNil());
    EXPECT_TRUE(Press(window, platform::KeyCodes::kEscape));
    EXPECT_FALSE(window.EulaAccepted());
    ASSERT_FALSE(Stored().IsNil());
    EXPECT_FALSE(Stored().ToBoolean());

    EULAWindow again("<p>The terms.</p>");
    again.Agree();
    EXPECT_TRUE(again.EulaAccepted());
    EXPECT_TRUE(Stored().ToBoolean());
}

TEST_F(AgreementWindowTest, WithoutAPageOnlyQuitIsOfferedAndNothingIsStored) {
    for (const std::string page : {"", "<html><head><title>Agreement</title></head><body> </body></html>"}) {
        EULAWindow window(page);
        EXPECT_FALSE(window.HasAgreement());
        EXPECT_EQ(window.AgreeButton(), nullptr);
        EXPECT_EQ(window.DisagreeButton()->Text(), EULAWindow::kQuit);
        EXPECT_EQ(window.HTMLWindow()->Text(), EULAWindow::kAgreementMissing);
        window.Agree(); // not on offer: counts as no answer
        EXPECT_FALSE(window.EulaAccepted());
        EXPECT_TRUE(Stored().IsNil());
    }
}

TEST_F(AgreementWindowTest, ThePageIsShownAsTextWithItsParagraphs) {
    EXPECT_EQ(
        EULAWindow::PageText("<html><head><style>p{}</style><title>T</title></head><body>"
                             "<h1>Licence</h1>\n<p>You &amp; we   agree&#8217;s\n terms.</p>"
                             "<p>Second<br>line &lt;b&gt; &bogus;</p><script>x()</script></body></html>"),
        "Licence\n\nYou & we agree\u2019s terms.\n\nSecond\nline <b> &bogus;");
}
