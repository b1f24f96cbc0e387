// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/software.h"

#include "scene/vectors.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// A corner on the screen: its place in pixels, one over its distance along the view direction
// (which runs linearly across the screen, so the depth test takes it), and its lit colour.
struct Corner {
    double x = 0, y = 0, inverseDepth = 0;
    double rgb[3] = {};
};

// Draws into the image with a depth buffer, in the order of the scene as OpenGL does: the depth
// test keeps the nearer surface, a blended shape is mixed by its alpha over what lies behind it
// and drawn so far, and the colour of each corner runs smoothly across its polygon.
class Painter {
public:
    Painter(const Scene &scene, const Projection &p, QImage &image)
        : scene_(scene), p_(p), image_(image), w_(image.width()), h_(image.height()),
          depth_(std::size_t(w_) * std::size_t(h_), 0.0f)
    {
        const EyeAxes eye = eyeAxes(scene.camera);
        eye_ = d3(scene.camera.position);
        fwd_ = d3(eye.forward);
        side_ = d3(eye.side);
        up_ = d3(eye.up);
    }

    void draw(const Node &n, const std::vector<const Matrix4 *> &chain)
    {
        if (!n.isVisible())
            return;
        std::vector<const Matrix4 *> own = chain;
        own.insert(own.begin(), &n.matrix()); // this node's matrix is applied first
        if (n.kind() != ShapeKind::Group)
            for (const Polygon &poly : n.polygons())
                face(n, poly, own);
        for (const auto &c : n.children())
            draw(*c, own);
    }

private:
    D3 toWorld(const std::vector<const Matrix4 *> &chain, D3 v, bool point) const
    {
        for (const Matrix4 *m : chain)
            v = apply(*m, v, point);
        return v;
    }

    // Ambient of the scene and of each light, and each light's diffuse share, as fixed-function
    // lighting works them out at a corner (no specular: the materials have none).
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
        Corner corners[4];
        for (int i = 0; i < poly.corners; ++i) {
            const D3 w = toWorld(chain, d3(poly.position[i]), true);
            const D3 normal = unit(toWorld(chain, d3(poly.normal[i]), false));
            Corner &c = corners[i];
            for (int ch = 0; ch < 3; ++ch)
                c.rgb[ch] = lit(n, w, normal, ch);
            const D3 e = w - eye_;
            const double along = dot(e, fwd_);
            if (along < p_.nearPlane)
                return; // nothing of this scene comes that close; such a face is left out
            const double x = p_.nearPlane * dot(e, side_) / along / p_.halfWidth;
            const double y = p_.nearPlane * dot(e, up_) / along / p_.halfHeight;
            c.x = (x + 1) / 2 * w_;
            c.y = (1 - y) / 2 * h_;
            c.inverseDepth = 1 / along;
        }
        // Front faces wind counter-clockwise on the screen (clockwise with y running down).
        double area = 0;
        for (int i = 0; i < poly.corners; ++i) {
            const Corner &a = corners[i], &b = corners[(i + 1) % poly.corners];
            area += a.x * b.y - b.x * a.y;
        }
        if (area >= 0)
            return;
        // A blended shape is as opaque as its diffuse colour, as lighting gives it.
        const double alpha = n.blended() ? std::clamp(double(n.front().diffuse.a), 0.0, 1.0) : 1.0;
        if (n.wireframe()) {
            for (int i = 0; i < poly.corners; ++i)
                line(corners[i], corners[(i + 1) % poly.corners], alpha);
            return;
        }
        for (int i = 1; i + 1 < poly.corners; ++i)
            triangle(corners[0], corners[i], corners[i + 1], alpha);
    }

    // One pixel of a surface at `inverseDepth`: drawn where it is nearer than what is there.
    void pixel(int x, int y, double inverseDepth, const double rgb[3], double alpha)
    {
        float &stored = depth_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
        if (!(float(inverseDepth) > stored))
            return;
        stored = float(inverseDepth);
        auto *row = reinterpret_cast<QRgb *>(image_.scanLine(y));
        const QRgb under = row[x];
        const auto mixed = [alpha](double over, int behind) {
            return int(std::lround(std::clamp(over * alpha * 255 + behind * (1 - alpha), 0.0, 255.0)));
        };
        row[x] = qRgb(mixed(rgb[0], qRed(under)), mixed(rgb[1], qGreen(under)), mixed(rgb[2], qBlue(under)));
    }

    // The pixels whose centres lie in the triangle, each with its colour and depth interpolated
    // from the corners'.
    void triangle(const Corner &a, const Corner &b, const Corner &c, double alpha)
    {
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (area == 0)
            return;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        // The share of a corner at a point: the area of the triangle the point makes with the
        // other two corners, over the whole.
        const auto share = [area](const Corner &p, const Corner &q, double x, double y) {
            return ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)) / area;
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double sa = share(b, c, px, py), sb = share(c, a, px, py), sc = share(a, b, px, py);
                if (sa < 0 || sb < 0 || sc < 0)
                    continue;
                double rgb[3];
                for (int ch = 0; ch < 3; ++ch)
                    rgb[ch] = sa * a.rgb[ch] + sb * b.rgb[ch] + sc * c.rgb[ch];
                pixel(x, y, sa * a.inverseDepth + sb * b.inverseDepth + sc * c.inverseDepth, rgb, alpha);
            }
    }

    // A line one pixel wide from a to b, its colour and depth running along it.
    void line(const Corner &a, const Corner &b, double alpha)
    {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const int steps = std::max(1, int(std::ceil(std::max(std::abs(dx), std::abs(dy)))));
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const int x = int(std::floor(a.x + dx * t)), y = int(std::floor(a.y + dy * t));
            if (x < 0 || y < 0 || x >= w_ || y >= h_)
                continue;
            double rgb[3];
            for (int ch = 0; ch < 3; ++ch)
                rgb[ch] = a.rgb[ch] + (b.rgb[ch] - a.rgb[ch]) * t;
            pixel(x, y, a.inverseDepth + (b.inverseDepth - a.inverseDepth) * t, rgb, alpha);
        }
    }

    const Scene &scene_;
    Projection p_;
    QImage &image_;
    int w_, h_;
    std::vector<float> depth_; // one over the distance of what each pixel shows; 0: nothing yet
    D3 eye_, fwd_, side_, up_;
};

} // namespace

void drawWithoutOpenGl(const Scene &scene, const Projection &projection, QImage &image)
{
    if (image.format() != QImage::Format_RGB32)
        image = QImage(image.size(), QImage::Format_RGB32);
    const Color &b = scene.background;
    image.fill(QColor::fromRgbF(b.r, b.g, b.b));
    Painter painter(scene, projection, image);
    painter.draw(scene.root(), {});
}

} // namespace scene
