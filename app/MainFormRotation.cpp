// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: turning the frames by hand: the reset buttons, the twelve rotation buttons with the
// highlight of their axis, and the trackball drag in the 3-D view.
#include "app/MainForm.h"

#include <cmath>

namespace {

using namespace rotation;

constexpr scene::Color kYellow{1, 1, 0, 1};
constexpr scene::Color kBaseAxis{0.29f, 0.46f, 0.43f, 1};
constexpr scene::Color kRed{1, 0, 0, 1};
constexpr scene::Color kGreen{0, 1, 0, 1};
constexpr scene::Color kBlue{0, 0, 1, 1};

// Turns a frame by theta about one of its own axes (a row of its current matrix).
Matrix4 turnAboutOwnAxis(const Matrix4 &m, int row, float thetaDegrees)
{
    return TurnFrame(m, Vec3{m[row][0], m[row][1], m[row][2]}, -DegToRad(thetaDegrees));
}

Vec3 unit(Vec3 v)
{
    const long double k = 1.0L / std::sqrt((long double)v.x * v.x + (long double)v.y * v.y + (long double)v.z * v.z);
    return {float(v.x * k), float(v.y * k), float(v.z * k)};
}

// The shift state is exactly one mouse button: no key, no other button.
bool exactly(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, Qt::MouseButton button)
{
    return modifiers == Qt::NoModifier && buttons == Qt::MouseButtons(button);
}

} // namespace

void TForm1::btnWyzerujBazowyPress(QObject *, Qt::MouseButton, int)
{
    // Z up on the screen, Y to the right, X towards the viewer.
    Matrix4 m = IdentityMatrix();
    m = turnAboutOwnAxis(m, 0, -90);
    m = turnAboutOwnAxis(m, 2, -90);
    m = turnAboutOwnAxis(m, 1, 20);
    m = turnAboutOwnAxis(m, 2, -20);
    const Vec3 y = unit({m[1][0], m[1][1], m[1][2]});
    const Vec3 z = unit({m[2][0], m[2][1], m[2][2]});
    const Vec3 x = CrossProduct(y, z);
    const Vec3 rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        m[r][0] = rows[r].x;
        m[r][1] = rows[r].y;
        m[r][2] = rows[r].z;
    }
    wezel(QStringLiteral("uklad_bazowy")).setMatrix(m);
    OdswiezPanele();
}

void TForm1::btnWyzerujNowyPress(QObject *, Qt::MouseButton, int)
{
    wezel(QStringLiteral("uklad_nowy")).setMatrix(IdentityMatrix());
    OdswiezPanele();
}

void TForm1::rotPress(QObject *Sender, Qt::MouseButton Button, int Count)
{
    auto *btn = qobject_cast<TQimActiveBtn *>(Sender);
    if (!btn)
        return;
    // One step at once, one after 200 ms, then 20 a second while held.
    if (Count == 2)
        btn->setInterval(50);

    // The button's name says it all: "plus" or not, the axis letter, "0" for the base frame's axes.
    const QString name = btn->objectName();
    const float step = DegToRad(Button == Qt::LeftButton ? 1.0f : 5.0f);
    const float phi = name.contains(QLatin1String("plus")) ? -step : step;
    Vec3 axis = name.contains(QLatin1Char('X'))   ? Vec3{1, 0, 0}
                : name.contains(QLatin1Char('Y')) ? Vec3{0, 1, 0}
                                                  : Vec3{0, 0, 1};
    scene::Node &nowy = wezel(QStringLiteral("uklad_nowy"));
    const Matrix4 m = nowy.matrix();
    if (!name.contains(QLatin1Char('0')))
        axis = TransformDirection(axis, m);
    nowy.setMatrix(NormalizeRows(TurnFrame(m, axis, phi)));
    OdswiezPanele();
}

void TForm1::rotRelease(QObject *Sender)
{
    if (auto *btn = qobject_cast<TQimActiveBtn *>(Sender))
        btn->setInterval(200);
}

void TForm1::rotDeactivate(QObject *)
{
    for (const char *n : {"osbazowaX", "osbazowaY", "osbazowaZ", "osbazowaXs", "osbazowaYs", "osbazowaZs"})
        wezel(n).setFrontDiffuse(kBaseAxis);
    wezel(QStringLiteral("osnowaX")).setFrontDiffuse(kRed);
    wezel(QStringLiteral("osnowaY")).setFrontDiffuse(kGreen);
    wezel(QStringLiteral("osnowaZ")).setFrontDiffuse(kBlue);
    wezel(QStringLiteral("osnowaXs")).setFrontDiffuse(kRed);
    wezel(QStringLiteral("osnowaYs")).setFrontDiffuse(kGreen);
    wezel(QStringLiteral("osnowaZs")).setFrontDiffuse(kBlue);
}

void TForm1::rotActivate(QObject *Sender)
{
    rotDeactivate(Sender);
    static const struct {
        const char *button1, *button2, *axis;
    } kAxes[] = {
        {"rotX0plus", "rotX0minus", "osbazowaX"}, {"rotY0plus", "rotY0minus", "osbazowaY"},
        {"rotZ0plus", "rotZ0minus", "osbazowaZ"}, {"rotXplus", "rotXminus", "osnowaX"},
        {"rotYplus", "rotYminus", "osnowaY"},     {"rotZplus", "rotZminus", "osnowaZ"},
    };
    const QString name = Sender ? Sender->objectName() : QString();
    for (const auto &a : kAxes) {
        if (name != QLatin1String(a.button1) && name != QLatin1String(a.button2))
            continue;
        const QString axis = QLatin1String(a.axis);
        wezel(axis).setFrontDiffuse(kYellow);
        wezel(axis + QLatin1Char('s')).setFrontDiffuse(kYellow);
        return;
    }
}

void TForm1::viewerMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons, int X, int Y)
{
    ostatnieX_ = X;
    ostatnieY_ = Y;
}

Vec3 TForm1::wektorKuli(int px, int py, bool prawyPrzycisk) const
{
    // A ball of radius r around the middle of the view (in the layout's pixels, so it grows
    // with the layout); a point outside it lies flat on the screen plane.
    const long double r = (prawyPrzycisk ? 230 : 150) * (long double)designScale();
    const int w = ui.viewer->width(), h = ui.viewer->height();
    Vec3 v;
    v.x = float((px - w / 2) / r);
    v.y = float((h / 2 - py) / r);
    const float d = v.x * v.x + v.y * v.y;
    v.z = d < 1 ? float(std::sqrt(1.0L - d)) : 0.0f;
    // The left drag turns the new frame inside the base frame: the vector in base coordinates.
    if (!prawyPrzycisk)
        v = TransformDirection(v, InverseMatrix(wezel(QStringLiteral("uklad_bazowy")).matrix()));
    return v;
}

void TForm1::viewerMouseMove(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons, int X, int Y)
{
    // One step per move event, from the last handled position to this one: moves that the
    // window system merged still turn the whole way the pointer went.
    const bool left = exactly(Modifiers, Buttons, Qt::LeftButton);
    const bool right = exactly(Modifiers, Buttons, Qt::RightButton);
    if (left || right) {
        const Vec3 u = wektorKuli(ostatnieX_, ostatnieY_, right);
        const Vec3 w = wektorKuli(X, Y, right);
        Vec3 axis = CrossProduct(u, w);
        const float c = float(AngleCosine(u, w));
        const float theta = float(ArcCos(c));
        if (axis == Vec3{} && !(c < 0)) {
            // The same direction (a move to the same pixel): nothing to turn.
        } else if (std::isfinite(theta)) {
            if (axis == Vec3{}) {
                // Exactly opposite, both on the screen plane outside the ball: the half turn about
                // the line of sight, which is what the neighbouring moves tend to.
                axis = right ? Vec3{0, 0, 1}
                             : TransformDirection(
                                   Vec3{0, 0, 1},
                                   InverseMatrix(wezel(QStringLiteral("uklad_bazowy")).matrix()));
            }
            scene::Node &node = wezel(left ? QStringLiteral("uklad_nowy") : QStringLiteral("uklad_bazowy"));
            node.setMatrix(NormalizeRows(TurnFrame(node.matrix(), axis, -theta)));
            OdswiezPanele();
        }
    }
    ostatnieX_ = X;
    ostatnieY_ = Y;
}
