#include "persistence/settings/StyleEvents.h"

#include <gtest/gtest.h>

TEST(StyleEvents, EachRecordCarriesItsTextId) {
    const std::pair<std::shared_ptr<EventObject>, EventId> cases[] = {
        {std::make_shared<StyleSelectedEvent>(nullptr, true), std::string("StyleSelectedEvent")},
        {std::make_shared<SaveStyleEvent>(nullptr, EventIds::kPinStyle), std::string("PinStyleEvent")},
    };
    for (const auto& [record, id] : cases)
        EXPECT_TRUE(SameEventId(record->EventType, id)) << EventIdText(id);
}
