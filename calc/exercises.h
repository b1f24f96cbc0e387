// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumastra-calc exercises: the answer key of an exercise set, the same tasks the window draws for
// the seed and count.
#include "calc/language.h"
#include "rotation/tasks.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace calc {

// How the key is written: text, one JSON object a task, or a Moodle XML question file.
enum class KeyFormat { Text, Json, Moodle };

// args: what follows the subcommand (--seed SEED, --count N, --json, --format text|json|moodle).
// The text key and the messages are in the language; JSON and Moodle XML are the same in every
// language. Returns the exit code.
int runExercises(const std::vector<std::string> &args, KeyFormat format, Language language, std::ostream &out,
                 std::ostream &err);

// A task's Euler case as the selector names it, and the turns of a reach task as the key writes
// them ("+75 about Z, then +45 about Y'"; in Polish "+75 dookoła Z, potem +45 dookoła Y'").
std::string exerciseCaseName(const rotation::Task &z);
std::string exerciseSteps(const rotation::Task &z, Language language = Language::English);

} // namespace calc
