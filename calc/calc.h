// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumastra-calc: the rotation calculator for the command line. Everything it prints is worked
// out exactly as the window's panels do (clamping, identity test, line and angle, Euler sets).
#include "calc/language.h"
#include "rotation/panel_values.h"

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// Runs the calculator on the arguments (without the program name). Results go to out,
// messages to err, their texts in the language (the program's: languageFromEnvironment());
// returns the exit code (0 success, 2 bad input).
int run(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err,
        Language language = Language::English);

// The printed form of the panel values w for the Euler case named caseName: the text block, or
// one JSON line. Nothing when any value is not a finite number: such values are never printed
// as a result (run reports them as an error instead).
std::optional<std::string> formatResult(const rotation::PanelValues &w, const std::string &caseName, bool json);

// An orientation given the calculator's way: the subcommand "euler" (its values: the case, then
// three angles), "line" (four values) or "matrix" (nine values, row by row).
struct GivenOrientation {
    rotation::Matrix4 matrix;
    // The case of the angles, for euler.
    std::optional<rotation::Tkombinacja> kombinacja;
    bool wgStarych = true;
    // What the calculator says of the values without refusing them (a matrix taken as the
    // nearest rotation), one line without the program's name; empty when nothing.
    std::string note;
    // The angles as entered (without whole turns), for euler: the matrix is the case's turn by them.
    std::optional<std::array<double, 3>> euler;
};
// The orientation, or nothing with the message the calculator gives for the bad input (without
// its "lumastra-calc: " prefix) in error.
std::optional<GivenOrientation> readOrientation(const std::string &subcommand, const std::vector<std::string> &values,
                                                std::string &error);

} // namespace calc
