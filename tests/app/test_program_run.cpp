// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started and ended as a user does, in the environment the tests run in
// (scripts/test: the sanitizers' options, a display and a session bus). In the sanitizer build
// its leak check finds nothing, with the leak checker on as it is for the in-process tests; and
// the tests have a session bus of their own, so that no program of theirs has libdbus start one.
#include "wait.h"

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <signal.h>

using lumastra::test::waitUntil;

TEST(ProgramRun, StartedAndEndedItLeavesNoLeakReport)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMASTRA_TRACE_STARTUP"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(QString::fromUtf8(LUMASTRA_PROGRAM), {QStringLiteral("--keep-display")});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString err;
    const auto shown = waitUntil(
        [&] {
            program.waitForReadyRead(50);
            err += QString::fromUtf8(program.readAllStandardError());
            return err.contains(QLatin1String("start-up: first frame"));
        },
        "the program's first frame", 60000);
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000));
    err += QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(shown) << err.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains(QLatin1String("LeakSanitizer"))) << err.toStdString();
}

// Without a session bus address, libdbus has the first program that asks for the bus start one
// ("autolaunch"): it forks the program, and in a sanitizer build the child can be made while
// another thread holds the allocator's lock; it then spins on that lock instead of starting
// anything, holds up the program and outlives the test.
TEST(ProgramRun, TheTestsHaveASessionBusOfTheirOwn)
{
    const QString address = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_FALSE(address.isEmpty() || address.startsWith(QLatin1String("autolaunch:")))
        << "no session bus address: run the tests through scripts/test, which starts a bus where there is none";
    EXPECT_TRUE(QDBusConnection::sessionBus().isConnected()) << address.toStdString();
}
