// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/gimbal.h"

#include "scene/programscene.h"

#include <algorithm>

namespace scene {

const std::array<const char *, 3> kRingNodes{"gimbalOuterRing", "gimbalMiddleRing", "gimbalInnerRing"};
const std::array<const char *, 6> kRingPinNodes{"gimbalOuterPin1",  "gimbalOuterPin2", "gimbalMiddlePin1",
                                                "gimbalMiddlePin2", "gimbalInnerPin1", "gimbalInnerPin2"};

namespace {

constexpr const char *kFrameNodes[3] = {"gimbalOuter", "gimbalMiddle", "gimbalInner"};
// The slices and stacks a ring starts with (the level of detail adds to them: after all its steps
// 44 and 7), and its pins'.
constexpr int kRingSlices = 24, kRingStacks = 5, kPinSlices = 6;
constexpr float kPinRadius = 0.012f;
// How far the outer ring's pins reach beyond it, into the heads of the base frame's axes.
constexpr float kOuterPinReach = 0.05f;

Vec3 unitAxis(int code)
{
    return {code == 0 ? 1.0f : 0.0f, code == 1 ? 1.0f : 0.0f, code == 2 ? 1.0f : 0.0f};
}

// The colour of the new frame's axis of that code.
Color axisColour(int code)
{
    return {code == 0 ? 1.0f : 0.0f, code == 1 ? 1.0f : 0.0f, code == 2 ? 1.0f : 0.0f, 1};
}

float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

Material ringMaterial(int axis, const RingLook &look)
{
    const Color own = axisColour(axis);
    // Nearing the lock the ring turns towards the warning colour and begins to glow in it; at the
    // lock it is the warning colour, glowing.
    const float near = std::clamp(look.approach, 0.0f, 1.0f);
    const float t = look.locked ? 1.0f : near * 0.7f;
    const float glow = look.locked ? 0.35f : near * 0.2f;
    Material m;
    m.diffuse = {mix(own.r, kRingWarning.r, t), mix(own.g, kRingWarning.g, t), mix(own.b, kRingWarning.b, t),
                 look.locked ? 0.75f : kRingAlpha};
    m.emission = {kRingWarning.r * glow, kRingWarning.g * glow, kRingWarning.b * glow, 1};
    return m;
}

void setMaterial(Node *n, const Material &m)
{
    if (n->front().diffuse == m.diffuse && n->front().emission == m.emission)
        return;
    n->setFront(m);
}

// Every change of a node asks for a new frame: only what changed is set.
void setMatrix(Node *n, const Matrix4 &m)
{
    if (!(n->matrix() == m))
        n->setMatrix(m);
}

} // namespace

std::array<RingLook, 3> ringLooks(const rotation::GimbalLock &lock)
{
    RingLook near;
    near.locked = lock.locked;
    near.approach = lock.distance < rotation::kGimbalApproach ? 1 - lock.distance / rotation::kGimbalApproach : 0;
    return {near, RingLook{}, near};
}

GimbalNodes::GimbalNodes(Scene &scene)
{
    Node *base = scene.find(QLatin1String(kBaseFrameNode));
    Node *parent = base ? base : &scene.root();
    group_ = parent->addChild(QStringLiteral("gimbal"), ShapeKind::Group);
    group_->setVisible(false);
    for (int r = 0; r < 3; ++r) {
        Parts &p = rings_[r];
        p.frame = group_->addChild(QString::fromLatin1(kFrameNodes[r]), ShapeKind::Group);
        p.ring = p.frame->addChild(QString::fromLatin1(kRingNodes[std::size_t(r)]), ShapeKind::Torus);
        p.ring->setGeometry(0, kRingRadius[r], kRingTube, 0, kRingSlices, kRingStacks);
        p.ring->setBlended(true);
        const float from = kRingRadius[r], to = r == 0 ? kRingRadius[0] + kOuterPinReach : kRingRadius[r - 1];
        for (int end = 0; end < 2; ++end) {
            Node *pin = p.frame->addChild(QString::fromLatin1(kRingPinNodes[2 * std::size_t(r) + std::size_t(end)]),
                                          ShapeKind::Cylinder);
            pin->setGeometry(to - from, kPinRadius, kPinRadius, Side, kPinSlices, 1);
            pin->setBlended(true);
            p.pins[end] = pin;
        }
    }
}

void GimbalNodes::show(const rotation::GimbalRings &rings, const std::array<RingLook, 3> &looks)
{
    for (int r = 0; r < 3; ++r) {
        const rotation::GimbalRing &g = rings.ring[r];
        Parts &p = rings_[r];
        // The ring lies in the plane of its axis and `across`: its own Y axis (about which a torus
        // is round) is the third axis of its frame.
        const Vec3 axis = unitAxis(g.axis), normal = unitAxis(3 - g.axis - g.across);
        setMatrix(p.ring, frameFromDirectionUp(axis, normal, {}));
        const float from = kRingRadius[r], to = r == 0 ? kRingRadius[0] + kOuterPinReach : kRingRadius[r - 1];
        const float middle = (from + to) / 2;
        for (int end = 0; end < 2; ++end) {
            const float s = end == 0 ? middle : -middle;
            setMatrix(p.pins[end], frameFromDirectionUp(normal, axis, {axis.x * s, axis.y * s, axis.z * s}));
        }
        const Material m = ringMaterial(g.axis, looks[std::size_t(r)]);
        setMaterial(p.ring, m);
        for (Node *pin : p.pins)
            setMaterial(pin, m);
        setMatrix(p.frame, Matrix4(g.frame));
    }
    group_->setVisible(true);
}

void GimbalNodes::hide()
{
    group_->setVisible(false);
}

bool GimbalNodes::isVisible() const
{
    return group_->isVisible();
}

} // namespace scene
