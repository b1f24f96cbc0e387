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

// Starts now the thread through which Qt reaches the session bus (and through it the screen
// readers): call it once the application object exists and before another thread loads a large
// library. Qt starts that thread with the window's first widget otherwise, and a thread started
// while another one loads a library (the OpenGL driver, at start-up) waits until that load is done.
void startBusThread();

} // namespace platform
