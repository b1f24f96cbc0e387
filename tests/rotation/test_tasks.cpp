// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise sets drawn from a seed, and the checks of the answers.
#include "rotation/tasks.h"
#include "rotation/panel_values.h"

#include <gtest/gtest.h>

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

} // namespace
