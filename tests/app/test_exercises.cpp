// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises in the real window: the tasks of a seed against the calculator's answer key, what a
// task hides until its check, and a set solved with the mouse.
#include "app/MainForm.h"
#include "calc/calc.h"
#include "rotation/tasks.h"
#include "rotation/panel_values.h"

#include "program.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using lumastra::test::control;

using namespace rotation;

namespace {

// The numbers of the "matrix" field of each line of the answer key.
std::vector<std::vector<double>> keyMatrices(std::uint64_t seed, int count)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int code = calc::run(
        {"exercises", "--seed", std::to_string(seed), "--count", std::to_string(count), "--json"}, in, out, err);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<std::vector<double>> all;
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
        const auto p = line.find("\"matrix\": ");
        std::string m = line.substr(p + 10, line.find("]]", p) - p - 8);
        for (char &c : m)
            if (c == '[' || c == ']' || c == ',')
                c = ' ';
        std::istringstream nums(m);
        std::vector<double> v;
        double x;
        while (nums >> x)
            v.push_back(x);
        all.push_back(v);
    }
    return all;
}

class Exercises : public lumastra::test::ShownForm {
protected:
    void SetUp() override
    {
        ShownForm::SetUp();
        QTest::mouseMove(win(), QPoint(790, 20));
        QTest::mouseMove(win(), QPoint(795, 30));
    }
    void TearDown() override { QTestPrivate::qtestMouseButtons = {}; }

    Matrix4 newFrame() { return form->viewer()->node(QStringLiteral("uklad_nowy"))->matrix(); }
    QWindow *win() { return form->windowHandle(); }

    void click(QWidget *w, Qt::MouseButton b = Qt::LeftButton, QPoint at = {-1, -1})
    {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QPoint p = w->mapTo(form.get(), at.x() < 0 ? QPoint(w->width() / 2, w->height() / 2) : at);
        QTest::mouseMove(win(), p);
        QTest::mousePress(win(), b, {}, p);
        QTest::mouseRelease(win(), b, {}, p);
    }

    // Steps a spin to a whole value with single presses of its arrows, as a user would.
    void stepTo(TQimSpin *spin, int target)
    {
        const auto &r = spin->Rects();
        const QPoint up((r.up.left + r.up.right) / 2, (r.up.top + r.up.bottom) / 2);
        const QPoint down((r.down.left + r.down.right) / 2, (r.down.top + r.down.bottom) / 2);
        for (int guard = 0; guard < 400 && std::lround(spin->Value()) != target; ++guard)
            click(spin, Qt::LeftButton, spin->Value() < float(target) ? up : down);
        // A value already there is confirmed with one step away and back.
        if (spin->Blank()) {
            click(spin, Qt::LeftButton, up);
            click(spin, Qt::LeftButton, down);
        }
        ASSERT_EQ(std::lround(spin->Value()), target);
    }

    // The window takes the keys.
    void activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void key(int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(win(), Qt::Key(k), m); }
    // A text typed into a field and entered, as a user would (the field takes the focus first).
    void type(TQimSpin *spin, const QString &text)
    {
        spin->setFocus(Qt::TabFocusReason);
        for (const QChar c : text)
            QTest::keyClick(win(), c.toLatin1());
        key(Qt::Key_Return);
    }
    // Starts the set of the seed and goes on to its task n (from 1), checking the ones before.
    void startAt(std::uint64_t seed, int count, int n)
    {
        form->session().startExercises(seed, count);
        for (int t = 1; t < n; ++t) {
            click(control<TQimActiveBtn>(*form, "btnSprawdz"));
            click(control<TQimActiveBtn>(*form, "btnDalej"));
        }
    }
    QString verdict() { return control<TLabel>(*form, "lblCwOcena")->Caption(); }
};

TEST_F(Exercises, TasksMatchTheAnswerKeyAndHideTheirAnswers)
{
    const std::uint64_t seed = 7;
    const int count = 6;
    const auto key = keyMatrices(seed, count);
    ASSERT_EQ(key.size(), std::size_t(count));
    const auto set = drawTaskSet(seed, count);
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setKombinacja(3);
    form->showPanels();
    const Matrix4 before = newFrame();

    form->session().startExercises(seed, count);
    TQimSpin *const cells[9] = {
        control<TQimSpin>(*form, "T11"), control<TQimSpin>(*form, "T12"), control<TQimSpin>(*form, "T13"),
        control<TQimSpin>(*form, "T21"), control<TQimSpin>(*form, "T22"), control<TQimSpin>(*form, "T23"),
        control<TQimSpin>(*form, "T31"), control<TQimSpin>(*form, "T32"), control<TQimSpin>(*form, "T33")};
    TQimSpin *const line[4] = {control<TQimSpin>(*form, "prosta_x"), control<TQimSpin>(*form, "prosta_y"),
                               control<TQimSpin>(*form, "prosta_z"), control<TQimSpin>(*form, "prosta_kat")};
    TQimSpin *const euler[6] = {control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                                control<TQimSpin>(*form, "euler_c1"), control<TQimSpin>(*form, "euler_a2"),
                                control<TQimSpin>(*form, "euler_b2"), control<TQimSpin>(*form, "euler_c2")};
    for (int t = 0; t < count; ++t) {
        SCOPED_TRACE(t + 1);
        const Task &z = set[std::size_t(t)];
        ASSERT_TRUE(control<TPanel>(*form, "panCwiczenia")->isVisible());
        // Reach tasks start on the base frame and show the target as the end frame.
        const bool reach = z.kind == TaskKind::Reach;
        EXPECT_EQ(form->viewer()->node(QStringLiteral("oskoncowaX"))->isVisible(), reach);
        for (int i = 0; i < 9; ++i) {
            const float shown = reach ? form->viewer()->node(QStringLiteral("uklad_koncowy"))->matrix()[i % 3][i / 3]
                                      : cells[i]->Value();
            EXPECT_NEAR(shown, key[std::size_t(t)][std::size_t(i)], 1e-6) << "T" << i / 3 + 1 << i % 3 + 1;
        }
        // What the task hides is not shown, nor held by the fields, nor in the title: an Euler or
        // a line task hides the line and the Euler angles alike. Its answer's panel stays in sight
        // with blank fields; the other panel goes.
        const bool hidden = !reach;
        const bool hideEuler = z.kind == TaskKind::Euler;
        EXPECT_EQ(form->session().valuesHidden(FrameSession::Panel::Line), hidden);
        EXPECT_EQ(form->session().valuesHidden(FrameSession::Panel::Euler), hidden);
        EXPECT_EQ(control<TPanel>(*form, "Panel3")->isVisible(), z.kind != TaskKind::Euler);
        EXPECT_EQ(control<TPanel>(*form, "Panel5")->isVisible(), z.kind != TaskKind::Line);
        for (TQimSpin *s : line) {
            EXPECT_EQ(s->Blank(), hidden);
            EXPECT_TRUE(!hidden || s->Value() == 0.0f);
        }
        for (TQimSpin *s : euler) {
            EXPECT_EQ(s->Blank(), hidden);
            EXPECT_TRUE(!hidden || s->Value() == 0.0f);
        }
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantorel"));
        // Nor copied, nor read out to assistive technologies.
        const QString copied = form->copyText(calc::Format::Json);
        EXPECT_EQ(copied.contains(QStringLiteral("\"line\"")), !hidden) << copied.toStdString();
        EXPECT_EQ(copied.contains(QStringLiteral("\"euler1\"")), !hidden) << copied.toStdString();
        EXPECT_EQ(copied.contains(QStringLiteral("quaternion")), !hidden) << copied.toStdString();
        for (TQimSpin *s : line)
            EXPECT_TRUE(!hidden || s->AccessibleValue().isEmpty());
        for (TQimSpin *s : euler)
            EXPECT_TRUE(!hidden || s->AccessibleValue().isEmpty());
        const QString described = form->sceneDescription();
        EXPECT_EQ(described.contains(QStringLiteral("Kąty Eulera")), !hidden) << described.toStdString();
        EXPECT_FALSE(described.contains(QStringLiteral("dookoła prostej"))) << described.toStdString();
        if (hideEuler) {
            EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), int(z.kombinacja));
            EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych(), z.wgStarych);
            EXPECT_FALSE(control<TWyborKombinacjiEulera>(*form, "kombinacje")->isEnabled());
        }
        // A task that fixes the new frame takes away what would turn it.
        EXPECT_EQ(control<TPanel>(*form, "Panel2")->isVisible(), reach);
        EXPECT_FALSE(control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->isVisible());
        const Matrix4 shownFrame = newFrame();
        if (!reach) {
            form->rotPress(control<TQimActiveBtn>(*form, "rotX0plus"), Qt::LeftButton, 1);
            EXPECT_EQ(newFrame(), shownFrame);
        }
        // Refreshes that other controls start (turning the view) keep the hidden values hidden.
        click(control<TQimActiveBtn>(*form, "btnWyzerujBazowy"));
        for (TQimSpin *s : line)
            EXPECT_TRUE(!hidden || (s->Blank() && s->Value() == 0.0f));
        for (TQimSpin *s : euler)
            EXPECT_TRUE(!hidden || (s->Blank() && s->Value() == 0.0f));

        click(control<TQimActiveBtn>(*form, "btnSprawdz"));
        EXPECT_TRUE(control<TLabel>(*form, "lblCwOcena")->Caption().startsWith(QStringLiteral("Źle")))
            << control<TLabel>(*form, "lblCwOcena")->Caption().toStdString();
        // The check reveals the answer: the panels show the task's orientation.
        EXPECT_FALSE(form->session().valuesHidden(FrameSession::Panel::Line));
        EXPECT_FALSE(form->session().valuesHidden(FrameSession::Panel::Euler));
        EXPECT_TRUE(control<TPanel>(*form, "Panel3")->isVisible() && control<TPanel>(*form, "Panel5")->isVisible());
        if (!reach) {
            const PanelValues w = computePanelValues(
                z.matrix, Tkombinacja(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja()),
                control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych());
            EXPECT_FALSE(control<TQimSpin>(*form, "euler_a1")->Blank());
            EXPECT_EQ(control<TQimSpin>(*form, "euler_a1")->Value(), float(w.euler1[0]));
            EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), float(w.angle));
        }
        click(control<TQimActiveBtn>(*form, "btnDalej"));
    }
    EXPECT_TRUE(control<TLabel>(*form, "lblCwZadanie")->Caption().contains(QStringLiteral("0 z 6")));
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "btnSprawdz")->isVisible() ||
                 control<TQimActiveBtn>(*form, "btnDalej")->isVisible());

    // Ending the set gives back the window as it was.
    click(control<TQimActiveBtn>(*form, "btnKoniecCw"));
    EXPECT_FALSE((form->session().exercises() != nullptr));
    EXPECT_FALSE(control<TPanel>(*form, "panCwiczenia")->isVisible());
    EXPECT_EQ(newFrame(), before);
    EXPECT_EQ(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja(), 3);
    EXPECT_TRUE(control<TWyborKombinacjiEulera>(*form, "kombinacje")->isEnabled() &&
                control<TPanel>(*form, "Panel2")->isVisible() &&
                control<TQimActiveBtn>(*form, "btnAnimacjaProsta")->isVisible());
    EXPECT_FALSE(form->viewer()->node(QStringLiteral("oskoncowaX"))->isVisible());
}

TEST_F(Exercises, ASetSolvedWithTheMouse)
{
    // A seed whose set starts with a reach task and goes on with an Euler task.
    std::uint64_t seed = 0;
    while (drawTaskSet(seed, 2)[0].kind != TaskKind::Reach)
        ++seed;
    const auto set = drawTaskSet(seed, 2);
    ASSERT_EQ(set[1].kind, TaskKind::Euler);

    // Named for assistive technologies, like every other button.
    for (QWidget *w : {static_cast<QWidget *>(control<TQimActiveBtn>(*form, "btnCwiczenia")),
                       static_cast<QWidget *>(control<TQimActiveBtn>(*form, "btnSprawdz")),
                       static_cast<QWidget *>(control<TQimActiveBtn>(*form, "btnDalej")),
                       static_cast<QWidget *>(control<TQimActiveBtn>(*form, "btnKoniecCw")),
                       static_cast<QWidget *>(control<TPanel>(*form, "panCwiczenia"))})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    click(control<TQimActiveBtn>(*form,
                                 "btnCwiczenia")); // a random set first: the button starts one, a second press ends it
    EXPECT_TRUE((form->session().exercises() != nullptr));
    click(control<TQimActiveBtn>(*form, "btnCwiczenia"));
    EXPECT_FALSE((form->session().exercises() != nullptr));
    form->session().startExercises(seed, 2);

    // Reach: the task's turns with the step buttons, 5 degrees a press of the right button.
    for (const ElementaryTurn &o : set[0].steps) {
        const QString name = QStringLiteral("rot%1%2%3")
                                 .arg(QLatin1Char(kLiteryOsi[o.axis]))
                                 .arg(o.oldAxes ? QStringLiteral("0") : QString())
                                 .arg(o.degrees > 0 ? QStringLiteral("plus") : QStringLiteral("minus"));
        auto *button = form->findChild<TQimActiveBtn *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        for (int n = std::abs(o.degrees) / 5; n > 0; --n)
            click(button, Qt::RightButton);
    }
    click(control<TQimActiveBtn>(*form, "btnSprawdz"));
    EXPECT_TRUE(control<TLabel>(*form, "lblCwOcena")->Caption().startsWith(QStringLiteral("Dobrze")))
        << control<TLabel>(*form, "lblCwOcena")->Caption().toStdString();
    click(control<TQimActiveBtn>(*form, "btnDalej"));

    // Euler: the first set entered with the spins' arrows.
    const PanelValues w = computePanelValues(set[1].matrix, set[1].kombinacja, set[1].wgStarych);
    stepTo(control<TQimSpin>(*form, "euler_a1"), int(std::lround(w.euler2[0])));
    stepTo(control<TQimSpin>(*form, "euler_b1"), int(std::lround(w.euler2[1])));
    stepTo(control<TQimSpin>(*form, "euler_c1"), int(std::lround(w.euler2[2])));
    click(control<TQimActiveBtn>(*form, "btnSprawdz"));
    EXPECT_TRUE(control<TLabel>(*form, "lblCwOcena")->Caption().startsWith(QStringLiteral("Dobrze")))
        << control<TLabel>(*form, "lblCwOcena")->Caption().toStdString();
    click(control<TQimActiveBtn>(*form, "btnDalej"));
    EXPECT_TRUE(control<TLabel>(*form, "lblCwZadanie")->Caption().contains(QStringLiteral("2 z 2")));
}

TEST_F(Exercises, TheRevealedAnswerTypedBackIsRight)
{
    activate();
    // Two line tasks whose revealed answer lies more than half a degree off the task (for the
    // second no answer on the fields' grid lies within it), and an Euler task.
    struct Case {
        std::uint64_t seed;
        int task;
    };
    for (const Case c : {Case{11, 3}, Case{10, 5}, Case{11, 2}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", task " << c.task);
        startAt(c.seed, 5, c.task);
        const bool line = drawTaskSet(c.seed, 5)[std::size_t(c.task - 1)].kind == TaskKind::Line;
        const std::vector<TQimSpin *> fields =
            line ? std::vector<TQimSpin *>{control<TQimSpin>(*form, "prosta_kat"), control<TQimSpin>(*form, "prosta_x"),
                                           control<TQimSpin>(*form, "prosta_y"), control<TQimSpin>(*form, "prosta_z")}
                 : std::vector<TQimSpin *>{control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                                           control<TQimSpin>(*form, "euler_c1")};
        click(control<TQimActiveBtn>(*form, "btnSprawdz"));
        QStringList revealed;
        for (TQimSpin *f : fields)
            revealed << f->DisplayText();

        startAt(c.seed, 5, c.task);
        for (std::size_t i = 0; i < fields.size(); ++i)
            type(fields[i], revealed[qsizetype(i)]);
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i]->DisplayText(), revealed[qsizetype(i)]);
        click(control<TQimActiveBtn>(*form, "btnSprawdz"));
        EXPECT_TRUE(verdict().startsWith(QStringLiteral("Dobrze")))
            << revealed.join(QStringLiteral("; ")).toStdString() << ": " << verdict().toStdString();
    }
}

TEST_F(Exercises, WhatATaskHidesLeavesTheWindowNowhere)
{
    // Seed 11: a reach task, an Euler task, a line task. Each copy format marks the matrix, the
    // line, the Euler angles and the quaternion in its own words.
    struct Marks {
        calc::Format format;
        const char *matrix, *line, *euler, *quaternion;
    };
    const Marks marks[] = {
        {calc::Format::Text, "macierz kosinusów", "obrót dookoła prostej", "kąty Eulera", "kwaternion"},
        {calc::Format::Json, "\"matrix\"", "\"line\"", "\"euler1\"", "\"quaternion\""},
        {calc::Format::Latex, "T = \\begin{bmatrix}", "\\mathbf{l}", "\\alpha_1", "q = (w, x, y, z)"},
        {calc::Format::Numpy, "T = np.array", "line_dir", "euler1_deg", "q_wxyz"},
        {calc::Format::Matlab, "T = [", "line_dir", "euler1_deg", "q_wxyz"},
    };
    TQimSpin *const values[] = {control<TQimSpin>(*form, "prosta_x"), control<TQimSpin>(*form, "prosta_y"),
                                control<TQimSpin>(*form, "prosta_z"), control<TQimSpin>(*form, "prosta_kat"),
                                control<TQimSpin>(*form, "euler_a1"), control<TQimSpin>(*form, "euler_b1"),
                                control<TQimSpin>(*form, "euler_c1"), control<TQimSpin>(*form, "euler_a2"),
                                control<TQimSpin>(*form, "euler_b2"), control<TQimSpin>(*form, "euler_c2")};
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setKombinacja(3);
    form->session().startExercises(11, 5);
    for (int task = 1; task <= 3; ++task) {
        const bool reach = task == 1;
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "task " << task << (checked ? ", checked" : ", unanswered"));
            // Given out only where the screen shows it: the matrix always, the rest in a reach task
            // and after the check.
            const bool given = reach || checked;
            for (const Marks &m : marks) {
                const QString copied = form->copyText(m.format);
                SCOPED_TRACE(copied.toStdString());
                EXPECT_TRUE(copied.contains(QString::fromUtf8(m.matrix)));
                EXPECT_EQ(copied.contains(QString::fromUtf8(m.line)), given);
                EXPECT_EQ(copied.contains(QString::fromUtf8(m.euler)), given);
                EXPECT_EQ(copied.contains(QString::fromUtf8(m.quaternion)), given);
            }
            EXPECT_EQ(form->quaternionText().isEmpty(), !given);
            const QString described = form->viewer()->accessibleDescription();
            EXPECT_EQ(described, form->sceneDescription());
            EXPECT_EQ(described.contains(QStringLiteral("α₁")), given) << described.toStdString();
            EXPECT_EQ(described.contains(QStringLiteral("dookoła prostej")), given && !reach)
                << described.toStdString();
            // What a screen reader reads of the fields, in sight or not.
            for (TQimSpin *s : values) {
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(a->text(QAccessible::Value).isEmpty(), !given) << s->objectName().toStdString();
                EXPECT_EQ(a->valueInterface()->currentValue().isValid(), given) << s->objectName().toStdString();
            }
            if (!checked)
                click(control<TQimActiveBtn>(*form, "btnSprawdz"));
        }
        click(control<TQimActiveBtn>(*form, "btnDalej"));
    }
}

TEST_F(Exercises, NoInputPathTurnsAFixedFrame)
{
    activate();
    // Seed 11: task 2 asks for Euler angles, task 3 for the line and angle.
    auto setValue = [](TQimSpin *s, double v) {
        QAccessible::queryAccessibleInterface(s)->valueInterface()->setCurrentValue(v);
    };
    auto increase = [](TQimSpin *s) {
        QAccessible::queryAccessibleInterface(s)->actionInterface()->doAction(
            QAccessibleActionInterface::increaseAction());
    };
    TQimSpin *const fields[] = {control<TQimSpin>(*form, "T11"),      control<TQimSpin>(*form, "prosta_kat"),
                                control<TQimSpin>(*form, "prosta_x"), control<TQimSpin>(*form, "euler_a1"),
                                control<TQimSpin>(*form, "euler_b1"), control<TQimSpin>(*form, "euler_a2"),
                                control<TQimSpin>(*form, "euler_c2")};
    for (const int task : {2, 3}) {
        startAt(11, 5, task);
        const Task z = drawTaskSet(11, 5)[std::size_t(task - 1)];
        const Matrix4 fixed = newFrame();
        const float t11 = control<TQimSpin>(*form, "T11")->Value();
        TQimSpin *const answer =
            task == 2 ? control<TQimSpin>(*form, "euler_a1") : control<TQimSpin>(*form, "prosta_kat");
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "task " << task << (checked ? ", checked" : ", unanswered"));
            // A screen reader sets or steps any field, in sight or not; the keys reach the answer.
            for (TQimSpin *s : fields) {
                SCOPED_TRACE(s->objectName().toStdString());
                setValue(s, s == control<TQimSpin>(*form, "T11") || s == control<TQimSpin>(*form, "prosta_x") ? 0.5
                                                                                                              : 30.0);
                increase(s);
                EXPECT_EQ(newFrame(), fixed);
                EXPECT_EQ(control<TQimSpin>(*form, "T11")->Value(), t11);
            }
            type(answer, QStringLiteral("45"));
            key(Qt::Key_Up);
            EXPECT_EQ(newFrame(), fixed);
            EXPECT_EQ(control<TQimSpin>(*form, "T11")->Value(), t11);
            if (checked) {
                // The panels show the task's orientation again.
                const PanelValues w = computePanelValues(
                    z.matrix, Tkombinacja(control<TWyborKombinacjiEulera>(*form, "kombinacje")->Kombinacja()),
                    control<TWyborKombinacjiEulera>(*form, "kombinacje")->WgStarych());
                EXPECT_EQ(control<TQimSpin>(*form, "prosta_kat")->Value(), float(w.angle));
                EXPECT_EQ(control<TQimSpin>(*form, "euler_a1")->Value(), float(w.euler1[0]));
                EXPECT_EQ(control<TQimSpin>(*form, "euler_c2")->Value(), w.euler2[2]);
            } else {
                EXPECT_EQ(answer->Value(), 46.0f); // the answer keeps what was entered
                click(control<TQimActiveBtn>(*form, "btnSprawdz"));
                EXPECT_EQ(newFrame(), fixed);
            }
        }
    }
}

TEST_F(Exercises, AZeroTypedIntoABlankAnswerFieldShows)
{
    activate();
    // Seed 11: task 2 asks for Euler angles, task 3 for the line and angle. The blank fields
    // already hold 0, so the entry changes no value.
    struct Case {
        int task;
        TQimSpin *field;
    };
    for (const Case c : {Case{2, control<TQimSpin>(*form, "euler_b1")}, Case{3, control<TQimSpin>(*form, "prosta_y")},
                         Case{3, control<TQimSpin>(*form, "prosta_kat")}}) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        startAt(11, 5, c.task);
        ASSERT_TRUE(c.field->Blank());
        type(c.field, QStringLiteral("0"));
        EXPECT_FALSE(c.field->Blank());
        EXPECT_EQ(c.field->DisplayText(), TQimSpin::FormatValue(0, c.field->Digits()));
    }
}

TEST_F(Exercises, PressingTheStripButtonsByKeyMovesTheFocusToTheirReplacement)
{
    activate();
    for (const int press : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(press == Qt::Key_Space ? "Space" : "Enter");
        form->session().startExercises(11, 2);
        for (int i = 0; i < 60 && form->focusWidget() != control<TQimActiveBtn>(*form, "btnSprawdz"); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "btnSprawdz"));
        // Check, next, check: each press lands on the button that took the pressed one's place.
        key(press);
        EXPECT_EQ(control<TLabel>(*form, "lblCwWynik")->Caption(), QStringLiteral("Ziarno 11 · wynik 0/1"));
        EXPECT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "btnDalej"));
        key(press);
        EXPECT_TRUE(control<TLabel>(*form, "lblCwZadanie")->Caption().startsWith(QStringLiteral("2/2")));
        EXPECT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "btnSprawdz"));
        key(press);
        EXPECT_EQ(form->focusWidget(), control<TQimActiveBtn>(*form, "btnDalej"));
        // The last "Dalej" shows the score; no further press ends the set.
        key(press);
        EXPECT_TRUE(control<TLabel>(*form, "lblCwZadanie")->Caption().contains(QStringLiteral("z 2 dobrze")));
        EXPECT_NE(form->focusWidget(), control<TQimActiveBtn>(*form, "btnKoniecCw"));
        key(press);
        EXPECT_TRUE((form->session().exercises() != nullptr));
        EXPECT_TRUE(control<TPanel>(*form, "panCwiczenia")->isVisible());
        form->session().endExercises();
    }
}

TEST_F(Exercises, TheStripLaysItsContentsOverItsWholeWidthAt16To9)
{
    // 1920x1080: the layout at 1.8 times its size, the view (and the strip over it) widened by
    // the rest. The strip's design is 491 pixels wide.
    ASSERT_TRUE(resizeTo(1920, 1080));
    const double s = form->designScale();
    ASSERT_EQ(s, 1.8);
    form->session().startExercises(11, 5);
    click(control<TQimActiveBtn>(*form, "btnSprawdz"));
    const int strip = control<TPanel>(*form, "panCwiczenia")->width();
    ASSERT_GT(strip, int(491 * s) + 400);
    auto at = [s](int v) { return int(std::lround(v * s)); };
    // Each control keeps its gap to the edge it belongs to: the left column to the left, the
    // score and "Zakończ" to the right, the task and the verdict to both.
    struct Gap {
        QWidget *w;
        int left, right; // design gaps; -1 where the control does not keep it
    };
    const Gap gaps[] = {
        {control<TLabel>(*form, "lblCwZadanie"), 8, 491 - 308},
        {control<TLabel>(*form, "lblCwWynik"), -1, 491 - 483},
        {control<TQimActiveBtn>(*form, "btnDalej"), 8, -1},
        {control<TLabel>(*form, "lblCwOcena"), 106, 491 - 396},
        {control<TQimActiveBtn>(*form, "btnKoniecCw"), -1, 491 - 483},
    };
    for (const Gap &g : gaps) {
        SCOPED_TRACE(g.w->objectName().toStdString());
        const QRect r = g.w->geometry();
        if (g.left >= 0) {
            EXPECT_NEAR(r.left(), at(g.left), 1);
        }
        if (g.right >= 0) {
            EXPECT_NEAR(strip - (r.right() + 1), at(g.right), 1);
        }
    }
    // The verdict fits on one line of its box.
    const QString verdict = control<TLabel>(*form, "lblCwOcena")->Caption();
    EXPECT_LE(QFontMetrics(control<TLabel>(*form, "lblCwOcena")->font()).horizontalAdvance(verdict),
              control<TLabel>(*form, "lblCwOcena")->width())
        << verdict.toStdString();
}

// Once a reaching task is checked its frame stays as it was judged while the verdict is shown:
// undo and the step keys turn nothing, and the step buttons are away. The next task takes them up
// again.
TEST_F(Exercises, ACheckedReachTaskKeepsTheFrameItsVerdictIsOn)
{
    activate();
    // A set of four that starts with a reach task, and so ends with one.
    std::uint64_t seed = 0;
    while (drawTaskSet(seed, 4)[0].kind != TaskKind::Reach)
        ++seed;
    ASSERT_EQ(drawTaskSet(seed, 4)[3].kind, TaskKind::Reach);
    form->session().startExercises(seed, 4);
    key(Qt::Key_X);
    ASSERT_TRUE(form->session().history().canUndo());
    click(control<TQimActiveBtn>(*form, "btnSprawdz"));
    const QString judged = verdict();
    const Matrix4 frame = newFrame();
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Y);
    click(control<TQimActiveBtn>(*form, "btnWyzerujBazowy")); // the view still turns
    EXPECT_EQ(newFrame(), frame);
    EXPECT_EQ(verdict(), judged);
    EXPECT_FALSE(control<TPanel>(*form, "Panel2")->isVisible());
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "btnWyzerujNowy")->isVisible());

    click(control<TQimActiveBtn>(*form, "btnDalej"));
    for (int task = 2; task <= 3; ++task) {
        click(control<TQimActiveBtn>(*form, "btnSprawdz"));
        click(control<TQimActiveBtn>(*form, "btnDalej"));
    }
    EXPECT_TRUE(control<TPanel>(*form, "Panel2")->isVisible());
    key(Qt::Key_X);
    EXPECT_NE(newFrame(), IdentityMatrix());
}

// An answer left blank is no answer, for the Euler angles as for the line; one filled in only in
// part is judged with its blank fields as 0.
TEST_F(Exercises, ABlankAnswerIsJudgedAsNone)
{
    activate();
    // Seed 11: task 2 asks for Euler angles, task 3 for the line and angle.
    struct Case {
        int task;
        TQimSpin *filled; // none: all left blank
        const char *verdict;
    };
    const Case cases[] = {
        {2, nullptr, "Źle: brak kątów"},
        {3, nullptr, "Źle: brak prostej"},
        {2, control<TQimSpin>(*form, "euler_b1"), "Źle, błąd "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verdict);
        startAt(11, 5, c.task);
        if (c.filled)
            type(c.filled, QStringLiteral("0"));
        click(control<TQimActiveBtn>(*form, "btnSprawdz"));
        EXPECT_TRUE(verdict().startsWith(QString::fromUtf8(c.verdict))) << verdict().toStdString();
    }
}

} // namespace
