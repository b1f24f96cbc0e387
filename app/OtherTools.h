// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the "Other tools" panel shows of the session, without a widget: the new frame written as
// scipy, MATLAB, the Robotics Toolbox, ROS, Eigen and Blender write it, and when it may be shown.
#include "app/FrameSession.h"
#include "calc/conventions.h"

#include <QString>

#include <vector>

// Whether the session's orientation may be written in other tools' terms: a case is selected and
// no task hides the line or the Euler angles (every row tells the orientation as they do).
bool otherToolsAllowed(const FrameSession &session);

// The new frame in each tool's terms, the Euler rows in the selected case's axes. None while
// otherToolsAllowed says no, or when a value is not a finite number.
std::vector<calc::ToolRow> otherToolRows(const FrameSession &session);

// A row as the panel shows it: the tool and its form in the program's language ("scipy,
// from_euler, wewnętrzne (osie wielkimi literami), stopnie"), and whether the row writes the
// angles of the case selected in the Euler panel (the same axes, about the same kind of axes).
struct OtherToolsRow {
    calc::ToolRow row;
    QString title;
    bool selectedCase = false;
};
std::vector<OtherToolsRow> otherToolsRows(const FrameSession &session);

// The tool and the form of a row in the program's language.
QString toolRowTitle(const calc::ToolRow &row);

// The selected case as the selector names it ("Z'Y'X'", "Z Y X").
QString selectedCaseName(const FrameSession &session);
