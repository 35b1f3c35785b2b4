#include "persistence/UserInfo.h"

void UserInfo::ToRecord(platform::DatabaseRecord& record) const {
    record.Column("Id", Id);
    record.Column("Name", Name);
    record.Column("Address1", Address1);
    record.Column("Address2", Address2);
    record.Column("State", State);
    record.Column("Zip", Zip);
    record.Column("Country", Country);
    record.Column("Phone", Phone);
    record.Column("Email", Email);
}
