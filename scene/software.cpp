// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/software.h"

#include "scene/vectors.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace scene {
namespace {

struct D3 {
    double x = 0, y = 0, z = 0;
};

D3 operator-(D3 a, D3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(D3 a, D3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 d3(Vec3 v)
{
    return {v.x, v.y, v.z};
}

// Row vector times a frame matrix: a point takes the origin row, a direction does not.
D3 apply(const Matrix4 &m, D3 v, bool point)
{
    D3 r{v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
         v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
    if (point) {
        r.x += m[3][0];
        r.y += m[3][1];
        r.z += m[3][2];
    }
    return r;
}

struct Face {
    QPolygonF corners;
    double depth; // distance along the view direction, for drawing the far faces first
    QColor colour;
    bool outline;
};

class Painter {
public:
    Painter(const Scene &scene, const Projection &p, QSize size) : scene_(scene), p_(p), size_(size)
    {
        const EyeAxes eye = eyeAxes(scene.camera);
        eye_ = d3(scene.camera.position);
        fwd_ = d3(eye.forward);
        side_ = d3(eye.side);
        up_ = d3(eye.up);
    }

    void collect(const Node &n, const std::vector<const Matrix4 *> &chain)
    {
        if (!n.isVisible())
            return;
        std::vector<const Matrix4 *> own = chain;
        own.insert(own.begin(), &n.matrix()); // this node's matrix is applied first
        if (n.kind() != ShapeKind::Group)
            for (const Polygon &poly : n.polygons())
                face(n, poly, own);
        for (const auto &c : n.children())
            collect(*c, own);
    }

    void paint(QImage &image)
    {
        std::stable_sort(faces_.begin(), faces_.end(), [](const Face &a, const Face &b) { return a.depth > b.depth; });
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Face &f : faces_) {
            if (f.outline) {
                painter.setPen(QPen(f.colour, 1));
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(QPen(f.colour, 0.8)); // closes the seams between neighbouring faces
                painter.setBrush(f.colour);
            }
            painter.drawPolygon(f.corners);
        }
    }

private:
    D3 toWorld(const std::vector<const Matrix4 *> &chain, D3 v, bool point) const
    {
        for (const Matrix4 *m : chain)
            v = apply(*m, v, point);
        return v;
    }

    // Ambient of the scene and of each light, and each light's diffuse share, as fixed-function
    // lighting works them out (no specular: the materials have none).
    double lit(const Node &n, D3 p, D3 normal, int channel) const
    {
        auto c = [channel](const Color &col) { return channel == 0 ? col.r : channel == 1 ? col.g : col.b; };
        const Material &m = n.front();
        double v = c(m.emission) + 0.2 * c(m.ambient);
        for (const Light &l : scene_.lights) {
            const D3 toLight = unit(d3(l.position) - p);
            v += c(l.ambient) * c(m.ambient) + std::max(0.0, dot(normal, toLight)) * c(l.diffuse) * c(m.diffuse);
        }
        return std::clamp(v, 0.0, 1.0);
    }

    void face(const Node &n, const Polygon &poly, const std::vector<const Matrix4 *> &chain)
    {
        QPolygonF corners;
        double depth = 0, rgb[3] = {};
        for (int i = 0; i < poly.corners; ++i) {
            const D3 w = toWorld(chain, d3(poly.position[i]), true);
            const D3 normal = unit(toWorld(chain, d3(poly.normal[i]), false));
            for (int ch = 0; ch < 3; ++ch)
                rgb[ch] += lit(n, w, normal, ch) / poly.corners;
            const D3 e = w - eye_;
            const double along = dot(e, fwd_);
            if (along < p_.nearPlane)
                return; // nothing of this scene comes that close; such a face is left out
            const double x = p_.nearPlane * dot(e, side_) / along / p_.halfWidth;
            const double y = p_.nearPlane * dot(e, up_) / along / p_.halfHeight;
            corners << QPointF((x + 1) / 2 * size_.width(), (1 - y) / 2 * size_.height());
            depth += along / poly.corners;
        }
        // Front faces wind counter-clockwise on the screen (clockwise with y running down).
        double area = 0;
        for (int i = 0; i < corners.size(); ++i) {
            const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
        if (area >= 0)
            return;
        // A blended shape is as opaque as its diffuse colour, as lighting gives it.
        const float alpha = n.blended() ? std::clamp(n.front().diffuse.a, 0.0f, 1.0f) : 1.0f;
        faces_.push_back(
            {corners, depth, QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]), alpha), n.wireframe()});
    }

    const Scene &scene_;
    Projection p_;
    QSize size_;
    D3 eye_, fwd_, side_, up_;
    std::vector<Face> faces_;
};

} // namespace

void drawWithoutOpenGl(const Scene &scene, const Projection &projection, QImage &image)
{
    image.fill(Qt::black);
    Painter painter(scene, projection, image.size());
    painter.collect(scene.root(), {});
    painter.paint(image);
}

} // namespace scene
