// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumastra-calc: the rotation calculator for the command line. Everything it prints is worked
// out exactly as the window's panels do (clamping, identity test, line and angle, Euler sets).
#include "rotation/wartosci_paneli.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// Runs the calculator on the arguments (without the program name). Results go to out,
// messages to err; returns the exit code (0 success, 2 bad input).
int run(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err);

// The printed form of the panel values w for the Euler case named caseName: the text block, or
// one JSON line. Nothing when any value is not a finite number: such values are never printed
// as a result (run reports them as an error instead).
std::optional<std::string> formatResult(const rotation::WartosciPaneli &w, const std::string &caseName,
                                        bool json);

} // namespace calc
