// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace equations {

// The silent abort: unwinds the current handler, carries no message and is never shown.
// Malformed equation text raises it; only the equation control's rendering catches it.
struct SilentAbort final {};

[[noreturn]] inline void silentAbort()
{
    throw SilentAbort{};
}

} // namespace equations
