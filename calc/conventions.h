// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One orientation written in the terms of other tools: the call or literal that gives it in scipy,
// MATLAB, Peter Corke's Robotics Toolbox, ROS tf2, Eigen and Blender, and the passive matrix and
// both quaternion orders. lumastra-calc conventions prints these rows; a panel of the window can
// show the same rows.
#include "rotation/obroty.h"
#include "rotation/orientation.h"

#include <optional>
#include <string>
#include <vector>

namespace calc {

// Which call or literal a row is, one per row in the order toolRows gives them; the window
// words each in its language from this.
enum class ToolForm {
    ScipyEulerIntrinsic,
    ScipyEulerExtrinsic,
    ScipyQuat,
    ScipyRotvec,
    ScipyMatrix,
    MatlabEul2rotm,
    MatlabQuaternionPoint,
    MatlabQuaternionFrame,
    MatlabQuaternionParts,
    RoboticsEul2r,
    RoboticsRpyZyx,
    RoboticsRpyXyz,
    RoboticsRpyYxz,
    RoboticsAngvec,
    RosSetRpy,
    RosQuaternionMessage,
    EigenMovingAxes,
    EigenFixedAxes,
    EigenEulerAngles,
    BlenderEuler,
    BlenderQuaternion,
    BlenderAxisAngle,
    MatrixActive,
    MatrixPassive,
    QuaternionScalarFirst,
    QuaternionScalarLast,
    QuaternionNegated,
};

struct ToolRow {
    std::string tool; // "scipy", "MATLAB", "Robotics Toolbox", "ROS tf2", "Eigen", "Blender", "matrix", "quaternion"
    std::string form; // which call or literal it is, in the tool's own (English) terms
    std::string code; // runs in the tool as it stands (scipy after `from scipy.spatial.transform import Rotation`,
                      // Eigen after `using namespace Eigen;`, Blender in its Python console)
    ToolForm kind = ToolForm::MatrixActive;
    // The part of form that follows the case: eulerAngles' axes ("2, 1, 0"), Blender's mode ("XYZ").
    std::string formPart;
    // The Euler case whose angles the row writes (0: the row writes no Euler angles).
    int kombinacja = 0;
    bool wgStarych = false;
};

// The orientation of the frame matrix m in each tool's terms. The rows that take any Euler
// sequence (scipy's from_euler, MATLAB's eul2rotm and quaternion, Eigen's products and
// eulerAngles) use the axis letters of combination k, about the new axes and about the old ones;
// the tools with fixed sequences use theirs; Blender's Euler mode is k's letters when they are
// three different axes and its default XYZ otherwise. Of an Euler case's two angle sets the row
// gives the one in the tool's usual range (the middle angle within ±90° for three different
// axes, 0..180° for a repeated one; for Eigen's eulerAngles the first angle within 0..180°).
// Nothing when a value is not a finite number.
std::optional<std::vector<ToolRow>> toolRows(const rotation::Matrix4 &m, rotation::Tkombinacja k);

} // namespace calc
