// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exercises: sets of tasks drawn from a seed, and the checks of the student's answers. The window
// and the calculator's answer key draw the same tasks from the same seed and count, on every
// machine: the generator and every choice made from it are our own, not the standard library's
// distributions (whose results differ between implementations).
#include "rotation/obroty.h"
#include "rotation/orientation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rotation {

enum class TaskKind : std::uint8_t {
    Reach, // reach: turn the new frame onto the shown end frame
    Euler, // give the Euler angles of a fixed case
    Line, // give the line and the angle
};

// One turn of a task by a whole multiple of 15 degrees about an axis of the base frame
// (oldAxes) or about the frame's own axis as the earlier turns left it.
struct ElementaryTurn {
    bool oldAxes = true;
    KodOsi axis = 0;
    int degrees = 0;
};

struct Task {
    TaskKind kind = TaskKind::Reach;
    std::vector<ElementaryTurn> steps; // the turns that build the task's orientation
    Matrix4 matrix; // the frame matrix of the task's orientation
    Tkombinacja kombinacja{1}; // Euler tasks: the case
    bool wgStarych = true;
};

inline constexpr int kDefaultTaskCount = 5;
inline constexpr int kMaxTaskCount = 100;

// The identity turned by the turns, one after the other.
Matrix4 orientationFromSteps(const std::vector<ElementaryTurn> &steps);

// The set of n tasks (1..kMaxTaskCount) of the seed.
std::vector<Task> drawTaskSet(std::uint64_t seed, int n = kDefaultTaskCount);

// The angle in degrees of the turn that carries the frame a onto the frame b.
double angleBetween(const Matrix4 &a, const Matrix4 &b);

// How far an answer lies from the task, in degrees; nothing when the answer builds no
// orientation (a zero line). Accepted within kReachTolerance (reach) or kValueTolerance.
inline constexpr double kReachTolerance = 2.0;
inline constexpr double kValueTolerance = 0.5;
double reachError(const Task &task, const Matrix4 &newFrame);
double eulerError(const Task &task, double a, double b, double c);
std::optional<double> lineError(const Task &task, Vec3 line, double degrees);

bool passes(const Task &task, double error);

// The verdict on an answer: its error, and whether it is right.
struct Verdict {
    std::optional<double> error; // degrees; nothing when the answer builds no orientation
    bool right = false;
};

// The decimals of the fields the answers are entered in (their Digits). A value answer is judged
// as precisely as its fields show it: it is right when it lies within kValueTolerance of the
// task, and also when every field, rounded as the field shows it, shows what the panel shows
// for the task after the check (either Euler set; the line and angle or (-l, -angle); angles
// the same by whole turns). So the revealed answer, typed back, is always right.
struct FieldDigits {
    int direction = 2; // the line's direction
    int lineAngle = 0; // the angle about the line
    int euler = 0; // Euler angles
};
Verdict judgeReach(const Task &task, const Matrix4 &newFrame);
Verdict judgeEuler(const Task &task, double a, double b, double c, const FieldDigits &digits = {});
Verdict judgeLine(const Task &task, Vec3 line, double degrees, const FieldDigits &digits = {});

} // namespace rotation
