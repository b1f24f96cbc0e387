// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program natively on Wayland (weston with its headless backend and desktop shell): the
// window takes the area the compositor gives a maximised window, and the whole layout is on
// the output.
#include "app/MainForm.h"
#include "app/Program.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "servers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

testservers::Weston *g_weston = nullptr;
const QSize kOutput(1280, 800);

// Runs the event loop until `done` holds, for up to 20 s.
template <typename F>
bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QTest::qWait(10);
    return done();
}

// Share of the pixels of `r` in `a` (at `r`) and in `b` (at `r` moved by `offset`) that agree.
double agreement(const QImage &a, const QImage &b, const QRect &r, const QPoint &offset)
{
    int same = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x + offset.x(), y + offset.y());
            same += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) < 24;
        }
    return double(same) / (r.width() * r.height());
}

} // namespace

TEST(NativeWayland, TheMaximisedWindowAndItsWholeLayoutAreOnTheOutput)
{
    ASSERT_NE(g_weston, nullptr);
    REQUIRE_SERVER(g_weston->started());
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    platform::DisplayModes modes(platform::makeSystemDisplayModeBackend());
    EXPECT_EQ(modes.modes().size(), 1u); // nothing to switch to

    QTemporaryDir shots;
    const int code = runProgram(
        {}, &modes, platform::makeSystemFontBackend(), platform::programFolder(), [&](TForm1 &form) {
            QTimer::singleShot(0, &form, [&] {
                // However the checks below end, the window closes and the run ends with it.
                const std::unique_ptr<TForm1, void (*)(TForm1 *)> closeAtTheEnd(&form, [](TForm1 *f) { f->close(); });
                EXPECT_EQ(modes.switchedIndex(), 0);
                // The compositor sizes the maximised window: the output less the shell's panel.
                EXPECT_TRUE(waitFor([&] {
                    return form.isMaximized() && form.height() < kOutput.height() && form.width() == kOutput.width();
                })) << form.width() << "x" << form.height();
                EXPECT_TRUE(waitFor([&] { return form.ui.viewer->framesDrawn() > 0; }));
                const QRect inside = form.rect();
                for (QWidget *w : {static_cast<QWidget *>(form.ui.Panel2), static_cast<QWidget *>(form.ui.Panel6),
                                   static_cast<QWidget *>(form.ui.Panel7), static_cast<QWidget *>(form.ui.Panel5),
                                   static_cast<QWidget *>(form.ui.Panel8), static_cast<QWidget *>(form.ui.panviewer)})
                    EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();

                // On the output: the bottom rows of the window (the rotation buttons) as the window
                // draws them, at the output's bottom edge (once the compositor shows the frame).
                const QImage own = form.grab().toImage();
                const QPoint at(0, kOutput.height() - form.height());
                const QRect rows(5, form.height() - 128, 505, 123);
                double agree = 0;
                QString file;
                for (int attempt = 0; attempt < 20 && agree <= 0.95; ++attempt) {
                    if (attempt > 0)
                        QTest::qWait(100);
                    file = g_weston->screenshot(shots.path());
                    EXPECT_FALSE(file.isEmpty()) << "weston-screenshooter failed";
                    const QImage shot(file);
                    EXPECT_EQ(shot.size(), kOutput);
                    if (file.isEmpty() || shot.size() != kOutput)
                        break;
                    agree = agreement(own, shot, rows, at);
                }
                EXPECT_GT(agree, 0.95);
                if (qEnvironmentVariableIsSet("LUMASTRA_SHOTS"))
                    QFile::copy(file, qEnvironmentVariable("LUMASTRA_SHOTS") + QStringLiteral("/weston.png"));
            });
        });
    EXPECT_EQ(code, 0);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<testservers::Weston> weston;
    if (!GTEST_FLAG_GET(list_tests)) {
        weston = std::make_unique<testservers::Weston>(kOutput.width(), kOutput.height());
        g_weston = weston.get();
    }
    if (weston && weston->started().ok()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        qputenv("XDG_RUNTIME_DIR", weston->runtimeDir().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", weston->socket().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int code = 0;
    {
        QApplication app(argc, argv);
        code = RUN_ALL_TESTS();
        testservers::keepGlDriverLoaded();
    }
    return code;
}
