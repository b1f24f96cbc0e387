// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumastra-calc exercises: the answer key of an exercise set, the same tasks the window draws for
// the seed and count.
#include <iosfwd>
#include <string>
#include <vector>

namespace calc {

// args: what follows the subcommand (--seed SEED, --count N, --json). Returns the exit code.
int runExercises(const std::vector<std::string> &args, bool json, std::ostream &out, std::ostream &err);

} // namespace calc
