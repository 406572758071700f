/*
 * Checks that records are written as compact JSON and read back, and that bad input is reported by
 * place and cause. Two small structs describe their members through Fields, and JsonRecord works
 * from that list in both directions. Writing is compared with exact text, and floats and strings
 * are sent through Write and Read together. Reading fills a record that already holds values, so
 * the tests can tell a field that was set from one left alone. A document that is no JSON object
 * is refused whole, while a wrong field is listed and the others are still read.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/json/JsonRecord.h"

using engine::JsonField;
using engine::JsonRecord;

namespace {

// The gap before 7 shows that the enumerator's value is written, not its position.
enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 7 };

struct Part {
    std::int32_t Count = 0;
    float Weight = 0.0f;
    bool Spare = false;
    std::string Label;
    Colour Tint = Colour::Red;

    // The order here is the order of the written keys. The key is the quoted text, so renaming a
    // member leaves the JSON unchanged.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"Count", &Part::Count}, JsonField{"Weight", &Part::Weight},
                          JsonField{"Spare", &Part::Spare}, JsonField{"Label", &Part::Label},
                          JsonField{"Tint", &Part::Tint}};
    }
};

// Name and Codes start out non-empty so that a field kept by Read can be told from one that was
// cleared.
struct Machine {
    std::string Name = "unnamed";
    std::vector<Part> Parts;
    std::vector<std::int32_t> Codes{1, 2};
    Part Main;
    std::vector<std::vector<std::int32_t>> Grid;

    // Parts comes before Codes here, which also decides the order in which their errors are
    // listed.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"Name", &Machine::Name}, JsonField{"Parts", &Machine::Parts},
                          JsonField{"Codes", &Machine::Codes}, JsonField{"Main", &Machine::Main},
                          JsonField{"Grid", &Machine::Grid}};
    }
};

std::string F(float v) {
    std::string out;
    JsonRecord::AppendFloat(out, v);
    return out;
}

TEST(JsonRecordWrite, CompactInDeclaredOrder) {
    Machine m;
    m.Name = "Mixer";
    // The second part is all defaults; its fields are still written out in full.
    m.Parts = {{3, 50.0f, true, "bowl", Colour::Blue}, {}};
    m.Codes = {-5};
    m.Main = {1, 0.1f, false, "motor", Colour::Green};
    m.Grid = {{1, 2}, {}};
    EXPECT_EQ(JsonRecord::Write(m),
              R"({"Name":"Mixer","Parts":[{"Count":3,"Weight":50.0,"Spare":true,"Label":"bowl","Tint":7},)"
              R"({"Count":0,"Weight":0.0,"Spare":false,"Label":"","Tint":0}],"Codes":[-5],)"
              R"("Main":{"Count":1,"Weight":0.1,"Spare":false,"Label":"motor","Tint":1},"Grid":[[1,2],[]]})");
}

// Whole values keep a ".0" so they still read as floats, and others get the fewest digits that
// give the same float back: 0.1f is "0.1", not its longer exact value. The sign of zero is kept,
// and very small values switch to an exponent of at least two digits.
TEST(JsonRecordWrite, FloatSpelling) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {50.0f, "50.0"},
        {100.0f, "100.0"},
        {-3.0f, "-3.0"},
        {16777216.0f, "16777216.0"},
        {1e20f, "100000002004087734272.0"},
        {0.1f, "0.1"},
        {33.333332f, "33.333332"},
        {-2.5f, "-2.5"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : cases) EXPECT_EQ(F(c.value), c.text) << c.value;
}

// Every float written reads back as the very same 32-bit value.
TEST(JsonRecordRead, FloatsRoundTripBitForBit) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 gen(12345);
    Part p;
    std::vector<float> values{std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(),
                              -std::numeric_limits<float>::max(),
                              0.1f,
                              1.0f / 3.0f};
    for (int i = 0; i < 100000; ++i) {
        // Random bit patterns reach every exponent, from subnormals to the largest values, where
        // random numbers from a range would cluster. Patterns for infinity and NaN are dropped, as
        // JSON has no number for them.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        p.Weight = f;
        Part back;
        ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(p), back)) << F(f);
        // Compares bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.Weight), std::bit_cast<std::uint32_t>(f)) << F(f);
    }
}

TEST(JsonRecordRead, StringsRoundTrip) {
    Part p;
    // Mixes quotes, a backslash, control characters and bytes above 0x7F. The zero byte is added
    // as a counted string, since a plain literal would end there.
    p.Label = std::string("quote\" back\\ slash/ nl\n tab\t bell\x07 nul", 37) + std::string(1, '\0') +
              "\xc3\xa9\xe2\x82\xac";
    std::string text = JsonRecord::Write(p);
    // The line break must be escaped, which keeps a record on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    Part back;
    ASSERT_TRUE(JsonRecord::Read(text, back));
    EXPECT_EQ(back.Label, p.Label);
}

TEST(JsonRecordRead, UnknownKeysIgnoredMissingKeysKept) {
    Machine m;
    m.Main.Label = "before";
    // Main is filled in place, so its Label survives, whereas a new element of Parts starts from
    // Part's defaults.
    auto r = JsonRecord::Read(R"({"Extra":{"deep":[1,2,3]},"Parts":[{"Count":4,"New":true}],"Main":{"Count":9}})", m);
    ASSERT_TRUE(r) << r.ToString();
    EXPECT_EQ(m.Name, "unnamed");
    EXPECT_EQ(m.Codes, (std::vector<std::int32_t>{1, 2}));
    ASSERT_EQ(m.Parts.size(), 1u);
    EXPECT_EQ(m.Parts[0].Count, 4);
    EXPECT_EQ(m.Parts[0].Label, "");
    EXPECT_EQ(m.Main.Count, 9);
    EXPECT_EQ(m.Main.Label, "before");
}

TEST(JsonRecordRead, IntegerNumbersFillFloats) {
    Part p;
    ASSERT_TRUE(JsonRecord::Read(R"({"Weight":50,"Tint":1})", p));
    EXPECT_EQ(p.Weight, 50.0f);
    EXPECT_EQ(p.Tint, Colour::Green);
}

struct BadCase {
    const char* text;
    // True when the whole document is refused, false when a single field is wrong.
    bool notARecord;
    // Members are joined by dots and elements counted from zero in brackets, as in Parts[2].Count;
    // empty means the document itself.
    const char* path;
    const char* message;  // a part of the message
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << (c.path[0] ? c.path : "document") << ": " << c.message;
}

class JsonRecordBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonRecordBad, ReportsWhereAndWhat) {
    const BadCase& c = GetParam();
    Machine m;
    auto r = JsonRecord::Read(c.text, m);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.NotARecord, c.notARecord);
    // One fault must give one error: a bad element may not also mark the array around it.
    ASSERT_EQ(r.Errors.size(), 1u) << r.ToString();
    EXPECT_EQ(r.Errors[0].Path, c.path);
    EXPECT_NE(r.Errors[0].Message.find(c.message), std::string::npos) << r.Errors[0].Message;
}

// The integer cases sit one step outside the limits: 2147483647 is the largest 32-bit value and
// -2147483648 the smallest. 1e39 is a valid JSON number, but a float ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordBad,
    ::testing::Values(BadCase{"", true, "", "not JSON"}, BadCase{"{\"Name\":", true, "", "not JSON"},
                      BadCase{"garbage", true, "", "not JSON"}, BadCase{"{} trailing", true, "", "not JSON"},
                      BadCase{"[1,2]", true, "", "not an object: found array"},
                      BadCase{"42", true, "", "not an object"},
                      BadCase{R"({"Name":5})", false, "Name", "expected a string, found integer 5"},
                      BadCase{R"({"Codes":"1,2"})", false, "Codes", "expected an array"},
                      BadCase{R"({"Codes":[1,2.5]})", false, "Codes[1]", "expected a 32-bit integer, found number"},
                      BadCase{R"({"Codes":[2147483648]})", false, "Codes[0]", "outside the 32-bit range"},
                      BadCase{R"({"Codes":[-2147483649]})", false, "Codes[0]", "outside the 32-bit range"},
                      BadCase{R"({"Main":[]})", false, "Main", "expected an object, found array"},
                      BadCase{R"({"Main":{"Spare":1}})", false, "Main.Spare", "expected a boolean, found integer 1"},
                      BadCase{R"({"Main":{"Weight":"heavy"}})", false, "Main.Weight", "expected a number"},
                      BadCase{R"({"Main":{"Weight":1e39}})", false, "Main.Weight", "outside the range of a float"},
                      BadCase{R"({"Main":{"Tint":null}})", false, "Main.Tint", "found null"},
                      BadCase{R"({"Parts":[{},{},{"Count":true}]})", false, "Parts[2].Count", "found boolean true"},
                      BadCase{R"({"Parts":[{},7]})", false, "Parts[1]", "expected an object"},
                      BadCase{R"({"Grid":[[1],[2,"x"]]})", false, "Grid[1][1]", "expected a 32-bit integer"}));

TEST(JsonRecordRead, WrongFieldsKeepTheirValuesAndAllAreListed) {
    Machine m;
    auto r = JsonRecord::Read(R"({"Name":"ok","Codes":{},"Parts":[{"Count":2,"Weight":false,"Label":"kept"}]})", m);
    ASSERT_EQ(r.Errors.size(), 2u);
    EXPECT_FALSE(r.NotARecord);
    // Errors follow the order of Fields, not of the text, where Codes comes first.
    EXPECT_EQ(r.ToString(),
              "Parts[0].Weight: expected a number, found boolean false; Codes: expected an array, found object");
    EXPECT_EQ(m.Name, "ok");
    EXPECT_EQ(m.Codes, (std::vector<std::int32_t>{1, 2}));
    ASSERT_EQ(m.Parts.size(), 1u);
    // The part with the bad Weight stays in the list, with its good fields filled in.
    EXPECT_EQ(m.Parts[0].Count, 2);
    EXPECT_EQ(m.Parts[0].Label, "kept");
}

// The array holds a usable record, but Read does not look inside for one. ToString prints
// "(document)" where the path is empty.
TEST(JsonRecordRead, NotARecordLeavesTheRecordAlone) {
    Machine m;
    m.Name = "mine";
    auto r = JsonRecord::Read("[{\"Name\":\"x\"}]", m);
    EXPECT_TRUE(r.NotARecord);
    EXPECT_EQ(m.Name, "mine");
    EXPECT_EQ(r.ToString(), "(document): not an object: found array");
}

}  // namespace

namespace {

TEST(JsonRecordRead, NumbersTooLargeForAFloatAreNamedAndTheRestIsRead) {
    Machine m;
    // -3.5e38 is just beyond the float range, so Weight keeps its 0.0. The far larger 1e300 sits
    // under an unknown key and raises no error.
    auto r = JsonRecord::Read(R"({"Name":"big","Ignored":1e300,"Parts":[{"Count":2,"Weight":-3.5e38}]})", m);
    ASSERT_EQ(r.Errors.size(), 1u) << r.ToString();
    EXPECT_FALSE(r.NotARecord);
    EXPECT_EQ(r.Errors[0].Path, "Parts[0].Weight");
    EXPECT_EQ(m.Name, "big");
    ASSERT_EQ(m.Parts.size(), 1u);
    EXPECT_EQ(m.Parts[0].Count, 2);
    EXPECT_EQ(m.Parts[0].Weight, 0.0f);
}

}  // namespace
