// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's explanation panels, the formula labels beside the values and the description
// panel: what they hold, that every formula fits its control, and how the buttons show them.
#include "../controls/controls_test_util.h"
#include "app/MainForm.h"
#include "app/FormulaText.h"
#include "equations/EquationLanguage.h"
#include "platform/fontheight.h"
#include "program.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using lumastra::test::control;

namespace {

using equations::RecordingSurface;

// How far right a description draws in a control of the given font and size: the rightmost
// pixel column touched by a text or a line, plus one. A text cut by its own clip box counts
// as reaching past the control.
struct Reach {
    int right = 0;
    bool aborted = false;
};

Reach reachOf(const QStringList &lines, const QFont &font, QSize size)
{
    equations::SurfaceFont base;
    base.family = font.family();
    base.height = platform::cellHeight(font);
    base.bold = font.bold();
    RecordingSurface rec(RecordingSurface::Metrics::Font);
    rec.setFont(base);
    equations::EvalContext ctx{rec, base};
    Reach r;
    try {
        equations::EvalExpression(ctx, equations::JoinDescription(lines),
                                  equations::Box{0, 0, size.width(), size.height()}, equations::EvalMode::Draw, 1.0f);
    } catch (const equations::SilentAbort &) {
        r.aborted = true;
    }
    RecordingSurface measure(RecordingSurface::Metrics::Font);
    for (const auto &t : rec.texts()) {
        measure.setFont(t.font);
        const int end = t.pos.x() + measure.textWidth(t.text);
        r.right = std::max(r.right, end > t.clip.right ? size.width() + 1 : end);
    }
    for (const auto &l : rec.lines())
        for (const QPoint &p : l.points)
            r.right = std::max(r.right, p.x() + l.penWidth / 2);
    return r;
}

class InfoPanels : public lumastra::test::ShownForm {
protected:
    InfoPanels() { scale = 1; } // the layout at its own pixel size
    void click(QWidget *w, QPoint at = QPoint(5, 5))
    {
        ctest::move(w, at);
        ctest::press(w, at);
        ctest::release(w, at);
    }
};

// The same at the window sizes of the table: the layout fitted to the window.
using ScaledPanels = lumastra::test::ScaledTo<InfoPanels>;

} // namespace

TEST_P(ScaledPanels, EveryFormulaFitsItsControl)
{
    // Stored left, top and height of every equation control; widths may only have grown.
    struct Case {
        const char *name;
        QRect rect;
    };
    const Case cases[] = {
        {"DrawEquation4", {30, 38, 31, 21}},     {"DrawEquation1", {168, 38, 31, 21}},
        {"DrawEquation2", {168, 63, 31, 21}},    {"DrawEquation3", {169, 88, 31, 21}},
        {"DrawEquation5", {177, 30, 36, 21}},    {"DrawEquation6", {177, 55, 36, 21}},
        {"DrawEquation7", {177, 80, 36, 21}},    {"DrawEquation8", {177, 155, 36, 21}},
        {"DrawEquation9", {177, 180, 36, 21}},   {"DrawEquation10", {177, 205, 36, 21}},
        {"DrawEquation11", {160, 40, 171, 81}},  {"DrawEquation12", {108, 255, 148, 46}},
        {"DrawEquation15", {293, 255, 83, 46}},  {"DrawEquation14", {108, 305, 148, 46}},
        {"DrawEquation16", {293, 305, 83, 46}},  {"DrawEquation13", {108, 355, 148, 46}},
        {"DrawEquation17", {293, 355, 83, 46}},  {"DrawEquation19", {270, 150, 185, 46}},
        {"DrawEquation20", {270, 225, 185, 46}}, {"DrawEquation18", {48, 227, 163, 41}},
        {"DrawEquation21", {270, 300, 185, 46}}, {"DrawEquation22", {129, 175, 84, 21}},
        {"DrawEquation23", {279, 175, 84, 21}},  {"eq_eulera1", {103, 245, 111, 39}},
        {"eq_eulera2", {278, 245, 111, 39}},     {"eq_eulerb", {136, 300, 220, 39}},
        {"eq_eulerc", {138, 355, 218, 39}},
    };
    lumastra::test::buildAllParts(*form); // the explanations' formulas too
    const auto all = form->findChildren<TDrawEquation *>();
    EXPECT_EQ(all.size(), qsizetype(std::size(cases)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *eq = form->findChild<TDrawEquation *>(QString::fromLatin1(c.name));
        ASSERT_NE(eq, nullptr);
        const QRect g = eq->geometry();
        const double s = form->designScale();
        // An explanation's contents keep the middle of their panel, which fills the view.
        const QWidget *panel = eq->parentWidget();
        const bool explanation = panel->objectName().startsWith(QLatin1String("panInfo"));
        const int dx = explanation ? (panel->width() - int(std::lround(491 * s))) / 2 : 0;
        const int dy = explanation ? (panel->height() - int(std::lround(411 * s))) / 2 : 0;
        EXPECT_NEAR(g.left(), c.rect.left() * s + dx, 1);
        EXPECT_NEAR(g.top(), c.rect.top() * s + dy, 1);
        EXPECT_NEAR(g.height(), c.rect.height() * s, 1);
        EXPECT_GE(g.width(), c.rect.width() * s - 1);
        EXPECT_EQ(eq->equationFont().family(), QStringLiteral("Tahoma"));
        const Reach r = reachOf(eq->description(), eq->equationFont(), eq->size());
        EXPECT_FALSE(r.aborted);
        EXPECT_LE(r.right, g.width());
        EXPECT_GT(r.right, 0);
    }

    // The Euler formulas of every case fit the controls they are written into.
    TDrawEquation *euler[] = {control<TDrawEquation>(*form, "eq_eulera1"), control<TDrawEquation>(*form, "eq_eulera2"),
                              control<TDrawEquation>(*form, "eq_eulerb"), control<TDrawEquation>(*form, "eq_eulerc")};
    for (int k = 1; k <= 12; ++k) {
        for (bool old : {false, true}) {
            const EulerFormulaTexts t = eulerFormulaTexts(rotation::Tkombinacja(k), old);
            const QString texts[] = {t.alpha1, t.alpha2, t.beta, t.gamma};
            for (int i = 0; i < 4; ++i) {
                const Reach r = reachOf({texts[i]}, euler[i]->equationFont(), euler[i]->size());
                EXPECT_FALSE(r.aborted);
                EXPECT_LE(r.right, euler[i]->width())
                    << euler[i]->objectName().toStdString() << ", combination " << k << (old ? " old" : " new");
            }
        }
    }
}

TEST_F(InfoPanels, ButtonsPanelsAndHandlers)
{
    struct Case {
        TQimActiveBtn *button;
        QWidget *frame;
        TPanel *panel;
    };
    const Case cases[] = {
        {control<TQimActiveBtn>(*form, "btnInfoKosinusy"), control<TPanel>(*form, "Panel4"),
         control<TPanel>(*form, "panInfoKosinusy")},
        {control<TQimActiveBtn>(*form, "btnInfoProsta"), control<TPanel>(*form, "Panel3"),
         control<TPanel>(*form, "panInfoProsta")},
        {control<TQimActiveBtn>(*form, "btnInfoEuler"), control<TPanel>(*form, "Panel5"),
         control<TPanel>(*form, "panInfoEuler")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        EXPECT_EQ(c.button->parentWidget(), c.frame);
        EXPECT_EQ(c.button->geometry(), QRect(5, 5, 20, 20));
        EXPECT_EQ(c.button->Interval(), 1000);
        EXPECT_FALSE(c.button->ImageNormal().isNull());
        EXPECT_EQ(c.panel->parentWidget(), control<TPanel>(*form, "panviewer"));
        EXPECT_EQ(c.panel->geometry(), control<TPanel>(*form, "panviewer")->ClientRect());
        EXPECT_EQ(c.panel->Color(), QColor(64, 0, 0));
        EXPECT_TRUE(c.panel->isHidden());
    }
    // The picture inside the description is the information button's normal picture alone.
    EXPECT_EQ(control<TQimActiveBtn>(*form, "QimActiveBtn1")->ImageNormal().toImage(),
              control<TQimActiveBtn>(*form, "btnInfoEuler")->ImageNormal().toImage());
    EXPECT_TRUE(control<TQimActiveBtn>(*form, "QimActiveBtn1")->ImageActive().isNull());
    EXPECT_FALSE(control<TQimActiveBtn>(*form, "QimActiveBtn1")->isEnabled());

    const QString unconnected = form->unconnectedEvents().join(u' ');
    for (const char *h : {"btnInfoKosinusyPress", "btnInfoKosinusyRelease", "btnInfoProstaPress",
                          "btnInfoProstaRelease", "btnInfoEulerPress", "btnInfoEulerRelease", "btnOpisPress"})
        EXPECT_FALSE(unconnected.contains(QLatin1String(h))) << h;
}

TEST_F(InfoPanels, HeldButtonShowsItsPanelUntilReleasedAnywhere)
{
    struct Case {
        TQimActiveBtn *button;
        TPanel *panel;
    };
    for (const Case &c :
         {Case{control<TQimActiveBtn>(*form, "btnInfoKosinusy"), control<TPanel>(*form, "panInfoKosinusy")},
          Case{control<TQimActiveBtn>(*form, "btnInfoProsta"), control<TPanel>(*form, "panInfoProsta")},
          Case{control<TQimActiveBtn>(*form, "btnInfoEuler"), control<TPanel>(*form, "panInfoEuler")}}) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        const int renders = control<TDrawEquation>(*form, "eq_eulerb")->renderCount();
        ctest::move(c.button, {10, 10});
        ctest::press(c.button, {10, 10});
        EXPECT_TRUE(c.panel->isVisible());
        EXPECT_EQ(control<TPanel>(*form, "panviewer")->children().constLast(), c.panel); // over the 3-D view
        const int afterPress = control<TDrawEquation>(*form, "eq_eulerb")->renderCount();

        // The repeats of a long hold keep the panel and do not rebuild the formulas.
        QTimer *repeat = c.button->findChild<QTimer *>(QStringLiteral("repeatTimer"));
        ASSERT_NE(repeat, nullptr);
        for (int i = 0; i < 3; ++i)
            ctest::tick(repeat);
        EXPECT_EQ(c.button->PressCount(), 4);
        EXPECT_TRUE(c.panel->isVisible());
        EXPECT_EQ(control<TDrawEquation>(*form, "eq_eulerb")->renderCount(), afterPress);
        if (c.panel == control<TPanel>(*form, "panInfoEuler")) {
            EXPECT_EQ(afterPress, renders + 1); // written once, at the first press event
        }

        // Released away from the button: hidden all the same.
        const QPoint away = c.button->mapFrom(form.get(), QPoint(250, 250)); // over the 3-D view
        ctest::move(c.button, away);
        ctest::release(c.button, away);
        EXPECT_FALSE(c.panel->isVisible());
    }
}

TEST_F(InfoPanels, EulerPanelShowsTheSelectedCase)
{
    auto *btn = control<TQimActiveBtn>(*form, "btnInfoEuler");
    auto pressAndRead = [&] {
        ctest::move(btn, {10, 10});
        ctest::press(btn, {10, 10});
        QStringList shown{control<TDrawEquation>(*form, "eq_eulera1")->description().join(QString()),
                          control<TDrawEquation>(*form, "eq_eulera2")->description().join(QString()),
                          control<TDrawEquation>(*form, "eq_eulerb")->description().join(QString()),
                          control<TDrawEquation>(*form, "eq_eulerc")->description().join(QString())};
        ctest::release(btn, {10, 10});
        return shown;
    };
    auto expected = [](int k, bool old) {
        const EulerFormulaTexts t = eulerFormulaTexts(rotation::Tkombinacja(k), old);
        return QStringList{t.alpha1, t.alpha2, t.beta, t.gamma};
    };
    EXPECT_EQ(pressAndRead(), expected(7, true)); // the start-up case

    // Another case chosen in the selector (a click into its right column, first row).
    auto *sel = control<TWyborKombinacjiEulera>(*form, "kombinacje");
    click(sel, QPoint(sel->width() * 3 / 4, sel->height() / 24));
    ASSERT_EQ(sel->Kombinacja(), 1);
    ASSERT_FALSE(sel->WgStarych());
    EXPECT_EQ(pressAndRead(), expected(1, false));
}

TEST_F(InfoPanels, DescriptionPanelTogglesAndScrolls)
{
    auto *opis = control<TScrollBox>(*form, "opis");
    auto *btn = control<TQimActiveBtn>(*form, "btnOpis");
    EXPECT_EQ(opis->VertScrollBarPosition(), 0);
    EXPECT_EQ(opis->parentWidget(), control<TPanel>(*form, "panOpis"));

    click(btn, {20, 10});
    EXPECT_TRUE(control<TPanel>(*form, "panPrzykrywka")->isVisible());
    EXPECT_TRUE(control<TPanel>(*form, "panOpis")->isVisible());
    // The box grows with the panel: from its top at 190 down to 17 above the panel's bottom.
    EXPECT_EQ(opis->geometry(), QRect(15, 190, 756, 538 - 190 - (357 - 340)));

    // The wheel scrolls; the end of the scrolled area shows the last label with the margin below it.
    const QPoint at(100, 100);
    QWheelEvent wheel(at, opis->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(opis, &wheel);
    const int scrolled = opis->VertScrollBarPosition();
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(control<TLabel>(*form, "Label20")->y(), 10 - scrolled);
    opis->setVertScrollBarPosition(1 << 20);
    const QRect last = control<TLabel>(*form, "Label27")->geometry();
    EXPECT_EQ(last.bottom() + 1 + 20, opis->height());
    EXPECT_TRUE(opis->verticalBar()->isVisible());
    EXPECT_TRUE(opis->verticalBar()->hasTracking());
    EXPECT_TRUE(control<TLabel>(*form, "Label27")->Caption().contains(QStringLiteral("\"Opis programu\"")));
    EXPECT_EQ(control<TLabel>(*form, "Label27")->height(),
              2 * platform::cellHeight(control<TLabel>(*form, "Label27")->font()));
    EXPECT_EQ(control<TLabel>(*form, "Label20")->height(),
              13 * platform::cellHeight(control<TLabel>(*form, "Label20")->font()));

    // The cover hides the information buttons.
    const QPoint infoAt = control<TQimActiveBtn>(*form, "btnInfoEuler")->mapTo(form.get(), QPoint(10, 10));
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, infoAt);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, infoAt);
    EXPECT_FALSE(control<TPanel>(*form, "panInfoEuler")->isVisible());

    // Two presses restore the window, the scroll position included.
    opis->setVertScrollBarPosition(scrolled);
    click(btn, {20, 10});
    EXPECT_FALSE(control<TPanel>(*form, "panOpis")->isVisible());
    EXPECT_FALSE(control<TPanel>(*form, "panPrzykrywka")->isVisible());
    click(btn, {20, 10});
    EXPECT_TRUE(control<TPanel>(*form, "panOpis")->isVisible());
    EXPECT_EQ(opis->VertScrollBarPosition(), scrolled);

    // 790 wide and centred on the cover at 1024x768.
    ASSERT_TRUE(resizeTo(1024, 768));
    EXPECT_EQ(control<TPanel>(*form, "panOpis")->geometry(), QRect((1024 - 790) / 2, 52, 790, 706));
    EXPECT_EQ(opis->height(), 706 - 190 - 17);
    EXPECT_EQ(opis->VertScrollBarPosition(), scrolled);
}

// However wide the view, an explanation stands in the middle of its panel, its margins as at the
// stored size (scaled), the room the view gains shared between its two sides.
TEST_P(ScaledPanels, ExplanationsStayInTheMiddleOfTheirPanels)
{
    lumastra::test::buildAllParts(*form);
    const double s = form->designScale();
    for (const char *name : {"panInfoKosinusy", "panInfoProsta", "panInfoEuler"}) {
        SCOPED_TRACE(name);
        const TPanel *panel = control<TPanel>(*form, name);
        EXPECT_EQ(panel->geometry(), form->viewer()->geometry()); // over the whole view
        QRect contents;
        for (const QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            contents |= w->geometry();
        const int left = contents.left(), right = panel->width() - 1 - contents.right();
        // At the stored size the side margins differ by a few pixels, the texts' widths then
        // growing not quite with the scale; the room the view gains goes half to each side.
        EXPECT_NEAR(left, right, 12 * s);
        EXPECT_GT(left, 0);
        EXPECT_GT(contents.top(), 0);
        EXPECT_LT(contents.bottom(), panel->height() - 1);
    }
}

TEST_P(ScaledPanels, EveryTextFitsItsPanel)
{
    // Inside the bevels of the panels, and left of the scroll bar in the description's box.
    const int insideBox = control<TScrollBox>(*form, "opis")->width() -
                          control<TScrollBox>(*form, "opis")->verticalBar()->sizeHint().width();
    int checked = 0;
    for (QWidget *panel : {static_cast<QWidget *>(control<TPanel>(*form, "panInfoKosinusy")),
                           static_cast<QWidget *>(control<TPanel>(*form, "panInfoProsta")),
                           static_cast<QWidget *>(control<TPanel>(*form, "panInfoEuler")),
                           static_cast<QWidget *>(control<TPanel>(*form, "panOpis"))}) {
        for (TLabel *label : panel->findChildren<TLabel *>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            const int right = label->parentWidget() == control<TScrollBox>(*form, "opis")
                                  ? insideBox
                                  : static_cast<TPanel *>(label->parentWidget())->ClientRect().right() + 1;
            EXPECT_LE(label->geometry().right() + 1, right);
            EXPECT_GT(label->width(), 0);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 12 + 18);

    // The headings, the step buttons' captions and the values fit their controls too.
    for (TLabel *label :
         {control<TLabel>(*form, "Label3"), control<TLabel>(*form, "Label4"), control<TLabel>(*form, "Label5"),
          control<TLabel>(*form, "Label6"), control<TLabel>(*form, "Label8")}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->Caption()), label->width());
        EXPECT_LE(platform::cellHeight(label->font()), label->height() + 1);
    }
    for (TQimSpin *spin : form->findChildren<TQimSpin *>()) {
        SCOPED_TRACE(spin->objectName().toStdString());
        const TQimSpin::Rect text = spin->Rects().text;
        for (const float v : {-180.0f, -0.123f, 1.0f}) {
            if (v < spin->ValueMin() || v > spin->ValueMax())
                continue;
            const float old = spin->Value();
            spin->setValue(v);
            EXPECT_LE(QFontMetrics(spin->font()).horizontalAdvance(spin->DisplayText()), text.right - text.left);
            spin->setValue(old);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledPanels,
                         ::testing::Values(QSize(800, 600), QSize(1000, 750), QSize(1024, 768), QSize(1920, 1080),
                                           QSize(2560, 1440)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
