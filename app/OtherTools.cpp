// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OtherTools.h"

#include "calc/formats.h"

#include <QCoreApplication>

// Turns a FrameSession into what the other-tools panel lists. otherToolsAllowed is the gate.
// otherToolRows asks calc::toolRows for the session's new frame in the session's Euler case.
// otherToolsRows then gives each row a title, from toolText plus formText, and marks the rows that
// match the session's case and its oldAxes flag. These are free functions with no state of their
// own, so each call reads the session afresh. selectedCaseName supplies the panel's heading in the
// same way.
bool otherToolsAllowed(const FrameSession &session)
{
    using Panel = FrameSession::Panel;
    // All three conditions must hold. With no case selected, the result is false whatever the
    // panels hide.
    return session.caseSelected() && !session.valuesHidden(Panel::Line) && !session.valuesHidden(Panel::Euler);
}

std::vector<calc::ToolRow> otherToolRows(const FrameSession &session)
{
    // The gate is checked here as well, so this function never yields rows while the values may
    // not be shown, whoever calls it.
    if (!otherToolsAllowed(session))
        return {};
    auto rows = calc::toolRows(session.newFrame(), rotation::Tkombinacja(session.eulerCase()));
    // When calc::toolRows gives nothing, the result is an empty list, the same as a refused gate.
    // The panel then shows no lines in either case.
    return rows ? std::move(*rows) : std::vector<calc::ToolRow>{};
}

namespace {

// The form in the program's language; the calls, options and letters stay as the tool spells them.
QString formText(const calc::ToolRow &row)
{
    using calc::ToolForm;
    // Only the Eigen and Blender forms use the part, through their %1.
    const QString part = QString::fromStdString(row.formPart);
    switch (row.kind) {
    case ToolForm::ScipyEulerIntrinsic:
        return QCoreApplication::translate("OtherTools", "from_euler, wewnętrzne (osie wielkimi literami), stopnie");
    case ToolForm::ScipyEulerExtrinsic:
        return QCoreApplication::translate("OtherTools", "from_euler, zewnętrzne (osie małymi literami), stopnie");
    case ToolForm::ScipyQuat:
        return QCoreApplication::translate("OtherTools", "from_quat / as_quat: skalar na końcu (x, y, z, w)");
    case ToolForm::ScipyRotvec:
        return QCoreApplication::translate("OtherTools", "from_rotvec / as_rotvec: oś razy kąt, radiany");
    case ToolForm::ScipyMatrix:
        return QCoreApplication::translate("OtherTools", "from_matrix / as_matrix: aktywna, obraca punkty");
    case ToolForm::MatlabEul2rotm:
        return QCoreApplication::translate("OtherTools", "eul2rotm: wewnętrzne, radiany");
    case ToolForm::MatlabQuaternionPoint:
        return QCoreApplication::translate("OtherTools", "quaternion, \"eulerd\", \"point\": osie stałe, stopnie");
    case ToolForm::MatlabQuaternionFrame:
        return QCoreApplication::translate(
            "OtherTools",
            "quaternion, \"eulerd\", \"frame\": osie ruchome, stopnie; rotmat(q, \"frame\") jest pasywna");
    case ToolForm::MatlabQuaternionParts:
        return QCoreApplication::translate("OtherTools", "quaternion(w, x, y, z) / rotm2quat: skalar pierwszy");
    case ToolForm::RoboticsEul2r:
        return QCoreApplication::translate("OtherTools", "eul2r: Rz(phi)·Ry(theta)·Rz(psi), 'deg'");
    case ToolForm::RoboticsRpyZyx:
        return QCoreApplication::translate("OtherTools", "rpy2r, 'zyx' (domyślna): Rz(yaw)·Ry(pitch)·Rx(roll), 'deg'");
    case ToolForm::RoboticsRpyXyz:
        return QCoreApplication::translate("OtherTools", "rpy2r, 'xyz': Rx(yaw)·Ry(pitch)·Rz(roll), 'deg'");
    case ToolForm::RoboticsRpyYxz:
        return QCoreApplication::translate("OtherTools", "rpy2r, 'yxz': Ry(yaw)·Rx(pitch)·Rz(roll), 'deg'");
    case ToolForm::RoboticsAngvec:
        return QCoreApplication::translate("OtherTools", "angvec2r: kąt (radiany) wokół osi");
    case ToolForm::RosSetRpy:
        return QCoreApplication::translate("OtherTools", "setRPY: Rz(yaw)·Ry(pitch)·Rx(roll), radiany");
    case ToolForm::RosQuaternionMessage:
        return QCoreApplication::translate("OtherTools", "geometry_msgs/Quaternion: x, y, z, w (skalar na końcu)");
    case ToolForm::EigenMovingAxes:
        return QCoreApplication::translate("OtherTools", "iloczyn AngleAxis: osie ruchome (wewnętrzne), radiany");
    case ToolForm::EigenFixedAxes:
        return QCoreApplication::translate(
            "OtherTools", "iloczyn AngleAxis: osie stałe (zewnętrzne, w odwrotnej kolejności), radiany");
    case ToolForm::EigenEulerAngles:
        // The row's own formPart fills %1, so the text names whichever axis order the calc row
        // carries.
        return QCoreApplication::translate("OtherTools", "eulerAngles(%1): pierwszy kąt w [0, π], radiany").arg(part);
    case ToolForm::BlenderEuler:
        return QCoreApplication::translate("OtherTools",
                                           "tryb obrotu %1 Euler: rotation_euler = kąty (X, Y, Z), radiany")
            .arg(part);
    case ToolForm::BlenderQuaternion:
        return QCoreApplication::translate("OtherTools", "tryb obrotu Quaternion (W, X, Y, Z)");
    case ToolForm::BlenderAxisAngle:
        return QCoreApplication::translate("OtherTools", "tryb obrotu Axis Angle (W = kąt w radianach, X, Y, Z)");
    case ToolForm::MatrixActive:
        return QCoreApplication::translate("OtherTools", "aktywna: obraca punkty; jej kolumny to osie nowe");
    case ToolForm::MatrixPassive:
        return QCoreApplication::translate("OtherTools",
                                           "pasywna (transponowana): przelicza współrzędne na układ nowy");
    case ToolForm::QuaternionScalarFirst:
        return QCoreApplication::translate("OtherTools", "skalar pierwszy (w, x, y, z)");
    case ToolForm::QuaternionScalarLast:
        return QCoreApplication::translate("OtherTools", "skalar na końcu (x, y, z, w)");
    case ToolForm::QuaternionNegated:
        return QCoreApplication::translate("OtherTools", "-q, skalar pierwszy: ten sam obrót");
    }
    // A kind that matches no case above falls back to the row's own form text, untranslated.
    return QString::fromStdString(row.form);
}

QString toolText(const std::string &tool)
{
    // Only these two generic names are translated. The match is exact, so any other tool name
    // passes through unchanged.
    if (tool == "matrix")
        return QCoreApplication::translate("OtherTools", "macierz");
    if (tool == "quaternion")
        return QCoreApplication::translate("OtherTools", "kwaternion");
    return QString::fromStdString(tool); // a program's own name
}

} // namespace

QString toolRowTitle(const calc::ToolRow &row)
{
    // The title is the tool's name, a comma and a space, then the form. A MatrixActive row of tool
    // "matrix" starts with the translated word for a matrix.
    return toolText(row.tool) + QStringLiteral(", ") + formText(row);
}

QString selectedCaseName(const FrameSession &session)
{
    if (!session.caseSelected())
        return {};
    // Gives an empty name when no case is selected. Otherwise the calc library names the case from
    // the session's Euler case and its oldAxes flag.
    return QString::fromStdString(calc::outputCaseName(rotation::Tkombinacja(session.eulerCase()), session.oldAxes()));
}

std::vector<OtherToolsRow> otherToolsRows(const FrameSession &session)
{
    std::vector<OtherToolsRow> shown;
    // The range-for keeps the temporary vector alive for the whole loop, so each row may be moved
    // out of it.
    for (calc::ToolRow &row : otherToolRows(session)) {
        // Both the case and the axis kind must match. A row with the same axes about the other
        // kind of axes stays unmarked.
        const bool selected = row.kombinacja == session.eulerCase() && row.wgStarych == session.oldAxes();
        // The title is taken before the row is moved into the result, since toolRowTitle reads the
        // row.
        QString title = toolRowTitle(row);
        shown.push_back({std::move(row), std::move(title), selected});
    }
    return shown;
}
