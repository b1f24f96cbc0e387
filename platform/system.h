// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating-system services the program reads: a millisecond tick counter and
// the user's decimal separator.
#include <QChar>
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary fixed moment (monotonic), like a system tick counter.
std::uint32_t tickCount();

// Tests replace the clock; passing an empty function restores the real one.
void setTickSource(std::function<std::uint32_t()> source);

// The user's decimal separator (from the system locale).
QChar decimalSeparator();

} // namespace platform
