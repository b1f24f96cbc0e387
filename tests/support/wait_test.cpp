// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' wait helper: a wait that runs out fails the test and ends it.
#include "wait.h"

#include <QTimer>
#include <gtest/gtest-spi.h>

namespace {

bool g_reached = false;

void waitForNothingThenGoOn()
{
    WAIT_UNTIL(1 + 1 == 3);
    g_reached = true;
}

} // namespace

TEST(WaitUntil, ARunOutWaitFailsAndEndsTheTest)
{
    g_reached = false;
    EXPECT_FATAL_FAILURE(waitForNothingThenGoOn(), "still not true after 5000 ms: 1 + 1 == 3");
    EXPECT_FALSE(g_reached);
    EXPECT_FALSE(lumastra::test::waitUntil([] { return false; }, "never", 20));
}

TEST(WaitUntil, GoesOnOnceTheConditionHolds)
{
    bool fired = false;
    QTimer::singleShot(50, [&] { fired = true; });
    WAIT_UNTIL(fired);
    EXPECT_TRUE(fired);
}
