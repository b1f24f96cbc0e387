// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the frames in the real window: the panels' refresh, the rotation buttons and their
// highlight, the trackball drags, the resets, entering values, the animations (on a fake clock)
// and quitting during one, and a long random session.
#include "app/AnimationTimeline.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "platform/displaymode.h"
#include "platform/fonts.h"
#include "program.h"
#include "platform/system.h"
#include "rotation/panel_values.h"

#include "../controls/controls_test_util.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <random>
#include <stdexcept>
#include <string>

using lumastra::test::control;

using namespace rotation;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Converts degrees to radians for the expected sines and cosines, using the file's own pi; for
// example deg(90) gives about 1.5708 and deg(1) about 0.017453.
double deg(double d)
{
    return d * kPi / 180;
}

Vec3 row(const Matrix4 &m, int r)
{
    // Takes the first three entries of row r, which the tests treat as the frame's axis r.
    // Animation checks read a frame's X axis as row 0 and the rod's direction as row 1.
    return {m[r][0], m[r][1], m[r][2]};
}

Vec3 times(Vec3 v, const Matrix4 &m)
{
    // Wraps TransformDirection so that the trackball checks read as a vector carried through a
    // frame matrix, or through its inverse, step by step.
    return TransformDirection(v, m);
}

// The 3x3 product A x B of two frame matrices (the frame B's child A in B's parent).
Matrix4 chain(const Matrix4 &a, const Matrix4 &b)
{
    return MatrixMultiply(a, b);
}

void expectNear(Vec3 a, Vec3 b, double tol, const char *what)
{
    // Absolute tolerance per component, with the label on each failure; a tolerance of 0 demands
    // exact equality, as the rod checks of the animations do.
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

void expectMatrixNear(const Matrix4 &a, const Matrix4 &b, double tol, const char *what)
{
    // Only the 3x3 rotation part is compared; the fourth row and column are left out of the check.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a[r][c], b[r][c], tol) << what << " [" << r << "][" << c << "]";
}

// Rows of unit length and |M^T M - I| small: still a rotation.
void expectRotation(const Matrix4 &m, const char *what)
{
    for (int r = 0; r < 3; ++r) {
        // Sums in double from the float entries, so that the 1e-6 tolerance measures the matrix
        // itself rather than float rounding in the sum.
        const double len = std::sqrt(double(m[r][0]) * m[r][0] + double(m[r][1]) * m[r][1] + double(m[r][2]) * m[r][2]);
        EXPECT_NEAR(len, 1, 1e-6) << what << " row " << r;
    }
    // Entry (i, j) of M^T M is the dot product of columns i and j: it must be 1 on the diagonal
    // and 0 elsewhere, within 1e-4.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += double(m[k][i]) * m[k][j];
            EXPECT_NEAR(s, i == j ? 1 : 0, 1e-4) << what << " (MtM)[" << i << "][" << j << "]";
        }
    // Cofactor expansion along row 0. A determinant of +1 excludes reflections, which pass the row
    // and M^T M checks: diag(1, 1, -1) has unit orthogonal rows but determinant -1.
    const double det = m[0][0] * (double(m[1][1]) * m[2][2] - double(m[1][2]) * m[2][1]) -
                       m[0][1] * (double(m[1][0]) * m[2][2] - double(m[1][2]) * m[2][0]) +
                       m[0][2] * (double(m[1][0]) * m[2][1] - double(m[1][1]) * m[2][0]);
    EXPECT_NEAR(det, 1, 1e-4) << what;
}

// Handler names that StartUpState looks for in the form's list of unconnected events; none may
// follow an '=' there, so each one must be connected.
const char *const kMyHandlers[] = {"kombinacjeChange",
                                   "btnWyzerujBazowyPress",
                                   "btnWyzerujNowyPress",
                                   "rotPress",
                                   "rotRelease",
                                   "rotActivate",
                                   "rotDeactivate",
                                   "viewerMouseDown",
                                   "viewerMouseMove",
                                   "TxxChange",
                                   "prostaChange",
                                   "eulerChange",
                                   "btnAnimacjaProstaPress",
                                   "btnAnimacjaEulerPress"};

// The window under test, at its design size, with the real pointer kept far away so that the
// window system sends no enter or leave of its own.
class Interaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The real pointer is moved away before the window exists, and the window must be shown at
        // its place or the test stops here.
        lumastra::test::keepPointerAway();
        form = std::make_unique<TForm1>(QStringList{});
        ASSERT_TRUE(lumastra::test::showAt(*form));
        // Two moves: the first one into a window only makes it the receiver.
        QTest::mouseMove(win(), QPoint(790, 20));
        // The second move sets the pointer on a fixed resting spot. The tests return to this spot
        // between actions so that no button stays hovered.
        park();
    }
    void TearDown() override
    {
        // Restores the default tick source, so that a fake clock set by a fixture does not reach
        // the next test.
        platform::setTickSource({});
        QTestPrivate::qtestMouseButtons = {}; // no button left held for the next test
    }

    scene::Node &node(const char *name) { return *form->viewer()->node(QString::fromLatin1(name)); }
    // The two frames live as scene nodes: uklad_nowy is the frame being turned and uklad_bazowy is
    // the base frame it is drawn in.
    Matrix4 newFrame() { return node("uklad_nowy").matrix(); }
    Matrix4 baseFrame() { return node("uklad_bazowy").matrix(); }
    // Goes through the session as a stated turn, so the panels refresh just as after any other
    // turn. The tests rely on that refresh right after this call.
    void setNewFrame(const Matrix4 &m) { form->session().apply(Turn::stated(m)); }
    QWindow *win() { return form->windowHandle(); }
    // QTest events go to the window handle in form coordinates, so widget-local points are mapped
    // up to the form first.
    QPoint inWindow(QWidget *w, QPoint p) { return w->mapTo(form.get(), p); }
    void park() { QTest::mouseMove(win(), QPoint(795, 30)); }

    void click(QWidget *w, Qt::MouseButton b = Qt::LeftButton)
    {
        // A move comes first so that the button sees the pointer over it, as with a real click,
        // before the press and release at its centre.
        const QPoint p = inWindow(w, QPoint(w->width() / 2, w->height() / 2));
        QTest::mouseMove(win(), p);
        QTest::mousePress(win(), b, {}, p);
        QTest::mouseRelease(win(), b, {}, p);
    }

    // Mouse events in the viewer, at viewer pixels.
    QPoint vp(int x, int y) { return inWindow(form->viewer(), QPoint(x, y)); }
    void vPress(int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers k = {})
    {
        // The move with no button comes before the press, so the press position is also where the
        // drag starts; the modifiers go with both events.
        QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, k, vp(x, y));
        QTest::mousePress(win(), b, k, vp(x, y));
    }
    void vMove(int x, int y, Qt::KeyboardModifiers k = {})
    {
        QTest::mouseEvent(QTest::MouseMove, win(), Qt::NoButton, k, vp(x, y));
    }
    void vRelease(int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers k = {})
    {
        // A release only; the drag itself is done by vMove calls made between vPress and this
        // call.
        QTest::mouseRelease(win(), b, k, vp(x, y));
    }

    // What the panels show, against what the refresh computes from the model's matrix, which the
    // view draws as m (rounded to float); the fields hold the values in single precision. The panel
    // that keeps what was entered (the line, or a set) shows `kept` instead.
    void expectPanelsShow(const Matrix4 &m, const char *what,
                          FrameSession::Entered entered = FrameSession::Entered::None, std::array<double, 4> kept = {})
    {
        // The model must match m to 1e-7, so that what is drawn and what the panels are computed
        // from are the same orientation.
        const Matrix4 &model = form->session().newFrame();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(m[i][j], model[i][j], 1e-7) << what;
        // The expected panels are recomputed from the model with the selector's current
        // combination and axes flag, and with the first-set angle that the session holds now.
        PanelValues w = computePanelValues(
            model, Tkombinacja(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja()),
            control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych(), form->session().panelValues().euler1[0]);
        // The session must report which panel was entered last; the None default means that every
        // panel shows the computed values.
        EXPECT_EQ(form->session().entered(), entered) << what;
        // For an entered line, the expected line and angle become the kept values. For an entered
        // set, only that set's three angles are replaced, so every other panel must still match
        // the computation.
        if (entered == FrameSession::Entered::Line) {
            w.line = {kept[0], kept[1], kept[2]};
            w.angle = kept[3];
        } else if (entered != FrameSession::Entered::None) {
            // FirstSet replaces euler1; SecondSet, the only other non-None case that reaches here,
            // replaces euler2. Only the first three kept values are used.
            std::copy(kept.begin(), kept.begin() + 3, entered == FrameSession::Entered::FirstSet ? w.euler1 : w.euler2);
        }
        TQimSpin *const cells[3][3] = {
            {control<TQimSpin>(*form, "T11"), control<TQimSpin>(*form, "T12"), control<TQimSpin>(*form, "T13")},
            {control<TQimSpin>(*form, "T21"), control<TQimSpin>(*form, "T22"), control<TQimSpin>(*form, "T23")},
            {control<TQimSpin>(*form, "T31"), control<TQimSpin>(*form, "T32"), control<TQimSpin>(*form, "T33")}};
        // Exact float equality: each field must hold the single-precision rounding of the computed
        // value, not merely something near it.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(cells[i][j]->Value(), float(w.T[i][j])) << what << " T" << i + 1 << j + 1;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), float(w.line.x)) << what;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_y")->Value(), float(w.line.y)) << what;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_z")->Value(), float(w.line.z)) << what;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), float(w.angle)) << what;
        TQimSpin *const e[6] = {control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                                control<TQimSpin>(*form, "euler_c1"), control<TQimSpin>(*form, "euler_a2"),
                                control<TQimSpin>(*form, "euler_b2"), control<TQimSpin>(*form, "euler_c2")};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(e[i]->Value(), float(w.euler1[i])) << what << " set 1 #" << i;
            EXPECT_EQ(e[3 + i]->Value(), float(w.euler2[i])) << what << " set 2 #" << i;
        }
        // All three animation buttons are enabled exactly when the frame is not the identity,
        // since there is nothing to replay at the base orientation.
        EXPECT_EQ(control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->isEnabled(), !w.identity) << what;
        EXPECT_EQ(control<TQimActiveBtn>(*form, "btnAnimacjaEuler1")->isEnabled(), !w.identity) << what;
        EXPECT_EQ(control<TQimActiveBtn>(*form, "btnAnimacjaEuler2")->isEnabled(), !w.identity) << what;
    }

    std::unique_ptr<TForm1> form;
};

const Matrix4 kStartBase = [] {
    // The start-up base frame, written as float rows into an identity matrix so that its fourth
    // row and column stay those of the identity.
    Matrix4 m = IdentityMatrix();
    const float rows[3][3] = {
        {-0.3420201f, -0.3213938f, 0.8830222f}, {0.9396926f, -0.1169778f, 0.3213938f}, {0, 0.9396926f, 0.3420201f}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = rows[r][c];
    return m;
}();

} // namespace

// ---- the refresh and the start-up state ----

TEST_F(Interaction, StartUpState)
{
    // A tolerance of 2e-7 allows for the float rounding of the stored rows.
    expectMatrixNear(baseFrame(), kStartBase, 2e-7, "base frame");
    EXPECT_EQ(newFrame(), IdentityMatrix());
    expectPanelsShow(IdentityMatrix(), "start-up");
    // The fourth-row and fourth-column cell T44 also shows 1 for the identity.
    EXPECT_EQ(control<TQimSpin>(*form, "T11")->Value(), 1.0f);
    EXPECT_EQ(control<TQimSpin>(*form, "T44")->Value(), 1.0f);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), 0.0f); // the stored 1 is replaced by the refresh
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->isEnabled());
    // The refresh flag is raised only while a refresh runs, so it must be down between calls.
    EXPECT_FALSE(form->isShowing());
    // The names are joined with spaces and each handler is searched for as "=name". A match would
    // mean that handler's event was left unconnected.
    const QString unconnected = form->unconnectedEvents().join(QLatin1Char(' '));
    for (const char *h : kMyHandlers)
        EXPECT_FALSE(unconnected.contains(QLatin1String("=") + QLatin1String(h))) << h;
}

TEST_F(Interaction, RefreshShowsTurnsAndIgnoresCallsFromWithin)
{
    // A stated frame and the line and angle that the line panel should show for it.
    struct Case {
        const char *what;
        Matrix4 m;
        Vec3 line;
        float angle;
    };
    // TurnFrame with -90 degrees in radians shows as +90 about Z, so the panel's sign is the
    // opposite of TurnFrame's. diag(1, -1, -1) is the half turn about X: line (1, 0, 0), angle
    // 180.
    const Case cases[] = {
        {"+90 about base Z", TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90)), {0, 0, 1}, 90},
        {"half turn about X",
         [] {
             Matrix4 m = IdentityMatrix();
             m[1][1] = m[2][2] = -1;
             return m;
         }(),
         {1, 0, 0},
         180},
    };
    for (const Case &c : cases) {
        setNewFrame(c.m);
        expectNear({control<TQimSpin>(*form, "prosta_x")->Value(), control<TQimSpin>(*form, "prosta_y")->Value(),
                    control<TQimSpin>(*form, "prosta_z")->Value()},
                   c.line, 1e-3, c.what);
        EXPECT_NEAR(control<TQimSpin>(*form, "prosta_kat")->Value(), c.angle, 1e-3) << c.what;
        // Any frame other than the identity enables the animation buttons, the second Euler set's
        // included.
        EXPECT_TRUE(control<TQimActiveBtn>(*form, "btnAnimacjaEuler2")->isEnabled()) << c.what;
    }
    // After +90 about Z, cos 90 = 0 and sin 90 = 1. T12 shows -1 and T21 shows 1, so cell Tij
    // holds the matrix element [j-1][i-1], as in TinyElementsAreStoredAsShown.
    setNewFrame(cases[0].m);
    EXPECT_NEAR(control<TQimSpin>(*form, "T12")->Value(), -1, 1e-6);
    EXPECT_NEAR(control<TQimSpin>(*form, "T21")->Value(), 1, 1e-6);
    EXPECT_NEAR(control<TQimSpin>(*form, "T11")->Value(), 0, 1e-6);

    // A change event raised by the refresh itself: a nested refresh and the entry handlers do
    // nothing; TxxChange stores the shown cell.
    setNewFrame(IdentityMatrix());
    // T11 changes from 1 to cos 40 (about 0.766) when the turned frame is applied, so the handler
    // below fires once, during that refresh.
    bool sawFlag = false;
    const Matrix4 turned = TurnFrame(IdentityMatrix(), {0, 1, 0}, -DegToRad(40));
    // Inside the handler the refresh flag must be up. A nested showPanels and the line and Euler
    // entry handlers must then leave the frame unchanged.
    auto conn = QObject::connect(control<TQimSpin>(*form, "T11"), &TQimSpin::OnChange, form.get(), [&] {
        sawFlag = form->isShowing();
        const Matrix4 before = newFrame();
        form->showPanels();
        form->prostaChange(control<TQimSpin>(*form, "prosta_x"));
        form->eulerChange(control<TQimSpin>(*form, "euler_a1"));
        EXPECT_EQ(newFrame(), before);
    });
    setNewFrame(turned);
    QObject::disconnect(conn);
    EXPECT_TRUE(sawFlag);
    // The flag is down again once the outer refresh has returned.
    EXPECT_FALSE(form->isShowing());
    expectPanelsShow(newFrame(), "after nested calls");

    // An error inside the refresh reaches the caller, and the flag is cleared all the same.
    conn = QObject::connect(control<TQimSpin>(*form, "T11"), &TQimSpin::OnChange, form.get(),
                            [] { throw std::runtime_error("cell failed"); });
    EXPECT_THROW(form->session().apply(Turn::stated(IdentityMatrix())), std::runtime_error);
    QObject::disconnect(conn);
    EXPECT_FALSE(form->isShowing());
    // After the exception a plain refresh must bring every panel back in line with the identity.
    form->showPanels();
    expectPanelsShow(IdentityMatrix(), "after the error");
}

TEST_F(Interaction, TinyElementsAreStoredAsShown)
{
    // Cells hold ClampUnit of the element; a shown change writes the clamped value back.
    Matrix4 m = TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90));
    // m[2][0] is the T13 cell, by the transposed layout shown above; a value of 5e-21 must read as
    // 0 in the field.
    m[2][0] = 5e-21f; // T13
    setNewFrame(m);
    EXPECT_EQ(control<TQimSpin>(*form, "T13")->Value(), 0.0f);
    // The model element behind T12 equals the field's value after the refresh: the shown number is
    // written back.
    EXPECT_EQ(newFrame()[1][0], control<TQimSpin>(*form, "T12")->Value()); // -1 stored back as shown
}

// ---- manual rotation ----

TEST_F(Interaction, RotationButtonClicks)
{
    // One left click on rotZ0plus: +1 degree about the base Z axis.
    click(control<TQimActiveBtn>(*form, "rotZ0plus"));
    // One degree: T11 = cos 1 (about 0.99985) and T21 = sin 1 (about 0.017452), within 1e-6 of the
    // float field values.
    EXPECT_NEAR(control<TQimSpin>(*form, "T11")->Value(), std::cos(deg(1)), 1e-6);
    EXPECT_NEAR(control<TQimSpin>(*form, "T21")->Value(), std::sin(deg(1)), 1e-6);
    EXPECT_NEAR(control<TQimSpin>(*form, "T12")->Value(), -std::sin(deg(1)), 1e-6);
    expectNear({control<TQimSpin>(*form, "prosta_x")->Value(), control<TQimSpin>(*form, "prosta_y")->Value(),
                control<TQimSpin>(*form, "prosta_z")->Value()},
               {0, 0, 1}, 1e-3, "line");
    EXPECT_NEAR(control<TQimSpin>(*form, "prosta_kat")->Value(), 1, 1e-3);
    EXPECT_TRUE(control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->isEnabled());
    // After the release the repeat interval is back at its first value of 200 ms.
    EXPECT_EQ(control<TQimActiveBtn>(*form, "rotZ0plus")->Interval(), 200);

    // One right click on rotXminus from the base orientation: -5 degrees about X.
    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
    // The right button steps 5 degrees. The matrix equals TurnFrame with +5 degrees about X, which
    // the panel shows as line (-1, 0, 0) and angle 5: the angle stays positive and the line flips.
    click(control<TQimActiveBtn>(*form, "rotXminus"), Qt::RightButton);
    expectMatrixNear(newFrame(), TurnFrame(IdentityMatrix(), {1, 0, 0}, DegToRad(5)), 1e-6, "rotXminus right");
    EXPECT_NEAR(control<TQimSpin>(*form, "T32")->Value(), -std::sin(deg(5)), 1e-6);
    EXPECT_NEAR(control<TQimSpin>(*form, "prosta_kat")->Value(), 5, 1e-3);
    EXPECT_NEAR(control<TQimSpin>(*form, "prosta_x")->Value(), -1, 1e-3);

    // rotXplus after a 90-degree turn about base Z turns about the base Y axis, where the new
    // X axis points now.
    const Matrix4 m90 = TurnFrame(IdentityMatrix(), {0, 0, 1}, -DegToRad(90));
    // rotXplus turns about the frame's own X axis. After this frame that axis lies along base Y,
    // so the expected result is one more degree about base Y.
    setNewFrame(m90);
    click(control<TQimActiveBtn>(*form, "rotXplus"));
    // 2e-6 allows for the product of two float turns.
    expectMatrixNear(newFrame(), TurnFrame(m90, {0, 1, 0}, -DegToRad(1)), 2e-6, "rotXplus after Z90");
    expectRotation(newFrame(), "rotXplus after Z90");
}

TEST_F(Interaction, ForthAndBackShowsNoLineLongerThanOne)
{
    // A step and the opposite step end at the identity up to rounding (each step's matrix is
    // normalised): the line panel shows no line or a unit one, never a direction cosine above 1,
    // and an angle of rounding size.
    struct Pair {
        // A plus and minus button about the same axis, either a base axis (names with 0) or the
        // frame's own axis.
        const char *what;
        TQimActiveBtn *plus, *minus;
    };
    const Pair pairs[] = {
        {"base X", control<TQimActiveBtn>(*form, "rotX0plus"), control<TQimActiveBtn>(*form, "rotX0minus")},
        {"own X", control<TQimActiveBtn>(*form, "rotXplus"), control<TQimActiveBtn>(*form, "rotXminus")},
        {"base Y", control<TQimActiveBtn>(*form, "rotY0plus"), control<TQimActiveBtn>(*form, "rotY0minus")},
        {"own Y", control<TQimActiveBtn>(*form, "rotYplus"), control<TQimActiveBtn>(*form, "rotYminus")},
        {"base Z", control<TQimActiveBtn>(*form, "rotZ0plus"), control<TQimActiveBtn>(*form, "rotZ0minus")},
        {"own Z", control<TQimActiveBtn>(*form, "rotZplus"), control<TQimActiveBtn>(*form, "rotZminus")},
    };
    // Six pairs, each with both buttons, so twelve runs in all, each starting from a reset.
    for (const Pair &p : pairs)
        for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            const std::string what = std::string(p.what) + (b == Qt::LeftButton ? ", left" : ", right");
            click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
            ASSERT_EQ(newFrame(), IdentityMatrix()) << what;
            click(p.plus, b);
            click(p.minus, b);
            const Vec3 l{control<TQimSpin>(*form, "prosta_x")->Value(), control<TQimSpin>(*form, "prosta_y")->Value(),
                         control<TQimSpin>(*form, "prosta_z")->Value()};
            // A rounding residue must not show a direction cosine above 1 in any component.
            EXPECT_LE(std::max({std::fabs(l.x), std::fabs(l.y), std::fabs(l.z)}), 1.0f) << what;
            const double len = std::sqrt(double(l.x) * l.x + double(l.y) * l.y + double(l.z) * l.z);
            // The line's length is 0 exactly, when the refresh sees the identity, or 1 to 1e-6,
            // when it sees a tiny turn.
            EXPECT_TRUE(len == 0 || std::fabs(len - 1) < 1e-6) << what << ": length " << len;
            // The angle left over is under 1e-4 degrees.
            EXPECT_LT(control<TQimSpin>(*form, "prosta_kat")->Value(), 1e-4) << what;
            expectPanelsShow(newFrame(), what.c_str());
            // The pointer leaves the last button so that its hover does not carry over into the
            // next pair.
            park();
        }

    // Entered Euler angles that cancel (Z Y Z: 90, 0, -90) give the identity itself (whole
    // quarter turns are exact): the panels show what the identity shows.
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setKombinacja(1);
    // Combination 1 with old axes is set directly on the selector before the reset.
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setWgStarych(true);
    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
    // Signals are blocked for a1 and b1, so only the change of c1 applies the set, and it does so
    // with all three angles in place.
    for (TQimSpin *s : {control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1")})
        s->blockSignals(true);
    control<TQimSpin>(*form, "euler_a1")->setValue(90);
    control<TQimSpin>(*form, "euler_b1")->setValue(0);
    for (TQimSpin *s : {control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1")})
        s->blockSignals(false);
    control<TQimSpin>(*form, "euler_c1")->setValue(-90);
    // Exact equality: 90, 0 and -90 are whole quarter turns, so no rounding remains.
    ASSERT_EQ(form->session().newFrame(), IdentityMatrix());
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), 0.0f);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_y")->Value(), 0.0f);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_z")->Value(), 0.0f);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), 0.0f);
    // The first set still shows the entered 90, 0 and -90, and every other panel shows what the
    // identity gives.
    expectPanelsShow(newFrame(), "Z Y Z 90 0 -90", FrameSession::Entered::FirstSet, {90, 0, -90});
}

TEST_F(Interaction, HoldingAButtonRepeatsOnTheRotationRhythm)
{
    TQimActiveBtn *btn = control<TQimActiveBtn>(*form, "rotZ0plus");
    // The repeat timer is found by its object name; without it the test cannot step time.
    QTimer *timer = btn->findChild<QTimer *>(QStringLiteral("repeatTimer"));
    ASSERT_NE(timer, nullptr);
    for (int hold = 0; hold < 2; ++hold) {
        click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
        const QPoint p = inWindow(btn, QPoint(30, 20));
        QTest::mouseMove(win(), p);
        QTest::mousePress(win(), Qt::LeftButton, {}, p);
        // Each hold starts on the first interval of 200 ms, including the second hold after a
        // release.
        EXPECT_EQ(timer->interval(), 200) << "hold " << hold;
        // 1.2 s of the timer's ticks: each comes one interval after the one before.
        int t = 0, ticks = 0;
        // Ticks are summed while the next one still fits in 1200 ms. The first comes at 200 ms and
        // the rest every 50 ms, so 200 + 20 x 50 = 1200 gives 21 ticks.
        while (t + timer->interval() <= 1200) {
            t += timer->interval();
            ctest::tick(timer);
            ++ticks;
        }
        EXPECT_EQ(ticks, 21) << "hold " << hold; // at 200 ms, then every 50 ms
        EXPECT_NEAR(control<TQimSpin>(*form, "prosta_kat")->Value(), 22, 1e-3) << "1 + 1 + 20 steps of 1 degree";
        QTest::mouseRelease(win(), Qt::LeftButton, {}, p);
        // After the release the interval is reset to 200, which is why the second hold repeats the
        // same count.
        EXPECT_EQ(btn->Interval(), 200);
    }
}

TEST_F(Interaction, HighlightFollowsThePointer)
{
    // Yellow is the highlight colour. Base axes share one colour; the new frame's X, Y and Z are
    // red, green and blue.
    const scene::Color yellow{1, 1, 0, 1}, base{0.29f, 0.46f, 0.43f, 1};
    const scene::Color own[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Each axis node and its "s" twin must be yellow if it is the lit axis, and otherwise its own
    // default colour.
    auto check = [&](const char *lit, const char *where) {
        const char *axes[] = {"osbazowaX", "osbazowaY", "osbazowaZ", "osnowaX", "osnowaY", "osnowaZ"};
        for (int i = 0; i < 6; ++i)
            for (const char *suffix : {"", "s"}) {
                const QString n = QLatin1String(axes[i]) + QLatin1String(suffix);
                const scene::Color expected = lit && QLatin1String(lit) == QLatin1String(axes[i]) ? yellow
                                              : i < 3                                             ? base
                                                                                                  : own[i - 3];
                EXPECT_EQ(form->viewer()->node(n)->frontDiffuse(), expected) << where << " " << n.toStdString();
            }
    };
    struct Step {
        TQimActiveBtn *btn;
        const char *lit;
    };
    // A base-axis button (with 0 in its name) lights the base axis it turns about; an own-axis
    // button lights the new frame's axis.
    for (const Step &s : {Step{control<TQimActiveBtn>(*form, "rotX0plus"), "osbazowaX"},
                          Step{control<TQimActiveBtn>(*form, "rotZminus"), "osnowaZ"},
                          Step{control<TQimActiveBtn>(*form, "rotY0minus"), "osbazowaY"},
                          Step{control<TQimActiveBtn>(*form, "rotYplus"), "osnowaY"}}) {
        QTest::mouseMove(win(), inWindow(s.btn, QPoint(30, 20)));
        check(s.lit, s.btn->objectName().toLatin1().constData());
    }
    park();
    // Back on the resting spot nothing stays lit.
    check(nullptr, "off the buttons");
}

TEST_F(Interaction, DragsTurnAFrameLikeATrackball)
{
    const int w = form->viewer()->width(), h = form->viewer()->height();
    // The trackball centre is the middle of the viewer, in viewer pixels.
    const int cx = w / 2, cy = h / 2;
    auto ball = [&](int px, int py, double r) {
        // x grows to the right and y grows upward (cy - py), both in units of the ball radius r.
        Vec3 v{float((px - cx) / r), float((cy - py) / r), 0};
        const double d = double(v.x) * v.x + double(v.y) * v.y;
        // Inside the ball the point is raised to the sphere; for example r = 150 at (cx + 75, cy)
        // gives (0.5, 0, 0.866). Outside the ball z is 0.
        v.z = d < 1 ? float(std::sqrt(1 - d)) : 0;
        return v;
    };
    // Off the ball the point lies flat on the screen's plane; the turn takes one direction to the
    // other whatever their lengths.
    auto unit = [](Vec3 v) {
        const double n = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
        return Vec3{float(v.x / n), float(v.y / n), float(v.z / n)};
    };
    struct Case {
        const char *what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        QPoint from, to;
        // 0: nothing turns; 1: the new frame turns on a ball of radius 150; 2: the base frame
        // turns on a ball of radius 230.
        int turns; // 0: nothing, 1: the new frame, 2: the base frame
    };
    // Shift, control, the middle button and a move to the same pixel must turn nothing.
    const Case cases[] = {
        {"left, small step right", Qt::LeftButton, {}, {cx, cy}, {cx + 12, cy}, 1},
        {"left, one long merged move", Qt::LeftButton, {}, {cx - 40, cy + 30}, {cx + 90, cy - 70}, 1},
        {"right, upwards", Qt::RightButton, {}, {cx + 10, cy + 20}, {cx + 5, cy - 60}, 2},
        {"left, both points off the ball", Qt::LeftButton, {}, {cx - 200, cy}, {cx, cy - 200}, 1},
        {"right, both points off the ball", Qt::RightButton, {}, {cx - 240, cy}, {cx + 170, cy - 170}, 2},
        {"left with shift", Qt::LeftButton, Qt::ShiftModifier, {cx, cy}, {cx + 40, cy}, 0},
        {"right with control", Qt::RightButton, Qt::ControlModifier, {cx, cy}, {cx + 40, cy}, 0},
        {"middle", Qt::MiddleButton, {}, {cx, cy}, {cx + 40, cy}, 0},
        {"same pixel", Qt::LeftButton, {}, {cx + 30, cy + 7}, {cx + 30, cy + 7}, 0},
    };
    for (const Case &c : cases) {
        // Each case starts with the base frame reset and a new frame 0.7 rad off about (1, 2, 3),
        // so the drag does not start from the identity.
        click(control<TQimActiveBtn>(*form, "btnWyzerujBazowy"));
        setNewFrame(TurnFrame(IdentityMatrix(), {1, 2, 3}, 0.7f));
        const Matrix4 base0 = baseFrame(), new0 = newFrame();
        vPress(c.from.x(), c.from.y(), c.button, c.keys);
        vMove(c.to.x(), c.to.y(), c.keys);
        // The frames are read before the release, so the check covers the turn made by the move
        // itself.
        const Matrix4 base1 = baseFrame(), new1 = newFrame();
        vRelease(c.to.x(), c.to.y(), c.button, c.keys);
        switch (c.turns) {
        case 0:
            EXPECT_EQ(base1, base0) << c.what;
            EXPECT_EQ(new1, new0) << c.what;
            break;
        case 1: {
            // The point of the new frame under the pointer at the press is under it after the move.
            const Vec3 u = unit(ball(c.from.x(), c.from.y(), 150)), v = unit(ball(c.to.x(), c.to.y(), 150));
            // u is taken into the new frame's own coordinates through the inverse of the whole
            // chain. After the move the chain must carry that same point onto v.
            const Vec3 own = times(u, InverseMatrix(chain(new0, base0)));
            const Vec3 seen = times(own, chain(new1, base1));
            expectNear(seen, v, 1e-5, c.what);
            EXPECT_EQ(base1, base0) << c.what;
            expectRotation(new1, c.what);
            break;
        }
        case 2: {
            const Vec3 u = unit(ball(c.from.x(), c.from.y(), 230)), v = unit(ball(c.to.x(), c.to.y(), 230));
            // The same check done through the base frame alone, since only the base turns with the
            // right button.
            const Vec3 seen = times(times(u, InverseMatrix(base0)), base1);
            expectNear(seen, v, 1e-5, c.what);
            EXPECT_EQ(new1, new0) << c.what << ": the panels keep their values";
            expectRotation(base1, c.what);
            break;
        }
        }
    }

    // A move without a button only moves the start of the next drag.
    click(control<TQimActiveBtn>(*form, "btnWyzerujBazowy"));
    const Matrix4 new0 = newFrame();
    // A move with no button turns nothing but becomes the start of the next drag.
    vMove(cx + 50, cy);
    EXPECT_EQ(newFrame(), new0);
    QTest::mousePress(win(), Qt::LeftButton, {}, vp(cx, cy)); // also a press stores its position
    // A move to the pressed pixel is a zero drag; only the later move 20 pixels right turns the
    // frame.
    vMove(cx, cy);
    EXPECT_EQ(newFrame(), new0);
    vMove(cx + 20, cy);
    EXPECT_NE(newFrame(), new0);
    vRelease(cx + 20, cy, Qt::LeftButton);

    // Both buttons at once turn nothing.
    const Matrix4 both0 = newFrame(), bothBase0 = baseFrame();
    // Left is pressed, then right too, while left is still held.
    vPress(cx, cy, Qt::LeftButton);
    QTest::mousePress(win(), Qt::RightButton, {}, vp(cx, cy));
    vMove(cx + 30, cy + 30);
    EXPECT_EQ(newFrame(), both0);
    EXPECT_EQ(baseFrame(), bothBase0);
    // Both buttons are released in the reverse order of the presses.
    QTest::mouseRelease(win(), Qt::RightButton, {}, vp(cx + 30, cy + 30));
    vRelease(cx + 30, cy + 30, Qt::LeftButton);
}

TEST_F(Interaction, OppositeTrackballVectorsMakeAHalfTurnAboutTheLineOfSight)
{
    const int cx = form->viewer()->width() / 2, cy = form->viewer()->height() / 2;
    struct Case {
        Qt::MouseButton button;
        int dx;
    };
    // dx lies beyond each radius (160 > 150, 240 > 230), so both points lie flat on the screen at
    // (-1, 0, 0) and (1, 0, 0): exactly opposite vectors.
    for (const Case &c : {Case{Qt::LeftButton, 160}, Case{Qt::RightButton, 240}}) {
        click(control<TQimActiveBtn>(*form, "btnWyzerujBazowy"));
        setNewFrame(TurnFrame(IdentityMatrix(), {1, 1, 0}, 0.3f));
        // The frame as seen on screen, with the new frame chained through the base frame; the half
        // turn is checked there.
        const Matrix4 scene0 = chain(newFrame(), baseFrame());
        vPress(cx - c.dx, cy, c.button);
        vMove(cx + c.dx, cy);
        vRelease(cx + c.dx, cy, c.button);
        const Matrix4 scene1 = chain(newFrame(), baseFrame());
        // Both frames must still be rotations whichever button turned.
        expectRotation(newFrame(), "new frame");
        expectRotation(baseFrame(), "base frame");
        // Every axis of the new frame turned half round the screen's Z axis.
        for (int r = 0; r < 3; ++r)
            expectNear(row(scene1, r), {-scene0[r][0], -scene0[r][1], scene0[r][2]}, 1e-5, "half turn");
    }
}

TEST_F(Interaction, ResetsPutTheFramesBack)
{
    // Two right drags below turn the base away from its start-up orientation, while the new frame
    // keeps the Y turn set first.
    const int cx = form->viewer()->width() / 2, cy = form->viewer()->height() / 2;
    setNewFrame(TurnFrame(IdentityMatrix(), {0, 1, 0}, -0.5f));
    const Matrix4 turned = newFrame();
    vPress(cx, cy, Qt::RightButton);
    vMove(cx + 60, cy - 20);
    vMove(cx + 100, cy + 50);
    vRelease(cx + 100, cy + 50, Qt::RightButton);
    vPress(cx, cy, Qt::RightButton);
    vMove(cx - 30, cy + 90);
    vRelease(cx - 30, cy + 90, Qt::RightButton);
    // The base frame must differ from the start-up frame here, or the reset check below proves
    // nothing.
    ASSERT_NE(baseFrame(), kStartBase);

    click(control<TQimActiveBtn>(*form, "btnWyzerujBazowy"));
    // The base reset brings back the start-up base frame and leaves the new frame and its panels
    // unchanged.
    expectMatrixNear(baseFrame(), kStartBase, 2e-7, "base after reset");
    EXPECT_EQ(newFrame(), turned);
    expectPanelsShow(turned, "base reset keeps the new frame");

    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
    EXPECT_EQ(newFrame(), IdentityMatrix());
    // The new-frame reset gives the identity exactly and turns off the animation buttons.
    expectPanelsShow(IdentityMatrix(), "new reset");
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "btnAnimacjaEuler1")->isEnabled());
}

// ---- direct entry ----

TEST_F(Interaction, EulerEntry)
{
    // The test relies on the start-up selector: combination 7 with old axes.
    ASSERT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), 7);
    ASSERT_TRUE(control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych());
    control<TQimSpin>(*form, "euler_a1")->setValue(30);
    control<TQimSpin>(*form, "euler_b1")->setValue(20);
    control<TQimSpin>(*form, "euler_c1")->setValue(10);
    const float first[3] = {30, 20, 10}, second[3] = {-150, 160, -170};
    TQimSpin *const set1[3] = {control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                               control<TQimSpin>(*form, "euler_c1")};
    TQimSpin *const set2[3] = {control<TQimSpin>(*form, "euler_a2"), control<TQimSpin>(*form, "euler_b2"),
                               control<TQimSpin>(*form, "euler_c2")};
    // The second set shows the other solution for the same frame: 30 - 180 = -150, 180 - 20 = 160
    // and 10 - 180 = -170.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(set1[i]->Value(), first[i], 2e-3) << i;
        EXPECT_NEAR(set2[i]->Value(), second[i], 2e-3) << i;
    }
    expectMatrixNear(newFrame(), orientationFromEuler(Tkombinacja(7), true, 30, 20, 10), 1e-5, "30 20 10");

    // The second set alone: a change of euler_b2 takes a2, b2, c2 and ignores the first set.
    const float a2 = control<TQimSpin>(*form, "euler_a2")->Value(), c2 = control<TQimSpin>(*form, "euler_c2")->Value();
    // With signals blocked, 77 reaches a1 without any change event, so the frame must be built
    // from a2, b2 = 150 and c2 alone.
    control<TQimSpin>(*form, "euler_a1")->blockSignals(true);
    control<TQimSpin>(*form, "euler_a1")->setValue(77); // a stray first-set value that must not count
    control<TQimSpin>(*form, "euler_a1")->blockSignals(false);
    control<TQimSpin>(*form, "euler_b2")->setValue(150);
    expectMatrixNear(newFrame(), orientationFromEuler(Tkombinacja(7), true, a2, 150, c2), 1e-5, "second set");
    expectPanelsShow(newFrame(), "after the second set", FrameSession::Entered::SecondSet, {a2, 150, c2});

    // New axes: the same numbers give the intrinsic product.
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setWgStarych(false);
    // The reset comes after switching to new axes, so the three entries start from the identity.
    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
    control<TQimSpin>(*form, "euler_a1")->setValue(30);
    control<TQimSpin>(*form, "euler_b1")->setValue(20);
    control<TQimSpin>(*form, "euler_c1")->setValue(10);
    // A looser 1e-4 tolerance here; the b1 field still reads back 20 after the refresh.
    expectMatrixNear(newFrame(), orientationFromEuler(Tkombinacja(7), false, 30, 20, 10), 1e-4, "new axes");
    EXPECT_NEAR(control<TQimSpin>(*form, "euler_b1")->Value(), 20, 2e-3);
}

TEST_F(Interaction, LineEntry)
{
    // The fields keep what was entered; the next turn of another kind shows the line of unit
    // length and the angle from 0 to 180.
    struct Case {
        // The entered direction and angle, then the unit line and the angle that the panel shows
        // after a turn of another kind.
        const char *what;
        float x, y, z, angle;
        Vec3 line;
        float shown;
    };
    // (0.5, 0, 0) normalises to (1, 0, 0). A negative angle shows as positive with the line
    // reversed: -30 about (0, 0, 1) is 30 about (0, 0, -1). (0, 1, 1) normalises to components of
    // 1/sqrt 2, about 0.7071068.
    const Case cases[] = {
        {"0.5 0 0 90", 0.5f, 0, 0, 90, {1, 0, 0}, 90},
        {"0 0 1 -30", 0, 0, 1, -30, {0, 0, -1}, 30},
        {"0 1 1 45", 0, 1, 1, 45, {0, 0.7071068f, 0.7071068f}, 45},
    };
    for (const Case &c : cases) {
        click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
        // On the base orientation the line reads 0, 0, 0: the angle first, then the direction.
        control<TQimSpin>(*form, "prosta_kat")->setValue(c.angle);
        // At the identity the line reads 0, 0, 0, so an angle alone turns nothing, and the field
        // keeps the angle until a direction comes.
        EXPECT_EQ(newFrame(), IdentityMatrix()) << c.what << ": no turn about no line";
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), c.angle) << c.what << ": the angle waits for a line";
        control<TQimSpin>(*form, "prosta_x")->setValue(c.x);
        control<TQimSpin>(*form, "prosta_y")->setValue(c.y);
        control<TQimSpin>(*form, "prosta_z")->setValue(c.z);
        // The expected frame is built from the entered values by orientationFromLine.
        const Matrix4 m = *orientationFromLine({c.x, c.y, c.z}, c.angle);
        expectMatrixNear(newFrame(), m, 1e-5, c.what);
        // Right after the entry the line panel keeps the raw values, including a line of length
        // 0.5 or sqrt 2.
        expectPanelsShow(newFrame(), c.what, FrameSession::Entered::Line, {c.x, c.y, c.z, c.angle});
        // A step forth and back: the same frame, shown in the usual form.
        click(control<TQimActiveBtn>(*form, "rotX0plus"));
        click(control<TQimActiveBtn>(*form, "rotX0minus"));
        expectMatrixNear(newFrame(), m, 1e-5, c.what);
        expectNear({control<TQimSpin>(*form, "prosta_x")->Value(), control<TQimSpin>(*form, "prosta_y")->Value(),
                    control<TQimSpin>(*form, "prosta_z")->Value()},
                   c.line, 1e-3, c.what);
        EXPECT_NEAR(control<TQimSpin>(*form, "prosta_kat")->Value(), c.shown, 1e-3) << c.what;
        expectPanelsShow(newFrame(), c.what);
    }

    // Away from the base orientation a zero direction (a long drag of one bar) keeps the
    // orientation, and the panel shows it again.
    setNewFrame(*orientationFromLine({1, 0, 0}, 50));
    const Matrix4 m = newFrame();
    // y and z are zeroed silently; only the change of x makes the direction (0, 0, 0), which must
    // leave the frame as it was.
    for (TQimSpin *s : {control<TQimSpin>(*form, "prosta_y"), control<TQimSpin>(*form, "prosta_z")}) {
        s->blockSignals(true);
        s->setValue(0);
        s->blockSignals(false);
    }
    control<TQimSpin>(*form, "prosta_x")->setValue(0);
    EXPECT_EQ(newFrame(), m);
    // Entered stays None: with no usable line, the panel shows the line and angle computed from
    // the matrix again.
    expectPanelsShow(m, "zero direction");
}

TEST_F(Interaction, SelectorChangesOnlyTheEulerValues)
{
    setNewFrame(orientationFromEuler(Tkombinacja(7), true, 30, 20, 10));
    const Matrix4 m = newFrame();
    const float cells[3] = {control<TQimSpin>(*form, "T11")->Value(), control<TQimSpin>(*form, "T23")->Value(),
                            control<TQimSpin>(*form, "T32")->Value()};
    const float line[4] = {control<TQimSpin>(*form, "prosta_x")->Value(), control<TQimSpin>(*form, "prosta_y")->Value(),
                           control<TQimSpin>(*form, "prosta_z")->Value(),
                           control<TQimSpin>(*form, "prosta_kat")->Value()};
    const float a1 = control<TQimSpin>(*form, "euler_a1")->Value();
    // The cell for combination 1 with false as its second argument; the scaled test shows that a
    // click on such a cell also clears WgStarych.
    const QRect cell = control<TWyborKombinacjiEulera>(*form, "kombinacje")->CellRect(1, false);
    QTest::mouseClick(win(), Qt::LeftButton, {},
                      inWindow(control<TWyborKombinacjiEulera>(*form, "kombinacje"), cell.center()));
    ASSERT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), 1);
    // The selector changes only how the frame is read: the matrix, the cells and the line panel
    // keep their exact values, while the Euler angles change.
    EXPECT_EQ(newFrame(), m);
    EXPECT_EQ(control<TQimSpin>(*form, "T11")->Value(), cells[0]);
    EXPECT_EQ(control<TQimSpin>(*form, "T23")->Value(), cells[1]);
    EXPECT_EQ(control<TQimSpin>(*form, "T32")->Value(), cells[2]);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), line[0]);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_y")->Value(), line[1]);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_z")->Value(), line[2]);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), line[3]);
    EXPECT_NE(control<TQimSpin>(*form, "euler_a1")->Value(), a1);
    expectPanelsShow(m, "Z'Y'Z'");
}

// ---- the same window drawn larger ----

namespace {

// The window at 1920x1080 where the display is not switched: the layout at 1.8 times its size.
class ScaledInteraction : public Interaction {
protected:
    void SetUp() override
    {
        // The base fixture first shows the window at its design size; it is then resized.
        Interaction::SetUp();
        form->setGeometry(0, 0, 1920, 1080);
        // The test waits until the window system has applied the new size, and then needs a design
        // scale of exactly 1.8.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(1920, 1080); }));
        ASSERT_EQ(form->designScale(), 1.8);
        // The pointer is parked again, on its spot in the larger window.
        park();
    }
};

} // namespace

TEST_F(ScaledInteraction, EveryControlWorksWhereItIsDrawn)
{
    // A step button, clicked in its middle.
    click(control<TQimActiveBtn>(*form, "rotZ0plus"));
    // A click at the centre of the scaled button still steps one degree.
    EXPECT_NEAR(control<TQimSpin>(*form, "T21")->Value(), std::sin(deg(1)), 1e-6);
    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
    EXPECT_EQ(newFrame(), IdentityMatrix());

    // Hovering a button lights its axis; its lower right corner is still the button.
    QTest::mouseMove(win(), inWindow(control<TQimActiveBtn>(*form, "rotX0plus"),
                                     QPoint(control<TQimActiveBtn>(*form, "rotX0plus")->width() - 2,
                                            control<TQimActiveBtn>(*form, "rotX0plus")->height() - 2)));
    // A point two pixels inside the scaled lower right corner still counts as the button, so the
    // base X axis lights.
    EXPECT_EQ(form->viewer()->node(QStringLiteral("osbazowaX"))->frontDiffuse(), (scene::Color{1, 1, 0, 1}));
    park();

    // The spin arrows: the upper half of the arrow column adds one step.
    TQimSpin *a1 = control<TQimSpin>(*form, "euler_a1");
    // The up-arrow rectangle from the spin field itself; its centre is clicked once.
    const TQimSpin::Rect up = a1->Rects().up;
    const QPoint arrow = inWindow(a1, QPoint((up.left + up.right) / 2, (up.top + up.bottom) / 2));
    QTest::mouseMove(win(), arrow);
    QTest::mousePress(win(), Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(win(), Qt::LeftButton, {}, arrow);
    // From 0, one step up gives 1.
    EXPECT_NEAR(a1->Value(), 1, 1e-6);
    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));

    // A selector cell, at the bottom of the right-hand column.
    QTest::mouseClick(win(), Qt::LeftButton, {},
                      inWindow(control<TWyborKombinacjiEulera>(*form, "kombinacje"),
                               control<TWyborKombinacjiEulera>(*form, "kombinacje")->CellRect(12, false).center()));
    // Cell 12 with false selects combination 12 and clears the old-axes flag.
    EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), 12);
    EXPECT_FALSE(control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych());

    // The trackball's balls have radii of 150 and 230 layout pixels: the point of the frame under
    // the pointer at the press is under it after the move.
    const double s = form->designScale();
    // The viewer is scaled too, so its centre is taken from its current size.
    const int cx = form->viewer()->width() / 2, cy = form->viewer()->height() / 2;
    auto ball = [&](QPoint p, double r) {
        Vec3 v{float((p.x() - cx) / r), float((cy - p.y()) / r), 0};
        const double d = double(v.x) * v.x + double(v.y) * v.y;
        v.z = d < 1 ? float(std::sqrt(1 - d)) : 0;
        return v;
    };
    const QPoint from(cx - 60, cy + 20), to(cx + 120, cy - 90);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(b == Qt::LeftButton ? "left" : "right");
        const Matrix4 base0 = baseFrame(), new0 = newFrame();
        vPress(from.x(), from.y(), b);
        vMove(to.x(), to.y());
        vRelease(to.x(), to.y(), b);
        // The radii scale with the layout: 150 x 1.8 = 270 and 230 x 1.8 = 414 viewer pixels.
        const Vec3 u = ball(from, (b == Qt::LeftButton ? 150 : 230) * s);
        const Vec3 v = ball(to, (b == Qt::LeftButton ? 150 : 230) * s);
        // As in the unscaled test: the left button carries the point through the whole chain and
        // the right through the base frame alone.
        const Vec3 seen = b == Qt::LeftButton
                              ? times(times(u, InverseMatrix(chain(new0, base0))), chain(newFrame(), baseFrame()))
                              : times(times(u, InverseMatrix(base0)), baseFrame());
        expectNear(seen, v, 1e-5, "drag");
    }

    // An explanation panel covers the view while its button is held.
    const QPoint info = inWindow(control<TQimActiveBtn>(*form, "btnInfoKosinusy"),
                                 QPoint(control<TQimActiveBtn>(*form, "btnInfoKosinusy")->width() / 2,
                                        control<TQimActiveBtn>(*form, "btnInfoKosinusy")->height() / 2));
    QTest::mouseMove(win(), info);
    QTest::mousePress(win(), Qt::LeftButton, {}, info);
    EXPECT_TRUE(control<TPanel>(*form, "panInfoKosinusy")->isVisible());
    // The panel takes exactly the viewer's geometry while the button is held, and hides on
    // release.
    EXPECT_EQ(control<TPanel>(*form, "panInfoKosinusy")->geometry(), form->viewer()->geometry());
    QTest::mouseRelease(win(), Qt::LeftButton, {}, info);
    EXPECT_FALSE(control<TPanel>(*form, "panInfoKosinusy")->isVisible());
}

// ---- animations, on a fake clock ----

namespace {

// What one wait of an animation saw.
struct WaitLog {
    // Length of the wait in milliseconds: a pause of more than 100 or a step of 25.
    std::uint32_t ms;
    // The new frame as it stood at this wait.
    Matrix4 nowy;
    // Whether the rod (node "prosta") was shown, and its direction as row 1 of its matrix.
    bool rod;
    Vec3 rodUp;
    // Whether the end frame's axis node was shown, and whether the form was enabled.
    bool endFrame;
    bool enabled;
};

} // namespace

class Animation : public Interaction {
protected:
    void SetUp() override
    {
        Interaction::SetUp();
        // The tick source returns the test's own counter, so time moves only when the wait hook
        // below adds to it.
        platform::setTickSource([this] { return now; });
        form->setEventLoopWait([this](std::uint32_t ms) {
            // The pauses let the window handle its events; the steps only count time, so that
            // hundreds of steps need not be drawn.
            if (ms > 100)
                QCoreApplication::processEvents();
            now += ms;
            // Each wait is logged after the time is added, with the frame and scene state at that
            // moment.
            log.push_back({ms, newFrame(), node("prosta").isVisible(), row(node("prosta").matrix(), 1),
                           node("oskoncowaXs").isVisible(), form->isEnabled()});
        });
    }
    // The turns of 25 ms between the pauses of 1000 ms.
    static std::vector<std::vector<WaitLog>> rotations(const std::vector<WaitLog> &log)
    {
        // Each wait over 100 ms toggles a group open or closed, and the pause itself goes into the
        // group. A turn of n steps therefore gives n + 2 entries, such as 32 for 30 degrees.
        std::vector<std::vector<WaitLog>> out;
        bool open = false;
        for (const WaitLog &w : log) {
            if (w.ms > 100) {
                if (!open)
                    out.emplace_back();
                open = !open;
            }
            // Pauses pair up in order, so each turn must be bracketed by two pauses of its own.
            if (open || w.ms > 100)
                out.back().push_back(w);
        }
        return out;
    }

    // 0xffffff00 is 256 below 2^32, so the first pause of 1000 ms carries the counter past zero;
    // the unsigned difference now - start still gives the elapsed time.
    std::uint32_t now = 0xffffff00u; // the tick counter wraps during the first animation
    std::vector<WaitLog> log;
};

TEST_F(Animation, TurnsAboutTheAxisInDegreeSteps)
{
    struct Case {
        int angle;
        float sign;
    };
    // +90 and -90 turn opposite ways; 0 has only the two pauses.
    for (const Case &c : {Case{90, 1}, Case{-90, -1}, Case{0, 1}}) {
        log.clear();
        const std::uint32_t start = now;
        form->BeginAnimation();
        form->AnimateRotation({0, 0, 1}, c.angle);
        form->EndAnimation();
        // Two pauses plus one wait per degree.
        const int steps = std::abs(c.angle);
        ASSERT_EQ(log.size(), std::size_t(steps + 2)) << c.angle;
        // The timeline: 1000 ms, |angle| x 25 ms, 1000 ms; each wait ends past its moment, and the
        // next one is the shorter for it, so the whole lasts one millisecond longer.
        EXPECT_EQ(std::uint32_t(now - start),
                  2 * AnimationTimeline::kPauseMs + std::uint32_t(steps) * AnimationTimeline::kStepMs + 1)
            << c.angle;
        // The first wait is the pause before any step, so the frame is still the identity.
        EXPECT_EQ(log.front().nowy, IdentityMatrix());
        for (const WaitLog &w : log) {
            // Through every wait the rod and the end frame are shown and the window is disabled.
            EXPECT_TRUE(w.rod && w.endFrame && !w.enabled) << c.angle;
            expectNear(w.rodUp, {0, 0, 1}, 0, "rod along the axis");
        }
        if (steps) {
            // Counter-clockwise seen from the tip of Z for +90: X turns towards +Y.
            expectNear(row(log[1].nowy, 0), {float(std::cos(deg(1))), c.sign * float(std::sin(deg(1))), 0}, 1e-6,
                       "first step");
            // After the last of 90 steps, X points along +Y for +90 or -Y for -90.
            expectNear(row(log.back().nowy, 0), {0, c.sign, 0}, 1e-5, "last step");
        } else {
            EXPECT_EQ(log.back().nowy, IdentityMatrix());
        }
        // When the animation has returned, the rod and the end frame are hidden and the window is
        // enabled again.
        EXPECT_FALSE(node("prosta").isVisible());
        EXPECT_FALSE(node("oskoncowaX").isVisible());
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(Animation, LineButtonReplaysTheTurnAndRefreshesNothing)
{
    // A 60-degree turn about (1, 2, 2); its panel line and angle are read before the replay.
    setNewFrame(*orientationFromLine({1, 2, 2}, 60));
    const Matrix4 before = newFrame();
    const float shown[4] = {
        control<TQimSpin>(*form, "prosta_x")->Value(), control<TQimSpin>(*form, "prosta_y")->Value(),
        control<TQimSpin>(*form, "prosta_z")->Value(), control<TQimSpin>(*form, "prosta_kat")->Value()};
    click(control<TQimActiveBtn>(*form, "btnAnimacjaProsta"));
    // 60 steps plus two pauses give 62 waits.
    ASSERT_EQ(log.size(), 62u);
    // The rod lies exactly along the line the panel shows.
    expectNear(log[0].rodUp, {shown[0], shown[1], shown[2]}, 0, "rod along the shown line");
    // The end frame is placed on the orientation as it was before the click.
    EXPECT_EQ(Matrix4(node("uklad_koncowy").matrix()), before) << "end frame on the orientation before";
    expectMatrixNear(newFrame(), before, 1e-5, "lands on the end frame");
    EXPECT_FALSE(node("oskoncowaZs").isVisible());
    EXPECT_FALSE(node("prosta").isVisible());
    EXPECT_TRUE(form->isEnabled());
    // The panels keep what they showed.
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), shown[0]);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), shown[3]);

    // Disabled on the base orientation.
    click(control<TQimActiveBtn>(*form, "btnWyzerujNowy"));
    log.clear();
    click(control<TQimActiveBtn>(*form, "btnAnimacjaProsta"));
    // With the button disabled, the click starts no animation and logs no wait.
    EXPECT_TRUE(log.empty());
}

TEST_F(Animation, TheFrameEndsExactlyOnTheEndFrameWhateverTheRounding)
{
    struct Row {
        const char *what;
        Matrix4 start;
        const char *button;
    };
    // Non-whole angles cannot be reached in whole-degree steps, yet the frame must end equal to
    // where it started, exactly.
    const Row rows[] = {
        {"line, 37.4 degrees", *orientationFromLine({1, 2, 2}, 37.4f), "btnAnimacjaProsta"},
        {"Euler, 30.4 20.3 10.2", orientationFromEuler(Tkombinacja(7), true, 30.4f, 20.3f, 10.2f), "btnAnimacjaEuler1"},
    };
    for (const Row &r : rows) {
        control<TWyborKombinacjiEulera>(*form, "kombinacje")->setWgStarych(true);
        setNewFrame(r.start);
        const Matrix4 before = newFrame();
        click(control<TQimActiveBtn>(*form, r.button));
        ASSERT_FALSE(log.empty()) << r.what;
        // Exact equality, both with the frame before the click and with the end frame's matrix.
        EXPECT_EQ(newFrame(), before) << r.what;
        EXPECT_EQ(newFrame(), Matrix4(node("uklad_koncowy").matrix())) << r.what;
    }
}

TEST_F(Animation, EulerButtonsTurnAboutOldOrNewAxes)
{
    for (const bool old : {true, false}) {
        control<TWyborKombinacjiEulera>(*form, "kombinacje")->setWgStarych(old);
        // 30, 0 and 60 are whole degrees, which the IntValue checks confirm.
        setNewFrame(orientationFromEuler(Tkombinacja(7), old, 30, 0, 60));
        const Matrix4 target = newFrame();
        TQimSpin *const set1[3] = {control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                                   control<TQimSpin>(*form, "euler_c1")};
        const int angles[3] = {set1[0]->IntValue(), set1[1]->IntValue(), set1[2]->IntValue()};
        ASSERT_EQ(angles[0], 30);
        ASSERT_EQ(angles[1], 0);
        ASSERT_EQ(angles[2], 60);
        log.clear();
        click(control<TQimActiveBtn>(*form, "btnAnimacjaEuler1"));
        const auto rots = rotations(log);
        ASSERT_EQ(rots.size(), 3u) << old;
        // 30 steps + 2, then 0 steps + 2 (the middle turn only shows its rod), then 60 steps + 2.
        EXPECT_EQ(rots[0].size(), 32u);
        EXPECT_EQ(rots[1].size(), 2u) << "the middle turn only shows its line";
        EXPECT_EQ(rots[2].size(), 62u);
        const float s = std::sin(deg(30)), c = std::cos(deg(30));
        expectNear(rots[0][0].rodUp, {1, 0, 0}, 1e-6, "step 1 about X");
        // With old axes the rods follow the base Y and Z axes. With new axes, Y is first turned 30
        // degrees about X, giving (0, 0.866, 0.5), and Z gives (0, -0.5, 0.866).
        expectNear(rots[1][0].rodUp, old ? Vec3{0, 1, 0} : Vec3{0, c, s}, 1e-5, "step 2");
        expectNear(rots[2][0].rodUp, old ? Vec3{0, 0, 1} : Vec3{0, -s, c}, 1e-5, "step 3");
        expectMatrixNear(newFrame(), target, 1e-5, old ? "old axes" : "new axes");
        // The end frame's node holds the target exactly.
        EXPECT_EQ(node("uklad_koncowy").matrix(), scene::Matrix4(target));
    }

    // The second button takes the second set.
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setWgStarych(true);
    setNewFrame(orientationFromEuler(Tkombinacja(7), true, 30, 20, 10));
    log.clear();
    click(control<TQimActiveBtn>(*form, "btnAnimacjaEuler2"));
    const auto rots = rotations(log);
    ASSERT_EQ(rots.size(), 3u);
    // The second set -150, 160, -170 gives 150, 160 and 170 steps, each with two pauses.
    EXPECT_EQ(rots[0].size(), 152u); // -150
    EXPECT_EQ(rots[1].size(), 162u); // 160
    EXPECT_EQ(rots[2].size(), 172u); // -170
    expectMatrixNear(newFrame(), orientationFromEuler(Tkombinacja(7), true, 30, 20, 10), 1e-4, "second set");
}

// ---- quitting during an animation ----

TEST(QuitDuringAnimation, EndsTheAnimationAndThenTheProgram)
{
    // Each case asks the running program to quit in a different way during an animation.
    struct Case {
        const char *what;
        std::function<void(TForm1 &)> ask;
    };
    const Case cases[] = {
        {"SIGTERM", [](TForm1 &) { std::raise(SIGTERM); }},
        {"SIGINT", [](TForm1 &) { std::raise(SIGINT); }},
        {"SIGHUP", [](TForm1 &) { std::raise(SIGHUP); }},
        {"window manager",
         [](TForm1 &f) {
             QCloseEvent close;
             QCoreApplication::sendEvent(f.windowHandle(), &close);
         }},
    };
    for (const Case &c : cases) {
        // A local fake clock for each case, starting at 1000.
        std::uint32_t now = 1000;
        platform::setTickSource([&] { return now; });
        int waits = 0, waitsAfterAsking = -1;
        // Each flag starts opposite to the expected result, so a callback that never ran fails
        // every check.
        bool rod = true, endFrame = true, enabled = false, visible = true, panelsKept = false;
        lumastra::test::DisplayLog displayLog;
        lumastra::test::FontLog fontLog;
        platform::DisplayModes modes(std::make_unique<lumastra::test::FakeDisplay>(displayLog));
        // The whole program runs with a fake display and fake fonts; the callback gets the form.
        const int code = runProgram({}, &modes, std::make_unique<lumastra::test::FakeFonts>(fontLog),
                                    QStringLiteral("/prog/"), [&](TForm1 &form) {
                                        // The work is queued with singleShot(0), so it runs once
                                        // the program's event loop is running.
                                        QTimer::singleShot(0, &form, [&] {
                                            form.setEventLoopWait([&](std::uint32_t ms) {
                                                QCoreApplication::processEvents();
                                                now += ms;
                                                // Counts any wait that comes after the quit request;
                                                // the test expects none.
                                                if (waitsAfterAsking >= 0)
                                                    ++waitsAfterAsking;
                                                // The fifth wait falls on a step: ten steps give a
                                                // pause, ten step waits, then a pause.
                                                if (++waits == 5) {
                                                    c.ask(form);
                                                    waitsAfterAsking = 0;
                                                    QCoreApplication::processEvents();
                                                }
                                            });
                                            // Ten presses set up a turn of 10 degrees for the line
                                            // animation to replay.
                                            for (int i = 0; i < 10; ++i)
                                                control<TQimActiveBtn>(form, "rotZ0plus")->Press();
                                            const float angle = control<TQimSpin>(form, "prosta_kat")->Value();
                                            TQimActiveBtn *b = control<TQimActiveBtn>(form, "btnAnimacjaProsta");
                                            const QPoint p = b->mapTo(&form, QPoint(10, 10));
                                            QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, p);
                                            QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, p);
                                            // Back from the press handler: the animation has been wound up.
                                            rod = form.viewer()->node(QStringLiteral("prosta"))->isVisible();
                                            endFrame = form.viewer()->node(QStringLiteral("oskoncowaY"))->isVisible();
                                            enabled = form.isEnabled();
                                            visible = form.isVisible();
                                            // The line panel must keep the angle it showed before
                                            // the animation.
                                            panelsKept = control<TQimSpin>(form, "prosta_kat")->Value() == angle;
                                            // A close is sent if the window is still showing, so
                                            // that the run ends in every case.
                                            if (form.isVisible())
                                                form.close(); // ends the run all the same
                                        });
                                    });
        platform::setTickSource({});
        // Every way of quitting must give exit code 0.
        EXPECT_EQ(code, 0) << c.what;
        // Zero means the wait under way at the request was the last one.
        EXPECT_EQ(waitsAfterAsking, 0) << c.what << ": ended by the wait under way";
        EXPECT_FALSE(rod) << c.what;
        EXPECT_FALSE(endFrame) << c.what;
        EXPECT_TRUE(enabled) << c.what;
        EXPECT_FALSE(visible) << c.what << ": the window closed";
        EXPECT_TRUE(panelsKept) << c.what;
    }
}

// The real wait, with what can happen during a short animation (a 1-degree turn: two pauses of a
// second and one step). Each row checks that the animation ends within one wait of its regular
// or asked-for end, that no axis lights up while it runs, and that the first move with a button
// held afterwards turns nothing.
TEST(AnimationWithTheRealWait, EndsInTimeLightsNothingAndLeavesNoDrag)
{
    // Either the animation runs to its end, or it is ended early by a request to quit.
    enum class Ends { ByItself, WhenAsked };
    struct Row {
        const char *what;
        Ends ends;
        std::function<void(TForm1 &)> during;
        // Only hovering a step button leaves the pointer over a button when the animation ends.
        bool lit; // the step button's axis lights up at the end (the pointer is over it)
    };
    // The centre of a widget, in form coordinates.
    auto over = [](TForm1 &f, QWidget *w) { return w->mapTo(&f, QPoint(w->width() / 2, w->height() / 2)); };
    const Row rows[] = {
        {"close request", Ends::WhenAsked,
         [](TForm1 &f) {
             QCloseEvent close;
             QCoreApplication::sendEvent(f.windowHandle(), &close);
         },
         false},
        {"quit signal", Ends::WhenAsked, [](TForm1 &) { std::raise(SIGTERM); }, false},
        {"hovering a step button", Ends::ByItself,
         [&](TForm1 &f) { QCursor::setPos(f.mapToGlobal(over(f, control<TQimActiveBtn>(f, "rotX0plus")))); }, true},
        {"press held past the end", Ends::ByItself,
         [&](TForm1 &f) { QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, over(f, f.viewer())); }, false},
    };
    const scene::Color yellow{1, 1, 0, 1};
    for (const Row &r : rows) {
        lumastra::test::DisplayLog displayLog;
        lumastra::test::FontLog fontLog;
        platform::DisplayModes modes(std::make_unique<lumastra::test::FakeDisplay>(displayLog));
        qint64 afterAsking = -1, total = -1;
        bool litDuring = false, litAtEnd = false, turnedAfter = true, closed = false;
        runProgram({}, &modes, std::make_unique<lumastra::test::FakeFonts>(fontLog), QStringLiteral("/prog/"),
                   [&](TForm1 &form) {
                       QTimer::singleShot(0, &form, [&] {
                           // The window must be exposed before the real pointer and timers are
                           // used.
                           EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
                           // The real pointer rests on the title row, away from every button.
                           QCursor::setPos(form.mapToGlobal(QPoint(3, 3)));
                           QTest::qWait(50);
                           // A 1-degree turn: two pauses of 1000 ms and one step of 25 ms, 2025 ms
                           // in all.
                           control<TQimActiveBtn>(form, "rotZ0plus")->Press(); // one degree about Z
                           const QString axes[] = {QStringLiteral("osbazowaX"), QStringLiteral("osbazowaY"),
                                                   QStringLiteral("osbazowaZ"), QStringLiteral("osnowaX"),
                                                   QStringLiteral("osnowaY"),   QStringLiteral("osnowaZ")};
                           auto anyLit = [&] {
                               for (const QString &a : axes)
                                   if (form.viewer()->node(a)->frontDiffuse() == yellow)
                                       return true;
                               return false;
                           };
                           // Every 20 ms the timer records whether any axis is yellow while the
                           // session says an animation runs.
                           QTimer watch;
                           // Only while the animation runs: once it has ended the highlight follows the pointer
                           // again, and a late tick of this timer may still come before it stops.
                           QObject::connect(&watch, &QTimer::timeout,
                                            [&] { litDuring = litDuring || (form.session().animating() && anyLit()); });
                           watch.start(20);
                           QElapsedTimer sinceAsking, sinceStart;
                           // The row's action runs 200 ms into the first pause, while the
                           // animation is under way.
                           QTimer::singleShot(200, &form, [&] {
                               sinceAsking.start();
                               r.during(form);
                           });
                           TQimActiveBtn *b = control<TQimActiveBtn>(form, "btnAnimacjaProsta");
                           const QPoint p = b->mapTo(&form, QPoint(10, 10));
                           QTest::mouseMove(form.windowHandle(), p);
                           sinceStart.start();
                           // The animation runs inside the press handler, so the release and the
                           // lines after it come only when it has ended.
                           QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, p);
                           QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, p);
                           // Back from the press handler: the animation has ended.
                           total = sinceStart.elapsed();
                           // sinceAsking is valid only if the row's action ran; the ASSERT below
                           // requires that it did.
                           afterAsking = sinceAsking.isValid() ? sinceAsking.elapsed() : -1;
                           watch.stop();
                           // Base X is the axis of rotX0plus, so it is lit at the end only when
                           // the pointer rests on that button.
                           litAtEnd = form.viewer()->node(QStringLiteral("osbazowaX"))->frontDiffuse() == yellow;
                           closed = !form.isVisible();
                           // The first move afterwards, with the left button held as the row left it.
                           const Matrix4 before = form.viewer()->node(QStringLiteral("uklad_nowy"))->matrix();
                           // An open window gets a real move with the left button marked held. A
                           // closed one gets viewerMouseMove called directly, with the same
                           // 5-pixel move.
                           if (!closed) {
                               const QPoint v = over(form, form.viewer());
                               QTestPrivate::qtestMouseButtons = Qt::LeftButton;
                               QTest::mouseMove(form.windowHandle(), v + QPoint(5, 0));
                               QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, v + QPoint(5, 0));
                           } else {
                               form.viewerMouseMove(Qt::NoModifier, Qt::LeftButton, 5, 0);
                           }
                           // The frame must not turn: no drag may be left over from before or
                           // during the animation.
                           turnedAfter = Matrix4(form.viewer()->node(QStringLiteral("uklad_nowy"))->matrix()) != before;
                           QTestPrivate::qtestMouseButtons = {};
                           if (form.isVisible())
                               form.close();
                       });
                   });
        ASSERT_GE(afterAsking, 0) << r.what;
        if (r.ends == Ends::WhenAsked) {
            // Within 1000 ms of the request, the length of the pause under way.
            EXPECT_LT(afterAsking, 1000) << r.what << ": ended by the wait under way";
            EXPECT_TRUE(closed) << r.what;
        } else {
            // Ending by itself, the animation lasts under 2025 ms plus one more pause.
            EXPECT_LT(total, 2025 + 1000) << r.what;
            EXPECT_FALSE(closed) << r.what;
        }
        EXPECT_FALSE(litDuring) << r.what;
        EXPECT_EQ(litAtEnd, r.lit) << r.what << ": the highlight at the end follows the pointer";
        EXPECT_FALSE(turnedAfter) << r.what;
    }
}

// ---- a long random session ----

TEST_F(Interaction, LongRandomSessionKeepsARotation)
{
    // A fixed seed, so every run plays the same session of 4000 actions.
    std::mt19937 rng(20261215);
    // A uniform integer from 0 to n - 1.
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    TQimActiveBtn *const buttons[12] = {
        control<TQimActiveBtn>(*form, "rotX0plus"), control<TQimActiveBtn>(*form, "rotX0minus"),
        control<TQimActiveBtn>(*form, "rotY0plus"), control<TQimActiveBtn>(*form, "rotY0minus"),
        control<TQimActiveBtn>(*form, "rotZ0plus"), control<TQimActiveBtn>(*form, "rotZ0minus"),
        control<TQimActiveBtn>(*form, "rotXplus"),  control<TQimActiveBtn>(*form, "rotXminus"),
        control<TQimActiveBtn>(*form, "rotYplus"),  control<TQimActiveBtn>(*form, "rotYminus"),
        control<TQimActiveBtn>(*form, "rotZplus"),  control<TQimActiveBtn>(*form, "rotZminus")};
    TQimSpin *const entries[10] = {control<TQimSpin>(*form, "prosta_x"), control<TQimSpin>(*form, "prosta_y"),
                                   control<TQimSpin>(*form, "prosta_z"), control<TQimSpin>(*form, "prosta_kat"),
                                   control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                                   control<TQimSpin>(*form, "euler_c1"), control<TQimSpin>(*form, "euler_a2"),
                                   control<TQimSpin>(*form, "euler_b2"), control<TQimSpin>(*form, "euler_c2")};
    const Qt::MouseButton mouse[3] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const int w = form->viewer()->width(), h = form->viewer()->height();
    for (int step = 0; step < 4000; ++step) {
        // 0 to 2: a rotation button; 3 to 5: a drag step; 6 to 8: an entry; 9: a reset or a
        // selector change.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: { // a press or a repeat of a rotation button
            TQimActiveBtn *b = buttons[pick(12)];
            // A random mouse button and a third argument from 1 to 30, followed by the release.
            form->rotPress(b, mouse[pick(3)], 1 + pick(30));
            form->rotRelease(b);
            break;
        }
        case 3:
        case 4:
        case 5: { // a drag step, mostly with one button
            // Shift in one case out of eight, which the drag tests show turns nothing.
            const Qt::KeyboardModifiers keys = pick(8) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            const Qt::MouseButtons held = pick(2) ? Qt::LeftButton : Qt::RightButton;
            // In a quarter of the cases a fresh press at a random viewer point first. The move may
            // land up to 100 pixels outside the viewer on any side.
            if (pick(4) == 0)
                form->viewerMouseDown(Qt::LeftButton, keys, held, pick(w), pick(h));
            form->viewerMouseMove(keys, held, pick(w + 200) - 100, pick(h + 200) - 100);
            break;
        }
        case 6:
        case 7:
        case 8: { // an entry
            TQimSpin *s = entries[pick(10)];
            // A value spread over the field's whole range in 10001 even steps, ends included.
            s->setValue(s->ValueMin() + (s->ValueMax() - s->ValueMin()) * float(pick(10001)) / 10000);
            break;
        }
        default:
            // A reset in one case in 20; otherwise a combination from 1 to 12 in one case in 10;
            // otherwise the old-axes flag.
            if (pick(20) == 0)
                form->btnWyzerujNowyPress(control<TQimActiveBtn>(*form, "btnWyzerujNowy"), Qt::LeftButton, 1);
            else if (pick(10) == 0)
                control<TWyborKombinacjiEulera>(*form, "kombinacje")->setKombinacja(1 + pick(12));
            else
                control<TWyborKombinacjiEulera>(*form, "kombinacje")->setWgStarych(pick(2));
        }
        // The session stops at the first failure, so one fault does not repeat over thousands of
        // steps.
        if (HasFailure())
            break;
    }
    // After all the steps both frames must still be proper rotations.
    expectRotation(newFrame(), "new frame");
    expectRotation(baseFrame(), "base frame");
    // The one state where the panels may differ: an angle entered on the base orientation waits
    // for a line.
    if (computePanelValues(newFrame(), Tkombinacja(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja()),
                           control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych())
            .identity)
        control<TQimSpin>(*form, "prosta_kat")->setValue(0);
    // The panel entered last keeps what was entered; a turn of another kind shows everything as the
    // refresh works it out.
    form->rotPress(buttons[0], Qt::LeftButton, 1);
    // rotX0plus then rotX0minus: a turn of another kind clears what was entered, so every panel
    // must then match the computed values.
    form->rotPress(buttons[1], Qt::LeftButton, 1);
    expectPanelsShow(newFrame(), "after the session");
}
