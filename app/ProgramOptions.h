// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: the optional first word "debug" and the options --keep-display,
// --scale S, --language pl|en, --exercises SEED, --count N, --screenshot FILE, --gimbal, --record FILE
// (--record-size WxH, --fps N), --worksheet FILE, the start state (--euler, --line, --matrix),
// --help and --version. Qt's own options (one dash, e.g. -platform)
// are taken out by the application object before the second reading.
#include "app/Language.h"
#include "calc/calc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgramOptions {
    bool keepDisplay = false;
    // The layout's scale asked for with --scale (which also keeps the display); 0: not asked.
    double scale = 0;
    bool help = false;
    bool version = false;
    // --language pl|en (also --language=pl): overrides the desktop's language.
    std::optional<language::Language> language;
    // --exercises SEED [--count N]: start with an exercise set.
    std::optional<std::uint64_t> exercisesSeed;
    int exercisesCount = 5;
    // --screenshot FILE: the picture of the window's start state goes into FILE.
    std::string screenshot;
    // --gimbal: the gimbal rings are shown from the start.
    bool gimbal = false;
    // --record FILE: the animation of the start state goes into FILE as GIF, at --record-size
    // (width and height; 0: the default) and --fps (0: the default).
    std::string record;
    int recordWidth = 0, recordHeight = 0;
    int fps = 0;
    // --worksheet FILE: the exercise set of --exercises goes into FILE as a printable PDF.
    std::string worksheet;
    // --euler CASE A B C, --line LX LY LZ ANGLE or --matrix T11 ... T33: the new frame's start
    // orientation, read as the calculator reads the same values.
    std::optional<calc::GivenOrientation> start;
    // The arguments that are not options: the word "debug" or nothing (any other word is refused).
    std::vector<std::string> words;

    // What went wrong, if anything: the argument it concerns is in `faultArgument`, and what
    // more the message names in `faultDetail`.
    enum class Fault {
        None,
        UnknownOption,
        UnknownArgument, // a word other than a first "debug"
        MissingLanguage,
        UnknownLanguage,
        MissingScale,
        BadScale,
        BadSeed,
        BadCount,
        CountWithoutExercises,
        MissingScreenshot,
        StartGivenTwice,
        BadStart,
        MissingFile, // --record or --worksheet without a file name
        BadRecordSize,
        BadFps,
        RecordWithoutRecord, // --record-size or --fps alone
        RecordWithoutStart,
        WorksheetWithoutExercises,
        TwoFiles, // more than one of --screenshot, --record and --worksheet
    };
    Fault fault = Fault::None;
    std::string faultArgument, faultDetail;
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
// What the program says of the options it takes all the same (a --matrix taken as the nearest
// rotation), one line without a newline as the calculator writes it; empty when nothing.
std::string programOptionsNote(const ProgramOptions &options);
std::string programUsage();
std::string programVersion();

// `text` as it can go to a terminal (the calculator's, which its messages use too).
using calc::escapedForTerminal;

// The scales --scale accepts.
constexpr double kMinScale = 0.25, kMaxScale = 8;

// Exit code for an unknown option or a bad option value.
constexpr int kUsageErrorExitCode = 2;
