#pragma once
// A JSON value: null, Boolean, integer (64-bit, kept exact), real, text, array or object.
// Objects keep their members in the order they were added or read; member names compare exactly.
// Finding a member takes constant time however many an object has.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Raised for text that is not JSON and for a value read as a kind it is not.
class JSONException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a JSON text read from outside may be: its length in bytes and how deeply its arrays and
// objects may nest.
struct JSONLimits {
    static constexpr std::size_t kDefaultMaxBytes = std::size_t(64) << 20;
    static constexpr int kDefaultMaxDepth = 512;

    std::size_t MaxBytes = kDefaultMaxBytes;
    int MaxDepth = kDefaultMaxDepth;
};

class JSONItem {
public:
    enum class Kind { Null, Boolean, Integer, Real, Text, Array, Object };

    JSONItem() = default; // null
    JSONItem(std::nullptr_t) {}
    JSONItem(bool value) : mKind(Kind::Boolean), mBoolean(value) {}
    JSONItem(std::int32_t value) : mKind(Kind::Integer), mInteger(value) {}
    JSONItem(std::int64_t value) : mKind(Kind::Integer), mInteger(value) {}
    JSONItem(double value) : mKind(Kind::Real), mReal(value) {}
    JSONItem(std::string value) : mKind(Kind::Text), mText(std::move(value)) {}
    JSONItem(const char* value) : JSONItem(std::string(value)) {}

    static JSONItem MakeObject();
    static JSONItem MakeArray();
    // An empty or all-blank text gives an empty object; any other text that is not exactly one
    // JSON value in UTF-8, or that passes the limits, raises JSONException. A member named
    // twice keeps its first place and its last value.
    static JSONItem Parse(std::string_view text, const JSONLimits& limits = {});

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    bool IsObject() const { return mKind == Kind::Object; }
    bool IsArray() const { return mKind == Kind::Array; }

    // Objects.
    bool HasName(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The member's value; raises JSONException when this is no object or has no such member.
    const JSONItem& Value(std::string_view name) const;
    // Adds the member, or replaces the value of the member of that name in its place.
    void SetValue(std::string_view name, JSONItem value);
    // The member's value, or nullptr.
    const JSONItem* Find(std::string_view name) const;
    JSONItem* Find(std::string_view name);

    // Arrays (and the member count of objects).
    std::size_t Count() const;
    // Raises JSONException when this is no array or the index is out of range.
    const JSONItem& At(std::size_t index) const;
    void Append(JSONItem value);

    // Conversions of a value; null gives the empty value (false, 0, 0.0, ""). A number converts
    // to another number kind (a real to an integer truncates toward zero, out of range or not
    // finite gives 0), a text to a number by its digits, numbers and Booleans to their text.
    // Arrays and objects raise JSONException.
    bool ToBoolean() const;
    std::int64_t ToInt64() const;
    std::int32_t ToInt32() const;
    double ToDouble() const;
    std::string ToText() const;

    // Compact JSON text. Integers in plain decimal, reals in fixed notation with one to fifteen
    // digits after the point (a real that is not finite as null). With `escapeSlashes` every "/"
    // is written as "\/".
    std::string ToString(bool escapeSlashes = false) const;

    bool operator==(const JSONItem& other) const;

private:
    using Members = std::vector<std::pair<std::string, JSONItem>>;
    // Objects with this many members or more keep an index of their names.
    static constexpr std::size_t kIndexedMembers = 16;

    void Write(std::string& out, bool escapeSlashes) const;

    Kind mKind = Kind::Null;
    bool mBoolean = false;
    std::int64_t mInteger = 0;
    double mReal = 0.0;
    std::string mText;
    std::vector<JSONItem> mArray;
    Members mObject;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Name to place in mObject, for objects of kIndexedMembers or more.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> mIndex;
};

} // namespace platform
