// The image brander's edits: each is one undo step of the brander (or of the look its designer
// edits) that an undo takes back whole and a redo makes again; one that would change nothing
// records nothing.
#include "BranderFixture.h"

#include "brander/model/BranderEdits.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"

#include <functional>
#include <sstream>

namespace {

using namespace branderfixtures;

// The brander's pages in order, each with its photograph and the look it names.
std::string Pages(const Brander& brander) {
    std::ostringstream text;
    for (const auto& page : brander.Pages)
        text << page->Id().GuidString() << " " << (page->Img() ? page->Img()->FileName() : "-") << " "
             << page->LookId().GuidString() << " | ";
    return text.str();
}

class BranderEditsTest : public BranderTest {
protected:
    BranderEditsTest() { Fresh(); }
    // A landscape page and a portrait one, and the history following the brander.
    void Fresh() {
        History::Reset();
        brander->Pages.clear();
        AddPage("IMG_0001.JPG", 600, 400);
        AddPage("IMG_0002.JPG", 400, 600);
        History::SetTarget(brander, false);
        Later();
    }
};

TEST_F(BranderEditsTest, EachEditOfThePagesIsOneUndoStepGivenBackWhole) {
    const auto landscape = std::make_shared<BranderLook>(PersistenceManager::Instance());
    const auto portrait = std::make_shared<BranderLook>(PersistenceManager::Instance());
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Case> cases{
        {"photographs dropped",
         [&] {
             const auto wide = Photo("IMG_0003.JPG", 900, 600);
             EXPECT_EQ(BranderEdits::AddPages(
                           *brander, {wide, Photo("IMG_0004.JPG", 600, 900), wide, brander->Pages[0]->Img()},
                           landscape, portrait),
                       2)
                 << "each photograph once, and none a page shows";
             EXPECT_EQ(brander->Pages[2]->Look(), landscape);
             EXPECT_EQ(brander->Pages[3]->Look(), portrait);
         }},
        {"a page taken off", [&] { EXPECT_TRUE(BranderEdits::RemovePages(*brander, {brander->Pages[0]})); }},
        {"a look applied to the landscapes",
         [&] {
             const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
             const auto id = look->Id();
             BranderEdits::ApplyLook(*brander, look, [](const std::shared_ptr<CanvasContent>& page) {
                 return page->GetHeight() < page->GetWidth();
             });
             EXPECT_NE(look->Id(), id) << "under a new Id";
             EXPECT_EQ(brander->Pages[0]->Look(), look);
             EXPECT_NE(brander->Pages[1]->Look(), look);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const auto before = Pages(*brander);
        c.edit();
        const auto after = Pages(*brander);
        EXPECT_NE(after, before);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        History::Undo();
        EXPECT_EQ(Pages(*brander), before);
        History::Redo();
        EXPECT_EQ(Pages(*brander), after);
    }

    Fresh();
    EXPECT_EQ(BranderEdits::AddPages(*brander, {brander->Pages[0]->Img(), nullptr}, nullptr, nullptr), 0);
    EXPECT_FALSE(
        BranderEdits::RemovePages(*brander, {std::make_shared<BranderPage>(PersistenceManager::Instance())}));
    EXPECT_EQ(History::SnapshotCount(), 0u) << "no step for a change not made";
}

// A style chosen, or the look the designer started from, takes the edited look's place under its
// Id and as the history's target, so that an undo gives back the look as it was edited.
TEST_F(BranderEditsTest, AStyleOrTheFirstLookTakesTheEditedLooksPlaceAndAnUndoGivesItBack) {
    const auto edited = std::make_shared<BranderLook>(PersistenceManager::Instance());
    edited->SetLogo(platform::Picture::Create(40, 20));
    edited->PersonalLogo = true;
    edited->ShowLogo = true;
    const auto style = std::make_shared<BranderLook>(PersistenceManager::Instance());
    style->SetLogo(platform::Picture::Create(90, 30));
    style->ShowBar = true;
    style->Texts.push_back(std::make_shared<BranderText>(PersistenceManager::Instance()));
    for (const bool personal : {false, true}) {
        SCOPED_TRACE(personal ? "a style of the user's own" : "a built-in style");
        History::Reset();
        History::SetTarget(edited, false);
        const auto taken = BranderEdits::TakeStyle(*edited, *style, personal);
        EXPECT_EQ(taken->Id(), edited->Id());
        EXPECT_EQ(taken->Texts.at(0)->LookId, edited->Id().GuidString());
        EXPECT_TRUE(taken->ShowBar);
        EXPECT_EQ(taken->Logo()->Width(), personal ? 90 : 40) << "a built-in style keeps the user's own logo";
        EXPECT_EQ(History::Target(), taken);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        History::Undo();
        EXPECT_FALSE(taken->ShowBar);
        EXPECT_TRUE(taken->Texts.empty());
        EXPECT_EQ(taken->Logo()->Width(), 40);
        History::Redo();
        EXPECT_TRUE(taken->ShowBar);
    }

    History::Reset();
    History::SetTarget(edited, false);
    const auto reverted = BranderEdits::ReplaceEditedLook(*edited, *style);
    EXPECT_EQ(reverted->Id(), edited->Id());
    EXPECT_EQ(History::Target(), reverted);
    History::Undo();
    EXPECT_FALSE(reverted->ShowBar);
}

} // namespace
