// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/quitsignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

TEST(QuitOnSignals, TerminationSignalsQuitTheEventLoop)
{
    for (int signo : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before = {};
        ::sigaction(signo, nullptr, &before);
        {
            platform::QuitOnSignals q;
            ASSERT_TRUE(q.installed());
            int seen = 0;
            QObject::connect(&q, &platform::QuitOnSignals::signalReceived, [&](int s) { seen = s; });
            QTimer::singleShot(0, [signo] { ::raise(signo); });
            QTimer watchdog;
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            watchdog.start(10000);
            EXPECT_EQ(QCoreApplication::exec(), 0) << signo;
            EXPECT_EQ(seen, signo);
            EXPECT_TRUE(q.received());
            EXPECT_EQ(q.lastSignal(), signo);

            // Only one owner of the handlers at a time.
            platform::QuitOnSignals second;
            EXPECT_FALSE(second.installed());
        }
        struct sigaction after = {};
        ::sigaction(signo, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << signo;
    }
}
