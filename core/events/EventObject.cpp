#include "core/events/EventObject.h"

#include "core/types/FException.h"
#include "platform/ClassName.h"

namespace EventsDetail {

void ThrowWrongRecord(const EventObject* e, const std::type_info& expected) {
    if (!e)
        throw FException("Event record is missing");
    throw FException("Event " + EventIdText(e->EventType) + " carries a " + platform::ClassNameOf(*e) +
                     " record, not the expected " + platform::ClassName(expected));
}

} // namespace EventsDetail
