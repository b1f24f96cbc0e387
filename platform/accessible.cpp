// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessible.h"

#include <QDBusConnection>

#include <algorithm>
#include <vector>

namespace platform {

void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

void startBusThread()
{
    // Looking up a connection by name starts the bus thread and connects to nothing; the session
    // bus is reached later, by the accessibility bridge, on that thread.
    const QDBusConnection none(QStringLiteral("lumastra-start"));
}

} // namespace platform
