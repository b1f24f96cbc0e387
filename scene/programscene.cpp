// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's scene as data: one row per node, in drawing order, parents before children.
#include "scene/programscene.h"

#include <array>

namespace scene {
namespace {

constexpr Color kBaseAxis{0.29f, 0.46f, 0.43f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBall{0.8f, 0.498039f, 0.196078f, 1};

constexpr Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
constexpr Vec3 kZero{0, 0, 0};

enum Flags : unsigned { None = 0, Hidden = 1, Wire = 2, Blend = 4 };

struct Row {
    const char *name;
    const char *parent; // nullptr: child of the scene root
    ShapeKind kind;
    Vec3 up; // the Y row
    Vec3 direction; // the Z row
    Vec3 position;
    float height, bottomRadius, topRadius;
    unsigned parts;
    int slices, stacks;
    Color diffuse;
    unsigned flags;
};

// A direction perpendicular to the up vector: Z for the X and Y axes, -Y for the Z axis.
constexpr Vec3 dirFor(Vec3 up)
{
    return up.z != 0 ? Vec3{0, -1, 0} : kZ;
}

constexpr Row axis(const char *name, const char *parent, ShapeKind kind, Vec3 up, float offset, float height, float rb,
                   float rt, unsigned parts, int slices, Color c, unsigned flags)
{
    return {name,  parent, kind, up, dirFor(up), Vec3{up.x * offset, up.y * offset, up.z * offset}, height, rb, rt,
            parts, slices, 1,    c,  flags};
}

constexpr auto G = ShapeKind::Group;
constexpr auto Cyl = ShapeKind::Cylinder;
constexpr auto Cone = ShapeKind::Cone;
constexpr unsigned SideBottom = Side | BottomCap;
constexpr unsigned SideBase = Side | Base;

const std::array kRows{
    // The base frame in its start-up orientation: Z up on the screen, Y to the right, X towards the viewer.
    Row{kBaseFrameNode,
        nullptr,
        G,
        {0.9396926f, -0.1169778f, 0.3213938f},
        {0, 0.9396926f, 0.3420201f},
        kZero,
        0,
        0,
        0,
        0,
        0,
        0,
        {},
        None},
    axis("osbazowaX", kBaseFrameNode, Cyl, kX, 0, 3, 0.02f, 0.02f, Side, 5, kBaseAxis, None),
    axis("osbazowaY", kBaseFrameNode, Cyl, kY, 0, 3, 0.02f, 0.02f, Side, 5, kBaseAxis, None),
    axis("osbazowaZ", kBaseFrameNode, Cyl, kZ, 0, 3, 0.02f, 0.02f, Side, 5, kBaseAxis, None),
    axis("osbazowaXs", kBaseFrameNode, Cone, kX, 1.5f, 0.2f, 0.07f, 0, SideBase, 6, kBaseAxis, None),
    axis("osbazowaYs", kBaseFrameNode, Cone, kY, 1.5f, 0.2f, 0.07f, 0, SideBase, 6, kBaseAxis, None),
    axis("osbazowaZs", kBaseFrameNode, Cone, kZ, 1.5f, 0.2f, 0.07f, 0, SideBase, 6, kBaseAxis, None),
    // The rotation line of the animations.
    Row{kRodNode, kBaseFrameNode, Cyl, kY, kZ, kZero, 3.4f, 0.025f, 0.025f, Side | BottomCap | TopCap, 5, 1, kYellow,
        Hidden},
    // The end frame of the animations, drawn as a wireframe.
    Row{kEndFrameNode, kBaseFrameNode, G, kY, kZ, kZero, 0, 0, 0, 0, 0, 0, {}, None},
    axis(kEndFrameAxisNodes[0], kEndFrameNode, Cyl, kX, 0.5f, 1, 0.05f, 0.05f, SideBottom, 8, kRed, Wire | Hidden),
    axis(kEndFrameAxisNodes[1], kEndFrameNode, Cyl, kY, 0.5f, 1, 0.05f, 0.05f, SideBottom, 8, kGreen, Wire | Hidden),
    axis(kEndFrameAxisNodes[2], kEndFrameNode, Cyl, kZ, 0.5f, 1, 0.05f, 0.05f, SideBottom, 8, kBlue, Wire | Hidden),
    axis(kEndFrameAxisNodes[3], kEndFrameNode, Cone, kX, 1.1f, 0.2f, 0.12f, 0, SideBase, 12, kRed, Wire | Hidden),
    axis(kEndFrameAxisNodes[4], kEndFrameNode, Cone, kY, 1.1f, 0.2f, 0.12f, 0, SideBase, 12, kGreen, Wire | Hidden),
    axis(kEndFrameAxisNodes[5], kEndFrameNode, Cone, kZ, 1.1f, 0.2f, 0.12f, 0, SideBase, 12, kBlue, Wire | Hidden),
    // The new frame with its ball; stored with the identity, on the base frame.
    Row{kNewFrameNode, kBaseFrameNode, G, kY, kZ, kZero, 0, 0, 0, 0, 0, 0, {}, None},
    Row{"kula", kNewFrameNode, ShapeKind::Sphere, kZ, {0, -1, 0}, kZero, 0, 0.3f, 0.3f, 0, 8, 8, kBall, Blend},
    axis("osnowaX", kNewFrameNode, Cyl, kX, 0.5f, 1, 0.05f, 0.05f, SideBottom, 6, kRed, None),
    axis("osnowaY", kNewFrameNode, Cyl, kY, 0.5f, 1, 0.05f, 0.05f, SideBottom, 6, kGreen, None),
    axis("osnowaZ", kNewFrameNode, Cyl, kZ, 0.5f, 1, 0.05f, 0.05f, SideBottom, 6, kBlue, None),
    axis("osnowaXs", kNewFrameNode, Cone, kX, 1.1f, 0.2f, 0.12f, 0, SideBase, 6, kRed, None),
    axis("osnowaYs", kNewFrameNode, Cone, kY, 1.1f, 0.2f, 0.12f, 0, SideBase, 6, kGreen, None),
    axis("osnowaZs", kNewFrameNode, Cone, kZ, 1.1f, 0.2f, 0.12f, 0, SideBase, 6, kBlue, None),
};

} // namespace

void buildProgramScene(Scene &scene)
{
    for (const Row &r : kRows) {
        Node *parent = r.parent ? scene.find(QString::fromLatin1(r.parent)) : &scene.root();
        Node *n = parent->addChild(QString::fromLatin1(r.name), r.kind);
        n->setStoredDirection(r.direction);
        n->setMatrix(frameFromDirectionUp(r.direction, r.up, r.position));
        if (r.kind == ShapeKind::Group)
            continue;
        n->setGeometry(r.height, r.bottomRadius, r.topRadius, r.parts, r.slices, r.stacks);
        Material front; // ambient 0.2, emission and specular black
        front.diffuse = r.diffuse;
        n->setFront(front);
        n->setBack(Material{});
        n->setWireframe(r.flags & Wire);
        n->setBlended(r.flags & Blend);
        n->setVisible(!(r.flags & Hidden));
    }
    scene.lights = {
        {QStringLiteral("swiatlo1"), {10, 20, 20}, {0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}},
        {QStringLiteral("swiatlo2"), {-5, 0, 10}, {0, 0, 0, 1}, {0.4f, 0.4f, 0.4f, 1}, {0, 0, 0, 1}},
    };
    scene.camera = Camera{QStringLiteral("kamera"), {0, 0, 5}, {0, 0, -1}, {0, 1, 0}, 70, 100};
    scene.notifyChanged(); // the lights and the camera, too
}

FrameNodes frameNodes(const Scene &scene)
{
    const auto node = [&scene](const char *name) {
        Node *n = scene.find(QLatin1String(name));
        Q_ASSERT(n);
        return n;
    };
    FrameNodes f;
    f.base = node(kBaseFrameNode);
    f.newFrame = node(kNewFrameNode);
    f.endFrame = node(kEndFrameNode);
    f.rod = node(kRodNode);
    for (std::size_t i = 0; i < f.endFrameAxes.size(); ++i)
        f.endFrameAxes[i] = node(kEndFrameAxisNodes[i]);
    return f;
}

} // namespace scene
