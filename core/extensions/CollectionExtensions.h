#pragma once
// Membership tests on arrays of identifiers, texts and keywords, and the column test of a query
// result.
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "platform/db/RecordSet.h"

#include <string>
#include <string_view>
#include <vector>

namespace Extensions {

// Identifiers compare exactly, letter case included.
bool Contains(const std::vector<Guid>& values, const Guid& value);
// Texts compare as the program's plain text equality does: without regard to letter case. With
// `lowerCase` both sides are turned to lower case first, which gives the same answer.
bool Contains(const std::vector<std::string>& values, std::string_view value, bool lowerCase);

// Whether one of the keywords has this id. Keywords are compared by key, never by object; a
// missing keyword in the list raises FException.
template <typename KeywordPtr>
bool ContainsKeywordId(const std::vector<KeywordPtr>& keywords, const Guid& id) {
    for (const auto& keyword : keywords) {
        if (!keyword)
            throw FException("A keyword of the list is missing");
        if (keyword->Id() == id)
            return true;
    }
    return false;
}

// Whether the list holds a keyword with the same id as `keyword`; false for a missing keyword.
template <typename KeywordPtr>
bool ContainsKeyword(const std::vector<KeywordPtr>& keywords, const KeywordPtr& keyword) {
    return keyword && ContainsKeywordId(keywords, keyword->Id());
}

// Whether the query result has a column of that name, ignoring letter case.
inline bool HasField(const platform::RecordSet& records, std::string_view name) {
    return records.HasField(name);
}

} // namespace Extensions
