// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: the optional first word "debug" and the options --keep-display,
// --exercises SEED, --count N, --help and --version. Qt's own options (one dash, e.g. -platform) are taken out by the
// application object before the second reading.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool keepDisplay = false;
    bool help = false;
    bool version = false;
    // --exercises SEED [--count N]: start with an exercise set.
    std::optional<std::uint64_t> exercisesSeed;
    int exercisesCount = 5;
    // The arguments that are not options, in their order; the first may be "debug".
    std::vector<std::string> words;
    // Set for an unknown option: the one-line message for standard error.
    std::string error;
};

// Reads the arguments after the program name. With `ownOptionsOnly` only arguments starting
// with "--" are read (the rest is left for Qt); otherwise every argument starting with "-"
// is an option. After "--" everything is a word.
ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly = false);

// The text of --help and of --version (each ends with a newline).
const char *programUsage();
std::string programVersion();

// Exit code for an unknown option.
constexpr int kUsageErrorExitCode = 2;
