// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/identify.h"

#include "calc/formats.h"
#include "calc/turns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

namespace calc {
namespace {

using namespace rotation;
using ld = long double;
using M3 = Matrix3;
// The matrices' product is the turns' one; the quaternions' below goes by the same name.
using calc::multiply;

struct Q {
    ld w = 1, x = 0, y = 0, z = 0;
};

// Every number read back from a tool has passed through single or double precision and a few
// operations: a difference this small is rounding whatever digits were written.
constexpr ld kNoise = 1e-6L;

constexpr ld kPi = std::numbers::pi_v<ld>;

// The turn by phi about a base axis, for column vectors as the panels' T multiplies them.
M3 elementary(KodOsi axis, ld phi)
{
    const ld c = std::cos(phi), s = std::sin(phi);
    switch (axis) {
    case 0:
        return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    case 1:
        return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    default:
        return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    }
}

M3 transposed(const M3 &a)
{
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[j][i];
    return r;
}

Q multiply(const Q &a, const Q &b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Q elementaryQ(KodOsi axis, ld phi)
{
    Q q{std::cos(phi / 2), 0, 0, 0};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(phi / 2);
    return q;
}

// New axes: T = R1(α) R2(β) R3(γ); old axes: T = R3(γ) R2(β) R1(α). The quaternion is the same
// product of the steps' quaternions.
M3 caseMatrix(Tkombinacja k, bool wgStarych, const ld a[3])
{
    M3 t = elementary(os_kroku(k, 1), a[0]);
    for (int step = 2; step <= 3; ++step) {
        const M3 r = elementary(os_kroku(k, step), a[step - 1]);
        t = wgStarych ? multiply(r, t) : multiply(t, r);
    }
    return t;
}

Q caseQuaternion(Tkombinacja k, bool wgStarych, const ld a[3])
{
    Q q = elementaryQ(os_kroku(k, 1), a[0]);
    for (int step = 2; step <= 3; ++step) {
        const Q r = elementaryQ(os_kroku(k, step), a[step - 1]);
        q = wgStarych ? multiply(r, q) : multiply(q, r);
    }
    return q;
}

// The turn by |v| radians about v.
M3 rotvecMatrix(ld x, ld y, ld z)
{
    const ld angle = std::sqrt(x * x + y * y + z * z);
    if (angle == 0)
        return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    x /= angle, y /= angle, z /= angle;
    const ld c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    return {{{t * x * x + c, t * x * y - z * s, t * x * z + y * s},
             {t * x * y + z * s, t * y * y + c, t * y * z - x * s},
             {t * x * z - y * s, t * y * z + x * s, t * z * z + c}}};
}

// The angle (degrees) of the turn from a to b, the turn of r = a^T b: its cosine from the trace and
// its sine from the antisymmetric part. The arc cosine alone would turn the rounding of written
// cells into an angle as large as its square root.
ld turnBetween(const M3 &a, const M3 &b)
{
    const M3 r = multiply(transposed(a), b);
    const ld vx = r[2][1] - r[1][2], vy = r[0][2] - r[2][0], vz = r[1][0] - r[0][1];
    return std::atan2(std::sqrt(vx * vx + vy * vy + vz * vz) / 2, (r[0][0] + r[1][1] + r[2][2] - 1) / 2) * 180 / kPi;
}

std::string caseLetters(Tkombinacja k, bool lower)
{
    std::string s;
    for (KodOsi os : osie_kombinacji[k])
        s += static_cast<char>(kLiteryOsi[os] + (lower ? 'a' - 'A' : 0));
    return s;
}

// The values of a convention for its angles a (radians), in the order they were given.
using Values = std::vector<ld>;

// One condition g . y <= b on the unknowns y of the linear fit.
struct Row {
    double g[4] = {0, 0, 0, 0};
    double b = 0;
};

// The least t with rows . (delta, t) <= b, over the vertices of that set: with n unknowns (the free
// angles' changes and t) the least t lies where n of the rows hold with equality. The rows are
// few (at most 2 * 9 + 2 * 3), so every choice of n of them is tried. Returns false when no vertex
// is found (rounding at a degenerate set).
bool leastT(const std::vector<Row> &rows, int n, double y[4])
{
    const int m = int(rows.size());
    int pick[4] = {0, 1, 2, 3};
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    for (;;) {
        // Solve the n picked rows with equality (Gauss with partial pivoting).
        double a[4][5];
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                a[r][c] = rows[std::size_t(pick[r])].g[c];
            a[r][n] = rows[std::size_t(pick[r])].b;
        }
        bool singular = false;
        for (int c = 0; c < n && !singular; ++c) {
            int p = c;
            for (int r = c + 1; r < n; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                    p = r;
            if (std::fabs(a[p][c]) < 1e-300) {
                singular = true;
                break;
            }
            std::swap(a[p], a[c]);
            for (int r = 0; r < n; ++r)
                if (r != c) {
                    const double f = a[r][c] / a[c][c];
                    for (int k = c; k <= n; ++k)
                        a[r][k] -= f * a[c][k];
                }
        }
        if (!singular) {
            double x[4];
            for (int c = 0; c < n; ++c)
                x[c] = a[c][n] / a[c][c];
            bool feasible = x[n - 1] < best;
            for (int r = 0; r < m && feasible; ++r) {
                double dot = 0, scale = std::fabs(rows[std::size_t(r)].b);
                for (int c = 0; c < n; ++c) {
                    dot += rows[std::size_t(r)].g[c] * x[c];
                    scale += std::fabs(rows[std::size_t(r)].g[c] * x[c]);
                }
                feasible = dot - rows[std::size_t(r)].b <= 1e-12 * scale + 1e-300;
            }
            if (feasible) {
                best = x[n - 1];
                std::copy(x, x + n, y);
                found = true;
            }
        }
        // The next choice of n rows of m.
        int i = n - 1;
        while (i >= 0 && pick[i] == m - n + i)
            --i;
        if (i < 0)
            break;
        ++pick[i];
        for (int k = i + 1; k < n; ++k)
            pick[k] = pick[k - 1] + 1;
    }
    return found;
}

struct Fit {
    ld residual = 0;
    std::array<ld, 3> angles{};
};

// The angles within [written - half, written + half] (radians) that bring predict's values
// nearest to the given ones, each difference in units of its tolerance, and that largest
// difference. The values are linearised about the angles found so far and the linear problem
// solved exactly, a few times over: the angles' rounding is small, so two or three steps settle.
template <class Predict>
Fit fitAngles(const Predict &predict, const Values &given, const Values &tolerance, const ld written[3],
              const ld half[3])
{
    auto residualAt = [&](const ld a[3]) {
        const Values v = predict(a);
        ld worst = 0;
        for (std::size_t c = 0; c < given.size(); ++c)
            worst = std::max(worst, std::fabs(v[c] - given[c]) / tolerance[c]);
        return std::isnan(worst) ? std::numeric_limits<ld>::infinity() : worst;
    };
    Fit best;
    std::copy(written, written + 3, best.angles.begin());
    best.residual = residualAt(written);
    int free[3], n = 0;
    for (int i = 0; i < 3; ++i)
        if (half[i] > 0)
            free[n++] = i;
    if (n == 0)
        return best;
    ld a[3] = {written[0], written[1], written[2]};
    for (int step = 0; step < 6; ++step) {
        const Values v = predict(a);
        // The derivatives by central differences (the values are smooth in the angles).
        std::vector<std::array<ld, 3>> d(given.size());
        for (int f = 0; f < n; ++f) {
            const ld h = 1e-6L;
            ld up[3] = {a[0], a[1], a[2]}, down[3] = {a[0], a[1], a[2]};
            up[free[f]] += h;
            down[free[f]] -= h;
            const Values vu = predict(up), vd = predict(down);
            for (std::size_t c = 0; c < given.size(); ++c)
                d[c][std::size_t(f)] = (vu[c] - vd[c]) / (2 * h);
        }
        // |v + d . delta - given| <= t * tolerance, and the angles within their rounding.
        std::vector<Row> rows;
        for (std::size_t c = 0; c < given.size(); ++c) {
            const ld r = v[c] - given[c];
            Row plus, minus;
            for (int f = 0; f < n; ++f) {
                plus.g[f] = double(d[c][std::size_t(f)]);
                minus.g[f] = -plus.g[f];
            }
            plus.g[n] = minus.g[n] = -double(tolerance[c]);
            plus.b = -double(r);
            minus.b = double(r);
            rows.push_back(plus);
            rows.push_back(minus);
        }
        for (int f = 0; f < n; ++f) {
            const int i = free[f];
            Row upper, lower;
            upper.g[f] = 1;
            upper.b = double(written[i] + half[i] - a[i]);
            lower.g[f] = -1;
            lower.b = double(a[i] - (written[i] - half[i]));
            rows.push_back(upper);
            rows.push_back(lower);
        }
        double y[4];
        if (!leastT(rows, n + 1, y))
            break;
        ld moved = 0;
        for (int f = 0; f < n; ++f) {
            const int i = free[f];
            a[i] = std::clamp(a[i] + y[f], written[i] - half[i], written[i] + half[i]);
            moved = std::max(moved, ld(std::fabs(y[f])));
        }
        const ld r = residualAt(a);
        if (r < best.residual) {
            best.residual = r;
            std::copy(a, a + 3, best.angles.begin());
        }
        // A step this small changes the linearisation by its square: nothing.
        if (moved < 1e-9L)
            break;
    }
    return best;
}

// The rotation vector of q (Hamilton, w first) that is nearest to near: the turn angle about the
// axis plus any whole turns.
std::array<ld, 3> rotationVector(const Q &q, const ld near[3])
{
    const ld s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-300L) {
        // The identity: 0 (a whole turn about any axis is no nearer to anything written).
        return {2 * q.x / q.w, 2 * q.y / q.w, 2 * q.z / q.w};
    }
    const ld angle = 2 * std::atan2(s, q.w);
    const ld u[3] = {q.x / s, q.y / s, q.z / s};
    const ld along = u[0] * near[0] + u[1] * near[1] + u[2] * near[2];
    const ld turns = std::round((along - angle) / (2 * kPi));
    const ld length = angle + 2 * kPi * turns;
    return {length * u[0], length * u[1], length * u[2]};
}

} // namespace

Identification identify(const std::array<Given, 3> &angles, GivenForm form, const std::vector<Given> &values)
{
    Values given, tolerance;
    for (const Given &g : values) {
        given.push_back(g.value);
        tolerance.push_back(g.halfUnit + kNoise);
    }
    // The given rotation as a matrix, for the error angle.
    M3 givenMatrix{};
    if (form == GivenForm::Matrix) {
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                givenMatrix[i][j] = values[i * 3 + j].value;
    } else if (form == GivenForm::RotationVector) {
        givenMatrix = rotvecMatrix(values[0].value, values[1].value, values[2].value);
    }
    // The quaternion as (w, x, y, z) in either order, normalised for the error angle.
    auto givenQ = [&](bool scalarLast, int part) -> const Given & {
        return values[std::size_t(scalarLast ? (part + 3) % 4 : part)];
    };
    ld qLength = 0;
    if (form == GivenForm::Quaternion)
        for (const Given &g : values)
            qLength += g.value * g.value;
    qLength = std::sqrt(qLength);

    // The error angle of m's convention at the written angles and, where it may fit (or always),
    // its fit.
    auto evaluate = [&](Match &m, bool always) {
        const Convention &c = m.convention;
        const ld unit = c.radians ? 1 : kPi / 180;
        ld written[3], half[3];
        for (std::size_t i = 0; i < 3; ++i) {
            written[i] = (c.radians ? angles[i].value : angles[i].degrees) * unit;
            half[i] = angles[i].halfUnit * unit;
        }
        auto quaternionAt = [&](const ld a[3]) {
            Q q = caseQuaternion(c.kombinacja, c.wgStarych, a);
            return c.passive ? Q{q.w, -q.x, -q.y, -q.z} : q;
        };
        // How far the values may move as the angles move within their rounding: a turn by d
        // moves no cell more than d, no quaternion part more than d / 2.
        const ld reach = half[0] + half[1] + half[2];
        const auto mayFit = [&](const Values &v, ld perAngle) {
            if (always)
                return true;
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!(std::fabs(v[i] - given[i]) <= tolerance[i] + perAngle * reach * (1 + 1e-9L)))
                    return false;
            return true;
        };
        Fit fit;
        fit.residual = std::numeric_limits<ld>::infinity();
        if (form == GivenForm::Quaternion) {
            const Q q = quaternionAt(written);
            const ld parts[4] = {q.w, q.x, q.y, q.z};
            ld dot = 0;
            for (int p = 0; p < 4; ++p)
                dot += givenQ(c.scalarLast, p).value * parts[p];
            // Half the angle between the rotations: the cosine is |g . q| of the unit g, the sine
            // the length of what g has beyond q.
            ld beyond = 0;
            for (int p = 0; p < 4; ++p) {
                const ld r = givenQ(c.scalarLast, p).value - dot * parts[p];
                beyond += r * r;
            }
            m.error = qLength > 0 ? 2 * std::atan2(std::sqrt(beyond), std::fabs(dot)) * 180 / kPi : 180;
            m.convention.negated = dot < 0;
            for (const ld sign : {1.0L, -1.0L}) {
                const auto predict = [&](const ld a[3]) {
                    const Q r = quaternionAt(a);
                    const ld w[4] = {sign * r.w, sign * r.x, sign * r.y, sign * r.z};
                    Values v(4);
                    for (int p = 0; p < 4; ++p)
                        v[std::size_t(c.scalarLast ? (p + 3) % 4 : p)] = w[p];
                    return v;
                };
                if (!mayFit(predict(written), 0.5L))
                    continue;
                const Fit f = fitAngles(predict, given, tolerance, written, half);
                if (f.residual < fit.residual) {
                    fit = f;
                    m.convention.negated = sign < 0;
                }
            }
        } else {
            const M3 t = caseMatrix(c.kombinacja, c.wgStarych, written);
            m.error = turnBetween(c.passive ? transposed(t) : t, givenMatrix);
            if (form == GivenForm::Matrix) {
                const auto predict = [&](const ld a[3]) {
                    const M3 r = caseMatrix(c.kombinacja, c.wgStarych, a);
                    Values v;
                    for (std::size_t i = 0; i < 3; ++i)
                        for (std::size_t j = 0; j < 3; ++j)
                            v.push_back(c.passive ? r[j][i] : r[i][j]);
                    return v;
                };
                if (mayFit(predict(written), 1))
                    fit = fitAngles(predict, given, tolerance, written, half);
            } else {
                // A rotation vector may change much more than its rotation near a half turn; but
                // a change of the vector by d turns its rotation by at most |d|, so the two
                // rotations can be no further apart than the angles' and the values' rounding
                // together turn them.
                const ld near[3] = {given[0], given[1], given[2]};
                const auto predict = [&](const ld a[3]) {
                    const auto v = rotationVector(quaternionAt(a), near);
                    return Values(v.begin(), v.end());
                };
                const ld valuesTurn =
                    std::sqrt(tolerance[0] * tolerance[0] + tolerance[1] * tolerance[1] + tolerance[2] * tolerance[2]);
                if (always || m.error * kPi / 180 <= (reach + valuesTurn) * (1 + 1e-9L) + 1e-15L)
                    fit = fitAngles(predict, given, tolerance, written, half);
            }
        }
        m.residual = fit.residual;
        for (std::size_t i = 0; i < 3; ++i)
            m.fitted[i] = fit.angles[i] / unit;
        m.fits = fit.residual <= 1;
    };

    Identification result;
    bool first = true;
    for (int k = 1; k <= 12; ++k)
        for (bool wgStarych : {true, false})
            for (bool radians : {false, true})
                for (bool passive : {false, true})
                    for (bool scalarLast : {false, true}) {
                        if (scalarLast && form != GivenForm::Quaternion)
                            continue;
                        Match m;
                        m.convention = {Tkombinacja(k), wgStarych, radians, passive, scalarLast, false};
                        evaluate(m, false);
                        if (m.fits)
                            result.hits.push_back(m);
                        if (first || m.error < result.nearest.error)
                            result.nearest = m;
                        first = false;
                    }
    // The nearest convention's own fit, for its residual, when it was too far off to be tried.
    if (!std::isfinite(result.nearest.residual))
        evaluate(result.nearest, true);
    return result;
}

// The tools' conventions as conventions.cpp has them from each tool's documentation; and Eigen's
// Quaternion is built as (w, x, y, z) but its coeffs() are (x, y, z, w):
// https://eigen.tuxfamily.org/dox/classEigen_1_1Quaternion.html
std::vector<std::string> toolsNaming(const Convention &c, GivenForm form)
{
    std::vector<std::string> tools;
    const Tkombinacja k = c.kombinacja;
    const std::string seq = caseLetters(k, false);
    const bool deg = !c.radians;
    const std::string matlabKind = std::string("\"euler") + (deg ? "d" : "") + "\", \"" + seq + "\", \"" +
                                   (c.wgStarych ? "point" : "frame") + "\")";
    if (!c.passive) {
        tools.push_back("scipy Rotation.from_euler('" + caseLetters(k, c.wgStarych) + "', angles" +
                        (deg ? ", degrees=True)" : ")"));
        if (!c.wgStarych && c.radians)
            tools.push_back("MATLAB eul2rotm(angles, \"" + seq + "\")");
        tools.push_back("MATLAB quaternion(angles, " + matlabKind);
        const std::string degOption = deg ? ", 'deg'" : "";
        if (!c.wgStarych && seq == "ZYZ")
            tools.push_back("Robotics Toolbox eul2r(phi, theta, psi" + degOption + ")");
        if (c.wgStarych && (seq == "XYZ" || seq == "ZYX" || seq == "ZXY"))
            tools.push_back("Robotics Toolbox rpy2r(roll, pitch, yaw" + degOption + ", '" +
                            (seq == "XYZ"   ? "zyx"
                             : seq == "ZYX" ? "xyz"
                                            : "yxz") +
                            "')");
        if (c.wgStarych && seq == "XYZ" && c.radians)
            tools.push_back("ROS tf2 setRPY(roll, pitch, yaw)");
        if (c.radians) {
            std::string product;
            for (int i = 0; i < 3; ++i)
                product += std::string(i ? " * " : "") + "AngleAxis(" + seq[std::size_t(c.wgStarych ? 2 - i : i)] + ")";
            tools.push_back("Eigen " + product);
            if (!c.wgStarych)
                tools.push_back("Eigen eulerAngles(" + std::to_string(osie_kombinacji[k][0]) + ", " +
                                std::to_string(osie_kombinacji[k][1]) + ", " + std::to_string(osie_kombinacji[k][2]) +
                                ")");
        }
        if (c.wgStarych && seq == "XYZ")
            tools.push_back(deg ? "Blender XYZ Euler (degrees in the sidebar)" : "Blender XYZ Euler rotation_euler");
    } else if (form == GivenForm::Matrix) {
        tools.push_back("MATLAB rotmat(quaternion(angles, " + matlabKind + ", \"frame\")");
    }
    if (form == GivenForm::Quaternion) {
        if (c.scalarLast) {
            tools.insert(tools.end(),
                         {"scipy as_quat()", "ROS geometry_msgs/Quaternion", "Eigen Quaterniond::coeffs()"});
        } else {
            tools.insert(tools.end(),
                         {"MATLAB compact(q)", "Eigen Quaterniond(w, x, y, z)", "Blender rotation_quaternion"});
        }
    }
    return tools;
}

std::string writeIdentification(const Identification &result, GivenForm form, bool json, Language language)
{
    const bool quaternion = form == GivenForm::Quaternion;
    const bool english = language == Language::English;
    std::ostringstream s;
    if (json) {
        auto object = [&](const Match &m) {
            const Convention &c = m.convention;
            s << "{\"case\": " << jsonString(outputCaseName(c.kombinacja, c.wgStarych)) << ", \"units\": \""
              << (c.radians ? "radians" : "degrees") << "\", \"matrix\": \"" << (c.passive ? "passive" : "active")
              << "\"";
            if (quaternion)
                s << ", \"order\": \"" << (c.scalarLast ? "scalar last" : "scalar first") << "\", \"sign\": \""
                  << (c.negated ? "-q" : "q") << "\"";
            // The residual to three digits is all it says; angles in radians may be as large as the
            // doubles are.
            s << ", \"error\": " << jsonNumber(double(m.error))
              << ", \"residual\": " << significant(double(std::min(m.residual, 1e300L)), 3) << ", \"fitted\": ["
              << significant(double(m.fitted[0]), 9) << ", " << significant(double(m.fitted[1]), 9) << ", "
              << significant(double(m.fitted[2]), 9) << "], \"tools\": [";
            const auto tools = toolsNaming(c, form);
            for (std::size_t i = 0; i < tools.size(); ++i)
                s << (i ? ", " : "") << jsonString(tools[i]);
            s << "]}";
        };
        s << "{\"hits\": [";
        for (std::size_t i = 0; i < result.hits.size(); ++i) {
            s << (i ? ", " : "");
            object(result.hits[i]);
        }
        s << "], \"nearest\": ";
        object(result.nearest);
        s << "}\n";
        return s.str();
    }
    auto describe = [&](const Match &m) {
        const Convention &c = m.convention;
        std::string d = outputCaseName(c.kombinacja, c.wgStarych) + ", " +
                        (c.radians ? (english ? "radians" : "radiany") : (english ? "degrees" : "stopnie")) + ", ";
        if (form == GivenForm::Matrix)
            d += c.passive ? (english ? "passive matrix (the transpose)" : "macierz pasywna (transponowana)")
                           : (english ? "active matrix" : "macierz aktywna");
        else
            d += c.passive ? (english ? "passive turn (the inverse)" : "obrót pasywny (odwrotny)")
                           : (english ? "active turn" : "obrót aktywny");
        if (quaternion)
            d += std::string(c.scalarLast ? (english ? ", scalar part last" : ", część skalarna ostatnia")
                                          : (english ? ", scalar part first" : ", część skalarna pierwsza")) +
                 (c.negated ? ", -q" : ", q");
        return d + (english ? ": error " : ": błąd ") + significant(double(m.error), 3) +
               (english ? "°, residual " : "°, reszta ") + significant(double(std::min(m.residual, 1e300L)), 2);
    };
    if (result.hits.empty()) {
        s << (english ? "matching conventions: none\n" : "zgodne konwencje: brak\n");
    } else {
        s << (english ? "matching conventions (" : "zgodne konwencje (") << result.hits.size() << "):\n";
        for (const Match &m : result.hits) {
            s << "  " << describe(m) << "\n";
            const auto tools = toolsNaming(m.convention, form);
            for (const std::string &t : tools)
                s << "    " << t << "\n";
        }
    }
    s << (english ? "nearest: " : "najbliższa: ") << describe(result.nearest) << "\n"
      << (english ? "(residual: the largest difference of the values from the given ones, in halves of a unit of\n"
                    "their last digit, with the angles chosen within their rounding; matching ones have at most 1)\n"
                  : "(reszta: największa różnica wartości od podanych, w połowach jednostki ich ostatniej cyfry,\n"
                    "przy kątach dobranych w granicach ich zaokrąglenia; zgodne mają najwyżej 1)\n");
    return s.str();
}

} // namespace calc
