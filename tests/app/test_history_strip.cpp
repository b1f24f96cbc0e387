// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The history strip over the view: the product of the turns in the order they multiply, the
// marked entry, a click going to an entry, scrolling a long product, and what a screen reader
// reads of it.
#include "app/MainForm.h"
#include "program.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using lumastra::test::control;

namespace {

class HistoryStripTest : public lumastra::test::ShownForm {
protected:
    HistoryStrip *strip() { return control<HistoryStrip>(*form, "panHistoria"); }
    void press(const char *button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            control<TQimActiveBtn>(*form, button)->Press();
    }
    // The pieces' texts as the strip lays them out, the marked one in brackets, ahead ones in
    // braces.
    QStringList shown()
    {
        const HistoryText text;
        QStringList s;
        for (const HistoryStrip::Piece &p : strip()->pieces()) {
            const QString f = text.factor(form->session().history(), p.item);
            s << (p.marked ? QStringLiteral("[%1]").arg(f) : p.item.ahead ? QStringLiteral("{%1}").arg(f) : f);
        }
        return s;
    }
    void clickPiece(std::size_t k)
    {
        QTest::mouseClick(strip(), Qt::LeftButton, {}, strip()->pieces()[k].rect.center());
    }
};

using Matrix = std::array<std::array<double, 3>, 3>;

// The matrices a NumPy or MATLAB form assigns, and the product its last line works out from them.
Matrix evaluate(const QString &code, bool matlab)
{
    std::map<QString, Matrix> vars;
    const QRegularExpression assignment(QStringLiteral("^(\\w+) = (?:np\\.array\\()?\\[(.*)\\]\\)?;?(?:  [#%].*)?$"));
    QString product;
    for (const QString &line : code.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (const auto m = assignment.match(line); m.hasMatch()) {
            QString numbers = m.captured(2);
            numbers.replace(QRegularExpression(QStringLiteral("[\\[\\],;]")), QStringLiteral(" "));
            const QStringList v = numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            EXPECT_EQ(v.size(), 9) << line.toStdString();
            Matrix &a = vars[m.captured(1)];
            for (int k = 0; k < 9 && k < v.size(); ++k)
                a[k / 3][k % 3] = v[k].toDouble();
        } else if (line.startsWith(QStringLiteral("T = "))) {
            product = line.mid(4);
        }
    }
    Matrix t{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const QString &name : product.split(matlab ? QStringLiteral(" * ") : QStringLiteral(" @ "))) {
        EXPECT_TRUE(vars.count(name)) << name.toStdString();
        const Matrix f = vars[name];
        Matrix r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    r[i][j] += t[i][k] * f[k][j];
        t = r;
    }
    return t;
}

} // namespace

TEST_F(HistoryStripTest, TheProductStandsInTheOrderItMultipliesAndAClickGoesToAnEntry)
{
    ASSERT_TRUE(strip()->isHidden());
    QTest::keyClick(form->windowHandle(), Qt::Key_H); // the title row's button, by its key
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->isVisible(); }));
    EXPECT_EQ(shown(), (QStringList{"[T₀]"})); // the frame stands on the start

    press("rotZ0plus", 3);
    press("rotYplus", 2);
    press("rotX0minus");
    EXPECT_EQ(shown(), (QStringList{"[Rot(x, −1°)]", "Rot(z, 3°)", "T₀", "Rot(y', 2°)"}));

    // A click on an entry: the frame as it was after it, the later ones ahead.
    const rotation::Matrix4 afterZ = form->session().history().entry(0).after;
    clickPiece(1);
    EXPECT_EQ(form->session().newFrame(), afterZ);
    EXPECT_EQ(form->viewer()->node(QStringLiteral("uklad_nowy"))->matrix(), scene::Matrix4(afterZ));
    EXPECT_EQ(shown(), (QStringList{"{Rot(x, −1°)}", "[Rot(z, 3°)]", "T₀", "{Rot(y', 2°)}"}));
    clickPiece(3);
    EXPECT_EQ(shown(), (QStringList{"{Rot(x, −1°)}", "Rot(z, 3°)", "T₀", "[Rot(y', 2°)]"}));

    // A stated frame starts the product anew; turns then stand about it.
    form->session().apply(Turn::eulerSet(10, 20, 30));
    press("rotXplus");
    EXPECT_EQ(shown(), (QStringList{"T₀", "[Rot(x', 1°)]"}));
    // On the start itself nothing is left to undo; its click is the stated frame.
    clickPiece(0);
    EXPECT_EQ(shown(), (QStringList{"[T₀]", "{Rot(x', 1°)}"}));
    while (form->session().undo()) {
    }
    EXPECT_EQ(shown(), (QStringList{"{Rot(z, 3°)}", "[T₀]", "{Rot(y', 2°)}"}));

    // What a screen reader reads follows: the product and the entry undo takes back.
    press("rotZ0plus");
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(strip());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->text(QAccessible::Name).contains(QStringLiteral("T = Rot(z, 1°) · T₀")))
        << a->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(a->text(QAccessible::Name).contains(QStringLiteral("osi bazowej z")));

    // The keys that go back and forth while the strip has the focus.
    strip()->setFocus();
    QTest::keyClick(strip(), Qt::Key_Left);
    EXPECT_EQ(form->session().history().position(), 0u);
    QTest::keyClick(strip(), Qt::Key_End);
    EXPECT_EQ(form->session().history().position(), 1u);
    QTest::keyClick(form->windowHandle(), Qt::Key_H);
    EXPECT_TRUE(strip()->isHidden());
}

TEST_F(HistoryStripTest, ALongProductScrollsAndKeepsItsNewestEndInSight)
{
    form->btnHistoriaPress(nullptr, Qt::LeftButton, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->isVisible(); }));
    // Buttons in turn: each press an entry of its own, all on the right.
    const char *own[] = {"rotXplus", "rotYplus", "rotZplus"};
    for (int i = 0; i < 60; ++i)
        press(own[i % 3]);
    const auto markedInSight = [&] {
        for (const HistoryStrip::Piece &p : strip()->pieces())
            if (p.marked)
                return strip()->productArea().contains(p.rect);
        return false;
    };
    auto *bar = strip()->findChild<QScrollBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(markedInSight());
    EXPECT_EQ(strip()->scrollOffset(), bar->maximum());
    // A turn about a base axis stands at the left end, which comes into sight.
    press("rotZ0plus");
    EXPECT_TRUE(markedInSight());
    EXPECT_LT(strip()->scrollOffset(), bar->maximum() / 2);
    // Undo back to the middle keeps the marked entry in sight as well.
    for (int i = 0; i < 30; ++i)
        form->session().undo();
    EXPECT_TRUE(markedInSight());
}

// The copies give the factors in the order they multiply and their product: worked out from the
// NumPy and MATLAB forms as they stand (and by NumPy itself where it is installed), it is the
// panel's matrix.
TEST_F(HistoryStripTest, TheCopiesMultiplyOutToThePanelsMatrix)
{
    form->btnHistoriaPress(nullptr, Qt::LeftButton, 1);
    form->session().apply(Turn::eulerSet(10, -20, 30));
    press("rotZ0plus", 3);
    press("rotYplus", 4);
    form->viewerMouseDown(Qt::LeftButton, {}, Qt::LeftButton, 200, 180);
    for (int i = 1; i <= 5; ++i)
        form->viewerMouseMove({}, Qt::LeftButton, 200 + 9 * i, 180 + 4 * i);
    // The drag's entry grew at each move and only it was drawn again: the pieces stand where a
    // whole new layout puts them.
    std::vector<QRect> grown;
    for (const HistoryStrip::Piece &p : strip()->pieces())
        grown.push_back(p.rect);
    strip()->resize(strip()->size() + QSize(1, 0));
    strip()->resize(strip()->size() - QSize(1, 0));
    ASSERT_EQ(strip()->pieces().size(), grown.size());
    for (std::size_t k = 0; k < grown.size(); ++k)
        EXPECT_EQ(strip()->pieces()[k].rect, grown[k]) << k;
    form->viewerArrowStep(1, 0, false);
    form->viewerArrowStep(1, 0, false);
    press("rotXminus", 2);
    ASSERT_EQ(form->session().history().size(), 6u);
    const double(&shown)[3][3] = form->session().panelValues().T;

    for (const bool matlab : {false, true}) {
        const QString code = form->historyText(matlab ? calc::Format::Matlab : calc::Format::Numpy);
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(code.contains(matlab ? QStringLiteral("T = R1 * R2 * R3 * T0 * R4 * R5")
                                         : QStringLiteral("T = R1 @ R2 @ R3 @ T0 @ R4 @ R5")));
        const Matrix t = evaluate(code, matlab);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(t[i][j], shown[i][j], 2e-6) << i << j;
    }
    const QString latex = form->historyText(calc::Format::Latex);
    EXPECT_TRUE(latex.contains(QStringLiteral("T &= \\mathrm{Rot}((")) &&
                latex.contains(QStringLiteral("T_0 \\, \\\\\n&\\quad \\mathrm{Rot}(y', 4^\\circ)")))
        << latex.toStdString();
    EXPECT_TRUE(form->historyText(calc::Format::Text).contains(QStringLiteral("iloczyn: T = Rot(")));

    // The strip's menu puts a form on the clipboard.
    QAction *numpy = strip()->menu()->findChild<QAction *>(QStringLiteral("copyHistoryAsNumpy"));
    ASSERT_NE(numpy, nullptr);
    numpy->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, form->historyText(calc::Format::Numpy));

    // NumPy itself, where it is installed.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), copied + QStringLiteral("\nprint(*T.flatten())")});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        if (python.readAllStandardError().contains("No module named 'numpy'") ||
            python.error() == QProcess::FailedToStart)
            GTEST_SKIP() << "NumPy is not installed";
        FAIL() << python.readAllStandardError().toStdString();
    }
    const QStringList v =
        QString::fromLatin1(python.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(v.size(), 9);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(v[k].toDouble(), shown[k / 3][k % 3], 2e-6) << k;
}
