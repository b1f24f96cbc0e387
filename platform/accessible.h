// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Assistive technologies: the factories that give the program's own widgets their accessible
// interfaces.
#include <QAccessible>

namespace platform {

// Installs the factory, once however often it is asked for (every part of the program asks
// before its first widget is made).
void installAccessibleFactory(QAccessible::InterfaceFactory factory);

} // namespace platform
