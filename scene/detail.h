// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view's own handlers: the focal length that keeps the picture's size on any display, and the
// after-render step that shows the frame rate and raises the level of detail while drawing is fast.
#include <QString>
#include <functional>

namespace scene {

class Viewer;

// The size of the view in the layout as stored (800x600), where the camera's focal length is 78
// at 96 ppi.
inline constexpr int kDesignViewWidth = 491, kDesignViewHeight = 411;
inline constexpr int kDesignFocalLength = 78, kDesignPixelsPerInch = 96;

// 78 * 96 / pixels per inch * min(width / 491, height / 411), stored as float: the picture of the
// stored view, drawn as much larger as the view is in its tighter direction, so that whatever the
// view's shape the scene fills it as in the stored layout and is cut nowhere (a wider view shows
// more beside it, a taller one more above and below). 78 at 491x411 and 96 ppi, 62.4 there at
// 120 ppi, 140.4 for the view of a 1920x1080 window (1364x740), 78 again for 800x411.
float focalLengthForView(int width, int height, double pixelsPerInch);

// The camera of the stored view at `pixelsPerInch`: 78 * 96 / pixels per inch, as
// focalLengthForView gives it at 491x411 (the pictures drawn off the screen use it, their view
// sized so that its tighter direction is the stored one).
float designFocalLength(double pixelsPerInch);

// Sets the viewer's focal length for its size and its screen's logical resolution.
void adjustFocalLength(Viewer &viewer);

inline constexpr int kMaxDetailSteps = 20;

// The after-render handler with the frame rate `fps`:
//   fps = 0: only asks the viewer for another frame;
//   otherwise sets the caption "%3.0f fps" and, while fewer than 20 steps are made and fps > 100,
//   makes one level-of-detail step (slices of the base and new axes and their heads, slices and
//   stacks of the ball, and where the gimbal is built, of its rings), asks for another
//   frame and counts the step in the viewer.
void viewerAfterRender(Viewer &viewer, float fps, const std::function<void(const QString &)> &setFpsCaption);

// The same with the viewer's own frames-per-second figure.
void viewerAfterRender(Viewer &viewer, const std::function<void(const QString &)> &setFpsCaption);

} // namespace scene
