// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: the optional first word "debug" and the options --keep-display,
// --scale S, --exercises SEED, --count N, --screenshot, the start state (--euler, --line, --matrix), --help
// and --version. Qt's own options (one dash, e.g. -platform) are taken out by the application
// object before the second reading.
#include "calc/calc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool keepDisplay = false;
    // The layout's scale asked for with --scale (which also keeps the display); 0: not asked.
    double scale = 0;
    bool help = false;
    bool version = false;
    // --exercises SEED [--count N]: start with an exercise set.
    std::optional<std::uint64_t> exercisesSeed;
    int exercisesCount = 5;
    // --screenshot FILE: the picture of the window's start state goes into FILE.
    std::string screenshot;
    // --euler CASE A B C, --line LX LY LZ ANGLE or --matrix T11 ... T33: the new frame's start
    // orientation, read as the calculator reads the same values.
    std::optional<calc::GivenOrientation> start;
    // The arguments that are not options, in their order; the first may be "debug".
    std::vector<std::string> words;
    // Set for an unknown option or a bad value: the one-line message for standard error.
    std::string error;
};

// Reads the arguments after the program name. With `ownOptionsOnly` only arguments starting
// with "--" are read (the rest is left for Qt); otherwise every argument starting with "-"
// is an option. After "--" everything is a word.
ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly = false);

// The text of --help and of --version (each ends with a newline).
const char *programUsage();
std::string programVersion();

// The scales --scale accepts.
constexpr double kMinScale = 0.25, kMaxScale = 8;

// Exit code for an unknown option or a bad value.
constexpr int kUsageErrorExitCode = 2;
