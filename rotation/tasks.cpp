// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotation/tasks.h"

#include "rotation/panel_values.h"

#include <cmath>
#include <cstdlib>

namespace rotation {
namespace {

// splitmix64: a small generator whose every output is fixed by the seed alone.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1, without the bias of a plain remainder.
    int below(int n)
    {
        const std::uint64_t un = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % un;
        std::uint64_t x;
        do
            x = next();
        while (x >= limit);
        return static_cast<int>(x % un);
    }
    int between(int a, int b) { return a + below(b - a + 1); }

private:
    std::uint64_t s_;
};

// A multiple of 15 degrees in -180..180 without 0 (and without -180, the same as 180).
int elementaryDegrees(Draw &draw)
{
    const int k = draw.between(-11, 12);
    return 15 * (k <= 0 ? k - 1 : k);
}

// Two or three turns about changing axes, each about the base or the own axes, whose whole
// turn is at least 30 degrees (so that the task is never the start frame or close to it).
std::vector<ElementaryTurn> reachSteps(Draw &draw)
{
    for (;;) {
        std::vector<ElementaryTurn> steps(static_cast<std::size_t>(draw.between(2, 3)));
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ElementaryTurn &o = steps[i];
            o.oldAxes = draw.below(2) == 0;
            o.axis = static_cast<KodOsi>(draw.below(3));
            if (i > 0 && o.axis == steps[i - 1].axis)
                o.axis = static_cast<KodOsi>((o.axis + 1 + draw.below(2)) % 3);
            o.degrees = elementaryDegrees(draw);
        }
        if (angleBetween(IdentityMatrix(), orientationFromSteps(steps)) >= 30)
            return steps;
    }
}

// The three turns of an Euler case with multiples of 15 degrees, the middle angle away from
// the case's gimbal lock: 15..165 for a repeated axis (the lock at 0 and 180), -75..75 without 0
// for three different axes (the lock at +-90). The whole turn is at least 30 degrees.
std::vector<ElementaryTurn> eulerSteps(Draw &draw, Tkombinacja k, bool wgStarych)
{
    const bool repeated = os_kroku(k, 1) == os_kroku(k, 3);
    for (;;) {
        int beta = repeated ? 15 * draw.between(1, 11) : 15 * draw.between(-5, 4);
        if (!repeated && beta >= 0)
            beta += 15;
        const int angles[3] = {elementaryDegrees(draw), beta, elementaryDegrees(draw)};
        std::vector<ElementaryTurn> steps;
        steps.reserve(3);
        for (int i = 0; i < 3; ++i)
            steps.push_back({wgStarych, os_kroku(k, i + 1), angles[i]});
        if (angleBetween(IdentityMatrix(), orientationFromSteps(steps)) >= 30)
            return steps;
    }
}

} // namespace

Matrix4 orientationFromSteps(const std::vector<ElementaryTurn> &steps)
{
    Matrix4 m = IdentityMatrix();
    for (const ElementaryTurn &o : steps) {
        const Vec3 e = axisVector(o.axis);
        m = turnFrameDegrees(m, o.oldAxes ? e : TransformDirection(e, m), -o.degrees);
    }
    return m;
}

std::vector<Task> drawTaskSet(std::uint64_t seed, int n)
{
    if (n < 1)
        n = 1;
    if (n > kMaxTaskCount)
        n = kMaxTaskCount;
    Draw draw(seed);
    // The kinds take turns from a drawn start, so that a set of three or more has all of them.
    const int first = draw.below(3);
    std::vector<Task> set;
    for (int i = 0; i < n; ++i) {
        Task task;
        task.kind = static_cast<TaskKind>((first + i) % 3);
        if (task.kind == TaskKind::Euler) {
            task.kombinacja = Tkombinacja(draw.between(1, 12));
            task.wgStarych = draw.below(2) == 0;
            task.steps = eulerSteps(draw, task.kombinacja, task.wgStarych);
        } else {
            task.steps = reachSteps(draw);
        }
        task.matrix = orientationFromSteps(task.steps);
        set.push_back(std::move(task));
    }
    return set;
}

double angleBetween(const Matrix4 &a, const Matrix4 &b)
{
    // R = A B^T: its trace and antisymmetric part give cosine and sine of the angle.
    long double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            long double s = 0;
            for (int k = 0; k < 3; ++k)
                s += static_cast<long double>(a[i][k]) * b[j][k];
            r[i][j] = s;
        }
    const long double c = (r[0][0] + r[1][1] + r[2][2] - 1) / 2;
    const long double x = (r[2][1] - r[1][2]) / 2, y = (r[0][2] - r[2][0]) / 2, z = (r[1][0] - r[0][1]) / 2;
    const long double s = std::sqrt(x * x + y * y + z * z);
    return static_cast<double>(std::atan2(s, c) * 180 / 3.14159265358979323846264338327950288L);
}

double reachError(const Task &task, const Matrix4 &newFrame)
{
    return angleBetween(task.matrix, newFrame);
}

double eulerError(const Task &task, double a, double b, double c)
{
    return angleBetween(task.matrix, orientationFromEuler(task.kombinacja, task.wgStarych, a, b, c));
}

std::optional<double> lineError(const Task &task, Vec3 line, double degrees)
{
    const auto m = orientationFromLine(line, degrees);
    if (!m)
        return std::nullopt;
    return angleBetween(task.matrix, *m);
}

bool passes(const Task &task, double error)
{
    return error <= (task.kind == TaskKind::Reach ? kReachTolerance : kValueTolerance);
}

namespace {

// A value in steps of the last shown decimal, as a field of `digits` decimals shows it.
long long fieldSteps(double v, int digits)
{
    return std::llround(fieldValue(v, digits) * std::pow(10.0L, static_cast<long double>(digits)));
}

// Whether a field shows the same value as the panel (angles: the same up to whole turns).
bool sameInField(double answer, double expected, int digits, bool isAngle)
{
    const long long a = fieldSteps(answer, digits), b = fieldSteps(expected, digits);
    if (!isAngle)
        return a == b;
    const long long turn = 360 * std::llround(std::pow(10.0L, static_cast<long double>(digits)));
    return (a - b) % turn == 0;
}

bool sameSet(const double answer[3], const double expected[3], int digits)
{
    for (int i = 0; i < 3; ++i)
        if (!sameInField(answer[i], expected[i], digits, true))
            return false;
    return true;
}

} // namespace

Verdict judgeReach(const Task &task, const Matrix4 &newFrame)
{
    const double error = reachError(task, newFrame);
    return {error, passes(task, error)};
}

Verdict judgeEuler(const Task &task, double a, double b, double c, const FieldDigits &digits)
{
    const double error = eulerError(task, a, b, c);
    const PanelValues w = computePanelValues(task.matrix, task.kombinacja, task.wgStarych);
    const double answer[3] = {a, b, c};
    return {error,
            passes(task, error) || sameSet(answer, w.euler1, digits.euler) || sameSet(answer, w.euler2, digits.euler)};
}

Verdict judgeLine(const Task &task, Vec3 line, double degrees, const FieldDigits &digits)
{
    const std::optional<double> error = lineError(task, line, degrees);
    const PanelValues w = computePanelValues(task.matrix, task.kombinacja, task.wgStarych);
    auto shown = [&](double sign) {
        return sameInField(line.x, sign * w.line.x, digits.direction, false) &&
               sameInField(line.y, sign * w.line.y, digits.direction, false) &&
               sameInField(line.z, sign * w.line.z, digits.direction, false) &&
               sameInField(degrees, sign * w.angle, digits.lineAngle, true);
    };
    return {error, (error && passes(task, *error)) || shown(1) || shown(-1)};
}

} // namespace rotation
