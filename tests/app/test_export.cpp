// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// What leaves the program for slides and paper, run as the program runs: an animation recorded
// as GIF (read back with giflib and compared with pictures of the same states) and an exercise
// set as a PDF worksheet (its text read back with pdftotext).
#include "app/GifMenu.h"
#include "app/MainForm.h"
#include "app/ProgramOptions.h"
#include "app/ViewPicture.h"
#include "calc/calc.h"
#include "program.h"
#include "rotation/orientation.h"
#include "scene/detail.h"
#include "scene/programscene.h"
#include "scene/viewer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Runs the program with the arguments (under the command `under`, when given); its exit code and
// standard error.
struct Outcome {
    int code = -1;
    QString err;
};
Outcome runProgram(const QStringList &args, const QProcessEnvironment &extra = {}, const QStringList &under = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // In the sanitizer build Mesa unloads its driver before a child's leak check: the check is the
    // in-process tests' business.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    for (const QString &k : extra.keys())
        env.insert(k, extra.value(k));
    p.setProcessEnvironment(env);
    if (under.isEmpty())
        p.start(QString::fromUtf8(LUMASTRA_PROGRAM), args);
    else
        p.start(under.front(), under.mid(1) + QStringList{QString::fromUtf8(LUMASTRA_PROGRAM)} + args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A GIF as a viewer plays it: every frame composed onto the ones before, its delay, and whether
// it asks to loop.
struct Animation {
    std::vector<QImage> frames;
    std::vector<int> centiseconds;
    bool loops = false;
};
Animation readGif(const QString &file)
{
    Animation a;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(file.toLocal8Bit().constData(), &error);
    if (!gif)
        return a;
    const std::unique_ptr<GifFileType, void (*)(GifFileType *)> close(gif, [](GifFileType *g) {
        int e = 0;
        DGifCloseFile(g, &e);
    });
    if (DGifSlurp(gif) != GIF_OK)
        return a;
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ExtensionBlockCount; ++i) {
        const ExtensionBlock &e = gif->ExtensionBlocks[i];
        a.loops = a.loops || (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount >= 11 &&
                              std::equal(e.Bytes, e.Bytes + 11, "NETSCAPE2.0"));
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &img = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const ColorMapObject *map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc &d = img.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = img.RasterBits[y * d.Width + x];
                if (index == gcb.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        a.frames.push_back(canvas);
        a.centiseconds.push_back(gcb.DelayTime);
        for (int k = 0; k < img.ExtensionBlockCount; ++k) {
            const ExtensionBlock &e = img.ExtensionBlocks[k];
            a.loops = a.loops || (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount >= 11 &&
                                  std::equal(e.Bytes, e.Bytes + 11, "NETSCAPE2.0"));
        }
    }
    return a;
}

// How many pixels differ by more than `tolerance` in a channel; with `rod`, not counting where a
// is yellow (the rod drawn over the scene).
int differing(const QImage &a, const QImage &b, int tolerance, bool rod = false)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (rod && qRed(p) > 120 && qGreen(p) > 120 && qBlue(p) < qGreen(p) / 2)
                continue;
            n += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                           std::abs(qBlue(p) - qBlue(q))}) > tolerance;
        }
    return n;
}

} // namespace

// A picture of the view is what the window's view of that size shows: the same camera whatever the
// view's shape (the window's view fits its camera to its size, the picture to the stored view it
// widens), the scene as large and in the same place, within the edges of its lines.
TEST(ViewPicture, DrawsWhatTheWindowsViewOfItsSizeShows)
{
    ViewFrames frames;
    {
        scene::Scene stored;
        scene::buildProgramScene(stored);
        frames.base = scene::frameNodes(stored).base->matrix();
    }
    frames.newFrame = rotation::turnFrameDegrees(rotation::IdentityMatrix(), {1, 0, 0}, 30);
    frames.endFrame = rotation::turnFrameDegrees(rotation::IdentityMatrix(), {0, 1, 1}, 70);
    frames.endFrameVisible = true;
    for (const QSize size : {ViewPicture::kDesignSize, QSize(1364, 740), QSize(715, 579), QSize(1200, 300),
                             QSize(300, 900), QSize(250, 200)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ViewPicture picture(size, ViewPicture::Look::Screen);
        const QImage drawn = picture.draw(frames).convertToFormat(QImage::Format_RGB32);

        scene::Viewer window;
        scene::buildProgramScene(window.scene());
        const scene::FrameNodes nodes = scene::frameNodes(window.scene());
        nodes.base->setMatrix(frames.base);
        nodes.newFrame->setMatrix(frames.newFrame);
        nodes.endFrame->setMatrix(frames.endFrame);
        for (scene::Node *part : nodes.endFrameAxes)
            part->setVisible(true);
        nodes.rod->setVisible(false);
        window.resize(size);
        scene::adjustFocalLength(window);
        const QImage shown = window.renderImage(size).convertToFormat(QImage::Format_RGB32);

        ASSERT_EQ(drawn.size(), shown.size());
        EXPECT_LT(differing(drawn, shown, 64), size.width() * size.height() / 1000);
    }
}

// The animation is stepped at the GIF's frame rate: a frame at every tick, the last at the first
// tick at or after the end; it plays once. Recorded at the view's design size, its first frame
// shows the start and its last the end, as --screenshot draws the same states in the window's
// 3-D view, within the palette's error.
TEST(GifRecording, FramesFollowTheAnimationAndItsEndsAreTheScreenshots)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QStringList start;
        int durationMs; // two pauses of 1000 ms and 25 ms a degree, for each turn
        int fps;
    };
    const Case cases[] = {
        {{QStringLiteral("--line"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
          QStringLiteral("90")},
         2000 + 90 * 25,
         25},
        {{QStringLiteral("--euler"), QStringLiteral("Z'Y'Z'"), QStringLiteral("30"), QStringLiteral("20"),
          QStringLiteral("10")},
         3 * 2000 + (30 + 20 + 10) * 25,
         7},
    };
    // The window's start state: the new frame on the base frame.
    const QString base = dir.filePath(QStringLiteral("base.png"));
    Outcome r = runProgram({QStringLiteral("--screenshot"), base});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage start = QImage(base).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(start.size(), QSize(800, 600)) << "a screen of device pixel ratio 1";
    const QRect view(12, 49, 491, 411); // the 3-D view in the window's layout
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.join(QLatin1Char(' ')).toStdString());
        const QString gif = dir.filePath(QStringLiteral("anim.gif")), end = dir.filePath(QStringLiteral("end.png"));
        r = runProgram(c.start + QStringList{QStringLiteral("--record"), gif, QStringLiteral("--record-size"),
                                             QStringLiteral("491x411"), QStringLiteral("--fps"),
                                             QString::number(c.fps)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        r = runProgram(c.start + QStringList{QStringLiteral("--screenshot"), end});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();

        const Animation a = readGif(gif);
        ASSERT_FALSE(a.frames.empty());
        EXPECT_FALSE(a.loops);
        const int ticks = (c.durationMs * c.fps + 999) / 1000; // the first tick at or after the end
        EXPECT_EQ(int(a.frames.size()), ticks + 1);
        int shown = 0;
        for (std::size_t i = 0; i + 1 < a.frames.size(); ++i)
            shown += a.centiseconds[i];
        EXPECT_EQ(shown, (ticks * 100 + c.fps / 2) / c.fps);

        const QImage first = a.frames.front(), last = a.frames.back();
        ASSERT_EQ(first.size(), view.size());
        const QImage startView = start.copy(view);
        const QImage endView = QImage(end).convertToFormat(QImage::Format_RGB32).copy(view);
        const int tolerance = 12; // the palette's steps in the lit shading
        EXPECT_EQ(differing(last, endView, tolerance), 0);
        // Besides the rod, the dashed end frame is the first frame's only addition to the start.
        const int added = differing(first, startView, tolerance, true);
        EXPECT_LT(added, differing(first, endView, tolerance) / 2);
        EXPECT_LT(added, view.width() * view.height() / 100);
        // In the last pause the turned frame lies on the end frame: the frame before the last shows
        // the end with the rod and the dashed frame drawn over it.
        EXPECT_LT(differing(a.frames[a.frames.size() - 2], endView, tolerance, true),
                  view.width() * view.height() / 100);
    }
}

// With the rings shown (--gimbal) every frame shows them, as the window does: the first frame the
// rings at rest, a frame in the pause after the first step the first ring alone turned (as the
// window shows that state), the last frame the window's end picture, rings and all.
TEST(GifRecording, TheRingsShowInEveryFrameEachTurningWithItsStep)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList rings{QStringLiteral("--gimbal"), QStringLiteral("--euler"), QStringLiteral("X'Y'Z'")};
    const auto state = [&](const char *a, const char *b, const char *c) {
        return rings + QStringList{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c)};
    };
    const QRect view(12, 49, 491, 411); // the 3-D view in the window's layout
    const auto screenshot = [&](const QStringList &args) {
        const QString file = dir.filePath(QStringLiteral("shot.png"));
        const Outcome r = runProgram(args + QStringList{QStringLiteral("--screenshot"), file});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QImage(file).convertToFormat(QImage::Format_RGB32).copy(view);
    };
    const QStringList record{QStringLiteral("--record-size"), QStringLiteral("491x411"), QStringLiteral("--fps"),
                             QStringLiteral("10")};
    const QString with = dir.filePath(QStringLiteral("with.gif")),
                  without = dir.filePath(QStringLiteral("without.gif"));
    Outcome r = runProgram(state("30", "20", "10") + QStringList{QStringLiteral("--record"), with} + record);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = runProgram(state("30", "20", "10").mid(1) + QStringList{QStringLiteral("--record"), without} + record);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const Animation a = readGif(with), plain = readGif(without);
    ASSERT_EQ(a.frames.size(), plain.frames.size());
    ASSERT_EQ(int(a.frames.size()), (3 * 2000 + 60 * 25) * 10 / 1000 + 1);
    const int tolerance = 12; // the palette's steps in the lit shading
    const int area = view.width() * view.height();
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        EXPECT_GT(differing(a.frames[i], plain.frames[i], tolerance), area / 200) << "no rings in frame " << i;

    // The see-through rings mix many colours: the palette leaves a few a little further off.
    const QImage end = screenshot(state("30", "20", "10"));
    EXPECT_LT(differing(a.frames.back(), end, tolerance), area / 1000);
    // At rest, and after the first step (1000 + 30 * 25 ms) in its pause: the rod and the dashed
    // end frame are the frame's only additions to the window's picture of that state.
    struct Moment {
        std::size_t frame;
        QImage shown;
    };
    for (const Moment &m :
         {Moment{0, screenshot(state("0", "0", "0"))}, Moment{25, screenshot(state("30", "0", "0"))}}) {
        SCOPED_TRACE(m.frame);
        const int added = differing(a.frames[m.frame], m.shown, tolerance, true);
        EXPECT_LT(added, area / 100);
        EXPECT_LT(added, differing(a.frames[m.frame], end, tolerance) / 2);
    }
}

// A right click on an ANIMACJA button opens its menu and starts no animation; "Record as GIF"
// records that button's animation into the file the dialog gives, and the window shows the same
// as before.
class GifMenuTest : public lumastra::test::ShownForm {};

TEST_F(GifMenuTest, RightClickRecordsThatButtonsAnimation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    form->session().apply(Turn::line({0, 0, 1}, 20));
    const rotation::PanelValues w = form->session().panelValues();
    const rotation::Matrix4 before = form->session().newFrame();
    int animations = 0;
    QObject::connect(&form->session(), &FrameSession::changed, form.get(), [&](FrameSession::Changes c) {
        animations += (c & FrameSession::Animation) && form->session().animating();
    });
    struct Case {
        const char *button;
        int durationMs;
    };
    int eulerOne = 0;
    for (float a : w.euler1)
        eulerOne += std::abs(FrameSession::wholeDegrees(a));
    for (const Case &c : {Case{"btnAnimacjaProsta", 2000 + 20 * 25}, Case{"btnAnimacjaEuler1", 6000 + eulerOne * 25}}) {
        SCOPED_TRACE(c.button);
        auto *button = lumastra::test::control<TQimActiveBtn>(*form, c.button);
        const QPoint at = button->mapTo(form.get(), button->rect().center());
        QTest::mouseMove(form->windowHandle(), at);
        QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, at);
        QMenu *menu = form->findChild<QMenu *>(QStringLiteral("gifMenu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(animations, 0) << "the right click played the animation";
        EXPECT_FALSE(button->IsDown()) << "the right click pressed the button";

        const QString file = dir.filePath(QString::fromLatin1(c.button) + QStringLiteral(".gif"));
        bool answered = false;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d || answered || !d->isVisible())
                return;
            // Typed into the name field, as a user would (the dialog may still be reading its first
            // folder, which would put its own name back into a selection).
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->setText(file);
            answered = true;
            QMetaObject::invokeMethod(d, "accept");
        });
        answer.start();
        menu->findChild<QAction *>(QStringLiteral("recordAsGif"), Qt::FindDirectChildrenOnly)->trigger();
        answer.stop();
        ASSERT_TRUE(answered);
        menu->hide();

        const Animation a = readGif(file);
        EXPECT_EQ(int(a.frames.size()), (c.durationMs * 25 + 999) / 1000 + 1);
        ASSERT_FALSE(a.frames.empty());
        EXPECT_EQ(a.frames.front().size(), QSize(982, 822));
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(form->session().animating());
        EXPECT_EQ(form->session().newFrame(), before);
        animations = 0; // the recording's own
    }
}

// What the file options take, and what they refuse, each with its own one-line message.
TEST(ExportOptions, SizesRatesAndTheirCompanions)
{
    const ProgramOptions o = parseProgramOptions(
        {"--line", "0", "0", "1", "90", "--record", "a.gif", "--record-size", "640X480", "--fps=12"});
    ASSERT_FALSE(o.failed()) << programOptionsError(o);
    EXPECT_EQ(o.record, "a.gif");
    EXPECT_EQ(QSize(o.recordWidth, o.recordHeight), QSize(640, 480));
    EXPECT_EQ(o.fps, 12);
    using F = ProgramOptions::Fault;
    struct Bad {
        std::vector<std::string> args;
        F fault;
    };
    const std::vector<std::string> line = {"--line", "0", "0", "1", "90"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), line.begin(), line.end());
        return more;
    };
    for (const Bad &b : {Bad{with({"--record"}), F::MissingFile}, Bad{{"--record", "a.gif"}, F::RecordWithoutStart},
                         Bad{with({"--record", "a.gif", "--record-size", "15x480"}), F::BadRecordSize},
                         Bad{with({"--record", "a.gif", "--record-size", "640x4097"}), F::BadRecordSize},
                         Bad{with({"--record", "a.gif", "--record-size", "640"}), F::BadRecordSize},
                         Bad{with({"--record", "a.gif", "--fps", "0"}), F::BadFps},
                         Bad{with({"--record", "a.gif", "--fps", "51"}), F::BadFps},
                         Bad{with({"--fps", "10"}), F::RecordWithoutRecord},
                         Bad{{"--worksheet", "a.pdf"}, F::WorksheetWithoutExercises},
                         Bad{with({"--record", "a.gif", "--screenshot", "a.png"}), F::TwoFiles}}) {
        const ProgramOptions bad = parseProgramOptions(b.args);
        EXPECT_EQ(bad.fault, b.fault) << programOptionsError(bad);
        EXPECT_EQ(programOptionsError(bad).find('\n'), std::string::npos);
    }
}

namespace {

// The output of a program of poppler-utils on the file.
QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The answer key of the calculator, task by task: its JSON line and the numbers of its text's
// answer.
struct KeyTask {
    QString json;
    QStringList answerNumbers;
};
std::vector<KeyTask> calculatorKey(std::uint64_t seed, int count)
{
    std::vector<KeyTask> key;
    for (const bool json : {true, false}) {
        std::istringstream in;
        std::ostringstream out, err;
        std::vector<std::string> args = {"exercises", "--seed", std::to_string(seed), "--count", std::to_string(count)};
        if (json)
            args.push_back("--json");
        EXPECT_EQ(calc::run(args, in, out, err), 0) << err.str();
        std::size_t task = 0;
        for (const QString &line : QString::fromStdString(out.str()).split(QLatin1Char('\n'))) {
            if (json && !line.isEmpty()) {
                key.push_back({line, {}});
            } else if (!json && line.trimmed().startsWith(QLatin1String("answer:"))) {
                static const QRegularExpression number(QStringLiteral("[-+]?[0-9][0-9.e+-]*"));
                for (const auto &m : number.globalMatch(line.section(QLatin1Char(':'), 1)))
                    key[task].answerNumbers << m.captured();
                ++task;
            }
        }
    }
    return key;
}

} // namespace

// The worksheet: three tasks a page and the answer key last, A4 or Letter as the locale's paper,
// in the program's language and as text. Each task's page holds its given matrix (Euler and line
// tasks, four decimals) and each page the seed; the last page holds every number of the
// calculator's answer key, with the desktop's decimal separator.
TEST(Worksheet, PagesHoldEachTasksValuesTheSeedAndTheKey)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *lang;
        std::uint64_t seed;
        int count, pages;
        const char *paper, *task;
        QChar decimal;
    };
    for (const Case &c : {Case{"en_US.UTF-8", 12345, 5, 3, "(letter)", "Task", QLatin1Char('.')},
                          Case{"pl_PL.UTF-8", 7, 7, 4, "(A4)", "Zadanie", QLatin1Char(',')}}) {
        SCOPED_TRACE(c.lang);
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QProcessEnvironment env;
        for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_PAPER", "LC_MEASUREMENT", "LC_NUMERIC"})
            env.insert(QString::fromLatin1(v), QString());
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        const Outcome r = runProgram({QStringLiteral("--exercises"), QString::number(c.seed), QStringLiteral("--count"),
                                      QString::number(c.count), QStringLiteral("--worksheet"), file},
                                     env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(poppler(QStringLiteral("pdfinfo"), {file}).contains(QLatin1String(c.paper)));
        QStringList pages = poppler(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")})
                                .split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.removeLast();
        ASSERT_EQ(pages.size(), c.pages);
        for (const QString &page : pages)
            EXPECT_TRUE(page.contains(QString::number(c.seed))) << page.toStdString();

        const std::vector<KeyTask> key = calculatorKey(c.seed, c.count);
        ASSERT_EQ(int(key.size()), c.count);
        const auto local = [&](QString number) { return number.replace(QLatin1Char('.'), c.decimal); };
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i + 1);
            const QString &page = pages[i / 3];
            EXPECT_TRUE(page.contains(QStringLiteral("%1 %2").arg(QLatin1String(c.task)).arg(i + 1)));
            if (!key[i].json.contains(QLatin1String("\"reach\""))) {
                static const QRegularExpression matrix(QStringLiteral("\"matrix\": \\[(.*?)\\]\\]"));
                const QString cells = matrix.match(key[i].json).captured(1).remove(QLatin1Char('['));
                for (const QString &cell : cells.split(QStringLiteral(", "))) {
                    QString shown = QString::number(cell.toDouble(), 'f', 4);
                    if (shown == QLatin1String("-0.0000"))
                        shown.remove(0, 1);
                    EXPECT_TRUE(page.contains(local(shown))) << shown.toStdString();
                }
            }
            for (const QString &n : key[i].answerNumbers)
                EXPECT_TRUE(pages.back().contains(local(n))) << n.toStdString();
        }
    }
}

// The recording from the menu shows the rings the window shows, in every frame.
TEST_F(GifMenuTest, TheRingsOfTheWindowAreRecorded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    form->session().apply(Turn::line({0, 0, 1}, 12));
    auto *menu = form->findChild<GifMenu *>();
    ASSERT_NE(menu, nullptr);
    const QString with = dir.filePath(QStringLiteral("with.gif")),
                  without = dir.filePath(QStringLiteral("without.gif"));
    ASSERT_TRUE(menu->record(AnimationTimeline::Kind::Line, without));
    form->gimbal().setAsked(true);
    ASSERT_TRUE(menu->record(AnimationTimeline::Kind::Line, with));
    const Animation a = readGif(with), plain = readGif(without);
    ASSERT_FALSE(a.frames.empty());
    ASSERT_EQ(a.frames.size(), plain.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        EXPECT_GT(differing(a.frames[i], plain.frames[i], 12), 982 * 822 / 200) << "no rings in frame " << i;
}

// Saving shows its progress in a dialog whose button stops it (the file is then left as it was,
// with no message), says in a note that goes by itself when the file is written, and names the
// file and the reason when it cannot be written. The session ends where it was in each case.
TEST_F(GifMenuTest, SavingShowsProgressStopsAndSaysHowItEnded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    form->session().apply(Turn::line({0, 0, 1}, 10));
    const rotation::Matrix4 before = form->session().newFrame();
    auto *menu = form->findChild<GifMenu *>();
    ASSERT_NE(menu, nullptr);
    const int frames = ((2000 + 10 * 25) * 25 + 999) / 1000 + 1;

    // What the dialogs showed while record() ran: the progress dialog's range and its largest
    // value, and the text of a message box (closed at once).
    struct Seen {
        int maximum = -1, largest = -1;
        bool modal = false;
        QString message;
    };
    const auto recordWatching = [&](const QString &file, int stopAt, Seen &seen) {
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen.message = box->text();
                box->reject();
                return;
            }
            auto *p = form->findChild<QProgressDialog *>(QStringLiteral("recordGifProgress"));
            if (!p || !p->isVisible())
                return;
            seen.maximum = p->maximum();
            seen.largest = std::max(seen.largest, p->value());
            seen.modal = p->windowModality() != Qt::NonModal;
            if (stopAt >= 0 && p->value() >= stopAt)
                p->findChild<QPushButton *>()->click();
        });
        watch.start();
        return menu->record(AnimationTimeline::Kind::Line, file);
    };

    const QString file = dir.filePath(QStringLiteral("saved.gif"));
    Seen done;
    EXPECT_TRUE(recordWatching(file, -1, done));
    EXPECT_EQ(done.maximum, frames + 1) << "the frames and the writing";
    EXPECT_GE(done.largest, frames / 2);
    EXPECT_TRUE(done.modal);
    EXPECT_TRUE(done.message.isEmpty()) << done.message.toStdString();
    auto *note = form->findChild<QMessageBox *>(QStringLiteral("gifSavedNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(note->isModal());
    EXPECT_TRUE(note->text().contains(QDir::toNativeSeparators(file))) << note->text().toStdString();
    note->close();
    EXPECT_EQ(int(readGif(file).frames.size()), frames);

    // Stopped: the earlier file stays.
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    Seen stopped;
    EXPECT_FALSE(recordWatching(file, 3, stopped));
    EXPECT_GE(stopped.largest, 3);
    EXPECT_TRUE(stopped.message.isEmpty()) << stopped.message.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_FALSE(form->session().animating());
    EXPECT_EQ(form->session().newFrame(), before);

    // A folder that is not there: the message names the file and why.
    const QString nowhere = dir.filePath(QStringLiteral("missing/anim.gif"));
    Seen failed;
    EXPECT_FALSE(recordWatching(nowhere, -1, failed));
    EXPECT_TRUE(failed.message.contains(QDir::toNativeSeparators(nowhere) + QStringLiteral(": ")))
        << failed.message.toStdString();
    EXPECT_GT(failed.message.size(), QDir::toNativeSeparators(nowhere).size() + 40) << failed.message.toStdString();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(form->session().animating());
}

// Real input on the display with xdotool (its arguments).
bool xdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The button whose menu opened no longer looks lit once the menu closes with the pointer gone
// elsewhere (real pointer and keys: the menu holds them while it is open).
TEST_F(GifMenuTest, TheButtonIsNoLongerLitOnceItsMenuCloses)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool (Debian package xdotool) is not installed";
    form->session().apply(Turn::line({0, 0, 1}, 10));
    auto *button = lumastra::test::control<TQimActiveBtn>(*form, "btnAnimacjaEuler1");
    const QPoint at = button->mapToGlobal(button->rect().center());
    const auto moveTo = [](QPoint p) {
        return xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    ASSERT_TRUE(moveTo(at));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsActive(); })) << "the pointer never reached the button";
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    QMenu *menu = form->findChild<QMenu *>(QStringLiteral("gifMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    const QPoint away = form->mapToGlobal(QPoint(250, 250)); // over the 3-D view
    ASSERT_TRUE(moveTo(away));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == away; }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->IsActive(); })) << "the button stays lit";
    lumastra::test::keepPointerAway();
}

// The worksheet's pictures are for paper: on white, each axis lettered by its tip as text (X, Y, Z
// of the base frame, X′, Y′, Z′ of the frame turned to), so that a print in grey tells them apart.
TEST(Worksheet, PicturesAreOnWhiteWithTheAxesLettered)
{
    for (const char *tool : {"pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " (Debian package poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    const Outcome r = runProgram({QStringLiteral("--exercises"), QStringLiteral("2024"), QStringLiteral("--count"),
                                  QStringLiteral("3"), QStringLiteral("--worksheet"), file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    // The first page holds the three tasks, each picture with its six letters.
    const QString text =
        poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    for (const QString &letter : {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}) {
        static const QRegularExpression line(QStringLiteral("^[XYZ]′?$"), QRegularExpression::MultilineOption);
        int plain = 0, primed = 0;
        for (const auto &m : line.globalMatch(text)) {
            plain += m.captured() == letter;
            primed += m.captured() == letter + QChar(0x2032);
        }
        EXPECT_EQ(plain, 3) << letter.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(primed, 3) << letter.toStdString() << "\n" << text.toStdString();
    }

    // Printed in grey the page is white but for lines and text: no dark square of a picture.
    poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), file, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page-1.pgm")));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 64;
    EXPECT_LT(dark, page.width() * page.height() / 100);
}

namespace {

// A disk of a few kilobytes: a tmpfs in a mount namespace of the program's own (made by
// unshare as root, seen by no other process), holding an earlier file of the name the program
// writes (unless `earlier` is empty). After the run its contents are copied out beside it, as the
// program left them.
struct SmallDisk {
    QString file; // where the program writes, inside the disk
    Outcome outcome;
    bool mounted = false;
    std::map<QString, QByteArray> after; // the disk's files after the run
    // Their names and sizes, for a failure's message.
    std::string listing() const
    {
        std::string out;
        for (const auto &[name, bytes] : after)
            out += name.toStdString() + " (" + std::to_string(bytes.size()) + " bytes) ";
        return out;
    }
};
SmallDisk runOnSmallDisk(const QTemporaryDir &dir, qint64 bytes, bool full, const QString &name,
                         const QByteArray &earlier, const QStringList &args)
{
    SmallDisk d;
    const QString disk = dir.filePath(QStringLiteral("disk")), after = dir.filePath(QStringLiteral("after"));
    QDir(disk).removeRecursively();
    QDir(after).removeRecursively();
    QDir().mkpath(disk);
    QDir().mkpath(after);
    QFile old(dir.filePath(QStringLiteral("earlier")));
    EXPECT_TRUE(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
    old.close();
    QFile::remove(dir.filePath(QStringLiteral("mounted")));
    // "full": the rest of the disk is taken before the program starts, and given back after it.
    // The namespace keeps its mounts to itself: the mount that holds the folder is made private in it
    // first (unshare's own way, making "/" private, fails in a chroot, where "/" is no mount).
    const QString script = QStringLiteral(R"(set -e
d=$1 size=$2 name=$3 full=$4
shift 4
holder=$d
while ! mountpoint -q "$holder"; do holder=$(dirname "$holder"); done
mount --make-rprivate "$holder"
mount -t tmpfs -o "size=$size" lumastra-small-disk "$d/disk"
touch "$d/mounted"
if [ -s "$d/earlier" ]; then cp "$d/earlier" "$d/disk/$name"; fi
if [ "$full" = 1 ]; then cat /dev/zero >"$d/disk/.fill" 2>/dev/null || true; fi
set +e
"$@"
code=$?
rm -f "$d/disk/.fill"
cp -a "$d/disk/." "$d/after/"
exit $code)");
    d.file = disk + QLatin1Char('/') + name;
    d.outcome =
        runProgram(args + QStringList{d.file}, {},
                   {QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                    QStringLiteral("unchanged"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                    QStringLiteral("sh"), dir.path(), QString::number(bytes), name, QString::number(int(full))});
    d.mounted = QFile::exists(dir.filePath(QStringLiteral("mounted")));
    for (const QFileInfo &f : QDir(after).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile in(f.filePath());
        if (in.open(QIODevice::ReadOnly))
            d.after[f.fileName()] = in.readAll();
    }
    return d;
}

} // namespace

// Every file the program writes is whole or not there. On a disk too small for it (16 or 64 KiB,
// nothing free at all, or any size around the file's own) the earlier file of that name stays as
// it was, nothing else is left behind, and the program says which file it could not write, with
// exit code 2; where there is room, the whole file takes the earlier one's place.
TEST(FullDisk, AFileIsWholeOrNotThereAndTheEarlierOneStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the small disk is a tmpfs mounted in a mount namespace of the test's own";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList start = {QStringLiteral("--euler"), QStringLiteral("Z'Y'Z'"), QStringLiteral("30"),
                               QStringLiteral("20"), QStringLiteral("10")};
    struct Output {
        const char *name;
        QStringList args;
        QByteArray head, tail; // how a whole file of the kind begins and ends
    };
    const Output outputs[] = {
        {"homework.pdf",
         {QStringLiteral("--exercises"), QStringLiteral("2024"), QStringLiteral("--count"), QStringLiteral("6"),
          QStringLiteral("--worksheet")},
         "%PDF-",
         "%%EOF\n"},
        {"slide.png", start + QStringList{QStringLiteral("--screenshot")}, "\x89PNG",
         QByteArray("IEND\xae\x42\x60\x82")},
        {"animation.gif",
         start + QStringList{QStringLiteral("--record-size"), QStringLiteral("320x240"), QStringLiteral("--record")},
         "GIF89a", ";"},
    };
    const QByteArray earlier = QByteArray("the earlier file, which stays\n").repeated(100);
    constexpr qint64 kPage = 4096;
    for (const Output &o : outputs) {
        const QString name = QString::fromLatin1(o.name);
        SCOPED_TRACE(o.name);
        // With room to spare.
        SmallDisk d = runOnSmallDisk(dir, 4 << 20, false, name, earlier, o.args);
        ASSERT_TRUE(d.mounted) << "root, but no tmpfs in a mount namespace: " << d.outcome.err.toStdString();
        ASSERT_EQ(d.outcome.code, 0) << d.outcome.err.toStdString();
        ASSERT_EQ(d.after.size(), 1u) << d.listing();
        const qint64 size = d.after[name].size();
        const auto whole = [&](const QByteArray &b) {
            return b.size() == size && b.startsWith(o.head) && b.endsWith(o.tail);
        };
        ASSERT_TRUE(whole(d.after[name])) << size;

        struct Disk {
            qint64 bytes;
            bool full; // nothing free when the program starts
        };
        std::vector<Disk> disks = {{16 * 1024, false}, {64 * 1024, false}, {64 * 1024, true}};
        // Page by page from the file's size short of a page to a few pages more than it and the
        // earlier file take.
        for (qint64 bytes = (size / kPage - 1) * kPage; bytes <= (size / kPage + 4) * kPage; bytes += kPage)
            disks.push_back({bytes, false});
        int written = 0;
        for (const Disk &k : disks) {
            SCOPED_TRACE(testing::Message() << k.bytes << " bytes" << (k.full ? ", none free" : ""));
            d = runOnSmallDisk(dir, k.bytes, k.full, name, earlier, o.args);
            ASSERT_EQ(d.after.size(), 1u) << d.listing();
            const QByteArray &left = d.after[name];
            if (k.bytes < size || k.full || d.outcome.code != 0) {
                EXPECT_EQ(d.outcome.code, kUsageErrorExitCode) << d.outcome.err.toStdString();
                EXPECT_TRUE(d.outcome.err.contains(d.file)) << d.outcome.err.toStdString();
                EXPECT_FALSE(d.outcome.err.contains(QLatin1String("libpng"))) << d.outcome.err.toStdString();
                EXPECT_TRUE(left == earlier) << left.size() << " bytes";
            } else {
                EXPECT_TRUE(whole(left)) << left.size() << " bytes";
                ++written;
            }
        }
        EXPECT_GT(written, 0) << "no disk of these was big enough";

        // Nothing free and no earlier file: no file at all.
        d = runOnSmallDisk(dir, 64 * 1024, true, name, {}, o.args);
        EXPECT_EQ(d.outcome.code, kUsageErrorExitCode) << d.outcome.err.toStdString();
        EXPECT_TRUE(d.after.empty()) << d.listing();
    }
}
