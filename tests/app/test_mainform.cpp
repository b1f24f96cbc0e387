// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's run and its window: start-up, clean-up on every way out, the stored layout
// at 800x600 and larger, the debug switch, and the start-up picture.
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "lumastra_version.h"
#include "platform/fontheight.h"
#include "program.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <stdexcept>

using namespace lumastra::test;

namespace {

struct RunResult {
    int code;
    FontLog fonts;
    DisplayLog display;
};

// Runs the whole program with fake services; `drive` gets the shown window.
RunResult runWith(const std::function<void(TForm1 &)> &drive)
{
    RunResult r{};
    {
        platform::DisplayModes modes(std::make_unique<FakeDisplay>(r.display));
        r.code = runProgram({}, &modes, std::make_unique<FakeFonts>(r.fonts), QStringLiteral("/prog/"),
                            [&](TForm1 &form) { QTimer::singleShot(0, &form, [&] { drive(form); }); });
    }
    return r;
}

void expectCleanedUp(const RunResult &r)
{
    EXPECT_EQ(r.code, 0);
    // Only Arial Black was missing (Tahoma is installed, found without regard to case).
    EXPECT_TRUE(r.fonts.added.contains(QStringLiteral("ARIBLK.TTF")));
    EXPECT_FALSE(r.fonts.added.contains(QStringLiteral("TAHOMA.TTF")));
    EXPECT_EQ(r.fonts.removed, r.fonts.added);
    // Switched to 800x600x32 at start, back to the earlier mode at the end.
    ASSERT_EQ(r.display.applied.size(), 2u);
    EXPECT_EQ(r.display.applied[0].width, 800);
    EXPECT_EQ(r.display.applied[1].width, 1280);
}

} // namespace

TEST(Program, EveryWayOutCleansUp)
{
    struct WayOut {
        const char *what;
        std::function<void(TForm1 &)> take;
    };
    const WayOut ways[] = {
        {"exit button",
         [](TForm1 &form) {
             QTest::mouseClick(control<TQimActiveBtn>(form, "btnWyjscie"), Qt::LeftButton, {}, QPoint(50, 16));
         }},
        {"exit button released away",
         [](TForm1 &form) {
             QTest::mousePress(control<TQimActiveBtn>(form, "btnWyjscie"), Qt::LeftButton, {}, QPoint(50, 16));
             QTest::mouseMove(control<TQimActiveBtn>(form, "btnWyjscie"), QPoint(400, 300));
             QTest::mouseRelease(control<TQimActiveBtn>(form, "btnWyjscie"), Qt::LeftButton, {}, QPoint(400, 300));
             // With interval 0 the press event comes at the release, wherever it happens.
             EXPECT_FALSE(form.isVisible());
             if (form.isVisible())
                 form.close(); // ends the run all the same
         }},
        {"SIGTERM", [](TForm1 &) { std::raise(SIGTERM); }},
        {"SIGINT", [](TForm1 &) { std::raise(SIGINT); }},
        {"SIGHUP", [](TForm1 &) { std::raise(SIGHUP); }},
    };
    for (const WayOut &w : ways) {
        SCOPED_TRACE(w.what);
        expectCleanedUp(runWith(w.take));
    }
}

TEST(Program, ErrorDuringStartUpStillCleansUp)
{
    RunResult r{};
    {
        platform::DisplayModes modes(std::make_unique<FakeDisplay>(r.display));
        r.code = runProgram({}, &modes, std::make_unique<FakeFonts>(r.fonts), QStringLiteral("/prog/"),
                            [](TForm1 &) { throw std::runtime_error("start-up failed"); });
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.fonts.added.isEmpty());
    EXPECT_EQ(r.fonts.removed, r.fonts.added);
    ASSERT_EQ(r.display.applied.size(), 2u);
    EXPECT_EQ(r.display.applied[1].width, 1280);
}

// ---- the window itself ----

namespace {

struct LayoutCase {
    const char *name;
    QRect rect;
};
// The stored layout, and where the resize handler places the cover and the description at 800x600.
const LayoutCase kLayout[] = {
    {"Label2", {5, 6, 505, 30}},
    {"Label1", {5, 4, 505, 30}},
    {"Panel3", {515, 187, 280, 122}},
    {"Panel4", {515, 42, 280, 139}},
    {"Panel5", {515, 315, 280, 280}},
    {"Panel2", {5, 472, 203, 123}},
    {"Panel6", {307, 472, 203, 123}},
    {"panviewer", {5, 42, 505, 425}},
    {"Panel7", {216, 472, 81, 123}},
    {"Panel8", {515, 8, 280, 32}},
    {"viewer", {7, 7, 491, 411}},
    {"lbFps", {9, -1, 66, 13}},
    {"Label5", {5, 8, 271, 17}},
    {"Label6", {5, 8, 271, 17}},
    {"Label8", {5, 8, 271, 17}},
    {"Label3", {4, 8, 195, 17}},
    {"Label4", {4, 8, 195, 17}},
    {"T11", {10, 35, 65, 17}},
    {"T23", {140, 60, 65, 17}},
    {"T44", {205, 110, 65, 17}},
    {"T41", {10, 110, 65, 17}},
    {"T14", {205, 35, 65, 17}},
    {"prosta_kat", {55, 40, 65, 16}},
    {"prosta_x", {195, 40, 65, 16}},
    {"prosta_y", {195, 65, 65, 16}},
    {"prosta_z", {195, 90, 65, 16}},
    {"btnAnimacjaProsta", {23, 76, 100, 30}},
    {"Panel1", {18, 33, 123, 232}},
    {"euler_a1", {207, 32, 60, 16}},
    {"euler_b1", {207, 57, 60, 16}},
    {"euler_c1", {207, 82, 60, 16}},
    {"euler_a2", {207, 157, 60, 16}},
    {"euler_b2", {207, 182, 60, 16}},
    {"euler_c2", {207, 207, 60, 16}},
    {"btnAnimacjaEuler1", {168, 110, 100, 30}},
    {"btnAnimacjaEuler2", {168, 235, 100, 30}},
    {"rotX0plus", {10, 32, 60, 40}},
    {"rotY0plus", {71, 32, 60, 40}},
    {"rotZ0plus", {132, 32, 60, 40}},
    {"rotX0minus", {10, 73, 60, 40}},
    {"rotY0minus", {71, 73, 60, 40}},
    {"rotZ0minus", {132, 73, 60, 40}},
    {"rotXplus", {10, 32, 60, 40}},
    {"rotYplus", {71, 32, 60, 40}},
    {"rotZplus", {132, 32, 60, 40}},
    {"rotXminus", {10, 73, 60, 40}},
    {"rotYminus", {71, 73, 60, 40}},
    {"rotZminus", {132, 73, 60, 40}},
    {"btnWyzerujBazowy", {1, 32, 80, 40}},
    {"btnWyzerujNowy", {1, 73, 80, 40}},
    {"btnOpis", {0, 0, 170, 32}},
    {"btnWyjscie", {180, 0, 100, 32}},
    // Placed by the resize handler.
    {"panPrzykrywka", {0, 42, 800, 558}},
    {"panOpis", {5, 52, 790, 538}},
};

} // namespace

class MainFormTest : public ShownForm {
protected:
    MainFormTest() { scale = 1; } // the layout at its own pixel size, as --scale 1 shows it
    QRect rectOf(const char *name)
    {
        QWidget *w = form->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->geometry() : QRect();
    }
};

TEST_F(MainFormTest, LayoutAt800x600)
{
    for (const LayoutCase &c : kLayout)
        EXPECT_EQ(rectOf(c.name), c.rect) << c.name;

    // Parents as stored; the rotation buttons of the two rows are in their own panels.
    EXPECT_EQ(control<TQimActiveBtn>(*form, "rotX0plus")->parentWidget(), control<TPanel>(*form, "Panel2"));
    EXPECT_EQ(control<TQimActiveBtn>(*form, "rotXplus")->parentWidget(), control<TPanel>(*form, "Panel6"));
    EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->parentWidget(), control<TPanel>(*form, "Panel1"));
    EXPECT_EQ(form->viewer()->parentWidget(), control<TPanel>(*form, "panviewer"));
    EXPECT_EQ(control<TPanel>(*form, "panviewer")->ClientRect(), QRect(7, 7, 491, 411));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantorel"));
    EXPECT_FALSE(control<TPanel>(*form, "panPrzykrywka")->isVisible());
    EXPECT_FALSE(control<TPanel>(*form, "panOpis")->isVisible());
}

// The view builds no scene of its own: the window builds the program's into it, once.
TEST_F(MainFormTest, TheViewHoldsTheProgramSceneOnce)
{
    const scene::Scene &s = form->viewer()->scene();
    ASSERT_EQ(s.root().children().size(), 1u);
    EXPECT_EQ(s.root().children().front()->name(), QStringLiteral("uklad_bazowy"));
    // The program scene's nine, and the gimbal's rings, which the window adds last.
    EXPECT_EQ(s.find(QStringLiteral("uklad_bazowy"))->children().size(), 10u);
    EXPECT_EQ(s.find(QStringLiteral("uklad_bazowy"))->children().back()->name(), QStringLiteral("gimbal"));
    EXPECT_EQ(s.lights.size(), 2u);
    EXPECT_EQ(s.camera.name, QStringLiteral("kamera"));
}

TEST_F(MainFormTest, AnchoredControlsFollowALargerWindow)
{
    ASSERT_TRUE(resizeTo(1024, 768));
    const int dx = 224, dy = 168;
    EXPECT_EQ(rectOf("panviewer"), QRect(5, 42, 505 + dx, 425 + dy)); // stretches both ways
    EXPECT_EQ(rectOf("viewer"), QRect(7, 7, 491 + dx, 411 + dy));
    EXPECT_EQ(rectOf("Label1"), QRect(5, 4, 505 + dx, 30)); // stretches to the right
    EXPECT_EQ(rectOf("Panel4"), QRect(515 + dx, 42, 280, 139)); // top, right
    EXPECT_EQ(rectOf("Panel8"), QRect(515 + dx, 8, 280, 32));
    EXPECT_EQ(rectOf("Panel2"), QRect(5, 472 + dy, 203, 123)); // left, bottom
    EXPECT_EQ(rectOf("Panel7"), QRect(216 + dx / 2, 472 + dy, 81, 123)); // bottom, in the middle
    EXPECT_EQ(rectOf("Panel6"), QRect(307 + dx, 472 + dy, 203, 123)); // right, bottom: ends with the view
    EXPECT_EQ(rectOf("Panel3"), QRect(515 + dx, 187 + dy / 2, 280, 122)); // right, in the middle
    EXPECT_EQ(rectOf("Panel5"), QRect(515 + dx, 315 + dy, 280, 280)); // right, bottom
    EXPECT_EQ(rectOf("T11"), QRect(10, 35, 65, 17)); // inside a moved panel
    EXPECT_EQ(rectOf("panPrzykrywka"), QRect(0, 42, 1024, 726));
    EXPECT_EQ(rectOf("panOpis"), QRect((1024 - 790) / 2, 52, 790, 706));
    ASSERT_TRUE(resizeTo(800, 600));
    EXPECT_EQ(rectOf("panviewer"), QRect(5, 42, 505, 425));
    EXPECT_EQ(rectOf("Panel4"), QRect(515, 42, 280, 139));
}

TEST_F(MainFormTest, StoredSettingsOfTheControls)
{
    auto *t11 = control<TQimSpin>(*form, "T11");
    EXPECT_TRUE(t11->ReadOnly()); // read and reached by Tab, changed by nothing
    EXPECT_FALSE(control<TQimSpin>(*form, "T14")->isEnabled());
    EXPECT_EQ(t11->Value(), 1.0);
    EXPECT_EQ(control<TQimSpin>(*form, "T12")->Value(), 0.0);
    EXPECT_EQ(control<TQimSpin>(*form, "T44")->Value(), 1.0);
    EXPECT_EQ(t11->Digits(), 2);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), 0.0); // the stored 1, replaced by the first refresh
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->ValueMin(), -180.0);
    EXPECT_FALSE(control<TQimSpin>(*form, "prosta_kat")->Wrap());
    EXPECT_TRUE(control<TQimSpin>(*form, "euler_b2")->Wrap());
    EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), 7);
    EXPECT_TRUE(control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych());
    EXPECT_EQ(control<TQimActiveBtn>(*form, "rotZ0plus")->Interval(), 200);
    EXPECT_EQ(control<TQimActiveBtn>(*form, "btnWyjscie")->Interval(), 0);
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "rotZ0plus")->ImageNormal().isNull());
    EXPECT_EQ(control<TQimActiveBtn>(*form, "rotZ0plus")->ImageNormal().deviceIndependentSize().toSize(),
              QSize(60, 40));
    EXPECT_EQ(control<TLabel>(*form, "Label5")->Caption(), QStringLiteral(" macierz kosinusów kierunkowych "));
    EXPECT_EQ(control<TLabel>(*form, "Label8")->Caption(), QStringLiteral(" kąty Eulera "));
    // Fonts by cell height: the values' "Tahoma" bold 23, the title's "Arial Black" 30.
    EXPECT_NEAR(platform::cellHeight(t11->font()), 23, 1);
    EXPECT_NEAR(platform::cellHeight(control<TLabel>(*form, "Label1")->font()), 30, 1);
    EXPECT_TRUE(t11->font().bold());
    EXPECT_TRUE(control<TLabel>(*form, "Label1")->font().underline());
    // Every handler the layout names exists.
    EXPECT_TRUE(form->unconnectedEvents().isEmpty()) << form->unconnectedEvents().join(' ').toStdString();
}

// Where the display is not switched the layout is drawn at s = min(W / 800, H / 600) and the
// anchors take up what the other dimension leaves.
using ScaledLayout = lumastra::test::ScaledTo<MainFormTest>;

TEST_P(ScaledLayout, EveryControlIsTheStoredOneTimesTheScale)
{
    const int W = GetParam().width(), H = GetParam().height();
    const double s = std::min(W / 800.0, H / 600.0);
    ASSERT_DOUBLE_EQ(form->designScale(), s);
    const auto at = [s](int v) { return int(std::lround(v * s)); };
    const int dx = W - at(800), dy = H - at(600);
    // What the anchors add to the scaled rectangle of the top-level panels (and the view that
    // fills its panel): left, top, right and bottom edges.
    struct Anchored {
        const char *name;
        int l, t, r, b;
    };
    // The right-hand column and the bottom row span the view's edges: the first panel of each at
    // its start, the last at its end, the one between in the middle.
    const Anchored anchored[] = {
        {"Label1", 0, 0, dx, 0},    {"Label2", 0, 0, dx, 0},
        {"Panel4", dx, 0, dx, 0},   {"Panel3", dx, dy / 2, dx, dy / 2},
        {"Panel5", dx, dy, dx, dy}, {"Panel8", dx, 0, dx, 0},
        {"Panel2", 0, dy, 0, dy},   {"Panel7", dx / 2, dy, dx / 2, dy},
        {"Panel6", dx, dy, dx, dy}, {"panviewer", 0, 0, dx, dy},
        {"viewer", 0, 0, dx, dy},
    };
    for (const LayoutCase &c : kLayout) {
        SCOPED_TRACE(c.name);
        const QRect d = c.rect;
        int l = at(d.left()), t = at(d.top()), r = at(d.left() + d.width()), b = at(d.top() + d.height());
        for (const Anchored &a : anchored)
            if (std::strcmp(a.name, c.name) == 0) {
                l += a.l;
                t += a.t;
                r += a.r;
                b += a.b;
            }
        if (std::strcmp(c.name, "panPrzykrywka") == 0) {
            l = 0, t = at(42), r = W, b = H;
        } else if (std::strcmp(c.name, "panOpis") == 0) {
            l = (W - at(790)) / 2, t = at(42) + at(10), r = l + at(790), b = H - at(10);
        }
        const QRect g = rectOf(c.name);
        EXPECT_NEAR(g.left(), l, 1);
        EXPECT_NEAR(g.top(), t, 1);
        EXPECT_NEAR(g.right() + 1, r, 1);
        EXPECT_NEAR(g.bottom() + 1, b, 1);
    }
    // The right-hand column keeps its place at the right edge, the step buttons at the bottom;
    // the bottom row ends where the view does, and the column where the bottom row does.
    EXPECT_EQ(rectOf("Panel4").right(), W - 1 - at(5));
    EXPECT_NEAR(rectOf("Panel2").bottom(), H - 1 - at(5), 1);
    EXPECT_EQ(rectOf("Panel6").right(), rectOf("panviewer").right());
    EXPECT_EQ(rectOf("Panel5").bottom(), rectOf("Panel2").bottom());
    EXPECT_NEAR(rectOf("Panel7").center().x(), (rectOf("Panel2").right() + rectOf("Panel6").left()) / 2.0, 2);

    // Fonts, frames and pictures at the scaled size, pictures at the screen's pixel ratio.
    EXPECT_NEAR(platform::cellHeight(control<TQimSpin>(*form, "T11")->font()), 23 * s, 1);
    EXPECT_NEAR(platform::cellHeight(control<TLabel>(*form, "Label1")->font()), 30 * s, 1);
    EXPECT_EQ(control<TPanel>(*form, "Panel4")->BevelWidth(), at(3));
    EXPECT_NEAR(control<TPanel>(*form, "panviewer")->ClientRect().left(), at(7), 1);
    const QPixmap picture = control<TQimActiveBtn>(*form, "rotZ0plus")->ImageNormal();
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), control<TQimActiveBtn>(*form, "rotZ0plus")->size());
    EXPECT_EQ(picture.devicePixelRatio(), form->devicePixelRatioF());
    EXPECT_EQ(form->viewer()->grabFramebuffer().size(), form->viewer()->size() * form->devicePixelRatioF());
    // The camera fitted to the view's own shape: the scene as large against its tighter
    // direction as in the stored view (78 mm there at 96 dpi).
    const QSize view = form->viewer()->size();
    EXPECT_FLOAT_EQ(form->viewer()->focalLength(), float(78 * std::min(view.width() / 491.0, view.height() / 411.0) *
                                                         96 / form->viewer()->logicalDpiX()));

    // Back to 800x600: the stored layout again.
    ASSERT_TRUE(resizeTo(800, 600));
    EXPECT_EQ(form->designScale(), 1.0);
    for (const LayoutCase &c : kLayout)
        EXPECT_EQ(rectOf(c.name), c.rect) << c.name;
    EXPECT_NEAR(platform::cellHeight(control<TQimSpin>(*form, "T11")->font()), 23, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledLayout, ::testing::Values(QSize(1024, 768), QSize(1920, 1080), QSize(640, 480)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// A scale asked for (--scale) that the window cannot hold is lowered to the largest that fits:
// the title stays left of the title row's buttons, the value panels and the step panels off one
// another and the view, all inside the window. One that fits is kept.
struct AskedScaleCase {
    double asked;
    QSize window;
    double drawn;
};

void PrintTo(const AskedScaleCase &c, std::ostream *os)
{
    *os << "--scale " << c.asked << " in " << c.window.width() << "x" << c.window.height();
}

class AskedScale : public MainFormTest, public ::testing::WithParamInterface<AskedScaleCase> {
protected:
    void SetUp() override
    {
        scale = GetParam().asked;
        MainFormTest::SetUp();
        ASSERT_TRUE(resizeTo(GetParam().window.width(), GetParam().window.height()));
    }
};

TEST_P(AskedScale, IsLoweredToTheLargestThatFitsTheWindow)
{
    const AskedScaleCase c = GetParam();
    EXPECT_NEAR(form->designScale(), c.drawn, 1e-9);
    const QRect window(QPoint(0, 0), c.window);
    const char *const panels[] = {"Label1",    "Panel8", "Panel4", "Panel3", "Panel5",
                                  "panviewer", "Panel2", "Panel7", "Panel6"};
    for (std::size_t i = 0; i < std::size(panels); ++i) {
        EXPECT_TRUE(window.contains(rectOf(panels[i]))) << panels[i];
        for (std::size_t j = i + 1; j < std::size(panels); ++j)
            EXPECT_FALSE(rectOf(panels[i]).intersects(rectOf(panels[j]))) << panels[i] << " and " << panels[j];
    }
    // The view keeps at least its stored size at the scale drawn.
    EXPECT_GE(rectOf("panviewer").width(), int(505 * c.drawn) - 1);
    EXPECT_GE(rectOf("panviewer").height(), int(425 * c.drawn) - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AskedScale,
                         ::testing::Values(AskedScaleCase{3, {1280, 1024}, 1.6}, AskedScaleCase{2, {1920, 1080}, 1.8},
                                           AskedScaleCase{1, {640, 480}, 0.8}, AskedScaleCase{1.5, {1280, 1024}, 1.5},
                                           AskedScaleCase{1.8, {1920, 1080}, 1.8}),
                         [](const auto &info) {
                             std::string name = std::to_string(int(info.param.asked * 10)) + "_" +
                                                std::to_string(info.param.window.width()) + "x" +
                                                std::to_string(info.param.window.height());
                             return name;
                         });

TEST(MainFormArguments, OnlyExactDebugShowsTheFrameRate)
{
    struct Case {
        QStringList args;
        bool shown;
    };
    for (const Case &c : {Case{{}, false}, Case{{"debug"}, true}, Case{{"Debug"}, false}, Case{{"debug", "x"}, true},
                          Case{{"x", "debug"}, false}}) {
        TForm1 form(c.args);
        EXPECT_EQ(control<TLabel>(form, "lbFps")->isVisibleTo(&form), c.shown) << c.args.join(' ').toStdString();
    }
}

TEST_F(MainFormTest, StartUpPicture)
{
    auto *v = form->viewer();
    WAIT_UNTIL(v->framesDrawn() > 0);
    const QImage img = v->grabFramebuffer();
    ASSERT_FALSE(img.isNull());
    const QPoint c(img.width() / 2, img.height() / 2);
    auto at = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    EXPECT_EQ(at(3, 3), QColor(Qt::black));
    const QColor ball = at(c.x(), c.y());
    EXPECT_GT(ball.red(), 150); // orange ball at the centre
    EXPECT_GT(ball.red(), ball.blue() + 60);
    // Blue (Z) above the ball, green (Y) to its right, somewhere along each axis.
    bool blue = false, green = false;
    for (int d = 30; d < 120 && !(blue && green); ++d) {
        const QColor up = at(c.x(), c.y() - d), right = at(c.x() + d, c.y() + d / 8);
        blue |= up.blue() > 120 && up.red() < 80 && up.green() < 80;
        green |= right.green() > 120 && right.red() < 80 && right.blue() < 80;
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(green);
}

// ---- the command line ----

TEST(ProgramCommandLine, OptionsAndTheDebugWord)
{
    struct Case {
        std::vector<std::string> args;
        bool ownOnly;
        bool keep, help, version;
        std::vector<std::string> words;
        const char *fault; // the argument refused; nullptr: read
    };
    const Case cases[] = {
        {{}, false, false, false, false, {}, nullptr},
        {{"debug"}, false, false, false, false, {"debug"}, nullptr},
        {{"debug", "--keep-display"}, false, true, false, false, {"debug"}, nullptr},
        {{"--keep-display", "debug"}, false, true, false, false, {"debug"}, nullptr},
        {{"--help"}, false, false, true, false, {}, nullptr},
        {{"--version", "debug"}, false, false, false, true, {"debug"}, nullptr},
        {{"--keepdisplay"}, false, false, false, false, {}, "--keepdisplay"},
        {{"-x"}, false, false, false, false, {}, "-x"},
        // "debug" is the only word the program takes, once.
        {{"--keep-display", "debug", "x"}, false, true, false, false, {"debug"}, "x"},
        {{"notes.txt", "--screenshot", "a.png"}, false, false, false, false, {}, "notes.txt"},
        {{"debug", "debug"}, false, false, false, false, {"debug"}, "debug"},
        {{"Debug"}, false, false, false, false, {}, "Debug"},
        {{"-"}, false, false, false, false, {}, "-"},
        {{"--", "debug"}, false, false, false, false, {"debug"}, nullptr},
        {{"--", "--help"}, false, false, false, false, {}, "--help"},
        // Before Qt has taken its own options out: only ours are read.
        {{"-platform", "xcb", "--keep-display", "debug"}, true, true, false, false, {}, nullptr},
        {{"-platform", "xcb", "notes.txt"}, true, false, false, false, {}, nullptr},
        {{"-platform", "xcb", "--nonsense"}, true, false, false, false, {}, "--nonsense"},
    };
    for (const Case &c : cases) {
        const ProgramOptions o = parseProgramOptions(c.args, c.ownOnly);
        std::string what;
        for (const std::string &a : c.args)
            what += a + ' ';
        EXPECT_EQ(o.keepDisplay, c.keep) << what;
        EXPECT_EQ(o.help, c.help) << what;
        EXPECT_EQ(o.version, c.version) << what;
        EXPECT_EQ(o.words, c.words) << what;
        EXPECT_EQ(o.failed(), c.fault != nullptr) << what;
        if (c.fault) {
            EXPECT_EQ(o.faultArgument, c.fault) << what;
            EXPECT_NE(programOptionsError(o).find(c.fault), std::string::npos) << programOptionsError(o);
        }
    }
}

// What the user typed may hold a terminal's control sequences: the messages show them escaped.
TEST(ProgramCommandLine, ControlCharactersInMessagesAreEscaped)
{
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"Z'Y'Z'", "Z'Y'Z'"},
        {"zażółć „gęślą” ∞ 𝑥", "zażółć „gęślą” ∞ 𝑥"}, // UTF-8 as it is
        {"Z\x1b[31mY\x07", "Z\\x1b[31mY\\x07"}, // ESC and BEL
        {"a\nb\tc\rd\x7f", "a\\nb\\tc\\rd\\x7f"}, // line breaks, tab, DEL
        {"\xc2\x9b"
         "2J \xc2\x85",
         "\\xc2\\x9b2J \\xc2\\x85"}, // C1 controls (CSI, NEL)
        {"\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82"}, // bytes that are not UTF-8
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"}, // overlong, surrogate
    };
    for (const Case &c : cases)
        EXPECT_EQ(escapedForTerminal(c.text), c.shown) << c.shown;

    // In the messages: a case name, an unknown option and an unknown word.
    const std::vector<std::string> bad[] = {{"--euler", "Z\x1b[2J", "1", "2", "3"},
                                            {"--\x1b]0;x\x07"},
                                            {"\x9b"
                                             "31m"},
                                            {"a\x1b[31m"}};
    for (const std::vector<std::string> &args : bad) {
        const std::string message = programOptionsError(parseProgramOptions(args));
        EXPECT_EQ(message.rfind("lumastra: ", 0), 0u) << message;
        EXPECT_NE(message.find("\\x"), std::string::npos) << message;
        for (const char c : message)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << message;
    }
}

TEST(ProgramCommandLine, ScaleIsANumberAndKeepsTheDisplay)
{
    struct Case {
        std::vector<std::string> args;
        double scale; // 0: an error
    };
    const Case cases[] = {
        {{"--scale", "1.5"}, 1.5},   {{"--scale=2"}, 2},      {{"--scale", "1,25", "debug"}, 1.25},
        {{"--scale", "0.25"}, 0.25}, {{"--scale", "8"}, 8},   {{"--scale", "0.2"}, 0},
        {{"--scale", "8.5"}, 0},     {{"--scale", "abc"}, 0}, {{"--scale", "1.5x"}, 0},
        {{"--scale", "-1"}, 0},      {{"--scale", "nan"}, 0}, {{"--scale", "inf"}, 0},
        {{"--scale="}, 0},           {{"--scale"}, 0},        {{"--scale", ""}, 0},
    };
    for (bool ownOnly : {true, false})
        for (const Case &c : cases) {
            std::string what;
            for (const std::string &a : c.args)
                what += a + ' ';
            const ProgramOptions o = parseProgramOptions(c.args, ownOnly);
            if (c.scale == 0) {
                EXPECT_FALSE(!o.failed()) << what;
                EXPECT_EQ(programOptionsError(o).find('\n'), std::string::npos) << programOptionsError(o);
                EXPECT_EQ(programOptionsError(o).rfind("lumastra: ", 0), 0u) << programOptionsError(o);
                continue;
            }
            EXPECT_TRUE(!o.failed()) << what << programOptionsError(o);
            EXPECT_EQ(o.scale, c.scale) << what;
            EXPECT_TRUE(o.keepDisplay) << what; // the layout at a chosen size on the screen as it is
            EXPECT_EQ(o.words, ownOnly || c.args.back() != "debug" ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{"debug"})
                << what;
        }
}

TEST(ProgramCommandLine, CountNeedsAnExerciseSetAndStartValuesAreDecimal)
{
    struct Case {
        std::vector<std::string> args;
        const char *error; // nullptr: read
    };
    const Case cases[] = {
        {{"--count", "3"}, "--count"},
        {{"debug", "--count=3", "--keep-display"}, "--exercises"},
        {{"--count", "3", "--exercises", "7"}, nullptr},
        {{"--exercises", "7", "--count=2"}, nullptr},
        {{"--line", "0", "0", "1", "0x10"}, "lumastra: --line: "},
        {{"--euler", "XYZ", "0x1p4", "0", "0"}, "0x1p4"},
        {{"--exercises", "0x10"}, "0x10"},
        {{"--line", "0", "0", "1", "22.5"}, nullptr},
    };
    for (bool ownOnly : {true, false})
        for (const Case &c : cases) {
            std::string what;
            for (const std::string &a : c.args)
                what += a + ' ';
            const ProgramOptions o = parseProgramOptions(c.args, ownOnly);
            const std::string message = programOptionsError(o);
            if (!c.error) {
                EXPECT_FALSE(o.failed()) << what << message;
                continue;
            }
            EXPECT_TRUE(o.failed()) << what;
            EXPECT_NE(message.find(c.error), std::string::npos) << what << message;
            EXPECT_EQ(message.rfind("lumastra: ", 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    const ProgramOptions set = parseProgramOptions({"--count", "3", "--exercises", "7"});
    EXPECT_EQ(set.exercisesSeed, 7u);
    EXPECT_EQ(set.exercisesCount, 3);
}

// What the calculator says of a start value, a refusal or a matrix taken as the nearest rotation,
// is in the program's language, as lumastra-calc says it.
TEST(ProgramCommandLine, TheCalculatorsWordsOnAStartValueFollowTheLanguage)
{
    struct Case {
        language::Language language;
        const char *refusal, *note;
    };
    const language::Language before = language::current();
    for (const Case &c : {Case{language::Language::Polish, "lumastra: --line: „0x10” nie jest liczbą",
                               "lumastra: --matrix: macierz przyjęto jako najbliższą macierz obrotu"},
                          Case{language::Language::English, "lumastra: --line: \"0x10\" is not a number",
                               "lumastra: --matrix: the matrix is taken as the nearest rotation"}}) {
        ASSERT_TRUE(language::use(c.language));
        const std::string refusal = programOptionsError(parseProgramOptions({"--line", "0", "0", "1", "0x10"}));
        EXPECT_EQ(refusal, c.refusal);
        const std::string note = programOptionsNote(
            parseProgramOptions({"--matrix", "0.87", "-0.50", "0", "0.50", "0.87", "0", "0", "0", "1"}));
        EXPECT_EQ(note.rfind(c.note, 0), 0u) << note;
    }
    language::use(before);
}

TEST(ProgramCommandLine, HelpVersionAndUnknownOptionsNeedNoDisplay)
{
    struct Case {
        QStringList args;
        int code;
        const char *out;
        const char *err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--keep-display", ""},
        {{"debug", "--version"}, 0, LUMASTRA_VERSION, ""},
        {{"--what"}, 2, "", "nieznana opcja „--what”"},
        {{"-what"}, 2, "", "nieznana opcja „-what”"},
        {{"--scale", "duża"}, 2, "", "zła skala „duża”"},
        {{"--scale"}, 2, "", "po --scale brak skali"},
        // A word the program does not take, before Qt reads the command line and after.
        {{"notes.txt", "--screenshot", "a.png"}, 2, "", "nieznany argument „notes.txt”"},
        {{"-platform", "offscreen", "notes.txt"}, 2, "", "nieznany argument „notes.txt”"},
    };
    for (const Case &c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8")); // the program's own texts
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(LUMASTRA_PROGRAM), c.args);
        ASSERT_TRUE(p.waitForFinished(30000)) << c.args.join(' ').toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << err.toStdString();
        if (c.code == 2) {
            // One line of ours (Qt may add its own notes about the environment).
            const QStringList ours = err.split(QLatin1Char('\n')).filter(QString::fromUtf8(c.err));
            ASSERT_EQ(ours.size(), 1) << err.toStdString();
            EXPECT_TRUE(ours[0].startsWith(QLatin1String("lumastra: "))) << err.toStdString();
        }
    }
    // The help lists exactly the program's options.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(LUMASTRA_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *o : {"debug", "--keep-display", "--scale S", "--language", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(o))) << o;
    EXPECT_EQ(help, QString::fromStdString(programUsage()));
}

// Without a display the window cannot open: one line says so, names the options that draw
// without one, and the exit code is 1. A word the program does not take is refused first.
TEST(ProgramCommandLine, WithoutADisplayTheWindowSaysSoInOneLine)
{
    const QString dead = QStringLiteral(":64999");
    ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X64999")));
    struct Case {
        QStringList args;
        QString display; // $DISPLAY; empty: unset
        int code;
        const char *line; // the whole standard error
    };
    const Case cases[] = {
        {{},
         {},
         1,
         "lumastra: brak ekranu (nie ustawiono DISPLAY ani WAYLAND_DISPLAY): okno programu potrzebuje "
         "ekranu; bez niego rysują tylko --screenshot, --record i --worksheet"},
        {{"--language", "en", "--gimbal"},
         {},
         1,
         "lumastra: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the program's window needs one; "
         "without it only --screenshot, --record and --worksheet draw"},
        {{},
         dead,
         1,
         "lumastra: nie udało się połączyć z ekranem „:64999”: okno programu potrzebuje ekranu; bez "
         "niego rysują tylko --screenshot, --record i --worksheet"},
        {{"--language", "en", "--keep-display"},
         dead,
         1,
         "lumastra: could not connect to the display “:64999”: the program's window needs one; without it only "
         "--screenshot, --record and --worksheet draw"},
        {{"notes.txt"},
         {},
         2,
         "lumastra: nieznany argument „notes.txt” (poza opcjami program przyjmuje tylko słowo debug; lista opcji: "
         "lumastra --help)"},
    };
    for (const Case &c : cases) {
        const std::string what = c.display.toStdString() + " " + c.args.join(' ').toStdString();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (!c.display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), c.display);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(LUMASTRA_PROGRAM), c.args);
        ASSERT_TRUE(p.waitForFinished(30000)) << what;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what; // no abort
        EXPECT_EQ(p.exitCode(), c.code) << what;
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(), std::string(c.line) + "\n") << what;
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << what;
    }
}
