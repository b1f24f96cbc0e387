// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: the optional first word "debug" and the options --keep-display,
// --language pl|en, --help and --version. Qt's own options (one dash, e.g. -platform) are
// taken out by the application object before the second reading.
#include "app/Language.h"

#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool keepDisplay = false;
    bool help = false;
    bool version = false;
    // --language pl|en (also --language=pl): overrides the desktop's language.
    std::optional<language::Language> language;
    // The arguments that are not options, in their order; the first may be "debug".
    std::vector<std::string> words;

    // What went wrong, if anything: the argument it concerns is in `faultArgument`.
    enum class Fault { None, UnknownOption, MissingLanguage, UnknownLanguage };
    Fault fault = Fault::None;
    std::string faultArgument;
    bool failed() const { return fault != Fault::None; }
};

// Reads the arguments after the program name. With `ownOptionsOnly` only arguments starting
// with "--" are read (the rest is left for Qt); otherwise every argument starting with "-"
// is an option. After "--" everything is a word. Reading stops at the first fault.
ProgramOptions parseProgramOptions(const std::vector<std::string> &arguments, bool ownOptionsOnly = false);

// The language of the run: the option's, else the desktop's.
language::Language chosenLanguage(const ProgramOptions &options);

// The texts of the command line in the language chosen with language::use(): the one-line
// message for a fault (without a newline), --help and --version (each ends with a newline).
std::string programOptionsError(const ProgramOptions &options);
std::string programUsage();
std::string programVersion();

// Exit code for an unknown option or a bad option value.
constexpr int kUsageErrorExitCode = 2;
