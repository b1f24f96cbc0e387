// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumastra-calc exercises --format moodle: an exercise set as a Moodle XML question file, one
// question a task, in the category "Vantorel, seed SEED". An Euler or line task becomes an
// embedded-answers (cloze) question with a numerical field for each value, its answer the
// calculator's key and its tolerance the window's check: 0.5° for an angle, 0.005 for a
// direction's part (two decimals). Its text gives the orientation as its direction cosine matrix
// and asks for the one answer a field can check: the Euler set with β from 0° to 180° (cases whose
// first and third axes are the same) or from -90° to 90° (the others), the line with an angle from
// 0° to 180° (for a half turn, where the line and its opposite give the same turn, the direction
// whose first non-zero component is positive, as the panel shows it). A reach task becomes an
// essay question that asks for the turns, with the key for the grader and as feedback. The file
// has no pictures: the matrix states each task completely.
#include "rotation/tasks.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace calc {

void writeMoodle(std::uint64_t seed, const std::vector<rotation::Task> &tasks, std::ostream &out);

// The tolerances of the numerical fields.
inline constexpr double kMoodleAngleTolerance = rotation::kValueTolerance;
inline constexpr double kMoodleDirectionTolerance = 0.005;

} // namespace calc
