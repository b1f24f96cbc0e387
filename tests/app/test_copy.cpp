// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The state leaves the window: Ctrl+C and the value panels' menu put it on the X clipboard (read
// back by another X client), Ctrl+S saves the view, and the start state of the command line
// shows the calculator's panels.
#include "app/MainForm.h"
#include "program.h"
#include "app/ProgramOptions.h"
#include "calc/calc.h"
#include "calc/formats.h"
#include "comma_locale.h"
#include "platform/fonts.h"
#include "xclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>

using lumastra::test::control;
using lumastra::test::haveXclip;
using lumastra::test::xClipboard;

namespace {

// The program's texts in English while it lives (the calculator's words about start values among
// them), then the language of before.
struct EnglishTexts {
    language::Language before = language::current();
    EnglishTexts() { language::use(language::Language::English); }
    ~EnglishTexts() { language::use(before); }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;
};

// The calculator's JSON for the same input (its default case unless the input names one).
std::string calcJson(std::vector<std::string> args)
{
    args.insert(args.begin(), "--json");
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(calc::run(args, in, out, err), 0) << err.str();
    return out.str();
}

class CopyTest : public lumastra::test::ShownForm {
protected:
    // The orientation as the command line gives it.
    void start(const std::vector<std::string> &args)
    {
        const ProgramOptions o = parseProgramOptions(args);
        ASSERT_TRUE(!o.failed()) << programOptionsError(o);
        ASSERT_TRUE(o.start.has_value());
        form->setOrientation(*o.start);
    }
};

} // namespace

TEST_F(CopyTest, CtrlCAndEveryMenuEntryOnTheXClipboard)
{
    if (!haveXclip())
        GTEST_SKIP() << "needs xclip and an X display";
    start({"--euler", "Z'Y'Z'", "30", "20", "10"});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Ctrl+C: plain text as the panels show it.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    const QString text = xClipboard();
    EXPECT_EQ(text, form->copyText(calc::Format::Text));
    for (const char *part :
         {"macierz kosinusów kierunkowych:\n   0.71  -0.63  0.30\n   0.61   0.77  0.17\n  -0.34   0.06  0.94\n",
          "obrót dookoła prostej: kierunek (-0.08, 0.45, 0.89), kąt 45\n",
          "kąty Eulera Z'Y'Z':\n  1: α = 30, β = 20, γ = 10\n  2: α = -150, β = -20, γ = -170\n",
          "kwaternion (w, x, y, z), część skalarna pierwsza: (0.9254, -0.0302, 0.1710, 0.3368)\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << text.toStdString() << "\nlacks\n" << part;

    // The menu, from a right click anywhere on each value panel; the state is the calculator's.
    const calc::Output calcState{
        rotation::computePanelValues(rotation::orientationFromEuler(rotation::Tkombinacja(1), false, 30, 20, 10),
                                     rotation::Tkombinacja(1), false),
        "Z'Y'Z'"};
    struct Entry {
        const char *action;
        QWidget *where;
        QString want;
    };
    const Entry entries[] = {
        {"copyAsText", control<TLabel>(*form, "Label5"), text},
        {"copyAsLatex", control<TLabel>(*form, "Label6"),
         QString::fromStdString(calc::write(calcState, calc::Format::Latex).value())},
        {"copyAsNumpy", control<TLabel>(*form, "Label8"),
         QString::fromStdString(calc::write(calcState, calc::Format::Numpy).value())},
        {"copyAsMatlab", control<TQimSpin>(*form, "T22"),
         QString::fromStdString(calc::write(calcState, calc::Format::Matlab).value())},
        {"copyQuaternion", control<TWyborKombinacjiEulera>(*form, "kombinacje"),
         QStringLiteral("[0.925416578398323, -0.0301536896070458, 0.171010071662834, 0.336824088833465]")},
    };
    QMenu *menu = form->copyMenu();
    ASSERT_NE(menu, nullptr);
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.action);
        QGuiApplication::clipboard()->clear();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), e.where->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(e.where, &click);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QAction *a = menu->findChild<QAction *>(QLatin1String(e.action));
        ASSERT_NE(a, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
        EXPECT_EQ(xClipboard(), e.want);
    }
    // The quaternion's entry says the order of its four numbers.
    EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("copyQuaternion"))->text(),
              QStringLiteral("Kopiuj kwaternion [w, x, y, z]"));
    EXPECT_TRUE(entries[1].want.startsWith(QLatin1String(
        "% wymaga pakietu amsmath: \\usepackage{amsmath}\n\\[\nT = \\begin{bmatrix}\n0.7146 & -0.6337 & 0.2962 \\\\")));
    EXPECT_TRUE(entries[2].want.startsWith(QLatin1String(
        "import numpy as np\nT = np.array([[0.714610177142756, -0.633718360861996, 0.296198132726024], [")));
    EXPECT_TRUE(
        entries[3].want.startsWith(QLatin1String("T = [0.714610177142756 -0.633718360861996 0.296198132726024; ")));

    // The 3-D view keeps the right button for turning the base frame: no menu there.
    QContextMenuEvent onView(QContextMenuEvent::Mouse, QPoint(5, 5), form->viewer()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->viewer(), &onView);
    QTest::qWait(50);
    EXPECT_FALSE(menu->isVisible());

    // While a text is being edited, Ctrl+C copies its selection.
    auto *edit = new QLineEdit(QStringLiteral("12.5"), control<TPanel>(*form, "Panel3"));
    edit->show();
    edit->setFocus();
    edit->selectAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(xClipboard(), QStringLiteral("12.5"));
    delete edit;
}

TEST_F(CopyTest, SavedViewHasTwiceTheDevicePixelsAndShowsTheFrame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Ctrl+S asks for the file; the name gets its .png.
    bool answered = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || answered)
            return;
        answered = true;
        d->selectFile(dir.filePath(QStringLiteral("widok")));
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    answer.start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }));
    answer.stop();

    const QImage img(dir.filePath(QStringLiteral("widok.png")));
    ASSERT_FALSE(img.isNull());
    const qreal dpr = form->viewer()->devicePixelRatioF();
    EXPECT_EQ(img.size(), form->viewer()->size() * (dpr * 2));
    auto at = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    EXPECT_EQ(at(4, 4), QColor(Qt::black));
    const QColor ball = at(img.width() / 2, img.height() / 2);
    EXPECT_GT(ball.red(), 150); // the orange ball at the new frame's origin
    EXPECT_GT(ball.red(), ball.blue() + 60);
    bool blue = false; // the new frame's Z axis above it
    for (int d = 60; d < 240 && !blue; ++d) {
        const QColor up = at(img.width() / 2, img.height() / 2 - d);
        blue = up.blue() > 120 && up.red() < 80 && up.green() < 80;
    }
    EXPECT_TRUE(blue);

    // A file that cannot be written is no success.
    EXPECT_FALSE(form->saveView(dir.filePath(QStringLiteral("missing/folder/widok.png"))));
}

// A picture that does not fit where it is saved (here the process may write no file longer than
// 16 KiB, and the system stops the writes short as on a full disk) is not written: the earlier
// picture of that name stays, nothing else is left in its folder, and a message box names the
// file and says why.
TEST_F(CopyTest, ASavedViewThatDoesNotFitKeepsTheEarlierPictureAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("widok.png"));
    const QByteArray earlier = QByteArray("the earlier picture\n").repeated(50);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
    }
    rlimit unlimited{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const rlimit small{16 * 1024, unlimited.rlim_max};
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // Ctrl+S; the dialog's question whether to replace the file is answered yes.
    QString warning;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<QFileDialog *>(modal); d && d->property("answered").isNull()) {
            d->setProperty("answered", true);
            d->selectFile(file);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (box->button(QMessageBox::Yes)) {
                box->button(QMessageBox::Yes)->click();
            } else if (warning.isEmpty()) {
                warning = box->text();
                box->accept();
            }
        }
    });
    answer.start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    const bool warned = QTest::qWaitFor([&] { return !warning.isEmpty(); });
    answer.stop();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, signalBefore);
    ASSERT_TRUE(warned) << "no message box";

    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(file))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << warning.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("widok.png")});
}

TEST_F(CopyTest, StartStateShowsTheCalculatorsPanels)
{
    struct Case {
        std::vector<std::string> options, calcArgs;
    };
    const Case cases[] = {
        {{"--euler", "Z'Y'Z'", "30", "20", "10"}, {"euler", "Z'Y'Z'", "30", "20", "10"}},
        {{"--euler", "x y x", "-30", "120", "-0.5"}, {"euler", "x y x", "-30", "120", "-0.5"}},
        {{"--line", "1", "-2", "0.5", "-135"}, {"line", "1", "-2", "0.5", "-135"}},
        {{"--matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"},
         {"matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.calcArgs[0] + " " + c.calcArgs[1]);
        form = std::make_unique<TForm1>(QStringList{}); // a new window, as the program starts
        start(c.options);
        const std::string shown = calc::write(form->session().output(), calc::Format::Json).value();
        EXPECT_EQ(shown, calcJson(c.calcArgs));
    }

    // Bad values: the calculator's message, one line, for the program.
    const EnglishTexts english;
    struct Bad {
        std::vector<std::string> args;
        const char *message;
    };
    for (const Bad &b : {Bad{{"--euler", "XYW", "1", "2", "3"}, "lumastra: --euler: unknown case \"XYW\""},
                         Bad{{"--line", "1", "0", "0"}, "lumastra: --line: expected 4 values, got 3"},
                         Bad{{"--matrix", "1", "0", "0", "0", "1", "0", "0", "0", "-1"}, "determinant -1"},
                         Bad{{"--line", "0", "0", "1", "9", "--euler", "XYZ", "1", "2", "3"}, "--line"},
                         Bad{{"--screenshot"}, "--screenshot"}}) {
        const ProgramOptions o = parseProgramOptions(b.args);
        EXPECT_NE(programOptionsError(o).find(b.message), std::string::npos) << programOptionsError(o);
        EXPECT_EQ(programOptionsError(o).find('\n'), std::string::npos);
    }
    // Negative values are values, also before Qt has read its own options.
    const ProgramOptions own = parseProgramOptions({"--line", "-1", "-0", "-2", "-30", "-platform", "xcb"}, true);
    EXPECT_TRUE(!own.failed()) << programOptionsError(own);
    EXPECT_TRUE(own.start.has_value());
}

TEST_F(CopyTest, ThePanelsMatrixCopyGivenToMatrixStartsThere)
{
    // The matrix of the panel's text copy, two decimals a cell, given back to --matrix: the
    // program starts at the orientation copied, within that rounding, and says so.
    for (const std::vector<std::string> &orientation :
         {std::vector<std::string>{"--euler", "Z'Y'Z'", "30", "20", "10"},
          std::vector<std::string>{"--line", "1", "-2", "0.5", "-135"},
          std::vector<std::string>{"--euler", "X Y Z", "-170", "85", "40"}}) {
        SCOPED_TRACE(orientation[1] + " " + orientation[2]);
        form = std::make_unique<TForm1>(QStringList{});
        start(orientation);
        const rotation::Matrix4 copied = form->session().newFrame();
        const QStringList lines = form->copyText(calc::Format::Text).split(QLatin1Char('\n'));
        std::vector<std::string> args = {"--matrix"};
        for (int row = 1; row <= 3; ++row)
            for (const QString &cell : lines[row].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                args.push_back(cell.toStdString());
        ASSERT_EQ(args.size(), 10u) << form->copyText(calc::Format::Text).toStdString();
        EXPECT_EQ(args[1].size() - args[1].find('.'), 3u) << args[1]; // two decimals

        const ProgramOptions o = parseProgramOptions(args);
        ASSERT_FALSE(o.failed()) << programOptionsError(o);
        const std::string note = [&] {
            const EnglishTexts english;
            return programOptionsNote(o);
        }();
        EXPECT_EQ(note.rfind("lumastra: --matrix: the matrix is taken as the nearest rotation, which differs from it "
                             "by up to ",
                             0),
                  0u)
            << note;
        EXPECT_EQ(note.find('\n'), std::string::npos);
        form = std::make_unique<TForm1>(QStringList{});
        start(args);
        const rotation::Matrix4 &started = form->session().newFrame();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(started[i][j], copied[i][j], 0.01) << i << ", " << j;
    }
    // An exact matrix starts without a note; one a tenth off in a cell is refused.
    EXPECT_EQ(programOptionsNote(parseProgramOptions({"--matrix", "0", "-1", "0", "1", "0", "0", "0", "0", "1"})), "");
    const ProgramOptions off =
        parseProgramOptions({"--matrix", "0.71", "-0.63", "0.30", "0.61", "0.87", "0.17", "-0.34", "0.06", "0.94"});
    EXPECT_TRUE(off.failed());
    const EnglishTexts english;
    EXPECT_NE(programOptionsError(off).find("lumastra: --matrix: not a rotation matrix"), std::string::npos)
        << programOptionsError(off);
}

TEST_F(CopyTest, MachineFormatsAndStartValuesIgnoreTheLocale)
{
    // The application object takes the desktop's locale; on a Polish desktop the C library then
    // writes and reads a decimal comma. The copies for programs and the start values keep the
    // point: the same texts as in the "C" locale.
    const std::vector<std::string> options = {"--euler", "XYZ", "30", "20", "10.5"};
    start(options);
    auto copies = [this] {
        std::vector<std::string> texts;
        for (calc::Format f : {calc::Format::Latex, calc::Format::Numpy, calc::Format::Matlab})
            texts.push_back(form->copyText(f).toStdString());
        texts.push_back(form->quaternionText().toStdString());
        return texts;
    };
    const std::vector<std::string> plain = copies();
    EXPECT_EQ(plain[3], "[0.951373073636045, 0.238470051065104, 0.190350187996544, 0.0422861139736322]");

    const lumastra::test::CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << comma.name();
    RecordProperty("locale", comma.name());
    form = std::make_unique<TForm1>(QStringList{});
    start(options);
    EXPECT_EQ(copies(), plain);
    const ProgramOptions line = parseProgramOptions({"--line", "0", "0", "1", "22.5"});
    EXPECT_FALSE(line.failed()) << programOptionsError(line);
}

TEST(ProgramScreenshot, DrawsTheStartStateIntoAFileAndExits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Run {
        bool display;
        QString file;
    };
    for (const Run &r : {Run{true, dir.filePath(QStringLiteral("x11.png"))},
                         Run{false, dir.filePath(QStringLiteral("offscreen.png"))}}) {
        SCOPED_TRACE(r.display ? "display" : "no display");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!r.display) {
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        // In the sanitizer build Mesa unloads its GL driver before a child's leak check runs, so
        // the driver's own allocations show with an unknown module that no suppression can name.
        // Leaks are the in-process tests' business (they keep the driver loaded); this one is
        // about the picture.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(LUMASTRA_PROGRAM),
                {QStringLiteral("--euler"), QStringLiteral("Z'Y'Z'"), QStringLiteral("30"), QStringLiteral("20"),
                 QStringLiteral("10"), QStringLiteral("--screenshot"), r.file});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QImage img(r.file);
        ASSERT_FALSE(img.isNull());
        const qreal dpr = img.width() / 800.0;
        EXPECT_EQ(img.size(), QSize(800, 600) * dpr);
        // The window is drawn: the yellow title is there.
        int yellow = 0;
        for (int y = 0; y < 35 * dpr; ++y)
            for (int x = int(180 * dpr); x < 330 * dpr; ++x) {
                const QColor c(img.pixel(x, y));
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        EXPECT_GT(yellow, 100);
        // The new frame's ball in the middle of the 3-D view, with OpenGL or without.
        const QColor ball(img.pixel(QPoint(257, 250) * dpr));
        EXPECT_GT(ball.red(), 150);
        EXPECT_GT(ball.red(), ball.blue() + 60);
    }
}
