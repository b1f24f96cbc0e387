// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration of one RandR CRTC together with the screen size around it: recorded before
// the program changes the display, and put back exactly afterwards. Used by the display-mode
// backend and by the guardian process. Needs a connection with RandR 1.2 or newer.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

namespace platform::randr {

struct CrtcState {
    RRCrtc crtc = 0;
    RRMode mode = 0;
    int x = 0, y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
    int screenWidth = 0, screenHeight = 0, screenWidthMM = 0, screenHeightMM = 0;

    bool valid() const { return crtc != 0 && mode != 0; }
};

// The current configuration of `crtc` (invalid when the CRTC is unknown or off).
CrtcState capture(Display *dpy, RRCrtc crtc);

// Whether the display shows `state` now: the same mode, position, rotation and screen size.
bool isShowing(Display *dpy, const CrtcState &state);

// Sets the CRTC to `mode` at its current position, growing the screen first where the mode
// needs more room and shrinking it afterwards to what the CRTCs cover. False when refused.
bool setMode(Display *dpy, RRCrtc crtc, RRMode mode, int width, int height);

// Puts `state` back (CRTC and screen size) unless the display shows it already. False when
// refused.
bool putBack(Display *dpy, const CrtcState &state);

} // namespace platform::randr
