// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The panels the window builds when they are first shown (the explanations, the description and
// the exercise strip): nothing of them at start, and once shown they are what the layout says,
// at the window's scale, translated, named and in the tab order; without being asked for they are
// built in the idle time after the first frame.
#include "app/Language.h"
#include "app/MainForm.h"
#include "program.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>

using lumastra::test::control;

namespace {

const char *const kPanels[] = {"panInfoKosinusy", "panInfoProsta", "panInfoEuler", "panOpis", "panCwiczenia"};

class HiddenPanels : public lumastra::test::WithProgramFonts<> {
protected:
    void SetUp() override { ASSERT_TRUE(language::use(language::Language::English)); }
    void TearDown() override { language::use(language::Language::Polish); }

    static bool built(const TForm1 &form, const char *panel)
    {
        return !form.findChild<QWidget *>(QLatin1String(panel))->findChildren<QWidget *>().isEmpty();
    }
    static QString english(const char *polish) { return QCoreApplication::translate("TForm1", polish); }
};

} // namespace

TEST_F(HiddenPanels, BuiltAtTheirFirstShowAtTheWindowsScaleTranslatedAndNamed)
{
    const double scale = 1.25;
    TForm1 form(QStringList{}, nullptr, scale); // laid out at once, never shown
    ASSERT_DOUBLE_EQ(form.designScale(), scale);
    for (const char *panel : kPanels)
        EXPECT_FALSE(built(form, panel)) << panel;
    // The formulas beside the values are drawn once, at the scale they are shown.
    for (TDrawEquation *eq : form.findChildren<TDrawEquation *>()) {
        EXPECT_EQ(eq->renderCount(), 1) << eq->objectName().toStdString();
        EXPECT_EQ(eq->pictureSize(), eq->size()) << eq->objectName().toStdString();
    }

    const auto near = [&](QWidget *w, QRect design) {
        // An explanation's contents keep the middle of their panel (the view, here larger than
        // the stored one scaled).
        const QWidget *panel = w->parentWidget();
        const bool explanation = panel->objectName().startsWith(QLatin1String("panInfo"));
        const double dx = explanation ? (panel->width() - std::lround(491 * scale)) / 2 : 0;
        const double dy = explanation ? (panel->height() - std::lround(411 * scale)) / 2 : 0;
        const QRect g = w->geometry();
        return std::abs(g.x() - design.x() * scale - dx) <= 1 && std::abs(g.y() - design.y() * scale - dy) <= 1 &&
               std::abs(g.width() - design.width() * scale) <= 1 && std::abs(g.height() - design.height() * scale) <= 1;
    };
    // The matrix explanation: its formulas where the layout puts them, scaled, drawn once there.
    form.btnInfoKosinusyPress(nullptr, Qt::LeftButton, 1);
    ASSERT_TRUE(built(form, "panInfoKosinusy"));
    auto *matrix = form.findChild<TDrawEquation *>(QStringLiteral("DrawEquation11"));
    ASSERT_NE(matrix, nullptr);
    EXPECT_TRUE(near(matrix, {160, 40, 171, 81})) << matrix->geometry().x() << "," << matrix->geometry().y();
    EXPECT_EQ(matrix->renderCount(), 1);
    EXPECT_EQ(matrix->pictureSize(), matrix->size());
    EXPECT_FALSE(matrix->picture().isNull());
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("btnInfoKosinusy"))
                    ->accessibleDescription()
                    .contains(form.findChild<TLabel *>(QStringLiteral("Label7"))->Caption().trimmed()));
    form.btnInfoKosinusyRelease(nullptr);
    EXPECT_FALSE(built(form, "panInfoProsta")); // one at a time

    // The Euler explanation draws the selected case's formulas once.
    form.btnInfoEulerPress(nullptr, Qt::LeftButton, 1);
    auto *alpha = form.findChild<TDrawEquation *>(QStringLiteral("eq_eulera1"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->renderCount(), 1);
    form.btnInfoEulerRelease(nullptr);

    // The description: translated, named, its picture button drawn at its scaled size.
    form.btnOpisPress(nullptr, Qt::LeftButton, 1);
    auto *heading = form.findChild<TLabel *>(QStringLiteral("Label25"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Caption(), english("Obsługa programu:"));
    EXPECT_NE(heading->Caption(), QStringLiteral("Obsługa programu:"));
    EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("opis"))->accessibleName(), english("Obsługa programu"));
    auto *picture = form.findChild<TQimActiveBtn *>(QStringLiteral("QimActiveBtn1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(near(picture, {680, 225, 20, 20}));
    EXPECT_EQ(picture->ImageNormal().deviceIndependentSize().toSize(), picture->size());
    form.btnOpisPress(nullptr, Qt::LeftButton, 1);

    // The exercise strip: its buttons connected, named, and in the tab order after the title row.
    form.session().startExercises(7, 2);
    auto *check = form.findChild<TQimActiveBtn *>(QStringLiteral("btnSprawdz"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->accessibleName(), english("Sprawdź odpowiedź"));
    EXPECT_FALSE(form.unconnectedEvents().join(u' ').contains(QLatin1String("btnSprawdzPress")));
    check->Click();
    EXPECT_TRUE(form.session().exercises()->currentChecked);
    QWidget *next = form.findChild<QWidget *>(QStringLiteral("btnWyjscie"))->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, check);
}

TEST_F(HiddenPanels, BuiltInTheIdleTimeAfterTheFirstFrame)
{
    TForm1 form;
    for (const char *panel : kPanels)
        ASSERT_FALSE(built(form, panel)) << panel;
    ASSERT_TRUE(lumastra::test::showAt(form));
    for (const char *panel : kPanels)
        WAIT_UNTIL(built(form, panel));
    // What assistive technologies read of the explanation buttons comes from their panels.
    for (const char *button : {"btnInfoKosinusy", "btnInfoProsta", "btnInfoEuler"})
        EXPECT_FALSE(form.findChild<QWidget *>(QLatin1String(button))->accessibleDescription().isEmpty()) << button;
}
