// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/node.h"

#include "scene/vectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene {

namespace {

Vec3 add(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 scale(Vec3 a, long double k)
{
    return {float(a.x * k), float(a.y * k), float(a.z * k)};
}
// Accumulates in long double, so the thresholds 1e-14 and 1e-20 in Builder::polygon are tested
// against products that float arithmetic has not rounded.
long double dot(Vec3 a, Vec3 b)
{
    return (long double)a.x * b.x + (long double)a.y * b.y + (long double)a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b)
{
    return crossProduct(a, b);
}

// Collects the polygons of a shape; corners are turned round when they do not face `outward`.
class Builder {
public:
    explicit Builder(std::vector<Polygon> &out) : out_(out) {}

    void polygon(std::initializer_list<Vec3> pos, std::initializer_list<Vec3> nor, Vec3 outward)
    {
        // Up to four corners fit in Polygon; `pos` and `nor` must have the same count, and it must
        // be 3 or 4.
        Polygon p;
        p.corners = int(pos.size());
        std::copy(pos.begin(), pos.end(), p.position);
        std::copy(nor.begin(), nor.end(), p.normal);
        // Drop corners that coincide (the apex of a cone closes a quad into a triangle).
        int n = 0;
        // Each corner is compared with the one before it, cyclically. For example, on a cone's
        // last stack r1 is 0, so p11 and p01 both lie on the apex; p01 is dropped and the quad
        // becomes the triangle p00, p10, p11. A triangle keeps all its corners.
        for (int i = 0; i < p.corners; ++i) {
            const Vec3 d = sub(p.position[i], p.position[(i + p.corners - 1) % p.corners]);
            if (dot(d, d) > 1e-14L || p.corners == 3) {
                p.position[n] = p.position[i];
                p.normal[n] = p.normal[i];
                ++n;
            }
        }
        // Two or fewer distinct corners add nothing. A one-stack sphere's quads collapse this way,
        // which is why a sphere needs at least 2 stacks.
        if (n < 3)
            return;
        p.corners = n;
        // The face normal comes from the first three corners. A near-zero normal (collinear
        // corners) is skipped, such as a cap wedge of a two-slice tube, whose edges point in
        // opposite directions.
        const Vec3 face = cross(sub(p.position[1], p.position[0]), sub(p.position[2], p.position[0]));
        if (dot(face, face) < 1e-20L)
            return;
        // Positions and normals are reversed together so each corner keeps its own normal while
        // the winding turns counter-clockwise as seen along `outward`.
        if (dot(face, outward) < 0) {
            std::reverse(p.position, p.position + n);
            std::reverse(p.normal, p.normal + n);
        }
        out_.push_back(p);
    }

private:
    std::vector<Polygon> &out_;
};

// Radial unit vector at angle a around the Y axis.
Vec3 radial(long double a)
{
    // Angle 0 gives +Z and angle pi/2 gives +X.
    return {float(std::sin(a)), 0, float(std::cos(a))};
}

// Each slice is a wedge from a0 to a1. Its side is split into `stacks` quads from bottom to top,
// and its caps are triangles fanned from the axis. The wedge's middle radial `em` tells Builder
// which way is outside.
void buildTube(Builder &b, float height, float rb, float rt, unsigned parts, int slices, int stacks)
{
    const long double h = height;
    const long double y0 = -h / 2;
    const long double step = 2 * std::numbers::pi_v<long double> / slices;
    const Vec3 down{0, -1, 0}, up{0, 1, 0};
    for (int i = 0; i < slices; ++i) {
        const long double a0 = i * step, a1 = (i + 1) * step, am = (i + 0.5L) * step;
        const Vec3 e0 = radial(a0), e1 = radial(a1), em = radial(am);
        if (parts & Side) {
            // Smooth normals of the slanted side: h along the radius, (rb - rt) along the axis.
            const Vec3 n0 = unit(add(scale(e0, h), scale(up, rb - rt)));
            const Vec3 n1 = unit(add(scale(e1, h), scale(up, rb - rt)));
            for (int s = 0; s < stacks; ++s) {
                const long double f0 = (long double)s / stacks, f1 = (long double)(s + 1) / stacks;
                const long double r0 = rb + (rt - rb) * f0, r1 = rb + (rt - rb) * f1;
                const float ya = float(y0 + h * f0), yb = float(y0 + h * f1);
                const Vec3 p00 = add(scale(e0, r0), Vec3{0, ya, 0});
                const Vec3 p10 = add(scale(e1, r0), Vec3{0, ya, 0});
                const Vec3 p11 = add(scale(e1, r1), Vec3{0, yb, 0});
                const Vec3 p01 = add(scale(e0, r1), Vec3{0, yb, 0});
                b.polygon({p00, p10, p11, p01}, {n0, n1, n1, n0}, em);
            }
        }
        // A radius of 0 has no disc. setGeometry forces a cone's top radius to 0, so a cone never
        // gets a top cap.
        if ((parts & BottomCap) && rb > 0) {
            const Vec3 c{0, float(y0), 0};
            b.polygon({c, add(c, scale(e0, rb)), add(c, scale(e1, rb))}, {down, down, down}, down);
        }
        if ((parts & TopCap) && rt > 0) {
            const Vec3 c{0, float(-y0), 0};
            b.polygon({c, add(c, scale(e0, rt)), add(c, scale(e1, rt))}, {up, up, up}, up);
        }
    }
}

// Theta runs from 0 at the +Y pole to pi at -Y. Each position is its unit normal times the radius,
// so the normals are exact. Quads at the poles have two coinciding corners, and Builder turns them
// into triangles.
void buildSphere(Builder &b, float radius, int slices, int stacks)
{
    const long double pi = std::numbers::pi_v<long double>;
    auto point = [](long double theta, long double a) {
        return Vec3{float(std::sin(theta) * std::sin(a)), float(std::cos(theta)), float(std::sin(theta) * std::cos(a))};
    };
    for (int j = 0; j < stacks; ++j) {
        const long double t0 = pi * j / stacks, t1 = pi * (j + 1) / stacks;
        for (int i = 0; i < slices; ++i) {
            const long double a0 = 2 * pi * i / slices, a1 = 2 * pi * (i + 1) / slices;
            const Vec3 n00 = point(t0, a0), n01 = point(t0, a1), n11 = point(t1, a1), n10 = point(t1, a0);
            const Vec3 mid = point((t0 + t1) / 2, (a0 + a1) / 2);
            b.polygon({scale(n00, radius), scale(n10, radius), scale(n11, radius), scale(n01, radius)},
                      {n00, n10, n11, n01}, mid);
        }
    }
}

// A ring about the Y axis: its centre line of radius `ring` in the XZ plane, its tube of radius
// `tube`; `slices` along the ring, `stacks` around the tube.
void buildTorus(Builder &b, float ring, float tube, int slices, int stacks)
{
    const long double pi = std::numbers::pi_v<long double>;
    auto normal = [](long double a, long double t) {
        return Vec3{float(std::cos(t) * std::sin(a)), float(std::sin(t)), float(std::cos(t) * std::cos(a))};
    };
    auto point = [&](long double a, long double t) {
        const Vec3 centre = scale(radial(a), ring);
        return add(centre, scale(normal(a, t), tube));
    };
    // The outward hint for each quad is the tube normal at the quad's centre.
    for (int i = 0; i < slices; ++i) {
        const long double a0 = 2 * pi * i / slices, a1 = 2 * pi * (i + 1) / slices;
        for (int j = 0; j < stacks; ++j) {
            const long double t0 = 2 * pi * j / stacks, t1 = 2 * pi * (j + 1) / stacks;
            b.polygon({point(a0, t0), point(a1, t0), point(a1, t1), point(a0, t1)},
                      {normal(a0, t0), normal(a1, t0), normal(a1, t1), normal(a0, t1)},
                      normal((a0 + a1) / 2, (t0 + t1) / 2));
        }
    }
}

// The fewest stacks a shape of the kind can have.
int fewestStacks(ShapeKind kind)
{
    return kind == ShapeKind::Sphere ? 2 : kind == ShapeKind::Torus ? 3 : 1;
}

} // namespace

// Nothing is normalised, so the lengths of `up` and `direction` scale the Y and Z axes. The X row
// is up x direction; for example, up Y and direction Z give X.
Matrix4 frameFromDirectionUp(Vec3 direction, Vec3 up, Vec3 position)
{
    Matrix4 m = identityMatrix();
    const Vec3 x = cross(up, direction);
    const Vec3 rows[3] = {x, up, direction};
    for (int r = 0; r < 3; ++r) {
        m[r][0] = rows[r].x;
        m[r][1] = rows[r].y;
        m[r][2] = rows[r].z;
        m[r][3] = 0;
    }
    m[3][0] = position.x;
    m[3][1] = position.y;
    m[3][2] = position.z;
    m[3][3] = 1;
    return m;
}

Node::Node(Scene *scene, Node *parent, QString name, ShapeKind kind)
    : scene_(scene), parent_(parent), name_(std::move(name)), kind_(kind)
{}

Node *Node::addChild(const QString &name, ShapeKind kind)
{
    // Each child sits in its own heap allocation, so the returned pointer stays valid when
    // children_ grows. The vector moves only the unique_ptrs.
    children_.push_back(std::make_unique<Node>(scene_, this, name, kind));
    return children_.back().get();
}

void Node::changed()
{
    // A node without a scene changes silently.
    if (scene_)
        scene_->notifyChanged();
}

void Node::setMatrix(const Matrix4 &m)
{
    matrix_ = m;
    changed();
}

void Node::setUpVector(Vec3 up)
{
    // The stored direction, made perpendicular to the up vector.
    const long double uu = dot(up, up);
    // The result is the Z row; direction_ itself is never rewritten here. The origin row is kept,
    // and the X, Y and Z rows are replaced outright.
    Vec3 dir = unit(direction_);
    if (uu > 0) {
        const Vec3 u = unit(up);
        Vec3 d = sub(dir, scale(u, dot(dir, u)));
        // Example: with up (0,0,2) and stored direction (0,0,1), d is zero. The X axis has dot 0
        // with u, and Y does not replace it because the test is strict, so the Z row becomes
        // (1,0,0).
        if (dot(d, d) < 1e-6L) {
            // Parallel: take the world axis least aligned with the up vector.
            const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            const Vec3 *best = &axes[0];
            for (const Vec3 &a : axes)
                if (std::fabs(dot(a, u)) < std::fabs(dot(*best, u)))
                    best = &a;
            d = sub(*best, scale(u, dot(*best, u)));
        }
        dir = unit(d);
    }
    const Vec3 origin{matrix_[3][0], matrix_[3][1], matrix_[3][2]};
    matrix_ = frameFromDirectionUp(dir, up, origin);
    changed();
}

void Node::setVisible(bool v)
{
    // Only a real change notifies the scene.
    if (visible_ == v)
        return;
    visible_ = v;
    changed();
}

void Node::setSlices(int n)
{
    // For example, setSlices(2) stores 3. With two slices, each cap triangle's edges point in
    // opposite directions and Builder drops the triangle.
    n = std::max(3, n);
    if (n == slices_)
        return;
    slices_ = n;
    // Clearing the flag makes the next polygons() call rebuild the shape. Material and flag
    // setters leave the cache alone because polygons carry no colour.
    polygonsValid_ = false;
    changed();
}

void Node::setStacks(int n)
{
    n = std::max(fewestStacks(kind_), n);
    if (n == stacks_)
        return;
    stacks_ = n;
    polygonsValid_ = false;
    changed();
}

void Node::setGeometry(float height, float bottomRadius, float topRadius, unsigned parts, int slices, int stacks)
{
    height_ = height;
    bottomRadius_ = bottomRadius;
    // A sphere reads only bottomRadius_. A torus reads bottomRadius_ as its ring radius and
    // topRadius_ as its tube radius.
    topRadius_ = kind_ == ShapeKind::Cone ? 0 : topRadius;
    parts_ = parts;
    slices_ = std::max(3, slices);
    stacks_ = std::max(fewestStacks(kind_), stacks);
    polygonsValid_ = false;
    changed();
}

void Node::setFront(const Material &m)
{
    front_ = m;
    changed();
}

void Node::setBack(const Material &m)
{
    back_ = m;
    changed();
}

void Node::setFrontDiffuse(Color c)
{
    if (front_.diffuse == c)
        return;
    front_.diffuse = c;
    changed();
}

void Node::setWireframe(bool w)
{
    wireframe_ = w;
    changed();
}

void Node::setBlended(bool b)
{
    blended_ = b;
    changed();
}

const std::vector<Polygon> &Node::polygons() const
{
    // The cache is mutable, so a const caller triggers the rebuild lazily on its first call after
    // a geometry change.
    if (polygonsValid_)
        return polygons_;
    polygons_.clear();
    Builder b(polygons_);
    switch (kind_) {
    case ShapeKind::Group:
        break;
    case ShapeKind::Cylinder:
    case ShapeKind::Cone:
        buildTube(b, height_, bottomRadius_, topRadius_, parts_, slices_, stacks_);
        break;
    case ShapeKind::Sphere:
        buildSphere(b, bottomRadius_, slices_, stacks_);
        break;
    case ShapeKind::Torus:
        buildTorus(b, bottomRadius_, topRadius_, slices_, stacks_);
        break;
    }
    polygonsValid_ = true;
    return polygons_;
}

// Every node is built with this scene's pointer, so every change in the tree reaches this scene's
// change handler.
Scene::Scene() : root_(std::make_unique<Node>(this, nullptr, QStringLiteral("scena"), ShapeKind::Group)) {}

namespace {
Node *findIn(const Node &n, const QString &name)
{
    // The search is depth-first, and the root's own name is never tested. With duplicate names, a
    // match under an earlier child wins over a later sibling.
    for (const auto &c : n.children()) {
        if (c->name() == name)
            return c.get();
        if (Node *f = findIn(*c, name))
            return f;
    }
    return nullptr;
}
} // namespace

Node *Scene::find(const QString &name) const
{
    return findIn(*root_, name);
}

} // namespace scene
