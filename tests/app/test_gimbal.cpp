// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The gimbal rings in the window: they follow every turn and case, show the lock, hide during an
// Euler task, and turn step by step in the Euler animation.
#include "app/AnimationTimeline.h"
#include "app/Language.h"
#include "app/MainForm.h"
#include "platform/system.h"
#include "program.h"
#include "rotation/gimbal.h"
#include "rotation/panel_values.h"
#include "scene/gimbal.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>
#include <functional>
#include <string>

using lumastra::test::control;
using namespace rotation;

namespace {

long double dot(Vec3 a, Vec3 b)
{
    return (long double)a.x * b.x + (long double)a.y * b.y + (long double)a.z * b.z;
}

class GimbalView : public lumastra::test::ShownForm {
protected:
    scene::Node &node(const char *name) { return *form->viewer()->node(QString::fromLatin1(name)); }
    void clickButton(const char *name)
    {
        auto *b = control<TQimActiveBtn>(*form, name);
        const QPoint p = b->mapTo(form.get(), QPoint(b->width() / 2, b->height() / 2));
        QTest::mouseMove(form->windowHandle(), p);
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, p);
    }
    // The ring's frame in the base frame, as the view draws it.
    Matrix4 ringFrame(int ring) { return node(scene::kRingNodes[std::size_t(ring)]).parent()->matrix(); }
    // The line of a ring's pins in the base frame.
    Vec3 pinLine(int ring)
    {
        const scene::Node &pin = node(scene::kRingPinNodes[std::size_t(2 * ring)]);
        const Vec3 at{pin.matrix()[3][0], pin.matrix()[3][1], pin.matrix()[3][2]};
        const Vec3 d = TransformDirection(at, ringFrame(ring));
        const long double n = std::sqrt(dot(d, d));
        return {double(d.x / n), double(d.y / n), double(d.z / n)};
    }
    bool ringsDrawn() { return node("gimbal").isVisible(); }
};

} // namespace

TEST_F(GimbalView, RingsFollowEveryTurnAndEveryCase)
{
    ASSERT_FALSE(ringsDrawn());
    QTest::keyClick(form.get(), Qt::Key_G);
    ASSERT_TRUE(form->gimbal().asked());
    ASSERT_TRUE(ringsDrawn());

    auto *selector = control<TWyborKombinacjiEulera>(*form, "kombinacje");
    struct Input {
        const char *what;
        std::function<void()> act;
    };
    const Input inputs[] = {
        {"a step about the base X", [&] { clickButton("rotX0plus"); }},
        {"a step about the own Z", [&] { clickButton("rotZplus"); }},
        {"a trackball drag",
         [&] {
             form->viewerMouseDown(Qt::LeftButton, {}, Qt::LeftButton, 200, 150);
             form->viewerMouseMove({}, Qt::LeftButton, 240, 170);
         }},
        {"an Euler entry", [&] { control<TQimSpin>(*form, "euler_b1")->setValue(50); }},
        {"the case Z Y Z", [&] { selector->setKombinacja(1); }},
        {"new axes", [&] { selector->setWgStarych(false); }},
        {"a line entry", [&] { control<TQimSpin>(*form, "prosta_kat")->setValue(-70); }},
        {"the case Y X Z", [&] { selector->setKombinacja(12); }},
    };
    for (const Input &in : inputs) {
        in.act();
        const FrameSession &s = form->session();
        // The innermost ring holds the new frame.
        const Matrix4 &inner = ringFrame(kInnerRing), &frame = s.newFrame();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(inner[r][c], frame[r][c], 2e-5) << in.what;
        // The outer ring turns about the base axis of the case's first step (new axes) or of its
        // last (old axes).
        const int step = s.oldAxes() ? 3 : 1;
        const Vec3 fixed = axisVector(os_kroku(Tkombinacja(s.eulerCase()), step));
        EXPECT_NEAR(std::fabs(dot(pinLine(kOuterRing), fixed)), 1, 1e-5) << in.what;
    }

    // Hidden and shown again, the rings stand where the frame is now.
    clickButton("btnGimbal");
    EXPECT_FALSE(ringsDrawn());
    clickButton("rotY0minus");
    clickButton("btnGimbal");
    ASSERT_TRUE(ringsDrawn());
    EXPECT_NEAR(ringFrame(kInnerRing)[1][2], form->session().newFrame()[1][2], 2e-5);
}

class GimbalLockLine : public lumastra::test::WithProgramFonts<> {
protected:
    void TearDown() override { language::use(language::Language::Polish); }
};

TEST_F(GimbalLockLine, AppearsExactlyAtTheSingularValuesAndFitsInBothLanguages)
{
    struct Row {
        int k;
        bool old;
        float beta; // entered as the first set's middle angle
        bool line;
        const char *formula; // the part of the line that says what stays fixed
    };
    // "X Y Z " (7) has three axes, "Z Y Z " (1) its first and third the same; the panel shows whole
    // degrees.
    const Row rows[] = {
        {7, true, 90, true, "α₁−γ₁"},    {7, false, 90, true, "α₁+γ₁"},    {7, true, -90, true, "α₁+γ₁"},
        {7, true, 89.6f, true, nullptr}, {7, true, 89.4f, false, nullptr}, {7, true, 80, false, nullptr},
        {1, false, 0, true, "α₁+γ₁"},    {1, true, 180, true, "α₁−γ₁"},    {1, false, 1, false, nullptr},
        {1, false, 90, false, nullptr},
    };
    for (const language::Language lang : {language::Language::Polish, language::Language::English}) {
        ASSERT_TRUE(language::use(lang));
        TForm1 form(QStringList{}, nullptr, 1);
        ASSERT_TRUE(lumastra::test::showAt(form));
        auto *line = control<TLabel>(form, "lblGimbalLock");
        const QFontMetrics metrics(line->font());
        for (const Row &r : rows) {
            const std::string what = std::to_string(r.k) + (r.old ? " old " : " new ") + std::to_string(r.beta);
            form.session().setCase(r.k, r.old);
            form.session().apply(Turn::eulerSet(30, r.beta, 20));
            EXPECT_EQ(line->isVisible(), r.line) << what;
            if (!r.line)
                continue;
            if (r.formula) {
                EXPECT_TRUE(line->Caption().contains(QString::fromUtf8(r.formula)))
                    << what << ": " << line->Caption().toStdString();
            }
            EXPECT_LE(metrics.horizontalAdvance(line->Caption()), line->width()) << line->Caption().toStdString();
            EXPECT_LE(metrics.height(), line->height());
            EXPECT_FALSE(line->accessibleDescription().isEmpty());
            // The view's description says the same, once the rings are shown.
            const QString locked = TForm1::tr(
                "Przegub jest zablokowany: osie pierścieni zewnętrznego i wewnętrznego leżą na jednej prostej.");
            EXPECT_FALSE(form.viewer()->accessibleDescription().contains(locked)) << what;
            form.gimbal().setAsked(true);
            EXPECT_TRUE(form.viewer()->accessibleDescription().contains(locked)) << what;
            form.gimbal().setAsked(false);
        }
    }
}

TEST(GimbalPicture, TheRingsAreDrawnAndTheLockLooksDifferent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "display" : "no display");
        // The program's picture of the 3-D view at the Euler angles given, with or without the rings.
        const auto view = [&](const char *beta, bool gimbal) {
            const QString file = dir.filePath(QStringLiteral("%1-%2.png").arg(beta).arg(gimbal));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (!display) {
                env.remove(QStringLiteral("DISPLAY"));
                env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            }
            // Mesa's driver, unloaded before a child's leak check, leaves allocations no suppression can
            // name; leaks are the in-process tests' business.
            const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
            QStringList args{QStringLiteral("--euler"),
                             QStringLiteral("Z Y X"),
                             QStringLiteral("10"),
                             QString::fromLatin1(beta),
                             QStringLiteral("20"),
                             QStringLiteral("--screenshot"),
                             file};
            if (gimbal)
                args << QStringLiteral("--gimbal");
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QString::fromUtf8(LUMASTRA_PROGRAM), args);
            EXPECT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            const QImage img(file);
            EXPECT_FALSE(img.isNull()) << file.toStdString();
            const qreal dpr = img.width() / 800.0;
            return img.copy(QRect(QPoint(12, 49) * dpr, QSize(491, 411) * dpr));
        };
        const QImage plain = view("60", false), rings = view("60", true);
        const QImage plainLocked = view("90", false), locked = view("90", true);
        ASSERT_FALSE(plain.isNull() || rings.isNull() || plainLocked.isNull() || locked.isNull());

        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                changed += plain.pixel(x, y) != rings.pixel(x, y);
        EXPECT_GT(changed, 1500) << "the rings are drawn";

        // The warning colour, orange, which the ball's own orange shares: what the rings add of it.
        const auto warning = [](const QImage &img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c(img.pixel(x, y));
                    n += c.red() > 170 && c.red() - c.green() > 70 && c.green() > 40 && c.blue() < 70;
                }
            return n;
        };
        EXPECT_LT(std::abs(warning(rings) - warning(plain)), 150) << "far from the lock";
        EXPECT_GT(warning(locked) - warning(plainLocked), 400) << "at the lock";
    }
}

// The Euler animation on a fake clock: every wait sees the rings as drawn then.
class GimbalAnimation : public GimbalView {
protected:
    struct Seen {
        std::uint32_t ms;
        std::array<double, 3> angles;
        Matrix4 inner, drawn;
    };
    void SetUp() override
    {
        GimbalView::SetUp();
        platform::setTickSource([this] { return now; });
        form->setEventLoopWait([this](std::uint32_t ms) {
            now += ms;
            seen.push_back({ms, form->gimbal().angles(), ringFrame(kInnerRing), node("uklad_nowy").matrix()});
        });
    }
    void TearDown() override { platform::setTickSource({}); }
    std::uint32_t now = 1000;
    std::vector<Seen> seen;
};

// A recording steps the animation by the timeline the window plays: it shows the frames, the rod
// and the rings that the window's animation shows, in the same order, at the same moments.
TEST_F(GimbalAnimation, ARecordingShowsWhatTheWindowsAnimationShows)
{
    struct Shown {
        Matrix4 drawn;
        bool rod;
        Vec3 axis;
        int step;
        std::array<double, 3> turned;
        bool operator==(const Shown &o) const
        {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    if (std::fabs(drawn[r][c] - o.drawn[r][c]) > 1e-6f)
                        return false;
            return rod == o.rod && (!rod || (axis.x == o.axis.x && axis.y == o.axis.y && axis.z == o.axis.z)) &&
                   step == o.step && turned == o.turned;
        }
    };
    const auto shown = [](const FrameSession &s) {
        const FrameSession::EulerProgress &p = s.eulerProgress();
        return Shown{s.shownNewFrame(), s.rodVisible(), s.rodAxis(), p.step, {p.turned[0], p.turned[1], p.turned[2]}};
    };
    const auto addChange = [](std::vector<Shown> &list, const Shown &now) {
        if (list.empty() || !(list.back() == now))
            list.push_back(now);
    };
    form->gimbal().setAsked(true);
    const struct {
        AnimationTimeline::Kind kind;
        const char *button;
    } animations[] = {{AnimationTimeline::Kind::Line, "btnAnimacjaProsta"},
                      {AnimationTimeline::Kind::EulerFirstSet, "btnAnimacjaEuler1"},
                      {AnimationTimeline::Kind::EulerSecondSet, "btnAnimacjaEuler2"}};
    for (const auto &a : animations) {
        SCOPED_TRACE(a.button);
        form->session().setCase(9, false); // "Z' X' Y'"
        form->session().apply(Turn::eulerSet(12, -7, 5));
        // Each change with the millisecond it is shown from, counted from the start.
        std::vector<Shown> window;
        std::vector<std::uint32_t> windowAt;
        const std::uint32_t start = now;
        form->setEventLoopWait([&](std::uint32_t ms) {
            const std::size_t before = window.size();
            addChange(window, shown(form->session()));
            if (window.size() > before)
                windowAt.push_back(now - start);
            now += ms;
        });
        clickButton(a.button);

        FrameSession session;
        session.setCase(9, false);
        session.apply(Turn::eulerSet(12, -7, 5));
        AnimationTimeline timeline(session, a.kind);
        std::vector<Shown> recording;
        std::vector<std::uint32_t> recordingAt;
        for (std::uint32_t ms = 0; !timeline.finished(); ++ms) {
            timeline.advanceTo(ms);
            const std::size_t before = recording.size();
            if (session.animating())
                addChange(recording, shown(session));
            if (recording.size() > before)
                recordingAt.push_back(ms);
        }
        ASSERT_GT(window.size(), 10u);
        ASSERT_EQ(recording.size(), window.size());
        for (std::size_t i = 0; i < window.size(); ++i) {
            ASSERT_TRUE(recording[i] == window[i]) << "change " << i << " of " << window.size();
            // At the same moment: the window's waits end a millisecond past theirs at most, and
            // that never adds up.
            EXPECT_LE(recordingAt[i], windowAt[i]) << "change " << i;
            EXPECT_LE(windowAt[i], recordingAt[i] + 1) << "change " << i;
        }
    }
}

TEST_F(GimbalAnimation, OnlyTheRingOfTheCurrentStepTurns)
{
    form->gimbal().setAsked(true);
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old ? "old axes" : "new axes");
        form->session().setCase(9, old); // "Z X Y"
        form->session().apply(Turn::eulerSet(40, -30, 25));
        const double *set = form->session().panelValues().euler1;
        const int target[3] = {FrameSession::wholeDegrees(set[0]), FrameSession::wholeDegrees(set[1]),
                               FrameSession::wholeDegrees(set[2])};
        seen.clear();
        clickButton("btnAnimacjaEuler1");
        ASSERT_FALSE(seen.empty());
        int step = 0; // the step under way: a pause of a second begins and ends each
        bool turning = false;
        for (const Seen &s : seen) {
            if (s.ms > 100) {
                turning = !turning;
                step += turning;
            }
            // The steps before this one stand at their angles, the ones after at 0; this one turns.
            for (int i = 1; i <= 3; ++i) {
                if (i < step)
                    EXPECT_NEAR(s.angles[i - 1], target[i - 1], 1e-3) << "step " << step;
                else if (i > step)
                    EXPECT_EQ(s.angles[i - 1], 0) << "step " << step;
                else
                    EXPECT_LE(std::fabs(s.angles[i - 1]), std::abs(target[i - 1]) + 1e-3) << "step " << step;
            }
            // The innermost ring holds the frame as drawn.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(s.inner[r][c], s.drawn[r][c], 1e-4) << "step " << step;
        }
        EXPECT_EQ(step, 3);
        // Afterwards the rings show the panel's set again.
        EXPECT_EQ(form->gimbal().angles()[1], set[1]);
    }
}
