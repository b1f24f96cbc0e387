// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene graph the 3-D view draws: a tree of nodes, each with a frame matrix relative to its
// parent (rows = the node's X, Y, Z axes and its origin, row vectors; see rotation/orientation.h),
// plus two positional lights and a perspective camera.
//
// Shapes lie along their node's Y axis (the up vector) and are centred on the node's origin:
// a cylinder has its bottom cap (bottom radius) at -height/2 and its top cap (top radius) at
// +height/2, a cone its base disc at -height/2 and its apex at +height/2, a sphere its poles on the
// Y axis, a torus (a ring) its centre line in the XZ plane. Slices divide a shape around its axis,
// stacks along it; a torus has slices along its ring and stacks around its tube.
#include "scene/vectors.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace scene {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color &, const Color &) = default;
};

struct Material {
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    Color diffuse{0.8f, 0.8f, 0.8f, 1};
    Color emission{0, 0, 0, 1};
    Color specular{0, 0, 0, 1};
};

enum class ShapeKind { Group, Cylinder, Cone, Sphere, Torus };

// Parts of a cylinder (side, bottom and top cap) and of a cone (side, base).
enum Part : unsigned { Side = 1u, BottomCap = 2u, TopCap = 4u, Base = BottomCap };

// One polygon of a shape's surface in the node's own coordinates, counter-clockwise seen from
// outside; 3 or 4 corners, each with its normal.
struct Polygon {
    int corners = 3;
    Vec3 position[4];
    Vec3 normal[4];
};

class Scene;

class Node {
public:
    Node(Scene *scene, Node *parent, QString name, ShapeKind kind);
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    const QString &name() const { return name_; }
    ShapeKind kind() const { return kind_; }
    Node *parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>> &children() const { return children_; }
    Node *addChild(const QString &name, ShapeKind kind);

    // Frame matrix relative to the parent. Writing it redraws the view.
    const Matrix4 &matrix() const { return matrix_; }
    void setMatrix(const Matrix4 &m);

    // Sets the up vector as given (not normalised): the Y row becomes `up`, the Z row the node's
    // stored direction made perpendicular to it (another perpendicular unit vector when the two
    // are parallel) and the X row up x Z. A shape thus lies along `up`, |up| times its height long.
    void setUpVector(Vec3 up);
    // Direction (the Z row) that setUpVector keeps perpendicular to the up vector.
    Vec3 storedDirection() const { return direction_; }
    void setStoredDirection(Vec3 d) { direction_ = d; }

    // Hidden nodes are not drawn, nor is anything below them.
    bool isVisible() const { return visible_; }
    void setVisible(bool v);

    // Geometry (shapes only). Setting slices or stacks rebuilds the shape; values below the
    // smallest sensible ones (3 slices, 1 stack; a sphere 2 stacks) are raised to them.
    float height() const { return height_; }
    float bottomRadius() const { return bottomRadius_; }
    float topRadius() const { return topRadius_; }
    float radius() const { return bottomRadius_; } // of a sphere
    unsigned parts() const { return parts_; }
    int slices() const { return slices_; }
    int stacks() const { return stacks_; }
    void setSlices(int n);
    void setStacks(int n);
    void setGeometry(float height, float bottomRadius, float topRadius, unsigned parts, int slices, int stacks);

    // Materials. The front diffuse colour is the one the program changes at run time.
    const Material &front() const { return front_; }
    const Material &back() const { return back_; }
    void setFront(const Material &m);
    void setBack(const Material &m);
    Color frontDiffuse() const { return front_.diffuse; }
    void setFrontDiffuse(Color c);

    // Front faces drawn as lines.
    bool wireframe() const { return wireframe_; }
    void setWireframe(bool w);
    // Blends by alpha (source alpha, one minus source alpha).
    bool blended() const { return blended_; }
    void setBlended(bool b);

    // The surface in the node's own coordinates (empty for a group), rebuilt after a change.
    const std::vector<Polygon> &polygons() const;

private:
    void changed();

    Scene *scene_;
    Node *parent_;
    QString name_;
    ShapeKind kind_;
    std::vector<std::unique_ptr<Node>> children_;
    Matrix4 matrix_ = identityMatrix();
    Vec3 direction_{0, 0, 1};
    bool visible_ = true;
    float height_ = 1, bottomRadius_ = 0.5f, topRadius_ = 0.5f;
    unsigned parts_ = Side;
    int slices_ = 16, stacks_ = 1;
    Material front_, back_;
    bool wireframe_ = false;
    bool blended_ = false;
    mutable std::vector<Polygon> polygons_;
    mutable bool polygonsValid_ = false;
};

struct Light {
    QString name;
    Vec3 position;
    Color ambient, diffuse, specular;
};

struct Camera {
    QString name;
    Vec3 position{0, 0, 5};
    Vec3 direction{0, 0, -1};
    Vec3 up{0, 1, 0};
    float focalLength = 70;
    float depthOfView = 100;
};

class Scene {
public:
    Scene();
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // The root draws nothing; the program's nodes are its children.
    Node &root() { return *root_; }
    const Node &root() const { return *root_; }
    // The node of that name anywhere in the tree, or nullptr.
    Node *find(const QString &name) const;

    std::vector<Light> lights;
    Camera camera;
    // What shows where no shape is drawn.
    Color background{0, 0, 0, 1};

    // Called after every change of a node (the view redraws on it).
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    void notifyChanged()
    {
        if (onChange_)
            onChange_();
    }

private:
    std::unique_ptr<Node> root_;
    std::function<void()> onChange_;
};

// Frame matrix of a node given its direction (Z row), up vector (Y row) and position (origin);
// the X row is up x direction.
Matrix4 frameFromDirectionUp(Vec3 direction, Vec3 up, Vec3 position);

} // namespace scene
