// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/conventions.h"

#include "calc/formats.h"
#include "rotation/panel_values.h"

#include <array>
#include <cmath>
#include <numbers>

namespace calc {
namespace {

using namespace rotation;

// An Euler set in degrees: the angles of the first, second and third step.
using Angles = std::array<double, 3>;

// The combination with these axis letters ("XYZ", "ZYZ").
Tkombinacja combination(const char *letters)
{
    for (int k = 1; k <= 12; ++k) {
        const auto &o = osie_kombinacji[k];
        if (kLiteryOsi[o[0]] == letters[0] && kLiteryOsi[o[1]] == letters[1] && kLiteryOsi[o[2]] == letters[2])
            return Tkombinacja(k);
    }
    return Tkombinacja(7);
}

std::string letters(Tkombinacja k, bool lower = false)
{
    std::string s;
    for (KodOsi os : osie_kombinacji[k])
        s += static_cast<char>(kLiteryOsi[os] + (lower ? 'a' - 'A' : 0));
    return s;
}

bool repeatsAxis(Tkombinacja k)
{
    return osie_kombinacji[k][0] == osie_kombinacji[k][2];
}

enum class Range {
    Usual, // the middle angle within ±90° (three different axes) or 0..180° (a repeated axis)
    FirstHalf, // the first angle within 0..180°, as Eigen's eulerAngles gives it
};

// One of the panel's two Euler sets of the case, the one in the range asked for (the first set
// when neither is, which rounding at the ends of a range can cause).
Angles anglesOf(const Matrix4 &m, Tkombinacja k, bool wgStarych, Range range)
{
    const PanelValues w = computePanelValues(m, k, wgStarych);
    const Angles first{w.euler1[0], w.euler1[1], w.euler1[2]};
    const Angles second{w.euler2[0], w.euler2[1], w.euler2[2]};
    auto inRange = [&](const Angles &a) {
        if (range == Range::FirstHalf)
            return a[0] >= 0 && a[0] < 180;
        return repeatsAxis(k) ? a[1] >= 0 : std::fabs(a[1]) <= 90;
    };
    return inRange(first) || !inRange(second) ? first : second;
}

double radians(double degrees)
{
    return static_cast<double>(static_cast<long double>(degrees) * std::numbers::pi_v<long double> / 180);
}

// Every number of the rows goes through here, so that toolRows can refuse non-finite values.
class Writer {
public:
    std::string operator()(double v)
    {
        finite_ = finite_ && std::isfinite(v);
        return shortestText(v);
    }
    std::string list(const double *v, int n, const char *sep)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? sep : "") + (*this)(v[i]);
        return s;
    }
    std::string degrees(const Angles &a, const char *sep) { return list(a.data(), 3, sep); }
    std::string radians(const Angles &a, const char *sep)
    {
        const double r[3] = {calc::radians(a[0]), calc::radians(a[1]), calc::radians(a[2])};
        return list(r, 3, sep);
    }
    // [[T11, T12, T13], [T21, ...], ...], or the transpose.
    std::string matrix(const double t[3][3], bool transposed)
    {
        std::string s = "[";
        for (int i = 0; i < 3; ++i) {
            const double row[3] = {transposed ? t[0][i] : t[i][0], transposed ? t[1][i] : t[i][1],
                                   transposed ? t[2][i] : t[i][2]};
            s += (i ? ", [" : "[") + list(row, 3, ", ") + "]";
        }
        return s + "]";
    }
    bool finite() const { return finite_; }

private:
    bool finite_ = true;
};

const char *eigenAxis(KodOsi os)
{
    static const char *const names[] = {"Vector3d::UnitX()", "Vector3d::UnitY()", "Vector3d::UnitZ()"};
    return names[os];
}

// AngleAxisd(a, axis) * ... in the given order of steps (radians).
std::string angleAxisProduct(Writer &num, Tkombinacja k, const Angles &a, bool reversed)
{
    std::string s = "Quaterniond q = ";
    for (int i = 0; i < 3; ++i) {
        const int step = reversed ? 2 - i : i;
        s += (i ? " * " : "") + std::string("AngleAxisd(") + num(calc::radians(a[std::size_t(step)])) + ", " +
             eigenAxis(osie_kombinacji[k][std::size_t(step)]) + ")";
    }
    return s + ";";
}

} // namespace

std::optional<std::vector<ToolRow>> toolRows(const Matrix4 &m, Tkombinacja k)
{
    const PanelValues w = computePanelValues(m, k, true);
    const Quaternion q = quaternionOf(w);
    const double qFirst[4] = {q.w, q.x, q.y, q.z}, qLast[4] = {q.x, q.y, q.z, q.w};
    const double qNegated[4] = {-q.w, -q.x, -q.y, -q.z};
    // The identity has no line; any axis with the angle 0 gives it.
    const bool noLine = w.line.x == 0 && w.line.y == 0 && w.line.z == 0;
    const double axis[3] = {noLine ? 0 : w.line.x, noLine ? 0 : w.line.y, noLine ? 1 : w.line.z};
    const double angle = radians(w.angle);
    const double rotvec[3] = {w.line.x * angle, w.line.y * angle, w.line.z * angle};

    const std::string seq = letters(k), lower = letters(k, true);
    const Angles moving = anglesOf(m, k, false, Range::Usual), fixed = anglesOf(m, k, true, Range::Usual);
    const Angles zyzMoving = anglesOf(m, Tkombinacja(1), false, Range::Usual);
    const Angles xyzFixed = anglesOf(m, combination("XYZ"), true, Range::Usual);
    const Angles zyxFixed = anglesOf(m, combination("ZYX"), true, Range::Usual);
    const Angles zxyFixed = anglesOf(m, combination("ZXY"), true, Range::Usual);
    const Angles eigen = anglesOf(m, k, false, Range::FirstHalf);
    // Blender's Euler modes are the six orders of three different axes, always about fixed axes.
    const Tkombinacja blenderK = repeatsAxis(k) ? combination("XYZ") : k;
    const Angles blender = anglesOf(m, blenderK, true, Range::Usual);
    // rotation_euler holds the angles by axis (X, Y, Z), whatever the order of the mode.
    double blenderSlots[3];
    for (int i = 0; i < 3; ++i)
        blenderSlots[osie_kombinacji[blenderK][std::size_t(i)]] = radians(blender[std::size_t(i)]);

    Writer num;
    const std::string tAll = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += (i ? ", " : "") + num.list(w.T[i], 3, ", ");
        return s;
    }();
    const std::string bpy = "bpy.context.object.";
    const std::string eigenAxes = std::to_string(osie_kombinacji[k][0]) + ", " + std::to_string(osie_kombinacji[k][1]) +
                                  ", " + std::to_string(osie_kombinacji[k][2]);
    const std::vector<ToolRow> rows = {
        // https://docs.scipy.org/doc/scipy-1.10.1/reference/generated/scipy.spatial.transform.Rotation.from_euler.html
        // (upper-case letters intrinsic, lower-case extrinsic; degrees=True)
        {"scipy", "from_euler, intrinsic (upper-case axes), degrees",
         "Rotation.from_euler('" + seq + "', [" + num.degrees(moving, ", ") + "], degrees=True)",
         ToolForm::ScipyEulerIntrinsic, "", int(k), false},
        {"scipy", "from_euler, extrinsic (lower-case axes), degrees",
         "Rotation.from_euler('" + lower + "', [" + num.degrees(fixed, ", ") + "], degrees=True)",
         ToolForm::ScipyEulerExtrinsic, "", int(k), true},
        // https://docs.scipy.org/doc/scipy-1.10.1/reference/generated/scipy.spatial.transform.Rotation.from_quat.html
        // (scalar-last order (x, y, z, w))
        {"scipy", "from_quat / as_quat: scalar last (x, y, z, w)",
         "Rotation.from_quat([" + num.list(qLast, 4, ", ") + "])", ToolForm::ScipyQuat, ""},
        // https://docs.scipy.org/doc/scipy-1.10.1/reference/generated/scipy.spatial.transform.Rotation.from_rotvec.html
        // (the axis times the angle, radians unless degrees=True)
        {"scipy", "from_rotvec / as_rotvec: axis times angle, radians",
         "Rotation.from_rotvec([" + num.list(rotvec, 3, ", ") + "])", ToolForm::ScipyRotvec, ""},
        // https://docs.scipy.org/doc/scipy-1.10.1/reference/generated/scipy.spatial.transform.Rotation.from_matrix.html
        // (the matrix that turns vectors: apply gives M v)
        {"scipy", "from_matrix / as_matrix: active, turns points",
         "Rotation.from_matrix(" + num.matrix(w.T, false) + ")", ToolForm::ScipyMatrix, ""},
        // https://uk.mathworks.com/help/robotics/ref/eul2rotm.html (intrinsic angles in radians, any
        // of the 12 sequences; the matrix premultiplies the coordinates it turns)
        {"MATLAB", "eul2rotm: intrinsic, radians",
         "eul2rotm(deg2rad([" + num.degrees(moving, " ") + "]), \"" + seq + "\")", ToolForm::MatlabEul2rotm, "", int(k),
         false},
        // https://ww2.mathworks.cn/help/radar/ref/quaternion.rotmat.html: quaternion([0 45 30],
        // "eulerd", "ZYX", "point") gives rotmat(q, "point") = Rx(30) Ry(45), the steps about fixed
        // axes; with "frame" the frame turns about its own axes, rotmat(q, "frame") = (Ry(45) Rx(30))'.
        {"MATLAB", "quaternion, \"eulerd\", \"point\": fixed axes, degrees",
         "quaternion([" + num.degrees(fixed, " ") + "], \"eulerd\", \"" + seq + "\", \"point\")",
         ToolForm::MatlabQuaternionPoint, "", int(k), true},
        {"MATLAB", "quaternion, \"eulerd\", \"frame\": moving axes, degrees; rotmat(q, \"frame\") is passive",
         "quaternion([" + num.degrees(moving, " ") + "], \"eulerd\", \"" + seq + "\", \"frame\")",
         ToolForm::MatlabQuaternionFrame, "", int(k), false},
        // https://mathworks.com/help/vision/ref/quaternion.html (quaternion(A, B, C, D) = A + Bi + Cj + Dk)
        // and https://mathworks.com/help/nav/ref/quat2eul.html (quaternion vectors [w x y z])
        {"MATLAB", "quaternion(w, x, y, z) / rotm2quat: scalar first", "quaternion(" + num.list(qFirst, 4, ", ") + ")",
         ToolForm::MatlabQuaternionParts, ""},
        // https://petercorke.github.io/3d/tr2eul.html (the inverse of eul2r: ZYZ, [PHI, THETA, PSI],
        // option 'deg')
        {"Robotics Toolbox", "eul2r: Rz(phi)·Ry(theta)·Rz(psi), 'deg'",
         "eul2r(" + num.degrees(zyzMoving, ", ") + ", 'deg')", ToolForm::RoboticsEul2r, "", 1, false},
        // https://petercorke.github.io/3d/tr2rpy.html and rpy2tr's help: roll, pitch, yaw with the
        // orders 'zyx' (default, a mobile robot), 'xyz' (a gripper) and 'yxz' (a camera); yaw turns
        // about the order's first axis, pitch about its second, roll about its third.
        {"Robotics Toolbox", "rpy2r, 'zyx' (default): Rz(yaw)·Ry(pitch)·Rx(roll), 'deg'",
         "rpy2r(" + num.degrees(xyzFixed, ", ") + ", 'deg', 'zyx')", ToolForm::RoboticsRpyZyx, "",
         int(combination("XYZ")), true},
        {"Robotics Toolbox", "rpy2r, 'xyz': Rx(yaw)·Ry(pitch)·Rz(roll), 'deg'",
         "rpy2r(" + num.degrees(zyxFixed, ", ") + ", 'deg', 'xyz')", ToolForm::RoboticsRpyXyz, "",
         int(combination("ZYX")), true},
        {"Robotics Toolbox", "rpy2r, 'yxz': Ry(yaw)·Rx(pitch)·Rz(roll), 'deg'",
         "rpy2r(" + num.degrees(zxyFixed, ", ") + ", 'deg', 'yxz')", ToolForm::RoboticsRpyYxz, "",
         int(combination("ZXY")), true},
        // https://petercorke.github.io/3d/tr2angvec.html (the inverse of angvec2r: THETA in radians
        // about the axis V)
        {"Robotics Toolbox", "angvec2r: angle (radians) about an axis",
         "angvec2r(" + num(angle) + ", [" + num.list(axis, 3, " ") + "])", ToolForm::RoboticsAngvec, ""},
        // https://docs.ros.org/en/ros2_packages/rolling/api/tf2/generated/doxygen/html/classtf2_1_1Quaternion.html
        // (setRPY: "fixed axis RPY", roll about X, pitch about Y, yaw about Z, radians)
        {"ROS tf2", "setRPY: Rz(yaw)·Ry(pitch)·Rx(roll), radians",
         "tf2::Quaternion q; q.setRPY(" + num.radians(xyzFixed, ", ") + ");", ToolForm::RosSetRpy, "",
         int(combination("XYZ")), true},
        // https://docs.ros.org/en/api/geometry_msgs/html/msg/Quaternion.html (float64 x, y, z, w)
        {"ROS tf2", "geometry_msgs/Quaternion: x, y, z, w (scalar last)",
         "{x: " + num(q.x) + ", y: " + num(q.y) + ", z: " + num(q.z) + ", w: " + num(q.w) + "}",
         ToolForm::RosQuaternionMessage, ""},
        // https://eigen.tuxfamily.org/dox/classEigen_1_1AngleAxis.html (products of AngleAxis
        // compose left to right, each about the axes the earlier ones left: moving axes)
        {"Eigen", "AngleAxis product: moving axes (intrinsic), radians", angleAxisProduct(num, k, moving, false),
         ToolForm::EigenMovingAxes, "", int(k), false},
        {"Eigen", "AngleAxis product: fixed axes (extrinsic, reversed), radians", angleAxisProduct(num, k, fixed, true),
         ToolForm::EigenFixedAxes, "", int(k), true},
        // https://eigen.tuxfamily.org/dox/group__Geometry__Module.html (eulerAngles(a0, a1, a2):
        // mat == AngleAxis(ea[0], a0) * AngleAxis(ea[1], a1) * AngleAxis(ea[2], a2), the angles in
        // [0:pi]x[-pi:pi]x[-pi:pi])
        {"Eigen", "eulerAngles(" + eigenAxes + "): first angle in [0, π], radians",
         "Vector3d ea = (Matrix3d() << " + tAll + ").finished().eulerAngles(" + eigenAxes + ");  // (" +
             num.radians(eigen, ", ") + ")",
         ToolForm::EigenEulerAngles, eigenAxes, int(k), false},
        // https://docs.blender.org/manual/en/latest/advanced/appendices/rotations.html and
        // https://docs.blender.org/api/current/bpy_types_enum_items/object_rotation_mode_items.html
        // (XYZ Euler: X first, then Y, then Z, about the fixed axes; the six orders; Quaternion
        // (WXYZ); Axis Angle (W+XYZ))
        {"Blender", "rotation mode " + letters(blenderK) + " Euler: rotation_euler = (X, Y, Z) angles, radians",
         bpy + "rotation_mode = '" + letters(blenderK) + "'; " + bpy + "rotation_euler = (" +
             num.list(blenderSlots, 3, ", ") + ")",
         ToolForm::BlenderEuler, letters(blenderK), int(blenderK), true},
        {"Blender", "rotation mode Quaternion (W, X, Y, Z)",
         bpy + "rotation_mode = 'QUATERNION'; " + bpy + "rotation_quaternion = (" + num.list(qFirst, 4, ", ") + ")",
         ToolForm::BlenderQuaternion, ""},
        {"Blender", "rotation mode Axis Angle (W = angle in radians, X, Y, Z)",
         bpy + "rotation_mode = 'AXIS_ANGLE'; " + bpy + "rotation_axis_angle = (" + num(angle) + ", " +
             num.list(axis, 3, ", ") + ")",
         ToolForm::BlenderAxisAngle, ""},
        {"matrix", "active: turns points; its columns are the new axes", num.matrix(w.T, false), ToolForm::MatrixActive,
         ""},
        {"matrix", "passive (the transpose): turns coordinates into the new frame", num.matrix(w.T, true),
         ToolForm::MatrixPassive, ""},
        {"quaternion", "scalar first (w, x, y, z)", "[" + num.list(qFirst, 4, ", ") + "]",
         ToolForm::QuaternionScalarFirst, ""},
        {"quaternion", "scalar last (x, y, z, w)", "[" + num.list(qLast, 4, ", ") + "]", ToolForm::QuaternionScalarLast,
         ""},
        {"quaternion", "-q, scalar first: the same rotation", "[" + num.list(qNegated, 4, ", ") + "]",
         ToolForm::QuaternionNegated, ""},

    };
    if (!num.finite())
        return std::nullopt;
    return rows;
}

} // namespace calc
