// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/identify.h"

#include "calc/formats.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace calc {
namespace {

using namespace rotation;
using ld = long double;
using M3 = std::array<std::array<ld, 3>, 3>;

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

M3 multiply(const M3 &a, const M3 &b)
{
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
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

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

Identification identify(const std::array<Given, 3> &angles, GivenForm form, const std::vector<Given> &values)
{
    // The given rotation as a matrix, and how far each of its cells may be off.
    M3 given{};
    ld cellTolerance[3][3] = {};
    if (form == GivenForm::Matrix) {
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                given[i][j] = values[i * 3 + j].value;
                cellTolerance[i][j] = values[i * 3 + j].halfUnit;
            }
    } else if (form == GivenForm::RotationVector) {
        given = rotvecMatrix(values[0].value, values[1].value, values[2].value);
        // A change of the vector by d turns its rotation by at most |d|, which moves no cell more.
        const ld off = values[0].halfUnit + values[1].halfUnit + values[2].halfUnit;
        for (auto &row : cellTolerance)
            std::fill(std::begin(row), std::end(row), off);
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

    Identification result;
    bool first = true;
    for (int k = 1; k <= 12; ++k)
        for (bool wgStarych : {true, false})
            for (bool radians : {false, true}) {
                const ld unit = radians ? 1 : kPi / 180;
                const ld a[3] = {angles[0].value * unit, angles[1].value * unit, angles[2].value * unit};
                // A change of one angle by d turns the result by at most d.
                const ld angleOff = (angles[0].halfUnit + angles[1].halfUnit + angles[2].halfUnit) * unit;
                for (bool passive : {false, true})
                    for (bool scalarLast : {false, true}) {
                        if (scalarLast && form != GivenForm::Quaternion)
                            continue;
                        Match m;
                        m.convention = {Tkombinacja(k), wgStarych, radians, passive, scalarLast, false};
                        if (form == GivenForm::Quaternion) {
                            Q q = caseQuaternion(Tkombinacja(k), wgStarych, a);
                            if (passive)
                                q = {q.w, -q.x, -q.y, -q.z};
                            const ld parts[4] = {q.w, q.x, q.y, q.z};
                            ld worst[2] = {0, 0}; // the excess over the tolerance, for q and for -q
                            ld dot = 0;
                            for (int p = 0; p < 4; ++p) {
                                const Given &g = givenQ(scalarLast, p);
                                const ld tolerance = g.halfUnit + angleOff / 2 + kNoise;
                                worst[0] = std::max(worst[0], std::fabs(g.value - parts[p]) - tolerance);
                                worst[1] = std::max(worst[1], std::fabs(g.value + parts[p]) - tolerance);
                                dot += g.value * parts[p];
                            }
                            m.convention.negated = worst[1] < worst[0];
                            m.fits = std::min(worst[0], worst[1]) <= 0;
                            // Half the angle between the rotations: the cosine is |g . q| of the
                            // unit g, the sine the length of what g has beyond q.
                            ld beyond = 0;
                            for (int p = 0; p < 4; ++p) {
                                const ld r = givenQ(scalarLast, p).value - dot * parts[p];
                                beyond += r * r;
                            }
                            m.error = qLength > 0 ? 2 * std::atan2(std::sqrt(beyond), std::fabs(dot)) * 180 / kPi : 180;
                        } else {
                            M3 t = caseMatrix(Tkombinacja(k), wgStarych, a);
                            if (passive)
                                t = transposed(t);
                            m.fits = true;
                            for (int i = 0; i < 3; ++i)
                                for (int j = 0; j < 3; ++j)
                                    m.fits = m.fits && std::fabs(t[i][j] - given[i][j]) <=
                                                           cellTolerance[i][j] + angleOff + kNoise;
                            m.error = turnBetween(t, given);
                        }
                        if (m.fits)
                            result.hits.push_back(m);
                        if (first || m.error < result.nearest.error)
                            result.nearest = m;
                        first = false;
                    }
            }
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

std::string writeIdentification(const Identification &result, GivenForm form, bool json)
{
    const bool quaternion = form == GivenForm::Quaternion;
    std::ostringstream s;
    if (json) {
        auto object = [&](const Match &m) {
            const Convention &c = m.convention;
            s << "{\"case\": " << jsonString(nazwa_kombinacji(c.kombinacja, c.wgStarych)) << ", \"units\": \""
              << (c.radians ? "radians" : "degrees") << "\", \"matrix\": \"" << (c.passive ? "passive" : "active")
              << "\"";
            if (quaternion)
                s << ", \"order\": \"" << (c.scalarLast ? "scalar last" : "scalar first") << "\", \"sign\": \""
                  << (c.negated ? "-q" : "q") << "\"";
            s << ", \"error\": " << jsonNumber(double(m.error)) << ", \"tools\": [";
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
        std::string d =
            trimmed(nazwa_kombinacji(c.kombinacja, c.wgStarych)) + ", " + (c.radians ? "radiany" : "stopnie") + ", ";
        if (form == GivenForm::Matrix)
            d += c.passive ? "macierz pasywna (transponowana)" : "macierz aktywna";
        else
            d += c.passive ? "obrót pasywny (odwrotny)" : "obrót aktywny";
        if (quaternion)
            d += std::string(c.scalarLast ? ", część skalarna ostatnia" : ", część skalarna pierwsza") +
                 (c.negated ? ", -q" : ", q");
        return d + ": błąd " + significant(double(m.error), 3) + "°";
    };
    if (result.hits.empty()) {
        s << "zgodne konwencje: brak\n";
    } else {
        s << "zgodne konwencje (" << result.hits.size() << "):\n";
        for (const Match &m : result.hits) {
            s << "  " << describe(m) << "\n";
            const auto tools = toolsNaming(m.convention, form);
            for (const std::string &t : tools)
                s << "    " << t << "\n";
        }
    }
    s << "najbliższa: " << describe(result.nearest) << "\n";
    return s.str();
}

} // namespace calc
