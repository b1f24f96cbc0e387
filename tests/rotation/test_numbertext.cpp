// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The one number writer of the panels, the copies, the history and the worksheet.
#include "rotation/numbertext.h"

#include "comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using rotation::decimalText;

struct Case {
    double value;
    int decimals;
    const char *separator;
    const char *text;
};

void expectTable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.5, 2, ".", "0.50"},
        {0.5, 2, ",", "0,50"},
        {-0.5, 4, ",", "-0,5000"},
        {30.0, 1, ",", "30,0"},
        {29.999998, 1, ".", "30.0"},
        {12345.678, 0, ",", "12346"},
        {999.96, 1, ".", "1000.0"},
        {-999.96, 1, "\u066B", "-1000\u066B0"},
        // Exact halves round away from zero, as the panels have always written them.
        {0.125, 2, ".", "0.13"},
        {-0.125, 2, ".", "-0.13"},
        {2.5, 0, ".", "3"},
        {0.375, 2, ",", "0,38"},
        // 0.145 is a little below its decimal, so it goes down.
        {0.145, 2, ".", "0.14"},
        // Never "-0", whether the value is -0 or rounds to zero.
        {-0.0, 2, ".", "0.00"},
        {-0.0, 0, ".", "0"},
        {-0.00004, 4, ",", "0,0000"},
        {-0.4, 0, ".", "0"},
        {-0.00005, 4, ",", "-0,0001"},
        {1e-300, 3, ".", "0.000"},
        {1e20, 1, ".", "100000000000000000000.0"},
        {nan, 2, ",", "NAN"},
        {-nan, 2, ",", "NAN"},
        {inf, 2, ",", "INF"},
        {-inf, 2, ",", "-INF"},
        // The count of places is kept within 0..20.
        {1.5, -3, ".", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.decimals));
        EXPECT_EQ(decimalText(c.value, c.decimals, c.separator), c.text);
    }
    EXPECT_EQ(decimalText(0.1, 30, "."), "0.10000000000000000555");
}

TEST(NumberText, WritesDecimalsWithTheGivenSeparator)
{
    expectTable();
}

// The C library's numbers in a decimal comma (as a Polish desktop leaves them) change nothing:
// the separator is only the one the caller gives.
TEST(NumberText, IgnoresTheCLibraryLocale)
{
    const lumastra::test::CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << comma.name();
    RecordProperty("locale", comma.name());
    expectTable();
    EXPECT_EQ(rotation::withDecimalSeparator("1.5e-07", ","), "1,5e-07");
}

TEST(NumberText, SeparatesAListByTheDecimalSeparator)
{
    EXPECT_EQ(rotation::listSeparator(","), "; ");
    EXPECT_EQ(rotation::listSeparator("."), ", ");
    EXPECT_EQ(rotation::listSeparator("\u066B"), ", ");
    EXPECT_EQ(rotation::withDecimalSeparator("12", ","), "12");
    EXPECT_EQ(rotation::withDecimalSeparator("-0.25", "\u066B"), "-0\u066B25");
}

} // namespace
