// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The view widget: projection, focal length, frame rate, signals and the start-up picture.
#include "platform/system.h"
#include "programview.h"
#include "scene/earlygl.h"
#include "scene/gimbal.h"
#include "scene/software.h"
#include "scene/viewer.h"
#include "wait.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <utility>
#include <vector>

using scene::Vec3;
using scene::Viewer;
using namespace lumastra::test;

namespace {

// The view's frame matrix in the model's type (exactly).
rotation::Matrix4 modelMatrix(const scene::Matrix4 &m)
{
    rotation::Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = m[i][j];
    return r;
}

// A clock the test moves by hand.
struct FakeClock {
    std::uint32_t now = 5000;
    FakeClock()
    {
        platform::setTickSource([this] { return now; });
    }
    ~FakeClock() { platform::setTickSource({}); }
};

bool showAndWait(Viewer &v)
{
    v.show();
    return QTest::qWaitForWindowExposed(&v) && QTest::qWaitFor([&] { return v.framesDrawn() > 0; });
}

} // namespace

TEST(Projection, NearPlaneAndFieldOfViewAtTheStoredViewSize)
{
    const scene::Projection p = scene::projectionFor(78, 491, 411, 96);
    EXPECT_NEAR(p.nearPlane, 2.0 * 78 * 96 / (25.4 * 491), 1e-9);
    EXPECT_NEAR(p.farPlane, p.nearPlane + 100, 1e-9);
    EXPECT_NEAR(p.halfWidth, 0.5, 1e-12);
    EXPECT_NEAR(p.halfHeight, 411.0 / 982, 1e-12);
    EXPECT_NEAR(p.horizontalFieldOfViewDegrees(), 45, 0.5);
    // A tall view: the height is the larger side.
    const scene::Projection t = scene::projectionFor(78, 200, 400, 96);
    EXPECT_NEAR(t.halfWidth, 0.25, 1e-12);
    EXPECT_NEAR(t.halfHeight, 0.5, 1e-12);
    EXPECT_NEAR(t.nearPlane, 2.0 * 78 * 96 / (25.4 * 400), 1e-9);
}

TEST(Viewer, FocalLengthNotAbove0BecomesOne)
{
    Viewer v;
    QSignalSpy spy(&v, &Viewer::focalLengthChanged);
    for (auto [in, out] : {std::pair{78.f, 78.f}, {0.f, 1.f}, {-5.f, 1.f}, {NAN, 1.f}, {110.f, 110.f}}) {
        v.setFocalLength(in);
        EXPECT_EQ(v.focalLength(), out) << in;
    }
    EXPECT_EQ(spy.count(), 3); // 78, 1, 110: unchanged values are not announced
}

TEST(Viewer, FramesPerSecondCountsTheFirstIntervalTwice)
{
    FakeClock clock;
    Viewer v;
    v.resize(100, 80);
    EXPECT_EQ(v.framesPerSecond(), 0);
    v.grabFramebuffer(); // frame 1 at 5000
    clock.now = 5100;
    EXPECT_EQ(v.framesPerSecond(), 0);
    clock.now = 5010;
    v.grabFramebuffer(); // frame 2 at 5010
    EXPECT_FLOAT_EQ(v.framesPerSecond(), 2 * 1000.f / (10 + 10));
    clock.now = 5030;
    v.grabFramebuffer(); // frame 3 at 5030
    EXPECT_FLOAT_EQ(v.framesPerSecond(), 3 * 1000.f / (30 + 10));
    clock.now = 6030; // idle time lowers the average
    EXPECT_FLOAT_EQ(v.framesPerSecond(), 3 * 1000.f / (1030 + 10));
    // Across the wrap of the 32-bit counter.
    FakeClock wrap;
    wrap.now = 0xFFFFFFF0u;
    Viewer w;
    w.resize(100, 80);
    w.grabFramebuffer();
    wrap.now = 0x00000010u;
    w.grabFramebuffer();
    EXPECT_FLOAT_EQ(w.framesPerSecond(), 2 * 1000.f / (32 + 32));
}

TEST(Viewer, DrawsOnlyWhenSomethingChanged)
{
    ProgramView v;
    v.resize(200, 150);
    QSignalSpy after(&v, &Viewer::afterRender);
    ASSERT_TRUE(showAndWait(v));
    WAIT_UNTIL(after.count() > 0); // every frame is announced
    // Idle: no frame comes by itself, however long the event loop runs.
    letTimePass();
    const int idle = v.framesDrawn();
    letTimePass();
    EXPECT_EQ(v.framesDrawn(), idle);
    EXPECT_EQ(after.count(), idle);

    // Paints without a change show the stored frame: a panel over the view shown and hidden,
    // a repaint.
    {
        QWidget cover(&v);
        cover.setGeometry(10, 10, 100, 80);
        for (int i = 0; i < 5; ++i) {
            cover.show();
            QCoreApplication::processEvents();
            cover.hide();
            QCoreApplication::processEvents();
        }
        v.repaint();
        QCoreApplication::processEvents();
        EXPECT_EQ(v.framesDrawn(), idle);
    }

    struct Change {
        const char *what;
        std::function<void()> run;
    };
    const std::vector<Change> changes{
        {"matrix",
         [&] {
             v.node("uklad_nowy")->setMatrix(rotation::TurnFrame(rotation::IdentityMatrix(), {0, 0, 1}, -0.1));
         }},
        {"visibility", [&] { v.node("prosta")->setVisible(true); }},
        {"colour",
         [&] {
             v.node("osnowaX")->setFrontDiffuse({1, 1, 0, 1});
         }},
        {"slices", [&] { v.node("kula")->setSlices(12); }},
        {"invalidate", [&] { v.invalidate(); }},
    };
    for (const Change &c : changes) {
        const int before = v.framesDrawn();
        const int emitted = after.count();
        c.run();
        EXPECT_TRUE(waitUntil([&] { return v.framesDrawn() > before; }, c.what));
        EXPECT_TRUE(waitUntil([&] { return after.count() > emitted; }, c.what));
    }
}

TEST(Viewer, MouseSignalsCarryButtonStateAndViewPixels)
{
    Viewer v;
    v.resize(300, 200);
    ASSERT_TRUE(showAndWait(v));
    EXPECT_EQ(v.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy press(&v, &Viewer::mousePressed);
    QSignalSpy move(&v, &Viewer::mouseMoved);

    QTest::mousePress(&v, Qt::RightButton, Qt::ShiftModifier, QPoint(40, 30));
    ASSERT_EQ(press.count(), 1);
    EXPECT_EQ(press[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(press[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(press[0][2].value<Qt::MouseButtons>(), Qt::RightButton);
    EXPECT_EQ(press[0][3].toInt(), 40);
    EXPECT_EQ(press[0][4].toInt(), 30);
    QTest::mouseRelease(&v, Qt::RightButton, Qt::ShiftModifier, QPoint(40, 30));

    QMouseEvent drag(QEvent::MouseMove, QPointF(120, 70), v.mapToGlobal(QPointF(120, 70)), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QCoreApplication::sendEvent(&v, &drag);
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 6), v.mapToGlobal(QPointF(5, 6)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &hover);
    ASSERT_EQ(move.count(), 2);
    EXPECT_EQ(move[0][0].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_EQ(move[0][1].value<Qt::MouseButtons>(), Qt::LeftButton);
    EXPECT_EQ(move[0][2].toInt(), 120);
    EXPECT_EQ(move[0][3].toInt(), 70);
    EXPECT_EQ(move[1][1].value<Qt::MouseButtons>(), Qt::NoButton);
    EXPECT_EQ(move[1][2].toInt(), 5);
}

// The start-up picture at the stored view size: black background, the orange ball in the middle,
// the new frame's blue Z axis above it and its green Y axis to its right.
TEST(Viewer, StartUpPicture)
{
    ProgramView v;
    v.resize(491, 411);
    v.setFocalLength(78);
    ASSERT_TRUE(showAndWait(v));
    const QImage img = v.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("LUMASTRA_SAVE_PICTURE"))
        img.save(qEnvironmentVariable("LUMASTRA_SAVE_PICTURE"));
    ASSERT_EQ(img.width(), int(491 * v.devicePixelRatioF()));
    const double dpr = v.devicePixelRatioF();

    // Where a point of the new frame lands on the screen.
    const scene::Projection p = v.projection();
    const scene::Matrix4 &base = v.node("uklad_bazowy")->matrix();
    auto pixel = [&](Vec3 local) {
        const rotation::Vec3 w = rotation::TransformDirection(local, modelMatrix(base));
        const double depth = 5 - w.z;
        const double sx = p.nearPlane * w.x / depth / p.halfWidth, sy = p.nearPlane * w.y / depth / p.halfHeight;
        return QPoint(int(std::lround((v.width() / 2.0 * (1 + sx)) * dpr)),
                      int(std::lround((v.height() / 2.0 * (1 - sy)) * dpr)));
    };
    auto colour = [&](QPoint at) { return QColor(img.pixel(at)); };

    for (QPoint corner : {QPoint(2, 2), QPoint(img.width() - 3, 2), QPoint(2, img.height() - 3),
                          QPoint(img.width() - 3, img.height() - 3)})
        EXPECT_EQ(colour(corner), QColor(Qt::black)) << corner.x() << "," << corner.y();

    const QColor ball = colour(pixel({0, 0, 0}));
    EXPECT_GT(ball.red(), 120) << ball.name().toStdString();
    EXPECT_GT(ball.red(), ball.green() + 40) << ball.name().toStdString();
    EXPECT_GT(ball.green(), ball.blue() + 20) << ball.name().toStdString();

    const QColor z = colour(pixel({0, 0, 0.7f}));
    EXPECT_GT(z.blue(), 120) << z.name().toStdString();
    EXPECT_GT(z.blue(), 2 * std::max(z.red(), z.green())) << z.name().toStdString();
    EXPECT_LT(pixel({0, 0, 0.7f}).y(), pixel({0, 0, 0}).y() - 40 * dpr); // above the ball

    const QColor y = colour(pixel({0, 0.7f, 0}));
    EXPECT_GT(y.green(), 120) << y.name().toStdString();
    EXPECT_GT(y.green(), 2 * std::max(y.red(), y.blue())) << y.name().toStdString();
    EXPECT_GT(pixel({0, 0.7f, 0}).x(), pixel({0, 0, 0}).x() + 40 * dpr); // right of the ball

    // The X axis points at the viewer: red close to the ball, towards the lower left.
    const QColor x = colour(pixel({0.7f, 0, 0}));
    EXPECT_GT(x.red(), 2 * std::max(x.green(), x.blue())) << x.name().toStdString();

    // The rod is hidden: the base Y axis (grey-green) shows where it lies; shown, it covers it in yellow.
    const QPoint rodAt = pixel({0, -1.2f, 0});
    EXPECT_GT(colour(rodAt).green(), colour(rodAt).red() + 20) << colour(rodAt).name().toStdString();
    v.node("prosta")->setVisible(true);
    const QImage withRod = v.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QColor rod(withRod.pixel(rodAt));
    EXPECT_GT(rod.red(), 100) << rod.name().toStdString();
    EXPECT_GT(rod.green(), 100) << rod.name().toStdString();
    EXPECT_LT(rod.blue(), rod.red() / 2) << rod.name().toStdString();
}

// Without OpenGL (the pictures drawn with no display) the scene is drawn as OpenGL draws it: each
// corner lit and the colours running smoothly across the faces, so the ball shows no facets; the
// nearer surface in front, the gimbal's rings see-through, the end frame in lines.
TEST(Viewer, WithoutOpenGlTheSceneIsShadedAsWithIt)
{
    ProgramView v;
    v.resize(491, 411);
    v.setFocalLength(78);
    v.node("uklad_nowy")->setMatrix(rotation::RotationOperator(rotation::Vec3{0.6f, 0.8f, 0}, 0.7f));
    for (const char *part : {"oskoncowaX", "oskoncowaY", "oskoncowaZ", "oskoncowaXs", "oskoncowaYs", "oskoncowaZs"})
        v.node(part)->setVisible(true);
    scene::GimbalNodes gimbal(v.scene());
    gimbal.show(rotation::gimbalRings(rotation::Tkombinacja(7), false, 30, 50, 10), {});

    const QImage gl = v.renderImage(v.size()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(v.drawsWithoutOpenGl()) << "this display offers no OpenGL";
    QImage soft(v.size(), QImage::Format_RGB32);
    scene::drawWithoutOpenGl(v.scene(), v.projection(), soft);
    if (qEnvironmentVariableIsSet("LUMASTRA_SAVE_PICTURE")) {
        gl.save(qEnvironmentVariable("LUMASTRA_SAVE_PICTURE") + QStringLiteral("-gl.png"));
        soft.save(qEnvironmentVariable("LUMASTRA_SAVE_PICTURE") + QStringLiteral("-soft.png"));
    }
    const auto difference = [](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    };
    // Only the edges of shapes may differ by more than a little (a pixel's centre on one side or
    // the other); inside the ball, around the middle of the view, the shading is the same.
    int far = 0, ballFar = 0, ballPixels = 0;
    const QPoint middle(v.width() / 2, v.height() / 2);
    for (int y = 0; y < gl.height(); ++y)
        for (int x = 0; x < gl.width(); ++x) {
            const int d = difference(gl.pixel(x, y), soft.pixel(x, y));
            far += d > 24;
            if (QLineF(QPointF(x, y), QPointF(middle)).length() < 12) {
                ++ballPixels;
                ballFar += d > 8;
            }
        }
    EXPECT_LT(far, gl.width() * gl.height() / 100) << "pixels far from the OpenGL picture";
    EXPECT_EQ(ballFar, 0) << "pixels of the ball shaded otherwise, of " << ballPixels;
}

// A view whose context is lost when the test says so, as a driver reset leaves it.
class LosingViewer : public ProgramView {
public:
    bool lose = false;

protected:
    bool contextLost() override { return std::exchange(lose, false) || Viewer::contextLost(); }
};

// A lost context is replaced on the next frame, which OpenGL draws as before; the loss is reported
// once, however often it happens.
TEST(Viewer, MakesANewContextWhenTheOldOneIsLost)
{
    LosingViewer v;
    v.resize(160, 120);
    ASSERT_TRUE(showAndWait(v));
    ASSERT_FALSE(v.drawsWithoutOpenGl()) << "this display offers no OpenGL";
    const QImage drawn = v.grabFramebuffer();
    const int frames = v.framesDrawn();

    testing::internal::CaptureStderr();
    std::vector<QImage> afterLoss;
    for (int loss = 0; loss < 2; ++loss) {
        v.lose = true;
        afterLoss.push_back(v.grabFramebuffer());
    }
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(v.contextsRemade(), 2);
    EXPECT_EQ(v.framesDrawn(), frames + 2);
    for (const QImage &image : afterLoss)
        EXPECT_EQ(image, drawn); // the painter's picture is a different one
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("OpenGL"), std::string::npos) << err;
    EXPECT_FALSE(v.drawsWithoutOpenGl());
}

// The context made ahead on another thread (as the program starts) goes to the first view to
// draw, which draws the same picture as a view that made its own; the next view makes its own.
TEST(Viewer, TakesTheContextMadeAheadAndDrawsTheSame)
{
    // There the first small frame is drawn of the scene the program hands over.
    int built = 0;
    scene::prepareOpenGl([&built](scene::Scene &s) {
        ++built;
        scene::buildProgramScene(s);
    });
    scene::waitForOpenGl();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QOpenGLContext::supportsThreadedOpenGL()) {
        EXPECT_EQ(built, 1);
    }
    auto picture = [](Viewer &v) {
        v.resize(160, 120);
        v.setFocalLength(78);
        EXPECT_TRUE(showAndWait(v));
        EXPECT_FALSE(v.drawsWithoutOpenGl());
        return v.grabFramebuffer();
    };
    ProgramView ahead;
    const QImage first = picture(ahead);
    ProgramView own;
    EXPECT_EQ(picture(own), first);
    EXPECT_EQ(ahead.contextsRemade(), 0);
}

// A context made ahead that no view took, when the program ends by exit() from within its event
// loop (Qt's end when the X server dies): the end is quiet, with the exit code asked for.
TEST(ViewerDeathTest, AContextMadeAheadThatNoViewTookLetsExitEndQuietly)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !QOpenGLContext::supportsThreadedOpenGL())
        GTEST_SKIP() << "no context is made ahead here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            scene::prepareOpenGl({});
            scene::waitForOpenGl();
            QTimer::singleShot(0, [] { std::exit(1); });
            QCoreApplication::exec();
        },
        ::testing::ExitedWithCode(1), "");
}
