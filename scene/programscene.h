// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own scene. The view draws whatever scene it holds and builds none itself: the
// program builds this one into its view's scene, and hands it to the context made ahead for its
// first small frame.
#include "scene/node.h"

#include <array>

namespace scene {

// Builds the program's scene into `scene`, which holds no nodes yet: the base frame with its axes,
// the rotation line, the end frame and the new frame with its axes and ball under the root, two
// lights and the camera, from one table of data.
void buildProgramScene(Scene &scene);

// The names of the nodes that show a session, as the scene's table spells them (they are data of the
// layout): the base, new and end frames, the rotation line, and the end frame's axes and heads.
inline constexpr const char *kBaseFrameNode = "uklad_bazowy";
inline constexpr const char *kNewFrameNode = "uklad_nowy";
inline constexpr const char *kEndFrameNode = "uklad_koncowy";
inline constexpr const char *kRodNode = "prosta";
inline constexpr std::array<const char *, 6> kEndFrameAxisNodes{"oskoncowaX",  "oskoncowaY",  "oskoncowaZ",
                                                                "oskoncowaXs", "oskoncowaYs", "oskoncowaZs"};

// Those nodes of a scene built by buildProgramScene (each there).
struct FrameNodes {
    Node *base = nullptr, *newFrame = nullptr, *endFrame = nullptr, *rod = nullptr;
    std::array<Node *, 6> endFrameAxes{};
};
FrameNodes frameNodes(const Scene &scene);

} // namespace scene
