// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The bus thread started ahead: at start-up it must exist before the OpenGL driver begins to
// load, since a thread started during that load waits for it.
#include "platform/accessible.h"
#include "wait.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The names of this process's threads.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLatin1(comm.readAll()).trimmed();
    }
    return names;
}

} // namespace

TEST(BusThread, StartsAtOnceWithoutConnectingAnywhere)
{
    platform::startBusThread();
    // Qt names the thread after its connection class, from the thread once it runs.
    WAIT_UNTIL(threadNames().contains(QStringLiteral("QDBusConnection")));
    const qsizetype threads = threadNames().size();
    platform::startBusThread(); // once is enough; asking again starts nothing
    EXPECT_EQ(threadNames().size(), threads);
    EXPECT_EQ(threadNames().count(QStringLiteral("QDBusConnection")), 1);
}
