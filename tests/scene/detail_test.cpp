// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Focal length for the screen and the level-of-detail steps after each frame.
#include "platform/system.h"
#include "programview.h"
#include "scene/detail.h"
#include "scene/gimbal.h"
#include "scene/viewer.h"
#include "rotation/gimbal.h"
#include "wait.h"

#include <QTest>
#include <gtest/gtest.h>

using scene::Viewer;

TEST(FocalLength, FollowsTheViewsTighterDirectionAndResolution)
{
    struct Case {
        int width, height;
        double ppi;
        float want;
    };
    for (const Case &c : {Case{491, 411, 96, 78}, Case{491, 411, 120, 62.4f}, Case{982, 822, 96, 156},
                          Case{1364, 740, 96, 140.437958f}, Case{800, 411, 96, 78}, Case{491, 1000, 96, 78},
                          Case{245, 411, 96, 38.9205704f}, Case{0, 0, 96, 78.0f / 491}}) {
        EXPECT_FLOAT_EQ(scene::focalLengthForView(c.width, c.height, c.ppi), c.want)
            << c.width << "x" << c.height << " " << c.ppi;
    }
    Viewer v;
    v.resize(1364, 740);
    scene::adjustFocalLength(v);
    EXPECT_FLOAT_EQ(v.focalLength(), scene::focalLengthForView(1364, 740, v.logicalDpiX()));
}

// Whatever the view's shape, the scene with the gimbal's rings is cut nowhere (its edge stays
// black) and is as large, against the view's tighter direction, as in the stored view.
TEST(FocalLength, TheSceneFitsTheViewAtEveryShape)
{
    ProgramView v;
    scene::GimbalNodes gimbal(v.scene());
    gimbal.show(rotation::gimbalRings(rotation::Tkombinacja(7), true, 0, 0, 0), {});
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // The box of everything drawn, in view pixels, and whether the edge is all background.
    struct Drawn {
        QRect box;
        bool edgeClear = true;
    };
    const auto drawnAt = [&v](QSize size) {
        v.resize(size);
        scene::adjustFocalLength(v);
        const QImage img = v.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const double dpr = img.devicePixelRatio();
        Drawn d;
        int left = img.width(), top = img.height(), right = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if ((img.pixel(x, y) & 0xffffff) == 0)
                    continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                if (x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1)
                    d.edgeClear = false;
            }
        d.box = QRect(QPoint(int(left / dpr), int(top / dpr)), QPoint(int(right / dpr), int(bottom / dpr)));
        return d;
    };
    const QSize stored(scene::kDesignViewWidth, scene::kDesignViewHeight);
    const Drawn design = drawnAt(stored);
    ASSERT_TRUE(design.edgeClear);
    ASSERT_GT(design.box.height(), 300); // the rings and the base frame's arrows, not an empty view
    // The views of 1920x1080, 1024x768 and 1280x1024 windows, a strip, a tall view and a small one.
    for (const QSize size :
         {QSize(1364, 740), QSize(715, 579), QSize(785, 722), QSize(1200, 300), QSize(300, 900), QSize(250, 200)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const Drawn d = drawnAt(size);
        EXPECT_TRUE(d.edgeClear);
        const double k = std::min(double(size.width()) / stored.width(), double(size.height()) / stored.height());
        EXPECT_NEAR(d.box.width(), design.box.width() * k, 3 + 0.02 * design.box.width() * k);
        EXPECT_NEAR(d.box.height(), design.box.height() * k, 3 + 0.02 * design.box.height() * k);
        // In the middle of the view, as in the stored one.
        EXPECT_NEAR(d.box.center().x() - size.width() / 2.0, (design.box.center().x() - stored.width() / 2.0) * k, 3);
        EXPECT_NEAR(d.box.center().y() - size.height() / 2.0, (design.box.center().y() - stored.height() / 2.0) * k, 3);
    }
}

namespace {

struct Slices {
    int baseAxis, baseHead, newAxis, newHead, ball;
};

Slices slicesOf(Viewer &v)
{
    const int baseAxis = v.node("osbazowaX")->slices();
    const int baseHead = v.node("osbazowaXs")->slices();
    const int newAxis = v.node("osnowaX")->slices();
    const int newHead = v.node("osnowaXs")->slices();
    for (const char *n : {"osbazowaY", "osbazowaZ"})
        EXPECT_EQ(v.node(n)->slices(), baseAxis) << n;
    for (const char *n : {"osbazowaYs", "osbazowaZs"})
        EXPECT_EQ(v.node(n)->slices(), baseHead) << n;
    for (const char *n : {"osnowaY", "osnowaZ"})
        EXPECT_EQ(v.node(n)->slices(), newAxis) << n;
    for (const char *n : {"osnowaYs", "osnowaZs"})
        EXPECT_EQ(v.node(n)->slices(), newHead) << n;
    EXPECT_EQ(v.node("kula")->stacks(), v.node("kula")->slices());
    return {baseAxis, baseHead, newAxis, newHead, v.node("kula")->slices()};
}

} // namespace

TEST(LevelOfDetail, StepsWhileFastUpTo20)
{
    ProgramView v;
    QString caption = "xxx fps";
    int captions = 0;
    auto setCaption = [&](const QString &c) {
        caption = c;
        ++captions;
    };
    // Stored slices; the first call (no rate yet) changes nothing.
    scene::viewerAfterRender(v, 0, setCaption);
    EXPECT_EQ(captions, 0);
    EXPECT_EQ(v.detailSteps(), 0);
    const Slices s0 = slicesOf(v);
    EXPECT_EQ(s0.baseAxis, 5);
    EXPECT_EQ(s0.baseHead, 6);
    EXPECT_EQ(s0.newAxis, 6);
    EXPECT_EQ(s0.newHead, 6);
    EXPECT_EQ(s0.ball, 8);

    for (int k = 1; k <= 25; ++k) {
        scene::viewerAfterRender(v, 150.4f, setCaption);
        EXPECT_EQ(caption, "150 fps");
        const int steps = std::min(k, 20);
        EXPECT_EQ(v.detailSteps(), steps);
        if (k == 1 || k == 7 || k == 20 || k == 25) {
            const Slices s = slicesOf(v);
            EXPECT_EQ(s.baseAxis, 5 + steps) << k;
            EXPECT_EQ(s.baseHead, 6 + steps) << k;
            EXPECT_EQ(s.newAxis, 6 + steps) << k;
            EXPECT_EQ(s.newHead, 7 + steps) << k; // 6 -> 8 at the first step
            EXPECT_EQ(s.ball, 8 + steps) << k;
        }
    }
    EXPECT_EQ(captions, 25);
    // The rod and the end frame keep their stored slices.
    EXPECT_EQ(v.node("prosta")->slices(), 5);
    EXPECT_EQ(v.node("oskoncowaX")->slices(), 8);
    EXPECT_EQ(v.node("oskoncowaXs")->slices(), 12);
}

TEST(LevelOfDetail, SlowDrawingMakesNoStep)
{
    struct Case {
        float fps;
        const char *caption;
    };
    for (const Case &c : {Case{100, "100 fps"}, Case{99.6f, "100 fps"}, Case{5, "  5 fps"}, Case{42.4f, " 42 fps"},
                          Case{1234.4f, "1234 fps"}}) {
        ProgramView v;
        QString caption;
        scene::viewerAfterRender(v, c.fps, [&](const QString &t) { caption = t; });
        EXPECT_EQ(caption, c.caption) << c.fps;
        EXPECT_EQ(v.detailSteps(), c.fps > 100 ? 1 : 0) << c.fps;
    }
}

// Wired as the program wires it, with a clock that runs fast: the steps follow one another frame
// after frame right after start-up until 20 are done, and then the view falls idle.
TEST(LevelOfDetail, DrivenByTheViewerUntilDoneThenIdle)
{
    std::uint32_t now = 1000;
    platform::setTickSource([&] { return now += 1; });
    {
        ProgramView v;
        QString caption;
        QObject::connect(&v, &Viewer::afterRender,
                         [&] { scene::viewerAfterRender(v, [&](const QString &t) { caption = t; }); });
        v.resize(200, 150);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        ASSERT_TRUE(lumastra::test::waitUntil([&] { return v.detailSteps() == 20; }, "20 steps", 20000));
        EXPECT_EQ(v.node("kula")->slices(), 28);
        EXPECT_TRUE(caption.endsWith(" fps"));
        lumastra::test::letTimePass();
        const int frames = v.framesDrawn();
        lumastra::test::letTimePass();
        EXPECT_EQ(v.framesDrawn(), frames);
    }
    platform::setTickSource({});
}

TEST(LevelOfDetail, TheGimbalsRingsGainDetailWithTheOtherRoundParts)
{
    ProgramView v;
    const scene::GimbalNodes gimbal(v.scene());
    for (int k = 1; k <= 25; ++k)
        scene::viewerAfterRender(v, 150, {});
    for (int r = 0; r < 3; ++r) {
        // 24 slices along the ring and 5 around its tube, one more along it at each of the 20 steps and
        // one more around it at every tenth.
        EXPECT_EQ(gimbal.ring(r)->slices(), 44) << r;
        EXPECT_EQ(gimbal.ring(r)->stacks(), 7) << r;
    }
}
