// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program without the mouse: the Tab order, the shortcuts, and a whole session by keyboard
// (turn the frame, enter an Euler set, run an animation, hold an explanation, read the
// description, quit). Also what the 3-D view tells a screen reader.
#include "app/MainForm.h"
#include "program.h"
#include "platform/system.h"
#include "rotation/panel_values.h"
#include "scene/vectors.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

using lumastra::test::control;

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QPoint away(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(2, 2));
        if (QCursor::pos() != away)
            QCursor::setPos(away);
        form = std::make_unique<TForm1>(QStringList{});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(0, 0, 800, 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(800, 600); }));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        platform::setTickSource([this] { return now; });
        form->setEventLoopWait([this](std::uint32_t ms) {
            now += ms;
            ++waits;
        });
    }
    void TearDown() override { platform::setTickSource({}); }

    QWindow *win() { return form->windowHandle(); }
    rotation::Matrix4 matrix(const char *node) { return form->viewer()->node(QString::fromLatin1(node))->matrix(); }
    void press(int key, Qt::KeyboardModifiers m = {}) { QTest::keyPress(win(), Qt::Key(key), m); }
    void release(int key, Qt::KeyboardModifiers m = {}) { QTest::keyRelease(win(), Qt::Key(key), m); }
    void click(int key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(win(), Qt::Key(key), m); }
    void type(const char *digits)
    {
        for (const char *c = digits; *c; ++c)
            QTest::keyClick(win(), *c);
    }
    // A click with the left button in the middle of a control's number (away from a spin's arrows).
    void clickOn(QWidget *w)
    {
        QPoint at(w->width() / 2, w->height() / 2);
        if (auto *spin = qobject_cast<TQimSpin *>(w))
            at = QPoint((spin->Rects().text.left + spin->Rects().text.right) / 2, w->height() / 2);
        const QPoint p = w->mapTo(form.get(), at);
        QTest::mouseMove(win(), p);
        QTest::mouseClick(win(), Qt::LeftButton, {}, p);
    }
    // A number typed into the focused field and entered.
    void enter(const char *number)
    {
        type(number);
        click(Qt::Key_Return);
    }
    void expectFrameNear(const rotation::Matrix4 &m, double tolerance, const std::string &what)
    {
        const rotation::Matrix4 shown = matrix("uklad_nowy");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(shown[r][c], m[r][c], tolerance) << what << " [" << r << "][" << c << "]";
    }
    // The matrix cells and the line show the frame as the refresh works it out.
    void expectMatrixAndLineFollow(const std::string &what)
    {
        const rotation::PanelValues w = rotation::computePanelValues(
            form->session().newFrame(), rotation::Tkombinacja(form->session().eulerCase()), form->session().oldAxes());
        const char *const cells[3][3] = {{"T11", "T12", "T13"}, {"T21", "T22", "T23"}, {"T31", "T32", "T33"}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(control<TQimSpin>(*form, cells[i][j])->Value(), float(w.T[i][j]))
                    << what << " " << cells[i][j];
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_x")->Value(), float(w.line.x)) << what;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_y")->Value(), float(w.line.y)) << what;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_z")->Value(), float(w.line.z)) << what;
        EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), float(w.angle)) << what;
    }

    // Tab until the control has the focus (at most once round the window).
    bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 60 && form->focusWidget() != target; ++i)
            click(Qt::Key_Tab);
        return form->focusWidget() == target;
    }

    std::unique_ptr<TForm1> form;
    std::uint32_t now = 5000;
    int waits = 0;
};

TEST_F(Keyboard, TabVisitsEveryControlInReadingOrderAndShiftTabGoesBack)
{
    EXPECT_EQ(form->focusWidget(), form.get()); // no control is marked at start
    const QStringList expected = {"btnHistoria",
                                  "btnCwiczenia",
                                  "btnOpis",
                                  "btnWyjscie",
                                  "btnInfoKosinusy",
                                  "btnInfoProsta",
                                  "prosta_kat",
                                  "prosta_x",
                                  "prosta_y",
                                  "prosta_z",
                                  "btnAnimacjaProsta",
                                  "btnInfoEuler",
                                  "btnGimbal",
                                  "kombinacje",
                                  "euler_a1",
                                  "euler_b1",
                                  "euler_c1",
                                  "btnAnimacjaEuler1",
                                  "euler_a2",
                                  "euler_b2",
                                  "euler_c2",
                                  "btnAnimacjaEuler2",
                                  "viewer",
                                  "rotX0plus",
                                  "rotY0plus",
                                  "rotZ0plus",
                                  "rotX0minus",
                                  "rotY0minus",
                                  "rotZ0minus",
                                  "btnWyzerujBazowy",
                                  "btnWyzerujNowy",
                                  "rotXplus",
                                  "rotYplus",
                                  "rotZplus",
                                  "rotXminus",
                                  "rotYminus",
                                  "rotZminus"};
    // The animation buttons take part once there is a turn to animate. The matrix cells, which take
    // nothing, are no stops.
    press(Qt::Key_X);
    release(Qt::Key_X);
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        click(Qt::Key_Tab);
        seen << (form->focusWidget() ? form->focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(seen, expected);
    click(Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "btnHistoria")); // round again
    click(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "rotZminus"));
}

// The open description covers everything below the title row: Tab and Shift+Tab stay on the
// title row, a focus left under the cover comes up to the description's button, and the arrows,
// PgUp/PgDn, Home and End scroll the description. Closed, the whole window is in reach again.
TEST_F(Keyboard, TheOpenDescriptionKeepsTheFocusInSightAndScrollsByKeys)
{
    ASSERT_TRUE(tabTo(control<TQimSpin>(*form, "prosta_y")));
    // Opened by the mouse: the focus stays where it was and would be under the cover.
    QTest::mouseClick(control<TQimActiveBtn>(*form, "btnOpis"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_FALSE(control<TPanel>(*form, "panOpis")->isHidden());
    EXPECT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "btnOpis"));
    type("5"); // reaches no covered field
    EXPECT_FALSE(control<TQimSpin>(*form, "prosta_y")->Editing());

    const QStringList titleRow{"btnHistoria", "btnCwiczenia", "btnOpis", "btnWyjscie"};
    for (const auto &[key, mods] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers{}},
                                    std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        for (int i = 0; i < 8; ++i) {
            click(key, mods);
            ASSERT_NE(form->focusWidget(), nullptr);
            EXPECT_TRUE(titleRow.contains(form->focusWidget()->objectName()))
                << form->focusWidget()->objectName().toStdString();
        }
    }

    TScrollBox *box = control<TScrollBox>(*form, "opis");
    ASSERT_GT(box->VertScrollBarRange(), 0);
    click(Qt::Key_Down);
    const int line = box->VertScrollBarPosition();
    EXPECT_GT(line, 0);
    click(Qt::Key_PageDown);
    EXPECT_GT(box->VertScrollBarPosition(), line);
    click(Qt::Key_End);
    EXPECT_EQ(box->VertScrollBarPosition(), box->VertScrollBarRange());
    click(Qt::Key_Up);
    EXPECT_LT(box->VertScrollBarPosition(), box->VertScrollBarRange());
    click(Qt::Key_Home);
    EXPECT_EQ(box->VertScrollBarPosition(), 0);

    click(Qt::Key_Escape);
    ASSERT_TRUE(control<TPanel>(*form, "panOpis")->isHidden());
    EXPECT_TRUE(tabTo(control<TQimSpin>(*form, "prosta_y")));
    // Closed, the arrows are the focused control's again.
    EXPECT_EQ(box->VertScrollBarPosition(), 0);
}

TEST_F(Keyboard, ShortcutsPressTheirButtons)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char *button;
    } const cases[] = {
        {Qt::Key_X, {}, "rotXplus"},
        {Qt::Key_Y, Qt::ShiftModifier, "rotYminus"},
        {Qt::Key_Z, Qt::AltModifier, "rotZ0plus"},
        {Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, "rotX0minus"},
        {Qt::Key_R, {}, "btnWyzerujNowy"},
        {Qt::Key_R, Qt::ControlModifier, "btnWyzerujBazowy"},
        {Qt::Key_G, {}, "btnGimbal"},
        {Qt::Key_G, Qt::ShiftModifier, nullptr},
        {Qt::Key_Q, {}, nullptr},
        {Qt::Key_Z, Qt::ControlModifier, nullptr}, // undo
        {Qt::Key_Y, Qt::ControlModifier, nullptr}, // redo
        {Qt::Key_X, Qt::ControlModifier, nullptr},
        {Qt::Key_X, Qt::MetaModifier, nullptr},
    };
    for (const Case &c : cases) {
        TQimActiveBtn *b = form->shortcutButton(c.key, c.mods);
        EXPECT_EQ(b ? b->objectName() : QString(), QString::fromLatin1(c.button ? c.button : ""));
    }
    // Every step button shows its key in the tooltip.
    for (TQimActiveBtn *b : form->findChildren<TQimActiveBtn *>()) {
        if (!b->objectName().startsWith(QLatin1String("rot")))
            continue;
        EXPECT_TRUE(b->toolTip().contains(b->property("ShortcutText").toString())) << b->objectName().toStdString();
    }

    // A held key holds the button: one step at the press, then the button's own repeats.
    const rotation::Matrix4 start = matrix("uklad_nowy");
    press(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_TRUE(control<TQimActiveBtn>(*form, "rotZminus")->IsKeyDown());
    auto *timer = control<TQimActiveBtn>(*form, "rotZminus")->findChild<QTimer *>(QStringLiteral("repeatTimer"));
    ASSERT_TRUE(timer && timer->isActive());
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
    release(Qt::Key_Z);
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "rotZminus")->IsKeyDown());
    // Two steps of 1 degree about the new frame's Z: the angle between the X axes is 2 degrees.
    const rotation::Matrix4 m = matrix("uklad_nowy");
    const double c = double(m[0][0]) * start[0][0] + double(m[0][1]) * start[0][1] + double(m[0][2]) * start[0][2];
    EXPECT_NEAR(std::acos(std::min(1.0, c)) * 180 / 3.14159265358979, 2.0, 1e-3);
}

// Undo and redo by their keys go through whole entries: a held button's steps are taken back at
// once, and the frame comes back exactly as it was.
TEST_F(Keyboard, UndoAndRedoKeysGoThroughWholeEntries)
{
    const rotation::Matrix4 start = matrix("uklad_nowy");
    press(Qt::Key_Z, Qt::ShiftModifier);
    auto *timer = control<TQimActiveBtn>(*form, "rotZminus")->findChild<QTimer *>(QStringLiteral("repeatTimer"));
    ASSERT_TRUE(timer && timer->isActive());
    for (int i = 0; i < 5; ++i) {
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }
    release(Qt::Key_Z);
    press(Qt::Key_X, Qt::AltModifier); // about the base frame's X
    release(Qt::Key_X, Qt::AltModifier);
    const rotation::Matrix4 end = matrix("uklad_nowy");
    const float shownAngle = control<TQimSpin>(*form, "prosta_kat")->Value();

    click(Qt::Key_Z, Qt::ControlModifier);
    click(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(matrix("uklad_nowy"), start);
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "rotZ0plus")->IsKeyDown()); // Ctrl+Z turns nothing
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), 0);
    click(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    click(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(matrix("uklad_nowy"), end);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), shownAngle);
}

// A held shortcut key whose release the window never sees: another window takes the focus and
// gets the release, or the window is hidden. The button lets go at once, as at the key's
// release, and the shortcuts work again once the window has the focus back.
TEST_F(Keyboard, AHeldShortcutKeyLetsGoWhenTheWindowLosesTheFocusOrHides)
{
    auto *timer = control<TQimActiveBtn>(*form, "rotXplus")->findChild<QTimer *>(QStringLiteral("repeatTimer"));
    ASSERT_NE(timer, nullptr);
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "the window is hidden" : "another window takes the focus");
        press(Qt::Key_X);
        ASSERT_TRUE(control<TQimActiveBtn>(*form, "rotXplus")->IsKeyDown());
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick); // the second step: the repeats come faster
        ASSERT_EQ(control<TQimActiveBtn>(*form, "rotXplus")->Interval(), 50);

        QWidget other;
        if (hidden) {
            form->hide();
        } else {
            other.setGeometry(100, 100, 200, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            QTest::keyRelease(other.windowHandle(), Qt::Key_X);
        }
        EXPECT_FALSE(control<TQimActiveBtn>(*form, "rotXplus")->IsKeyDown());
        EXPECT_FALSE(timer->isActive()); // it turns no further
        EXPECT_EQ(control<TQimActiveBtn>(*form, "rotXplus")->Interval(), 200); // its release event came

        if (hidden)
            form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        const float before = matrix("uklad_nowy")[0][2];
        press(Qt::Key_Y);
        EXPECT_TRUE(control<TQimActiveBtn>(*form, "rotYplus")->IsKeyDown());
        release(Qt::Key_Y);
        EXPECT_FALSE(control<TQimActiveBtn>(*form, "rotYplus")->IsKeyDown());
        EXPECT_NE(matrix("uklad_nowy")[0][2], before);
    }
}

TEST_F(Keyboard, AWholeSessionWithoutTheMouse)
{
    // Turn the new frame in the 3-D view: arrows turn the new frame, Shift+arrows the scene.
    ASSERT_TRUE(tabTo(form->viewer()));
    const rotation::Matrix4 base = matrix("uklad_bazowy");
    click(Qt::Key_Right);
    EXPECT_NE(matrix("uklad_nowy")[0][0], 1.0f);
    EXPECT_TRUE(control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->isEnabled());
    EXPECT_EQ(matrix("uklad_bazowy")[0][0], base[0][0]);
    click(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_NE(matrix("uklad_bazowy")[0][1], base[0][1]);
    const QString description = form->viewer()->accessibleDescription();
    EXPECT_TRUE(description.contains(control<TQimSpin>(*form, "prosta_kat")->DisplayText() + QStringLiteral("°")))
        << description.toStdString();

    // Enter an Euler set: the eleventh case about the new axes, then 30, 20, 10.
    ASSERT_TRUE(tabTo(control<TWyborKombinacjiEulera>(*form, "kombinacje")));
    click(Qt::Key_Home);
    for (int i = 0; i < 10; ++i)
        click(Qt::Key_Down);
    click(Qt::Key_Right);
    EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), 11);
    EXPECT_FALSE(control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych());
    const QString caseName = TWyborKombinacjiEulera::CaseName(11, false);
    ASSERT_TRUE(tabTo(control<TQimSpin>(*form, "euler_a1")));
    type("30");
    click(Qt::Key_Return);
    click(Qt::Key_Tab);
    type("20");
    click(Qt::Key_Return);
    click(Qt::Key_Tab);
    type("10");
    click(Qt::Key_Return);
    // The refresh shows the angles solved back from the orientation.
    EXPECT_NEAR(control<TQimSpin>(*form, "euler_a1")->Value(), 30, 1e-3);
    EXPECT_NEAR(control<TQimSpin>(*form, "euler_b1")->Value(), 20, 1e-3);
    EXPECT_NEAR(control<TQimSpin>(*form, "euler_c1")->Value(), 10, 1e-3);
    EXPECT_TRUE(form->viewer()->accessibleDescription().contains(QStringLiteral("30°"))); // announced in words
    const rotation::Matrix4 entered = matrix("uklad_nowy");

    // Start the animation of the first set with Enter.
    ASSERT_TRUE(tabTo(control<TQimActiveBtn>(*form, "btnAnimacjaEuler1")));
    press(Qt::Key_Return);
    EXPECT_EQ(waits, 0); // a click button acts at the release
    release(Qt::Key_Return);
    EXPECT_GT(waits, 60); // three pauses and 60 steps
    EXPECT_TRUE(form->isEnabled());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(matrix("uklad_nowy")[r][c], entered[r][c], 1e-3);

    // Hold the Euler explanation with Space.
    ASSERT_TRUE(tabTo(control<TQimActiveBtn>(*form, "btnInfoEuler")));
    press(Qt::Key_Space);
    EXPECT_TRUE(control<TPanel>(*form, "panInfoEuler")->isVisible());
    release(Qt::Key_Space);
    EXPECT_FALSE(control<TPanel>(*form, "panInfoEuler")->isVisible());
    EXPECT_TRUE(control<TQimActiveBtn>(*form, "btnInfoEuler")->accessibleDescription().contains(caseName));

    // The description: opened with Space on its button, closed with Escape.
    ASSERT_TRUE(tabTo(control<TQimActiveBtn>(*form, "btnOpis")));
    click(Qt::Key_Space);
    EXPECT_TRUE(control<TPanel>(*form, "panOpis")->isVisible());
    click(Qt::Key_Escape);
    EXPECT_FALSE(control<TPanel>(*form, "panOpis")->isVisible());
    EXPECT_FALSE(control<TPanel>(*form, "panPrzykrywka")->isVisible());

    // Ctrl+Q ends the program like the exit button.
    click(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Keyboard, SpinEditsTakenBackByEscapeAndLeavingTheField)
{
    ASSERT_TRUE(tabTo(control<TQimSpin>(*form, "prosta_kat")));
    type("45");
    click(Qt::Key_Escape);
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), 0.0f);
    type("45");
    click(Qt::Key_Tab); // leaving drops the edit
    EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), 0.0f);
    EXPECT_FALSE(control<TQimSpin>(*form, "prosta_kat")->Editing());
    // The matrix cells are read, not changed: neither a click nor Tab gives them the keys, which
    // stay where they were.
    TQimSpin *t11 = control<TQimSpin>(*form, "T11");
    EXPECT_FALSE(tabTo(t11));
    form->setFocus(Qt::OtherFocusReason);
    clickOn(t11);
    EXPECT_EQ(form->focusWidget(), form.get());
    click(Qt::Key_Down);
    type("0");
    click(Qt::Key_Return);
    EXPECT_EQ(t11->Value(), 1.0f);
}

// Euler angles typed one field after another end on the orientation typed: the set typed into
// keeps the angles as typed (also where the case's usual form would write them otherwise: at the
// lock, or beta beyond 90 degrees), while the matrix, the line and the other set follow. The next
// turn of another kind (here X, pressed from the field) shows the set in its usual form again.
TEST_F(Keyboard, EulerAnglesTypedFieldAfterFieldKeepWhatWasTyped)
{
    struct Case {
        const char *what;
        int kombinacja;
        bool oldAxes;
        int set; // 0: the first, 1: the second
        const char *typed[3];
    };
    const Case cases[] = {
        {"Z'Y'Z' through the lock", 1, false, 0, {"30", "20", "10"}},
        {"Z Y Z", 1, true, 0, {"30", "20", "10"}},
        {"X Y Z, beta past 90", 7, true, 0, {"30", "100", "10"}},
        {"X Y Z, beta at 90", 7, true, 0, {"40", "90", "10"}},
        {"X Y Z, the second set", 7, true, 1, {"-150", "160", "-170"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form->session().setCase(c.kombinacja, c.oldAxes);
        form->session().apply(Turn::resetNew());
        const char *const names[2][3] = {{"euler_a1", "euler_b1", "euler_c1"}, {"euler_a2", "euler_b2", "euler_c2"}};
        TQimSpin *fields[2][3];
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i)
                fields[k][i] = control<TQimSpin>(*form, names[k][i]);
        ASSERT_TRUE(tabTo(fields[c.set][0]));
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                click(Qt::Key_Tab);
            ASSERT_EQ(form->focusWidget(), fields[c.set][i]);
            enter(c.typed[i]);
        }
        float typed[3];
        for (int i = 0; i < 3; ++i) {
            typed[i] = std::stof(c.typed[i]);
            EXPECT_EQ(fields[c.set][i]->Value(), typed[i]) << i;
        }
        const rotation::Tkombinacja k(c.kombinacja);
        expectFrameNear(rotation::orientationFromEuler(k, c.oldAxes, typed[0], typed[1], typed[2]), 1e-5, "typed");
        expectMatrixAndLineFollow("typed");
        // The other set: another description of the same orientation.
        TQimSpin *const *other = fields[1 - c.set];
        expectFrameNear(
            rotation::orientationFromEuler(k, c.oldAxes, other[0]->Value(), other[1]->Value(), other[2]->Value()), 1e-4,
            "the other set");

        // At gimbal lock the usual form keeps the first angle shown before.
        const double shownFirst = fields[0][0]->Value();
        click(Qt::Key_X); // the field takes no letter: X turns the frame about its own x
        EXPECT_NE(form->session().history().entry(form->session().history().size() - 1).kind,
                  HistoryEntry::Kind::Euler);
        const rotation::PanelValues w =
            rotation::computePanelValues(form->session().newFrame(), k, c.oldAxes, shownFirst);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fields[0][i]->Value(), float(w.euler1[i])) << "usual form, first set " << i;
            EXPECT_EQ(fields[1][i]->Value(), float(w.euler2[i])) << "usual form, second set " << i;
        }
    }
}

// A line typed one component after another: the fields keep the components, the turn is about
// their direction, and the copies give it as a unit vector. The next turn of another kind shows
// the line normalised.
TEST_F(Keyboard, ALineTypedComponentAfterComponentKeepsTheComponents)
{
    struct Case {
        const char *angle;
        const char *components[3];
    };
    const Case cases[] = {{"90", {"0.6", "0.8", "0"}}, {"120", {"1", "1", "1"}}, {"-30", {"0", "0", "0.5"}}};
    TQimSpin *const fields[4] = {control<TQimSpin>(*form, "prosta_kat"), control<TQimSpin>(*form, "prosta_x"),
                                 control<TQimSpin>(*form, "prosta_y"), control<TQimSpin>(*form, "prosta_z")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        form->session().apply(Turn::resetNew());
        ASSERT_TRUE(tabTo(fields[0]));
        enter(c.angle);
        for (int i = 0; i < 3; ++i) {
            click(Qt::Key_Tab);
            ASSERT_EQ(form->focusWidget(), fields[i + 1]);
            enter(c.components[i]);
        }
        const rotation::Vec3 l{std::stof(c.components[0]), std::stof(c.components[1]), std::stof(c.components[2])};
        const float angle = std::stof(c.angle);
        EXPECT_EQ(fields[0]->Value(), angle);
        EXPECT_EQ(fields[1]->Value(), l.x);
        EXPECT_EQ(fields[2]->Value(), l.y);
        EXPECT_EQ(fields[3]->Value(), l.z);
        expectFrameNear(*rotation::orientationFromLine(l, angle), 1e-6, "typed");
        const rotation::Vec3 copied = form->session().output().values.line, u = scene::unit(l);
        EXPECT_NEAR(copied.x, u.x, 1e-6);
        EXPECT_NEAR(copied.y, u.y, 1e-6);
        EXPECT_NEAR(copied.z, u.z, 1e-6);

        click(Qt::Key_Y);
        expectMatrixAndLineFollow("after Y");
    }
}

// A click on a field gives it the keys; from there the window's keys that the field does not take
// still work. While a number is typed, a letter is a slip that presses no button, and Ctrl+Z takes
// back the typing, not a turn.
TEST_F(Keyboard, AClickGivesAFieldTheKeysAndLettersInANumberPressNoButton)
{
    TQimSpin *alpha = control<TQimSpin>(*form, "euler_a1");
    clickOn(alpha);
    EXPECT_EQ(form->focusWidget(), alpha);
    enter("30");
    EXPECT_EQ(alpha->Value(), 30.0f);
    expectFrameNear(rotation::orientationFromEuler(rotation::Tkombinacja(7), true, 30, 0, 0), 1e-6, "α₁ = 30");
    click(Qt::Key_R); // the reset, from the field
    EXPECT_EQ(form->session().newFrame(), rotation::IdentityMatrix());

    // θ = 30, then 4, x, Enter into l_z: the line (0, 0, 1) (the 4 held to the field's range),
    // and nothing else.
    clickOn(control<TQimSpin>(*form, "prosta_kat"));
    enter("30");
    TQimSpin *lz = control<TQimSpin>(*form, "prosta_z");
    clickOn(lz);
    EXPECT_EQ(form->focusWidget(), lz);
    type("4");
    press(Qt::Key_X);
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "rotXplus")->IsKeyDown());
    release(Qt::Key_X);
    EXPECT_EQ(lz->EditText(), QStringLiteral("4"));
    click(Qt::Key_Return);
    EXPECT_EQ(lz->Value(), 1.0f);
    EXPECT_EQ(form->session().newFrame(), *rotation::orientationFromLine({0, 0, 1}, 30));
    const std::size_t entries = form->session().history().size();
    EXPECT_EQ(form->session().history().entry(entries - 1).kind, HistoryEntry::Kind::Line);

    type("7");
    click(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(lz->Editing());
    EXPECT_EQ(form->session().history().position(), entries);
    click(Qt::Key_Z, Qt::ControlModifier); // no typing under way: the window's undo
    EXPECT_EQ(form->session().history().position(), entries - 1);
}

// A click in the 3-D view gives it the keys: the arrows turn the new frame.
TEST_F(Keyboard, AClickInTheViewGivesItTheArrowKeys)
{
    clickOn(control<TQimSpin>(*form, "prosta_kat"));
    ASSERT_EQ(form->focusWidget(), control<TQimSpin>(*form, "prosta_kat"));
    clickOn(form->viewer()); // a press and a release on one pixel: no turn
    EXPECT_EQ(form->focusWidget(), form->viewer());
    EXPECT_EQ(form->session().newFrame(), rotation::IdentityMatrix());
    click(Qt::Key_Right);
    EXPECT_NE(form->session().newFrame(), rotation::IdentityMatrix());
}

// The history strip, reached by Tab, shows that it has the keys: a yellow edge. At the start the
// frame stands on T₀, which is framed.
TEST_F(Keyboard, TheHistoryStripShowsItsFocusAndFramesTheStart)
{
    click(Qt::Key_H);
    auto *strip = control<HistoryStrip>(*form, "panHistoria");
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible(); }));
    ASSERT_EQ(strip->pieces().size(), 1u);
    EXPECT_TRUE(strip->pieces()[0].marked);
    const QColor yellow(255, 255, 0);
    const auto edge = [&] {
        const QImage image = strip->grab().toImage();
        return image.pixelColor(image.width() / 2, 0);
    };
    EXPECT_NE(edge(), yellow);
    ASSERT_TRUE(tabTo(control<TQimActiveBtn>(*form, "btnWyjscie")));
    click(Qt::Key_Tab);
    ASSERT_EQ(form->focusWidget(), strip);
    EXPECT_EQ(edge(), yellow);
    click(Qt::Key_Tab);
    EXPECT_NE(edge(), yellow);
}

// Undo, redo or a click on a history entry while an animation runs: the animation ends at once,
// then the frame goes where it was asked to.
TEST_F(Keyboard, UndoOrAHistoryClickDuringAnAnimationEndsItFirst)
{
    click(Qt::Key_H);
    auto *strip = control<HistoryStrip>(*form, "panHistoria");
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible(); }));
    press(Qt::Key_Z);
    release(Qt::Key_Z);
    press(Qt::Key_X, Qt::AltModifier);
    release(Qt::Key_X, Qt::AltModifier);
    const TurnHistory &h = form->session().history();
    ASSERT_EQ(h.size(), 2u);

    struct Case {
        const char *what;
        std::function<void()> input;
        std::size_t position; // where the history stands afterwards
    };
    const Case cases[] = {
        {"Ctrl+Z", [&] { click(Qt::Key_Z, Qt::ControlModifier); }, 1},
        {"Ctrl+Y", [&] { click(Qt::Key_Y, Qt::ControlModifier); }, 2},
        {"a click on T₀",
         [&] {
             const QPoint at = strip->pieces()[1].rect.center(); // Rot(x, 1°) · T₀ · Rot(z', 1°)
             ASSERT_EQ(strip->positionAt(at), std::optional<std::size_t>(0));
             QTest::mouseClick(win(), Qt::LeftButton, {}, strip->mapTo(form.get(), at));
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (h.position() == 0)
            form->session().redo();
        int waited = 0;
        form->setEventLoopWait([&](std::uint32_t ms) {
            now += ms;
            if (++waited == 3) {
                ASSERT_TRUE(form->session().animating());
                c.input();
            }
        });
        control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->Click();
        EXPECT_FALSE(form->session().animating());
        EXPECT_EQ(waited, 3); // no wait after the input
        EXPECT_TRUE(form->isEnabled());
        EXPECT_EQ(h.position(), c.position);
        EXPECT_EQ(form->session().newFrame(), h.frameAt(c.position));
        EXPECT_EQ(matrix("uklad_nowy"), rotation::Matrix4(scene::Matrix4(h.frameAt(c.position))));
    }
}

} // namespace
