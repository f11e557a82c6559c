// Big-integer display form, exact float multiplication, Fibonacci, weighted picks, range map.
#include "util/MathHelper.h"
#include "platform/device/CultureDatabase.h"
#include "util/CurrentCulture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using Game::Helpers::Decimal;
using Game::Helpers::MathHelper;
using platform::BigInteger;

// Takes decimal text because many values here are beyond any built-in integer; a leading minus
// sign is part of the text.
BigInteger big(const char* digits) {
    return BigInteger(digits);
}

// Built by hand so that the comma cases do not depend on the culture database. The group separator
// is a point, so a result that used the wrong one of the two would show.
platform::CultureInfo commaCulture() {
    platform::CultureInfo culture;
    culture.name = "xx-CM";
    culture.decimalSeparator = ",";
    culture.groupSeparator = ".";
    return culture;
}

// Leaves no culture behind for the next test.
class CurrentCultureGuard : public ::testing::Test {
protected:
    // The culture is shared by the whole process, and TearDown runs even when a fatal assertion
    // ends the test body early.
    void TearDown() override { Game::Utils::CurrentCulture::set(std::nullopt); }
};

// Both counts limit the digits and the tighter one wins: 12345 with 3 and 2 gives 12.3K, since the
// group "12" leaves room for one decimal. significantNumbers also decides whether a suffix
// appears: 1000 stays whole with 4 but 1234 is shortened with 3.
struct NotationCase {
    const char* value;
    int significantNumbers;
    int decimalCount;
    const char* expected;
};

TEST(MathHelperNotation, FollowsTheSuffixTableInAPointCulture) {
    const NotationCase cases[] = {
        {"999", 3, 2, "999"},
        {"1234", 3, 2, "1.23K"},
        {"1999", 3, 2, "1.99K"}, // cut, not rounded
        {"12345", 3, 2, "12.3K"},
        {"123456", 3, 2, "123K"},
        {"1000000", 3, 2, "1M"},
        {"1050000", 3, 2, "1.05M"},
        {"1000000000000000", 3, 2, "1Qa"},
        {"12345", 1, 2, "12K"}, // the leading group is never shortened
        {"1234", 3, 0, "1K"},
        {"1001", 3, 2, "1K"}, // trailing zeros dropped
        {"0", 3, 2, "0"},
        {"1000", 4, 2, "1000"},
        {"999999999999999999999999999999999999999999999999999999999999999999999", 3, 2, "999Uvg"},
        // Through a 32-bit float: at most 7 significant digits survive.
        {"12345678901", 10, 9, "12.34568B"},
        // Whole values print whole even beyond 32 bits.
        {"12345678901234", 20, 2, "12345678901234"},
        {"-1234", 3, 2, "-1.23K"},
        {"-999", 3, 2, "-999"},
        {"1234", 3, -1, "1K"},
    };
    // Passed explicitly, so these rows hold whatever culture is current.
    const auto& invariant = platform::CultureDatabase::invariant();
    for (const auto& c : cases)
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(big(c.value), c.significantNumbers, c.decimalCount,
                                                           invariant),
                  c.expected)
            << c.value << " sig " << c.significantNumbers << " dec " << c.decimalCount;
}

TEST(MathHelperNotation, UsesTheCulturesDecimalSeparator) {
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 2, commaCulture()), "1,23K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(999, 3, 2, commaCulture()), "999");
    // The lookup can come back empty, so it is asserted before being dereferenced.
    auto french = platform::CultureDatabase::find("fr-FR");
    ASSERT_TRUE(french);
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1050000, 3, 2, *french), "1,05M");
}

// The bound is on the magnitude, so both signs fail alike. The largest value accepted has 69
// digits, and limit - 1 pins that edge exactly.
TEST(MathHelperNotation, ValuesFromTenToThe69FailWithAnError) {
    BigInteger limit = pow(BigInteger(10), 69);
    EXPECT_THROW(MathHelper::ConvertToEngineeringNotation(limit, 3, 2), std::out_of_range);
    EXPECT_THROW(MathHelper::ConvertToEngineeringNotation(-limit, 3, 2), std::out_of_range);
    EXPECT_NO_THROW(MathHelper::ConvertToEngineeringNotation(limit - 1, 3, 2));
}

using MathHelperCurrentCulture = CurrentCultureGuard;

// The overload without a culture looks up the current one on each call; the third expectation
// would fail if the comma culture were remembered.
TEST_F(MathHelperCurrentCulture, FormatsInTheCurrentCultureAndInvariantWhileNoneIsChosen) {
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 2), "1.23K");
    Game::Utils::CurrentCulture::set(commaCulture());
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 2), "1,23K");
    Game::Utils::CurrentCulture::set(std::nullopt);
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 2), "1.23K");
}

// The float becomes a decimal first, the product is exact, and only then is the fraction cut.
// 1.15f is stored slightly below 1.15, so multiplying its binary value by 1000 and truncating
// would give 1149 instead of 1150.
TEST(MathHelperMultiply, TakesTheFloatAsItsSevenDigitDecimal) {
    struct Case {
        const char* b;
        float f;
        const char* expected;
    } cases[] = {
        {"1000", 1.15f, "1150"},
        {"7", 0.5f, "3"},
        {"-7", 0.5f, "-3"}, // truncated towards zero
        {"3", -0.5f, "-1"},
        {"123", 0.0f, "0"},
        // The binary value of 1.1f would give 110000002384185791015.
        {"100000000000000000000", 1.1f, "110000000000000000000"},
        {"10", 1e20f, "1000000000000000000000"},
        {"1000000000000", 1e-10f, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathHelper::MultiplyWithFloat(big(c.b), c.f), big(c.expected)) << c.b << " x " << c.f;
}

TEST(MathHelperMultiply, RejectsFloatsWithoutADecimal) {
    EXPECT_THROW(MathHelper::MultiplyWithFloat(1, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(MathHelper::MultiplyWithFloat(1, INFINITY), std::invalid_argument);
    // A decimal's digits must fit in 96 bits, about 7.9e28, so 1e30f is finite but still too
    // large; hence a different exception from NaN and infinity.
    EXPECT_THROW(MathHelper::MultiplyWithFloat(1, 1e30f), std::overflow_error);
}

// Rounding happens in two steps: to seven significant digits, then to at most 28 decimal places.
// 1.2345e-25f first becomes exactly 1234.5 units of 1e-28, a tie that goes to the even 1234, while
// 1235.5 goes to 1236. 1e-30f is under half a unit and becomes 0.
TEST(DecimalFromFloat, RoundsToSevenSignificantDigits) {
    struct Case {
        float f;
        const char* expected;
    } cases[] = {
        {1.1f, "1.1"},
        {1.15f, "1.15"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {123456789.0f, "123456800"},
        {0.1f, "0.1"},
        {3.4028235e10f, "34028230000"},
        {1.2345e-25f, "0.0000000000000000000000001234"}, // tie below the smallest scale: to even
        {1.2355e-25f, "0.0000000000000000000000001236"},
        {1e-30f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::FromFloat(c.f).ToString(), c.expected) << c.f;
}

TEST(MathHelperFraction, GivesTheUnreducedScaledMagnitude) {
    // 1.50 held as 150 with scale 2 gives 150/100, not 3/2: the denominator is 10 to the power of
    // the scale, and the numerator carries the sign.
    auto [n, d] = MathHelper::Fraction(Decimal::FromScaled(150, 2));
    EXPECT_EQ(n, 150);
    EXPECT_EQ(d, 100);

    auto [negative, one] = MathHelper::Fraction(Decimal::FromScaled(-42, 0));
    EXPECT_EQ(negative, -42);
    EXPECT_EQ(one, 1);

    // Every word is unsigned: the top bits must not turn into a sign.
    Decimal words;
    words.lo = 0xFFFFFFFFu;
    // This word fills bits 32 to 63. Read as signed, it would subtract 2^63 from the numerator
    // instead of adding it.
    words.mid = 0x80000000u;
    words.hi = 0xFFFFFFFFu;
    words.scale = 28;
    auto [wide, scale] = MathHelper::Fraction(words);
    EXPECT_EQ(wide, (BigInteger(0xFFFFFFFFu) << 64) + (BigInteger(0x80000000u) << 32) + 0xFFFFFFFFu);
    EXPECT_EQ(scale, pow(BigInteger(10), 28));
}

TEST(DecimalFromScaled, RejectsWhatADecimalCannotHold) {
    // The magnitude has 96 bits, so 2^96 is the first value refused and 2^96 - 1 the last one
    // held. The scale must lie between 0 and 28.
    EXPECT_THROW(Decimal::FromScaled(BigInteger(1) << 96, 0), std::out_of_range);
    EXPECT_NO_THROW(Decimal::FromScaled((BigInteger(1) << 96) - 1, 0));
    EXPECT_THROW(Decimal::FromScaled(1, 29), std::out_of_range);
    EXPECT_THROW(Decimal::FromScaled(1, -1), std::out_of_range);
}

// Indexes 0, 1 and 2 all give 1 and anything below zero is tested with -1, which gives 0; the
// usual sums start at 3. The value at 100 no longer fits in 64 bits.
TEST(MathHelperFibonnaci, StartsAtOneOneAndGrowsWithoutLimit) {
    const std::pair<int, const char*> cases[] = {
        {-1, "0"}, {0, "1"},   {1, "1"},
        {2, "1"},  {3, "2"},   {4, "3"},
        {5, "5"},  {10, "55"}, {100, "354224848179261915075"},
    };
    for (const auto& [lv, expected] : cases)
        EXPECT_EQ(MathHelper::Fibonnaci(lv), big(expected)) << lv;
}

TEST(MathHelperRandomWeighted, NeverPicksAZeroWeight) {
    std::mt19937 engine(1234);
    // The zero weight stands first, where a draw equal to the lowest possible value would land if
    // the comparison were off by one.
    const std::vector<int> weights = {0, 5, 5};
    int counts[3] = {};
    for (int i = 0; i < 2000; ++i)
        ++counts[MathHelper::GetRandomWeighted(weights, engine)];
    EXPECT_EQ(counts[0], 0);
    // About 1000 of the 2000 picks are expected for each equal weight, so 800 leaves ample room
    // for chance.
    EXPECT_GT(counts[1], 800);
    EXPECT_GT(counts[2], 800);
}

TEST(MathHelperRandomWeighted, PicksInProportionToTheWeights) {
    std::mt19937 engine(99);
    const std::vector<int> weights = {1, 3};
    int first = 0;
    for (int i = 0; i < 4000; ++i)
        first += MathHelper::GetRandomWeighted(weights, engine) == 0;
    // Weight 1 out of 4 makes 1000 of 4000 picks; the standard deviation is about 27, so 150 is a
    // wide tolerance.
    EXPECT_NEAR(first, 1000, 150);
}

TEST(MathHelperRandomWeighted, DegenerateListsGiveTheFirstIndex) {
    std::mt19937 engine(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(MathHelper::GetRandomWeighted(std::vector<int>{3}, engine), 0);
        EXPECT_EQ(MathHelper::GetRandomWeighted(std::vector<int>{0, 0, 0}, engine), 0);
        EXPECT_EQ(MathHelper::GetRandomWeighted(std::vector<int>{-4, -1}, engine), 0);
    }
    // Weights whose sum leaves 32 bits still work.
    const std::vector<int> large = {2000000000, 2000000000, 0};
    // The sum is 4000000000, above the signed 32-bit maximum of 2147483647. Indexes 0 and 1 weigh
    // the same, so only the zero-weight index 2 can be ruled out.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(MathHelper::GetRandomWeighted(large, engine), 2);
    // An empty list has no first index to fall back on, so it throws where the all-zero list
    // returns 0.
    EXPECT_THROW(MathHelper::GetRandomWeighted(std::vector<int>{}, engine), std::invalid_argument);
}

TEST(MathHelperRandomWeighted, SameSeedSamePicks) {
    const std::vector<int> weights = {1, 2, 3, 4};
    // Each call advances its own engine, so the picks match only if the engine passed in is the
    // sole source of randomness.
    std::mt19937 a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(MathHelper::GetRandomWeighted(weights, a), MathHelper::GetRandomWeighted(weights, b));
}

// For the first case the line gives 100 + (5 - 0) * (200 - 100) / (10 - 0) = 150.
TEST(MathHelperMapBetween, IsTheLineThroughBothEnds) {
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(0, 0, 10, 100, 200), 100);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(10, 0, 10, 100, 200), 200);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(15, 0, 10, 100, 200), 250); // not clamped
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(2, 0, 4, 1, -1), 0);        // falling line
    // A source range of zero width divides by zero, which in floating point yields a non-finite
    // result and no exception; callers have to rule that range out themselves.
    EXPECT_FALSE(std::isfinite(MathHelper::MapBetween(1, 3, 3, 0, 1)));
}

} // namespace
