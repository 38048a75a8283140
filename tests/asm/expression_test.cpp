// Expression values and syntax errors, evaluated directly with a small symbol table.
#include "asm/expression.h"

#include <gtest/gtest.h>

#include <map>

namespace kobalux {
namespace {

// Parses from the first character with '*' standing for $1000. A name outside the table gives
// nullopt, which is how the parser learns that a label is unknown.
ExprResult evaluateText(const std::string& text) {
    // The two bytes of ADDR differ, so cases that take its high or low byte cannot pass with the
    // wrong one. Being static, the table can be used in the lambda without a capture.
    static const std::map<std::string, int64_t> symbols = {{"ADDR", 0xFC12}, {"ten", 10}};
    const ExprContext context{[](const std::string& name) -> std::optional<int64_t> {
                                  const auto found = symbols.find(name);
                                  if (found == symbols.end()) return std::nullopt;
                                  return found->second;
                              },
                              0x1000};
    return parseExpression(text, 0, context);
}

struct ValueCase {
    const char* text;
    int64_t value;
};

class ExpressionValues : public ::testing::TestWithParam<ValueCase> {};

// The ASSERTs come first because the value may only be read when there is one. The check of the
// end proves that the whole text was used, not just a valid beginning.
TEST_P(ExpressionValues, Evaluate) {
    const ExprResult result = evaluateText(GetParam().text);
    ASSERT_EQ(result.error, "") << GetParam().text;
    ASSERT_TRUE(result.value) << GetParam().text;
    EXPECT_EQ(*result.value, GetParam().value) << GetParam().text;
    EXPECT_EQ(result.end, std::string(GetParam().text).size()) << GetParam().text;
}

// The cases fix precedence and grouping. In "1 << 4 + 1" the sum binds tighter, giving 1 << 5 =
// 32; in "$F0 | $0F & $3C" the '&' goes first, giving $F0 | $0C = $FC. Equal operators group from
// the left: 100/7/2 is 14/2 = 7. Division drops the fraction towards zero, so -7/2 is -3, and a
// right shift keeps the sign. In "* * 2" the first star is the address and the second multiplies.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionValues,
    ::testing::Values(
        ValueCase{"$fF", 255}, ValueCase{"%1010", 10}, ValueCase{"@17", 15}, ValueCase{"0123", 123},
        ValueCase{"'A'", 65}, ValueCase{"'A", 65}, ValueCase{"';'", 59}, ValueCase{"*", 0x1000},
        ValueCase{"*+3", 0x1003}, ValueCase{"* * 2", 0x2000}, ValueCase{"ADDR >> 8", 0xFC},
        ValueCase{"ADDR & $FF", 0x12}, ValueCase{"1 + 2 * 3", 7}, ValueCase{"(1 + 2) * 3", 9},
        ValueCase{"10 - 4 - 3", 3}, ValueCase{"100 / 7 / 2", 7}, ValueCase{"1 << 4 + 1", 32},
        ValueCase{"$F0 | $0F & $3C", 0xFC}, ValueCase{"6 ^ 3 | 8", 13}, ValueCase{"-ten + 3", -7},
        ValueCase{"--5", 5}, ValueCase{"~0 & $FF", 0xFF}, ValueCase{"-1 >> 1", -1},
        ValueCase{"-7 / 2", -3}, ValueCase{"$FFFFFFFF", 0xFFFFFFFF}));

// The unnamed namespace keeps this type apart from the ErrorCase in errors_test.cpp, which has
// other fields.
struct ErrorCase {
    const char* text;
    const char* error;
};

class ExpressionErrors : public ::testing::TestWithParam<ErrorCase> {};

// An error must also leave the value empty, so that no half-computed number can be used.
TEST_P(ExpressionErrors, Report) {
    const ExprResult result = evaluateText(GetParam().text);
    EXPECT_EQ(result.error, GetParam().error) << GetParam().text;
    EXPECT_FALSE(result.value);
}

// A bad number is quoted as the whole word, not cut at the first wrong digit. $100000000 is one
// above $FFFFFFFF, which the value cases accept. A shift by 64 has no defined result on a 64-bit
// integer in C++, so it has to be refused before it is computed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionErrors,
    ::testing::Values(
        ErrorCase{"", "missing value"}, ErrorCase{"1 +", "missing value"},
        ErrorCase{"(1 + 2", "missing ')'"}, ErrorCase{"$", "'$' needs hex digits"},
        ErrorCase{"%", "'%' needs binary digits"}, ErrorCase{"%102", "bad binary number '%102'"},
        ErrorCase{"$12G", "bad hex number '$12G'"}, ErrorCase{"12AB", "bad decimal number '12AB'"},
        ErrorCase{"$100000000", "number '$100000000' is too large"},
        ErrorCase{"4 / (ten - 10)", "division by zero"},
        ErrorCase{"1 << 64", "shift count 64 is not 0-63"},
        ErrorCase{"'", "missing character after '"}, ErrorCase{"@", "'@' needs octal digits"},
        ErrorCase{"@18", "bad octal number '@18'"},
        ErrorCase{"?", "unexpected '?' where a value should be"}));

// An unknown label makes the value unknown without hiding a later syntax error.
TEST(Expression, UnknownLabelIsNamedAndSyntaxStillChecked) {
    // Two labels are unknown here, and the first one is the one named. It is no syntax error, so
    // the error text stays empty.
    ExprResult result = evaluateText("later + ADDR + other");
    EXPECT_FALSE(result.value);
    EXPECT_EQ(result.unknownLabel, "later");
    EXPECT_EQ(result.error, "");

    result = evaluateText("later + (1");
    EXPECT_EQ(result.error, "missing ')'");
}

TEST(Expression, StopsAtTheFirstCharacterThatCannotContinueIt) {
    // "ten+1" fills positions 0 to 4 and the blank is at 5, so the end is 6, where a caller can go
    // on with ",X".
    const ExprResult result = evaluateText("ten+1 ,X");
    EXPECT_EQ(result.value, 11);
    EXPECT_EQ(result.end, 6u);  // at the comma, the blank before it skipped
}

}  // namespace
}  // namespace kobalux
