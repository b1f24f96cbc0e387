// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up trace: with LUMASTRA_TRACE_STARTUP=1 in the environment, the program writes one
// line on standard error for each phase of its start-up, from its start to the first frame of the
// 3-D view on the screen, with the milliseconds the phase took and the processor time the main
// thread spent in it (on a busy machine the first grows with the load, the second hardly):
//
//   lumastra: start-up: fonts 2.9 ms (processor 2.7 ms)
//
// and at the end the whole time. The phases: application (options, formulas, the application
// object, the display's modes), fonts, layout (the window built from its layout, the display
// switched), scale (the layout at the window's scale, its formulas drawn), OpenGL (the wait for
// the window system's OpenGL part, loaded on the thread that makes the view's context), first
// frame (from showing the window to the first frame of the view; the view waits there for its
// context as far as it is not made by then).
// They are contiguous: each ends where the next begins, so that the lines add up to the whole.
// Outside a traced start (tests, later windows) the calls do nothing.
namespace startuptrace {

// Starts the trace when LUMASTRA_TRACE_STARTUP is 1: the first phase begins now.
void begin();
// Whether a traced start is under way.
bool active();
// The phase under way ends now, under `name`; the next one begins.
void phaseDone(const char *name);
// The last phase ends under `name`, then the whole time; the trace is over.
void finish(const char *name);

} // namespace startuptrace
