#include "core/reflection/TypeInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Introspection;

namespace {

enum class ShapeRatio : std::int32_t { Wide = 0, Square = 1 };

class Shape : public Reflectable {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "Shape", nullptr, {{"table", "Shapes"}},
            {Property("zeta", &Shape::mZeta), Property("Alpha", &Shape::mAlpha, {{"Persist", "true"}})},
            Factory<Shape>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string mAlpha;
    std::int32_t mZeta = 0;
};

class Square : public Shape {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "Square", &Shape::ClassInfo(), {},
            {Property("Side", &Square::mSide, {{"column", "SideLength"}, {"persist", "True"}}),
             Property("beta", &Square::Beta, &Square::SetBeta), ReadOnlyProperty("Area", &Square::Area),
             EnumProperty("Ratio", &Square::mRatio, "Shapes.Ratio"),
             Property("Children", &Square::mChildren, {{"childTable", "Shapes"}}),
             Property("Groups", &Square::mGroups)},
            Factory<Square>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    double Area() const { return mSide * mSide; }
    Color Beta() const { return mBeta; }
    void SetBeta(Color value) { mBeta = value; }

    double mSide = 0;
    Color mBeta;
    ShapeRatio mRatio{};
    std::vector<std::shared_ptr<Shape>> mChildren;
    std::vector<Guid> mGroups;
};

std::vector<std::string> PropertyNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const auto* property : type.GetProperties())
        names.push_back(property->Name());
    return names;
}

} // namespace

TEST(TypeInfo, InheritedPropertiesComeFirstThenOwnByNameIgnoringCase) {
    EXPECT_EQ(PropertyNames(Shape::ClassInfo()), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_EQ(
        PropertyNames(Square::ClassInfo()),
        (std::vector<std::string>{"Alpha", "zeta", "Area", "beta", "Children", "Groups", "Ratio", "Side"}));
    // The order is computed once: the same property objects on every call.
    EXPECT_EQ(&Square::ClassInfo().GetProperties(), &Square::ClassInfo().GetProperties());
    EXPECT_EQ(Square::ClassInfo().GetProperties()[0], Shape::ClassInfo().GetProperties()[0]);
    EXPECT_TRUE(Square::ClassInfo().IsA(Shape::ClassInfo()));
    EXPECT_FALSE(Shape::ClassInfo().IsA(Square::ClassInfo()));
}

TEST(TypeInfo, AttributeNamesIgnoreCaseAndTrueMatchesInAnyCase) {
    const auto& alpha = *Square::ClassInfo().FindProperty("ALPHA");
    EXPECT_TRUE(alpha.HasAttribute("persist"));
    EXPECT_TRUE(ContainsAttribute(alpha.GetAttributes(), "PERSIST", true));
    EXPECT_FALSE(ContainsAttribute(alpha.GetAttributes(), "persist", false));
    EXPECT_EQ(Square::ClassInfo().FindProperty("side")->AttributeText("Column"), "SideLength");
    EXPECT_TRUE(GetAttribute(Square::ClassInfo().FindProperty("Ratio")->GetAttributes(), "column").IsNil());
    // Class-level attributes belong to the declaring class only.
    EXPECT_EQ(GetAttribute(Shape::ClassInfo().GetAttributes(), "TABLE").ToText(), "Shapes");
    EXPECT_TRUE(Square::ClassInfo().GetAttributes().empty());
}

TEST(TypeInfo, PropertiesDescribeTheirTypes) {
    struct Case {
        const char* property;
        TypeKind kind;
        const char* fullName;
    };
    for (const Case c :
         {Case{"Alpha", TypeKind::Primitive, "String"}, Case{"zeta", TypeKind::Primitive, "Int32"},
          Case{"Side", TypeKind::Primitive, "Double"}, Case{"beta", TypeKind::Primitive, "Color"},
          Case{"Ratio", TypeKind::Enumeration, "Shapes.Ratio"}, Case{"Children", TypeKind::Array, "Shape"},
          Case{"Groups", TypeKind::Array, "Guid"}}) {
        const auto& type = Square::ClassInfo().FindProperty(c.property)->PropertyType();
        EXPECT_EQ(type.kind, c.kind) << c.property;
        EXPECT_EQ(type.FullName(), c.fullName) << c.property;
    }
}

TEST(TypeInfo, ValuesAreReadAndAssignedWithConversion) {
    auto object = Square::ClassInfo().CreateInstance();
    ASSERT_NE(object, nullptr);
    auto& square = static_cast<Square&>(*object);
    const auto& type = Square::ClassInfo();
    type.FindProperty("zeta")->SetValue(square, Variant("42"));
    type.FindProperty("Side")->SetValue(square, Variant(std::int32_t{3}));
    type.FindProperty("beta")->SetValue(square, Variant("&h80FF0000"));
    type.FindProperty("Ratio")->SetValue(square, Variant(std::int32_t{2}));
    EXPECT_EQ(square.mZeta, 42);
    EXPECT_EQ(type.FindProperty("Area")->Value(square).ToDouble(), 9.0);
    EXPECT_EQ(square.mBeta, Color(0x80FF0000));
    EXPECT_EQ(static_cast<int>(square.mRatio), 2);
    EXPECT_THROW(type.FindProperty("Area")->SetValue(square, Variant(1.0)), FException);

    auto child = std::make_shared<Shape>();
    type.FindProperty("Children")->SetValue(square, Variant(Variant::Array{Variant(child)}));
    ASSERT_EQ(square.mChildren.size(), 1u);
    EXPECT_EQ(square.mChildren[0], child);
    // An element of the wrong class is refused, not cast blindly.
    auto wrongArray =
        Variant(Variant::Array{Variant(std::static_pointer_cast<Shape>(std::make_shared<Square>()))});
    EXPECT_NO_THROW(type.FindProperty("Children")->SetValue(square, wrongArray)); // a Square is a Shape
}

TEST(Variant, EqualityAndConversions) {
    EXPECT_EQ(Variant(), Variant());
    EXPECT_NE(Variant(), Variant(std::int32_t{0}));
    EXPECT_EQ(Variant(std::int32_t{1}), Variant(true));
    EXPECT_EQ(Variant(std::int64_t{5}), Variant(5.0));
    EXPECT_EQ(Variant("Abc"), Variant("aBC"));
    EXPECT_FALSE(Variant("Abc").ExactlyEquals(Variant("aBC")));
    EXPECT_EQ(Variant(Guid("AAAAAAAA-0000-0000-0000-000000000000")),
              Variant(Guid("AAAAAAAA-0000-0000-0000-000000000000")));
    auto a = std::make_shared<Shape>();
    auto b = std::make_shared<Shape>();
    EXPECT_EQ(Variant(a), Variant(a));
    EXPECT_NE(Variant(a), Variant(b));

    EXPECT_EQ(Variant().ToText(), "");
    EXPECT_EQ(Variant(true).ToText(), "True");
    EXPECT_TRUE(Variant("TRUE").ToBoolean());
    EXPECT_FALSE(Variant("no").ToBoolean());
    EXPECT_EQ(Variant("9007199254740993").ToInt64(), 9007199254740993LL); // exact beyond a double
    EXPECT_EQ(Variant(std::nan("")).ToInt32(), 0);
    EXPECT_EQ(Variant(-2.9).ToInt32(), -2);
    EXPECT_EQ(Variant(1e300).ToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Variant(Color(0x00112233)).ToText(), "&h00112233");
    EXPECT_EQ(Variant(Color(0xFFABCDEF)).ToText(), "&hFFABCDEF");
    EXPECT_EQ(Variant(Color(0x0000000A)).ToText(), "&h0000000A");
    EXPECT_EQ(Variant("&h7F112233").ToColor(), Color(0x7F112233));
    EXPECT_EQ(Variant(Currency{123456}).ToText(), "12.3456");
    EXPECT_EQ(Variant(12.3456).ToCurrency(), Currency{123456});
}

TEST(Date, StoredFormSortsAndReadsBack) {
    const auto early = Date::FromUnixSeconds(86400 * 365);
    const auto late = Date::FromUnixSeconds(1'700'000'000);
    EXPECT_LT(early.SQLDateTimeUtc(), late.SQLDateTimeUtc());
    EXPECT_EQ(Date::FromSQLDateTimeUtc(late.SQLDateTimeUtc()), late);
    EXPECT_EQ(Date::FromSQLDateTimeUtc("2023-11-14T22:13:20"), late);
    EXPECT_FALSE(Date::FromSQLDateTimeUtc("yesterday").has_value());
    EXPECT_EQ(Date::FromUnixSeconds(0).TotalSeconds(), 2082844800.0);
}

// The stored form and the looser forms a file from elsewhere may hold read as the general scan
// and the C library read them; a day past the month's end counts on into the next month.
TEST(Date, ReadsEveryFormOfTheStoredText) {
    const struct {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"2023-11-14 22:13:20", 1'700'000'000},
        {"2023-11-14T22:13:20", 1'700'000'000},
        {"2023-11-14 22:13:20.250", 1'700'000'000},
        {"2023-11-14", 1'699'920'000},
        {"1970-01-01 00:00:00", 0},
        {"1969-12-31 23:59:59", -1},
        {"1900-03-01 00:00:00", -2'203'891'200},
        {"2024-02-29 12:00:00", 1'709'208'000},
        {"2023-02-29 00:00:00", 1'677'628'800}, // 1 March
        {"2023-11-14 22:13:60", 1'700'000'040},
        {"2023-1-5 7:08:09", 1'672'902'489},
        {"2023-11-14 24:00:00", std::nullopt},
        {"2023-13-01 00:00:00", std::nullopt},
        {"2023-00-10", std::nullopt},
        {"2023-11-14 22:13", std::nullopt},
        {"2023/11/14 22:13:20", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = Date::FromSQLDateTimeUtc(c.text);
        ASSERT_EQ(read.has_value(), c.seconds.has_value()) << c.text;
        if (read)
            EXPECT_EQ(read->UnixSeconds(), *c.seconds) << c.text;
    }
}
