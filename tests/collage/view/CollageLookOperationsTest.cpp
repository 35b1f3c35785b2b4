// The look a collage takes for a style picked in the styles browser.
#include "collage/view/CollageSetOperations.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(CollageLookOperationsTest, ABuiltInStyleKeepsTheUsersOwnLogoAPersonalStyleBringsItsOwn) {
    BranderLook current(PersistenceManager::Instance());
    current.SetLogo(platform::Picture::Create(4, 4, 32));
    current.PersonalLogo = true;
    BranderLook style(PersistenceManager::Instance());
    style.SetLogo(platform::Picture::Create(8, 8, 32));
    style.ShowBar = true;

    const auto builtIn = CollageLookOperations::LookForStyle(style, false, current);
    EXPECT_NE(builtIn->Id(), style.Id());
    EXPECT_TRUE(builtIn->ShowBar);
    // A look keeps a copy of the picture it is given: the logos are told apart by their size.
    ASSERT_TRUE(builtIn->Logo());
    EXPECT_EQ(builtIn->Logo()->Width(), 4);
    EXPECT_TRUE(builtIn->PersonalLogo);

    const auto personal = CollageLookOperations::LookForStyle(style, true, current);
    ASSERT_TRUE(personal->Logo());
    EXPECT_EQ(personal->Logo()->Width(), 8);
    EXPECT_FALSE(personal->PersonalLogo);

    current.PersonalLogo = false;
    EXPECT_EQ(CollageLookOperations::LookForStyle(style, false, current)->Logo()->Width(), 8);
}

} // namespace
