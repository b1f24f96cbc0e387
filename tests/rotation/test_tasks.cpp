// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise sets drawn from a seed, and the checks of the answers.
#include "rotation/tasks.h"
#include "rotation/panel_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace rotation;

// The identity turned by deg about the base axis, then the frame m turned about its own axes.
Matrix4 turned(const Matrix4 &m, KodOsi os, double deg)
{
    const Vec3 e = os == 0 ? Vec3{1, 0, 0} : os == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    return TurnFrame(m, e, -DegToRad(deg));
}

bool sameMatrix(const Matrix4 &a, const Matrix4 &b)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a[i][j] != b[i][j])
                return false;
    return true;
}

TEST(Exercises, TheSeedFixesTheSet)
{
    const auto a = drawTaskSet(42, 7), b = drawTaskSet(42, 7);
    ASSERT_EQ(a.size(), 7u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_TRUE(sameMatrix(a[i].matrix, b[i].matrix));
    }
    // Different seeds give different sets (the first task already differs for almost all).
    std::set<std::vector<double>> firsts;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const Matrix4 m = drawTaskSet(seed, 1)[0].matrix;
        firsts.insert({m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]});
    }
    EXPECT_GT(firsts.size(), 150u);
    // The count is kept to 1..100.
    EXPECT_EQ(drawTaskSet(1, 0).size(), 1u);
    EXPECT_EQ(drawTaskSet(1, 1000).size(), std::size_t(kMaxTaskCount));
}

TEST(Exercises, TasksAreSolvableByHand)
{
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const auto set = drawTaskSet(seed, 5);
        std::set<TaskKind> kinds;
        for (const Task &z : set) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            kinds.insert(z.kind);
            ASSERT_GE(z.steps.size(), 2u);
            ASSERT_LE(z.steps.size(), 3u);
            for (const ElementaryTurn &o : z.steps) {
                EXPECT_EQ(o.degrees % 15, 0);
                EXPECT_NE(o.degrees, 0);
                EXPECT_LE(std::abs(o.degrees), 180);
            }
            EXPECT_GE(angleBetween(IdentityMatrix(), z.matrix), 29.99);
            if (z.kind != TaskKind::Euler)
                continue;
            // Away from the case's gimbal lock: both angle sets rebuild the task.
            const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
            const bool repeated = os_kroku(z.kombinacja, 1) == os_kroku(z.kombinacja, 3);
            const double beta = w.euler1[1] * M_PI / 180;
            EXPECT_GT(std::fabs(repeated ? std::sin(beta) : std::cos(beta)), 0.25);
            EXPECT_LT(eulerError(z, w.euler1[0], w.euler1[1], w.euler1[2]), 0.01);
            EXPECT_LT(eulerError(z, w.euler2[0], w.euler2[1], w.euler2[2]), 0.01);
        }
        EXPECT_EQ(kinds.size(), 3u);
    }
}

Task task(TaskKind r, std::vector<ElementaryTurn> kroki, int k = 1, bool old = true)
{
    Task z;
    z.kind = r;
    z.steps = std::move(kroki);
    z.matrix = orientationFromSteps(z.steps);
    z.kombinacja = Tkombinacja(k);
    z.wgStarych = old;
    return z;
}

TEST(Exercises, ChecksOfTheAnswers)
{
    using R = TaskKind;
    // reach: within 2 degrees of the end frame
    const Task reach = task(R::Reach, {{true, 0, 90}, {false, 1, 45}});
    EXPECT_NEAR(reachError(reach, reach.matrix), 0, 1e-4);
    EXPECT_TRUE(passes(reach, reachError(reach, turned(reach.matrix, 2, 1.9))));
    EXPECT_FALSE(passes(reach, reachError(reach, turned(reach.matrix, 2, 2.1))));
    EXPECT_FALSE(passes(reach, reachError(reach, IdentityMatrix())));

    // euler: either set, wraps by 360, within half a degree
    const Task euler = task(R::Euler, {{false, 2, 30}, {false, 1, 20}, {false, 2, 10}}, 1, false);
    ASSERT_EQ(nazwa_kombinacji(euler.kombinacja, false), "Z'Y'Z'");
    const PanelValues w = computePanelValues(euler.matrix, euler.kombinacja, false);
    struct Row {
        double a, b, c;
        bool right;
    };
    const Row rows[] = {
        {30, 20, 10, true},
        {w.euler2[0], w.euler2[1], w.euler2[2], true},
        {-150, -20, -170, true}, // the second set, worked out by hand
        {390, 20, -350, true}, // wraps by 360
        {30.4, 20, 10, true}, // within half a degree
        {31, 20, 10, false},
        {30, -20, 10, false},
        {w.euler1[0], w.euler2[1], w.euler1[2], false}, // sets mixed
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << ", " << r.b << ", " << r.c);
        EXPECT_EQ(passes(euler, eulerError(euler, r.a, r.b, r.c)), r.right);
    }

    // euler at the gimbal lock of Z Y X (middle angle 90): only the sum or the difference of
    // the outer angles counts, so a set that moves both outer angles together is right.
    const Task lock = task(R::Euler, {{true, 2, 30}, {true, 1, 90}, {true, 0, 10}}, 11, true);
    ASSERT_EQ(nazwa_kombinacji(lock.kombinacja, true), "Z Y X ");
    const bool sum = eulerError(lock, 70, 90, 50) < 0.01; // the same orientation one way or the other
    EXPECT_NE(sum, eulerError(lock, 70, 90, -30) < 0.01);
    EXPECT_TRUE(passes(lock, eulerError(lock, 70, 90, sum ? 50 : -30)));
    EXPECT_FALSE(passes(lock, eulerError(lock, 70, 90, 10)));

    // line: any length, (-l, -angle), within half a degree
    const Task line = task(R::Line, {{true, 2, 90}, {true, 0, 90}});
    const PanelValues lw = computePanelValues(line.matrix, Tkombinacja(1), true);
    const Vec3 l = lw.line, neg{-l.x, -l.y, -l.z}, longer{3 * l.x, 3 * l.y, 3 * l.z};
    EXPECT_NEAR(lw.angle, 120, 1e-3); // two quarter turns about perpendicular axes
    EXPECT_TRUE(passes(line, *lineError(line, l, lw.angle)));
    EXPECT_TRUE(passes(line, *lineError(line, longer, lw.angle)));
    EXPECT_TRUE(passes(line, *lineError(line, neg, -lw.angle)));
    EXPECT_TRUE(passes(line, *lineError(line, l, lw.angle + 360)));
    EXPECT_FALSE(passes(line, *lineError(line, neg, lw.angle)));
    EXPECT_FALSE(passes(line, *lineError(line, l, lw.angle + 1)));
    EXPECT_FALSE(lineError(line, {0, 0, 0}, 120).has_value());
}

// What a field holds after the text it shows for v is typed into it.
double typedBack(double v, int digits)
{
    return static_cast<double>(static_cast<double>(fieldValue(v, digits)));
}

TEST(Exercises, AnswersAreJudgedAsPreciselyAsTheirFieldsShowThem)
{
    const FieldDigits fields; // whole degrees, directions to two decimals, as in the window
    // The task of the report: the revealed answer typed back is right although it lies 0.6
    // degrees off.
    const Task reported = drawTaskSet(11, 5)[2];
    ASSERT_EQ(reported.kind, TaskKind::Line);
    const Verdict typed = judgeLine(reported, {-0.36, -0.86, 0.36}, 98);
    EXPECT_TRUE(typed.right);
    EXPECT_GT(*typed.error, kValueTolerance);
    EXPECT_TRUE(judgeLine(reported, {0.36, 0.86, -0.36}, -98).right);

    // Every task's shown answer, typed back, is right; one step further off in any one field
    // it is judged by the tolerance alone.
    int answers = 0, beyondTolerance = 0, stepsOff = 0, stepsOffRight = 0;
    for (std::uint64_t seed = 0; seed < 300; ++seed)
        for (const Task &z : drawTaskSet(seed, 5)) {
            if (z.kind == TaskKind::Reach)
                continue;
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
            std::vector<std::vector<double>> shown; // the answers the panel shows after the check
            std::vector<int> digits, step;
            if (z.kind == TaskKind::Euler) {
                for (const double *set : {w.euler1, w.euler2})
                    shown.push_back({set[0], set[1], set[2]});
                digits = {fields.euler, fields.euler, fields.euler};
            } else {
                shown.push_back({w.line.x, w.line.y, w.line.z, w.angle});
                shown.push_back({-w.line.x, -w.line.y, -w.line.z, -w.angle});
                digits = {fields.direction, fields.direction, fields.direction, fields.lineAngle};
            }
            auto judge = [&](const std::vector<double> &a) {
                return z.kind == TaskKind::Euler ? judgeEuler(z, a[0], a[1], a[2], fields)
                                                 : judgeLine(z, {a[0], a[1], a[2]}, a[3], fields);
            };
            for (const std::vector<double> &answer : shown) {
                std::vector<double> typedAnswer;
                for (std::size_t i = 0; i < answer.size(); ++i)
                    typedAnswer.push_back(typedBack(answer[i], digits[i]));
                const Verdict o = judge(typedAnswer);
                ++answers;
                EXPECT_TRUE(o.right);
                ASSERT_TRUE(o.error.has_value());
                beyondTolerance += *o.error > kValueTolerance ? 1 : 0;
                for (std::size_t i = 0; i < answer.size(); ++i)
                    for (const int sign : {-1, 1}) {
                        std::vector<double> off = typedAnswer;
                        off[i] = typedBack(off[i] + sign * std::pow(10.0, -double(digits[i])), digits[i]);
                        const Verdict f = judge(off);
                        ++stepsOff;
                        stepsOffRight += f.right ? 1 : 0;
                        EXPECT_EQ(f.right, f.error && *f.error <= kValueTolerance)
                            << "field " << i << ", " << sign << " step";
                    }
            }
        }
    // The grid of the fields is coarser than the tolerance: many shown answers lie beyond it,
    // and most answers a step off are wrong.
    EXPECT_GT(answers, 1000);
    EXPECT_GT(beyondTolerance, answers / 10);
    EXPECT_LT(stepsOffRight, stepsOff / 2);

    // The reach task keeps its own tolerance.
    const Task reach = task(TaskKind::Reach, {{true, 0, 90}, {false, 1, 45}});
    EXPECT_TRUE(judgeReach(reach, turned(reach.matrix, 2, 1.9)).right);
    EXPECT_FALSE(judgeReach(reach, turned(reach.matrix, 2, 2.1)).right);
}

// Every orientation a line task can have (any two or three turns as the draw makes them): a half
// turn, where (l, 180) and (-l, 180) are the same turn, is keyed with the line's first component
// that is not zero positive, as the Moodle questions and the worksheet ask for it; a component
// is either 0 or clearly not at two decimals; no angle lies within the check's tolerance below
// 180 without being 180 (where the other sign would be right too); and the window takes the line
// either way round, as the fields show it.
TEST(Exercises, HalfTurnsAreKeyedWithTheFirstComponentOfTheLinePositive)
{
    std::vector<int> degrees;
    for (int k = -11; k <= 12; ++k)
        degrees.push_back(15 * (k <= 0 ? k - 1 : k));
    const FieldDigits fields;
    int orientations = 0, halfTurns = 0, laterLarger = 0;
    double closest = 0; // the largest angle below the half turns
    for (int n = 2; n <= 3; ++n) {
        int combinations = 1;
        for (int i = 0; i < n; ++i)
            combinations *= 2 * 3 * int(degrees.size());
        for (int c = 0; c < combinations; ++c) {
            std::vector<ElementaryTurn> steps(static_cast<std::size_t>(n));
            bool drawable = true;
            for (int i = 0, x = c; i < n; ++i) {
                ElementaryTurn &o = steps[std::size_t(i)];
                o.oldAxes = x % 2 != 0;
                o.axis = static_cast<KodOsi>(x / 2 % 3);
                o.degrees = degrees[std::size_t(x / 6 % int(degrees.size()))];
                x /= 6 * int(degrees.size());
                drawable = drawable && (i == 0 || o.axis != steps[std::size_t(i) - 1].axis);
            }
            if (!drawable)
                continue;
            Task z;
            z.kind = TaskKind::Line;
            z.steps = steps;
            z.matrix = orientationFromSteps(steps);
            if (angleBetween(IdentityMatrix(), z.matrix) < 30)
                continue;
            ++orientations;
            // The panel's line and angle (its cells are the matrix transposed), the rest of the
            // panel values only for the half turns.
            double cells[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    cells[i][j] = ClampUnit(z.matrix[j][i]);
            const double angle = RadToDeg(LineAndAngle(cells).angle);
            if (angle < 180 - 1e-3) {
                closest = std::max(closest, angle);
                continue;
            }
            const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
            ++halfTurns;
            const double parts[3] = {w.line.x, w.line.y, w.line.z};
            int first = -1;
            for (int i = 0; i < 3; ++i) {
                const double a = std::fabs(parts[i]);
                ASSERT_TRUE(a < 1e-5 || a > 0.01) << "steps " << c << ": " << parts[i];
                if (first < 0 && a > 1e-5)
                    first = i;
            }
            ASSERT_GE(first, 0);
            ASSERT_GT(parts[first], 0) << "steps " << c << ": " << w.line.x << ", " << w.line.y << ", " << w.line.z;
            laterLarger += std::fabs(parts[first]) <
                           std::max({std::fabs(w.line.x), std::fabs(w.line.y), std::fabs(w.line.z)}) - 0.01f;
            const Vec3 shown{typedBack(w.line.x, 2), typedBack(w.line.y, 2), typedBack(w.line.z, 2)};
            const Vec3 opposite{-shown.x, -shown.y, -shown.z};
            ASSERT_TRUE(judgeLine(z, shown, 180, fields).right) << c;
            ASSERT_TRUE(judgeLine(z, opposite, 180, fields).right) << c;
        }
    }
    EXPECT_GT(orientations, 1'000'000);
    EXPECT_GT(halfTurns, 10'000);
    EXPECT_GT(laterLarger, 1000); // where the largest component alone would choose the other sign
    EXPECT_LT(closest, 180 - kValueTolerance);
}

} // namespace
