#include "ui/core/KeyboardModifier.h"

#include "core/types/GlobalDefs.h"

#include <gtest/gtest.h>

TEST(KeyboardModifier, ValuesNeverChange) {
    EXPECT_EQ(GlobalDefs::ToInt(GlobalDefs::EnumKeyboardModifier::Option), 5);
}
