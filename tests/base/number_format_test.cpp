/*
 * Checks FormatNumber's pattern rules: "#" places drop leading zeros and can leave nothing at all,
 * "0" places pad, the separator vanishes when no fraction digit remains, and a trailing "%" is
 * copied without scaling the value.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

namespace scribwell {
namespace {

TEST(FormatNumber, FollowsThePatternRules) {
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    // Halves round up on the decimal value as written, not its binary form: 2.675 and 1.005 round
    // up though their doubles lie just below, and -0.001 rounds to a zero shown with no sign.
    const Case cases[] = {
        {"##.#", 16.875, "16.9"},
        {"##.#", 6, "6"},
        {"##.#", 0.25, ".3"},
        {"##.#", 0.5, ".5"},
        {"##.#", 0, ""},
        {"##.#", 0.04, ""},
        {"##.#", 0.05, ".1"},
        {"##.#", 123.45, "123.5"},
        {"#.##%", 87.5, "87.5%"},
        {"#.##%", 100, "100%"},
        {"#.##%", 0.5, ".5%"},
        {"#.##%", 66.666666, "66.67%"},
        {"#.##%", 33.333333333, "33.33%"},
        {"#.##%", 58.3333, "58.33%"},
        {"#.##%", 1, "1%"},
        {"0.00", 0, "0.00"},
        {"0.00", 2.5, "2.50"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 99.995, "100.00"},
        {"0.00", 1e-9, "0.00"},
        {"0.00", 12345.678, "12345.68"},
        {"0", 5, "5"},
        {"0", 2.5, "3"},
        {"0", 0, "0"},
        {"#", 0, ""},
        {"0.00", -2.5, "-2.50"},
        {"0.00", -0.001, "0.00"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.25, "1.25"},
        {"00.0", 3.14159, "03.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
    }
}

// The separator character replaces only the "." of the pattern; "##.#" with 6 has no fraction
// left, so no separator appears at all.
TEST(FormatNumber, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(FormatNumber("0.00", 2.5, ','), "2,50");
    EXPECT_EQ(FormatNumber("##.#", 6, ','), "6");
    EXPECT_EQ(FormatNumber("#.##%", 66.666666, ','), "66,67%");
}

// NaN and infinity both format as zero, so no "nan" or "inf" ever reaches a display.
TEST(FormatNumber, NeverWritesNanOrInfinity) {
    EXPECT_EQ(FormatNumber("0.00", std::numeric_limits<double>::quiet_NaN()), "0.00");
    EXPECT_EQ(FormatNumber("0.00", std::numeric_limits<double>::infinity()), "0.00");
}

}  // namespace
}  // namespace scribwell
