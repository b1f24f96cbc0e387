// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The scene as data: names, tree, stored orientations, shapes' extents and faces.
#include "scene/node.h"
#include "scene/programscene.h"

#include <gtest/gtest.h>

#include <cmath>

using scene::Matrix4;
using scene::Node;
using scene::Vec3;

namespace {

Vec3 times(Vec3 v, const Matrix4 &m) // a point: v x M including the origin row
{
    const double d[3] = {double(v.x) * m[0][0] + double(v.y) * m[1][0] + double(v.z) * m[2][0],
                         double(v.x) * m[0][1] + double(v.y) * m[1][1] + double(v.z) * m[2][1],
                         double(v.x) * m[0][2] + double(v.y) * m[1][2] + double(v.z) * m[2][2]};
    return {float(d[0] + m[3][0]), float(d[1] + m[3][1]), float(d[2] + m[3][2])};
}

double dot(Vec3 a, Vec3 b)
{
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}
Vec3 sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

} // namespace

TEST(SceneTable, TreeAndStoredState)
{
    scene::Scene s;
    scene::buildProgramScene(s);
    struct Case {
        const char *name, *parent;
        bool visible, wire;
    };
    const std::vector<Case> cases{
        {"uklad_bazowy", "scena", true, false},
        {"osbazowaX", "uklad_bazowy", true, false},
        {"osbazowaZs", "uklad_bazowy", true, false},
        {"prosta", "uklad_bazowy", false, false},
        {"uklad_koncowy", "uklad_bazowy", true, false},
        {"oskoncowaY", "uklad_koncowy", false, true},
        {"oskoncowaZs", "uklad_koncowy", false, true},
        {"uklad_nowy", "uklad_bazowy", true, false},
        {"kula", "uklad_nowy", true, false},
        {"osnowaX", "uklad_nowy", true, false},
        {"osnowaZs", "uklad_nowy", true, false},
    };
    for (const Case &c : cases) {
        const Node *n = s.find(c.name);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->parent()->name(), c.parent) << c.name;
        EXPECT_EQ(n->isVisible(), c.visible) << c.name;
        EXPECT_EQ(n->wireframe(), c.wire) << c.name;
    }
    EXPECT_EQ(s.find("nic"), nullptr);
    EXPECT_EQ(s.root().children().size(), 1u);
    EXPECT_EQ(s.find("uklad_bazowy")->children().size(), 9u);
    EXPECT_EQ(s.find("uklad_nowy")->children().front()->name(), "kula");
    EXPECT_TRUE(s.find("kula")->blended());
    EXPECT_EQ(s.find("uklad_nowy")->matrix(), scene::identityMatrix());

    const float start[4][4] = {{-0.3420201f, -0.3213938f, 0.8830222f, 0},
                               {0.9396926f, -0.1169778f, 0.3213938f, 0},
                               {0, 0.9396926f, 0.3420201f, 0},
                               {0, 0, 0, 1}};
    const Matrix4 &b = s.find("uklad_bazowy")->matrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(b[r][c], start[r][c], 1e-7) << r << "," << c;

    EXPECT_EQ(s.lights.size(), 2u);
    EXPECT_EQ(s.camera.focalLength, 70.f);
    EXPECT_EQ(s.find("kula")->frontDiffuse(), (scene::Color{0.8f, 0.498039f, 0.196078f, 1}));
    EXPECT_EQ(s.find("osbazowaY")->frontDiffuse(), (scene::Color{0.29f, 0.46f, 0.43f, 1}));
    EXPECT_EQ(s.find("osnowaZs")->front().ambient, (scene::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(s.find("osnowaZs")->back().diffuse, (scene::Color{0.8f, 0.8f, 0.8f, 1}));
}

// Where each shape lies in its frame: from `lo` to `hi` along the axis, `radius` at most around it.
TEST(SceneTable, ShapesSpanTheirStoredLengths)
{
    scene::Scene s;
    scene::buildProgramScene(s);
    struct Case {
        const char *name;
        int axis;
        float lo, hi, radius;
        int slices, stacks;
    };
    const std::vector<Case> cases{
        {"osbazowaX", 0, -1.5f, 1.5f, 0.02f, 5, 1}, {"osbazowaZ", 2, -1.5f, 1.5f, 0.02f, 5, 1},
        {"osbazowaYs", 1, 1.4f, 1.6f, 0.07f, 6, 1}, {"prosta", 1, -1.7f, 1.7f, 0.025f, 5, 1},
        {"oskoncowaX", 0, 0, 1, 0.05f, 8, 1},       {"oskoncowaZs", 2, 1.0f, 1.2f, 0.12f, 12, 1},
        {"osnowaY", 1, 0, 1, 0.05f, 6, 1},          {"osnowaXs", 0, 1.0f, 1.2f, 0.12f, 6, 1},
        {"osnowaZs", 2, 1.0f, 1.2f, 0.12f, 6, 1},   {"kula", 2, -0.3f, 0.3f, 0.3f, 8, 8},
    };
    for (const Case &c : cases) {
        const Node *n = s.find(c.name);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->slices(), c.slices) << c.name;
        EXPECT_EQ(n->stacks(), c.stacks) << c.name;
        float lo = 1e9f, hi = -1e9f, r = 0;
        for (const scene::Polygon &p : n->polygons())
            for (int i = 0; i < p.corners; ++i) {
                const Vec3 q = times(p.position[i], n->matrix());
                const float v[3] = {q.x, q.y, q.z};
                lo = std::min(lo, v[c.axis]);
                hi = std::max(hi, v[c.axis]);
                r = std::max(r, std::hypot(v[(c.axis + 1) % 3], v[(c.axis + 2) % 3]));
            }
        EXPECT_NEAR(lo, c.lo, 1e-5) << c.name;
        EXPECT_NEAR(hi, c.hi, 1e-5) << c.name;
        EXPECT_NEAR(r, c.radius, 1e-5) << c.name;
    }
}

// Every face must look outwards (counter-clockwise from outside), or culling removes the front.
TEST(SceneTable, FacesLookOutwardsAndPartsAreComplete)
{
    scene::Scene s;
    scene::buildProgramScene(s);
    struct Case {
        const char *name;
        std::size_t polygons;
    };
    // Side quads per slice, plus one triangle per slice for each cap.
    const std::vector<Case> cases{{"osbazowaX", 5}, {"osbazowaXs", 12},  {"prosta", 15},
                                  {"osnowaX", 12},  {"oskoncowaYs", 24}, {"kula", 64}};
    for (const Case &c : cases) {
        const Node *n = s.find(c.name);
        EXPECT_EQ(n->polygons().size(), c.polygons) << c.name;
        for (const scene::Polygon &p : n->polygons()) {
            Vec3 centre{0, 0, 0};
            for (int i = 0; i < p.corners; ++i)
                centre = {centre.x + p.position[i].x / p.corners, centre.y + p.position[i].y / p.corners,
                          centre.z + p.position[i].z / p.corners};
            const Vec3 face = scene::crossProduct(sub(p.position[1], p.position[0]), sub(p.position[2], p.position[0]));
            EXPECT_GT(dot(face, centre), 0) << c.name; // the shapes are convex around their own origin
            for (int i = 0; i < p.corners; ++i)
                EXPECT_GT(dot(p.normal[i], face), 0) << c.name;
        }
    }
    Node *ball = s.find("kula");
    ball->setSlices(9);
    ball->setStacks(10);
    EXPECT_EQ(ball->polygons().size(), 90u);
}

TEST(SceneNode, UpVectorTurnsTheRod)
{
    struct Case {
        Vec3 up;
        Vec3 x; // expected X row; NAN where only orthogonality is checked
    };
    const std::vector<Case> cases{
        {{0, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, -1, 0}},
        {{0, 2, 0}, {2, 0, 0}}, // not normalised: twice as long and as wide
        {{0.6f, 0.8f, 0}, {0.8f, -0.6f, 0}},
        {{0, 0, 1}, {NAN, NAN, NAN}}, // along the stored direction: another one is taken
        {{0, 0.6f, 0.8f}, {NAN, NAN, NAN}},
    };
    for (const Case &c : cases) {
        scene::Scene s;
        scene::buildProgramScene(s);
        int changes = 0;
        s.setChangeHandler([&] { ++changes; });
        Node *rod = s.find("prosta");
        rod->setUpVector(c.up);
        EXPECT_EQ(changes, 1);
        const Matrix4 &m = rod->matrix();
        const Vec3 x{m[0][0], m[0][1], m[0][2]}, y{m[1][0], m[1][1], m[1][2]}, z{m[2][0], m[2][1], m[2][2]};
        EXPECT_EQ(y, c.up);
        EXPECT_NEAR(dot(z, z), 1, 1e-6);
        EXPECT_NEAR(dot(z, y), 0, 1e-6);
        EXPECT_NEAR(dot(x, z), 0, 1e-6);
        EXPECT_NEAR(dot(x, y), 0, 1e-6);
        const double len = std::sqrt(dot(c.up, c.up));
        EXPECT_NEAR(std::sqrt(dot(x, x)), len, 1e-6);
        EXPECT_GT(dot(scene::crossProduct(x, y), z), 0); // right-handed, so faces keep looking outwards
        if (!std::isnan(c.x.x)) {
            EXPECT_NEAR(x.x, c.x.x, 1e-6);
            EXPECT_NEAR(x.y, c.x.y, 1e-6);
            EXPECT_NEAR(x.z, c.x.z, 1e-6);
        }
        // The rod's ends lie at +-1.7 times the vector.
        float hi = -1e9f;
        for (const scene::Polygon &p : rod->polygons())
            for (int i = 0; i < p.corners; ++i)
                hi = std::max<float>(hi, float(dot(times(p.position[i], m), c.up) / len));
        EXPECT_NEAR(hi, 1.7 * len, 1e-4);
    }
}
