// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gimbal in the 3-D view: three nested rings around the new frame's ball, outside the reach of
// its arrows, each pivoted on two pins along the axis it turns about and drawn in that axis'
// colour. The rings are see-through, drawn after everything else, so that they never hide an arrow.
// Near gimbal lock the outer and the inner ring take on the warning colour, and at the lock they
// glow in it.
#include "rotation/gimbal.h"
#include "scene/node.h"

#include <array>

namespace scene {

// How one ring looks besides its axis' colour.
struct RingLook {
    float approach = 0; // 0 .. 1: how near the lock its axis is (1: at the lock)
    bool locked = false;
};

// The looks of the rings (outer, middle, inner) as they stand at `lock`: the outer and the inner
// ring show how near the lock their axes are; the middle ring keeps its own colour.
std::array<RingLook, 3> ringLooks(const rotation::GimbalLock &lock);

// The radii of the rings' centre lines, from the outside in, and of their tubes.
inline constexpr float kRingRadius[3] = {1.36f, 1.30f, 1.24f};
inline constexpr float kRingTube = 0.02f;

// The colours of the look: the warning colour, and how see-through a ring is.
inline constexpr Color kRingWarning{1, 0.42f, 0, 1};
inline constexpr float kRingAlpha = 0.6f;

class GimbalNodes {
public:
    // Adds the gimbal's nodes to the scene, under the base frame "uklad_bazowy" after everything
    // else, hidden.
    explicit GimbalNodes(Scene &scene);

    // Shows the rings turned as `rings` says, each with its look.
    void show(const rotation::GimbalRings &rings, const std::array<RingLook, 3> &looks);
    void hide();
    bool isVisible() const;

    // The ring node of ring r (kOuterRing ..), its pins, and the group of all of it.
    Node *ring(int r) const { return rings_[r].ring; }
    Node *pin(int r, int end) const { return rings_[r].pins[end]; }
    Node *group() const { return group_; }

private:
    struct Parts {
        Node *frame = nullptr; // the ring's frame
        Node *ring = nullptr;
        Node *pins[2] = {};
    };
    Node *group_ = nullptr;
    Parts rings_[3];
};

// The names of the ring nodes, for the level of detail, and of their pins.
extern const std::array<const char *, 3> kRingNodes;
extern const std::array<const char *, 6> kRingPinNodes;

} // namespace scene
