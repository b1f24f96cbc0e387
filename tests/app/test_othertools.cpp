// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The other tools' panel in the real window: opened from the Euler panel's menu or by its key, it
// follows the turns and the case, copies a line's code onto the X clipboard, stays shut while a
// task hides the values, and fits the view in both languages at every scale.
#include "app/Language.h"
#include "app/MainForm.h"
#include "app/OtherTools.h"
#include "app/OtherToolsPanel.h"
#include "program.h"
#include "calc/conventions.h"
#include "controls/QimActiveBtn.h"
#include "form/ButtonArt.h"
#include "rotation/tasks.h"
#include "xclipboard.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QImage>
#include <gtest/gtest.h>

#include <set>

using lumastra::test::control;
using lumastra::test::haveXclip;
using lumastra::test::xClipboard;

namespace {

QString accessibleText(QObject *o, QAccessible::Text t)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(t) : QString();
}

class OtherTools : public lumastra::test::ShownForm {
protected:
    void SetUp() override
    {
        ShownForm::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QWindow *win() { return form->windowHandle(); }
    void key(int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(win(), Qt::Key(k), m); }
    OtherToolsPanel *panel() { return form->otherToolsPanel(); }
    bool open() { return panel() && panel()->isVisible(); }

    // A right click on a value panel; the menu it opens.
    QMenu *menuOf(QWidget *where)
    {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), where->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(where, &click);
        QMenu *menu = form->copyMenu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        return menu;
    }

    // The codes the panel shows, and those of the session's new frame in the selected case.
    std::vector<std::string> shownCodes()
    {
        std::vector<std::string> codes;
        for (int i = 0; i < panel()->lineCount(); ++i)
            codes.push_back(panel()->line(i)->row().code);
        return codes;
    }
    std::vector<std::string> sessionCodes()
    {
        std::vector<std::string> codes;
        const auto rows =
            calc::toolRows(form->session().newFrame(), rotation::Tkombinacja(form->session().eulerCase()));
        for (const calc::ToolRow &r : rows.value())
            codes.push_back(r.code);
        return codes;
    }
};

} // namespace

// Opened from the Euler panel's menu (the other panels' menus have no such entry), the panel
// follows a turn, a change of case and the window's size while it is open, reads as a named group
// with its lines as buttons whose value is their code, and closes by Escape and by its button, the
// focus going back.
TEST_F(OtherTools, OpensFromTheEulerMenuAndFollowsTurnsAndTheCase)
{
    QMenu *menu = menuOf(control<TLabel>(*form, "Label6"));
    EXPECT_FALSE(form->otherToolsAction()->isVisible());
    menu->close();
    menu = menuOf(control<TWyborKombinacjiEulera>(*form, "kombinacje"));
    QAction *entry = menu->findChild<QAction *>(QStringLiteral("otherTools"));
    ASSERT_TRUE(entry && entry->isVisible() && entry->isEnabled());
    EXPECT_EQ(entry->text(), QStringLiteral("Inne programy…"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return open(); }));
    EXPECT_EQ(form->focusWidget(), panel()->line(0));
    EXPECT_EQ(shownCodes(), sessionCodes());
    EXPECT_EQ(panel()->line(0)->row().code, "Rotation.from_euler('XYZ', [0, 0, 0], degrees=True)");

    // A turn, then another case: the lines follow while the panel stays open.
    const std::string before = panel()->line(0)->row().code;
    form->session().apply(Turn::step(0, true, 30));
    EXPECT_NE(panel()->line(0)->row().code, before);
    EXPECT_EQ(shownCodes(), sessionCodes());
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->Select(11, false); // Z'Y'X'
    EXPECT_TRUE(panel()->heading()->text().endsWith(QStringLiteral("(osie Z'Y'X')")))
        << panel()->heading()->text().toStdString();
    EXPECT_TRUE(panel()->line(0)->row().code.starts_with("Rotation.from_euler('ZYX', [0, 0, 30"))
        << panel()->line(0)->row().code;
    EXPECT_EQ(shownCodes(), sessionCodes());

    // A window of another size: the panel follows the view and the layout's scale.
    ASSERT_TRUE(resizeTo(1024, 768));
    EXPECT_EQ(panel()->geometry(), form->viewer()->geometry());
    EXPECT_EQ(panel()->heading()->font().pixelSize(), control<TLabel>(*form, "lblCwZadanie")->font().pixelSize());

    // What a screen reader gets.
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(panel());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Inne programy"));
    EXPECT_EQ(group->text(QAccessible::Value), panel()->heading()->text());
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(panel()->line(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::Button);
    EXPECT_TRUE(line->text(QAccessible::Name).startsWith(QStringLiteral("scipy, from_euler")));
    EXPECT_EQ(line->text(QAccessible::Value).toStdString(), panel()->line(0)->row().code);
    EXPECT_EQ(accessibleText(panel()->closeButton(), QAccessible::Name), QStringLiteral("Zamknij inne programy"));

    // Escape closes it. Opened by Ctrl+T from the selector, Down goes from line to line, Escape
    // closes it and the focus goes back to the selector; the close button closes it too.
    key(Qt::Key_Escape);
    EXPECT_FALSE(open());
    control<TWyborKombinacjiEulera>(*form, "kombinacje")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    key(Qt::Key_Down);
    EXPECT_EQ(form->focusWidget(), panel()->line(1));
    key(Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_EQ(form->focusWidget(), control<TWyborKombinacjiEulera>(*form, "kombinacje"));
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    QTest::mouseClick(panel()->closeButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(open());
    // Escape closes it also while another control has the focus.
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    form->viewer()->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Escape);
    EXPECT_FALSE(open());
}

// The heading names the selected case as the selector does, primes and all, and the lines that
// write that case's angles are marked: a bar in the picture and the words in the title, which is
// also what a screen reader says; the other lines are not.
TEST_F(OtherTools, TheSelectedCaseIsNamedAndItsLinesMarked)
{
    using calc::ToolForm;
    struct Case {
        int k;
        bool old;
        const char *heading;
        std::set<ToolForm> marked;
    };
    const Case cases[] = {
        {11,
         false,
         "(osie Z'Y'X')",
         {ToolForm::ScipyEulerIntrinsic, ToolForm::MatlabEul2rotm, ToolForm::MatlabQuaternionFrame,
          ToolForm::EigenMovingAxes, ToolForm::EigenEulerAngles}},
        {11,
         true,
         "(osie Z Y X)",
         {ToolForm::ScipyEulerExtrinsic, ToolForm::MatlabQuaternionPoint, ToolForm::RoboticsRpyXyz,
          ToolForm::EigenFixedAxes, ToolForm::BlenderEuler}},
        {7,
         true,
         "(osie X Y Z)",
         {ToolForm::ScipyEulerExtrinsic, ToolForm::MatlabQuaternionPoint, ToolForm::RoboticsRpyZyx, ToolForm::RosSetRpy,
          ToolForm::EigenFixedAxes, ToolForm::BlenderEuler}},
        {1,
         false,
         "(osie Z'Y'Z')",
         {ToolForm::ScipyEulerIntrinsic, ToolForm::MatlabEul2rotm, ToolForm::MatlabQuaternionFrame,
          ToolForm::RoboticsEul2r, ToolForm::EigenMovingAxes, ToolForm::EigenEulerAngles}},
    };
    form->session().apply(Turn::line({1, 2, 3}, 40));
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        control<TWyborKombinacjiEulera>(*form, "kombinacje")->Select(c.k, c.old);
        EXPECT_TRUE(panel()->heading()->text().endsWith(QLatin1String(c.heading)))
            << panel()->heading()->text().toStdString();
        std::set<ToolForm> marked;
        for (int i = 0; i < panel()->lineCount(); ++i) {
            OtherToolsLine *line = panel()->line(i);
            const QString name = accessibleText(line, QAccessible::Name);
            if (line->selectedCase()) {
                marked.insert(line->row().kind);
                EXPECT_EQ(name, line->title() + QStringLiteral(" — wybrany przypadek"));
            } else {
                EXPECT_EQ(name, line->title());
            }
        }
        EXPECT_EQ(marked, c.marked);
    }
    // The mark is drawn: a marked line's left edge differs from an unmarked one's.
    OtherToolsLine *markedLine = nullptr, *plainLine = nullptr;
    for (int i = 0; i < panel()->lineCount(); ++i)
        (panel()->line(i)->selectedCase() ? markedLine : plainLine) = panel()->line(i);
    ASSERT_TRUE(markedLine && plainLine);
    const QImage a = markedLine->grab().toImage(), b = plainLine->grab().toImage();
    EXPECT_NE(a.pixelColor(0, a.height() / 2), b.pixelColor(0, b.height() / 2));
}

// A click on a line, or Enter on it, puts its code on the clipboard as another program reads it.
TEST_F(OtherTools, ALineCopiesItsCodeByClickOrEnter)
{
    if (!haveXclip())
        GTEST_SKIP() << "needs xclip and an X display";
    form->session().apply(Turn::line({0, 0, 1}, 90));
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());

    QGuiApplication::clipboard()->clear();
    OtherToolsLine *quat = panel()->line(2); // scipy's from_quat
    QTest::mouseClick(quat, Qt::LeftButton, {}, QPoint(quat->width() / 2, quat->height() / 2));
    EXPECT_EQ(xClipboard().toStdString(), quat->row().code);
    EXPECT_TRUE(quat->row().code.starts_with("Rotation.from_quat([0, 0, 0.7071")) << quat->row().code;
    EXPECT_TRUE(panel()->line(2)->copied());
    EXPECT_TRUE(panel()->status()->text().startsWith(QStringLiteral("Skopiowano: scipy")));

    panel()->line(3)->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(xClipboard().toStdString(), panel()->line(3)->row().code);
    EXPECT_FALSE(panel()->line(2)->copied());
}

// A task that hides the line or the Euler angles shuts the panel, and neither the Euler panel's
// menu entry nor the key opens it until the task's check reveals them; a reaching task hides
// nothing, and the panel then sits below the exercise strip.
TEST_F(OtherTools, ShutWhileATaskHidesTheValues)
{
    using rotation::TaskKind;
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    FrameSession &s = form->session();
    s.startExercises(7, 6);
    int kinds[3] = {};
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        const TaskKind kind = s.exercises()->task().kind;
        ++kinds[int(kind)];
        const bool hides = kind != TaskKind::Reach;
        EXPECT_EQ(open(), !hides); // open since the last check
        if (!open())
            key(Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(open(), !hides);
        if (TLabel *euler = control<TLabel>(*form, "Label8"); euler->isVisible()) {
            QMenu *menu = menuOf(euler);
            EXPECT_EQ(form->otherToolsAction()->isEnabled(), !hides);
            menu->close();
        }
        if (open()) {
            EXPECT_GE(panel()->y(), control<TPanel>(*form, "panCwiczenia")->geometry().bottom());
            EXPECT_EQ(shownCodes(), sessionCodes());
        }
        s.checkAnswer({}); // reveals the values
        if (!open())
            key(Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(open());
        s.nextTask();
    }
    EXPECT_GT(kinds[int(TaskKind::Reach)], 0);
    EXPECT_GT(kinds[int(TaskKind::Euler)], 0);
    EXPECT_GT(kinds[int(TaskKind::Line)], 0);
}

// The history strip and the panel stack over the view, the strip at the bottom: neither covers
// the other, whichever opened first, and a click on the panel's close button closes the panel
// rather than going to the history entry below it.
TEST_F(OtherTools, TheHistoryStripStacksBelowThePanel)
{
    for (int i = 0; i < 4; ++i)
        form->session().apply(Turn::step(i % 3, true, 30)); // entries all along the strip
    const TurnHistory &history = form->session().history();
    const std::size_t position = history.position();
    HistoryStrip *strip = control<HistoryStrip>(*form, "panHistoria");
    const auto apart = [&] {
        return panel()->geometry().bottom() < strip->geometry().top() &&
               panel()->geometry().top() == form->viewer()->geometry().top();
    };
    // A click where a user clicks: the window finds the control under the pointer.
    const auto clickAt = [&](QWidget *w) {
        const QPoint at = w->mapTo(form.get(), w->rect().center());
        QTest::mouseMove(win(), at);
        QTest::mouseClick(win(), Qt::LeftButton, {}, at);
    };

    // The panel first, then the strip (H): the panel shrinks to end above it.
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    EXPECT_EQ(panel()->geometry(), form->viewer()->geometry());
    key(Qt::Key_H);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_TRUE(apart()) << panel()->geometry().bottom() << " " << strip->geometry().top();
    EXPECT_TRUE(panel()->rect().contains(panel()->closeButton()->geometry()));
    clickAt(panel()->closeButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open(); }));
    EXPECT_EQ(history.position(), position);
    EXPECT_TRUE(strip->isVisible());

    // The strip first, then the panel; the strip goes and the panel takes the whole view again.
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    EXPECT_TRUE(apart());
    key(Qt::Key_H);
    ASSERT_FALSE(strip->isVisible());
    EXPECT_EQ(panel()->geometry(), form->viewer()->geometry());
    key(Qt::Key_H);
    EXPECT_TRUE(apart());
    // With an exercise set the panel sits between the two strips.
    form->session().startExercises(7, 6);
    if (!otherToolsAllowed(form->session()))
        form->session().checkAnswer({}); // reveals the values the task hid
    if (!open())
        key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(open());
    EXPECT_GT(panel()->geometry().top(), control<TPanel>(*form, "panCwiczenia")->geometry().bottom());
    EXPECT_LT(panel()->geometry().bottom(), strip->geometry().top());
    clickAt(panel()->closeButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open(); }));
}

// ---- both languages at every scale ----

namespace {

struct Fit {
    language::Language language;
    QSize size;
};

class OtherToolsFit : public lumastra::test::WithProgramFonts<::testing::TestWithParam<Fit>> {
protected:
    void TearDown() override { language::use(language::Language::Polish); }
};

} // namespace

// Every text of the panel is translated and fits: the heading, the hint and the close button's
// caption within the panel, the lines within the list, the panel within the view.
TEST_P(OtherToolsFit, EveryTextFits)
{
    ASSERT_TRUE(language::use(GetParam().language));
    lumastra::test::keepPointerAway();
    TForm1 form(QStringList{});
    ASSERT_TRUE(lumastra::test::showAt(form, GetParam().size.width(), GetParam().size.height()));
    form.session().apply(Turn::line({1, -2, 0.5f}, -135));
    form.openOtherTools();
    OtherToolsPanel *panel = form.otherToolsPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    // The status after copying the line with the longest name.
    int longest = 0;
    for (int i = 0; i < panel->lineCount(); ++i)
        if (panel->line(i)->title().size() > panel->line(longest)->title().size())
            longest = i;
    panel->showCopied(longest);
    QApplication::processEvents();

    // Over the view, scaled as the layout is: its heading as large as the exercise strip's task.
    EXPECT_EQ(panel->geometry(), form.viewer()->geometry());
    EXPECT_EQ(panel->heading()->font().pixelSize(), control<TLabel>(form, "lblCwZadanie")->font().pixelSize());
    const bool english = GetParam().language == language::Language::English;
    for (QLabel *label : {panel->heading(), panel->hint(), panel->status()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(panel->rect().contains(label->geometry()));
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        static const QRegularExpression polish(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
        if (english) {
            EXPECT_FALSE(label->text().contains(polish)) << label->text().toStdString();
        }
    }
    EXPECT_EQ(panel->hint()->text().startsWith(QStringLiteral("Click")), english);
    TQimActiveBtn *close = panel->closeButton();
    EXPECT_TRUE(panel->rect().contains(close->geometry()));
    const buttonart::Style art = buttonart::parseStyle(close->property("ButtonArt").toString());
    EXPECT_EQ(art.caption, english ? QStringLiteral("Close") : QStringLiteral("Zamknij"));
    EXPECT_GE(buttonart::captionPixelSize(art.kind, art.caption, close->size()), int(10 * panel->scale()));

    // The lines' titles are in the language: in English the calculator's words, in Polish none of them.
    static const QRegularExpression englishWord(
        QStringLiteral("\\b(intrinsic|extrinsic|degrees|radians|scalar|first|last|axes|axis|angle|fixed|moving|"
                       "active|passive|turns|points|product|mode|default|transpose|same|rotation|matrix)\\b"));
    for (int i = 0; i < panel->lineCount(); ++i) {
        const calc::ToolRow &row = panel->line(i)->row();
        const QString title = panel->line(i)->title();
        if (english) {
            EXPECT_EQ(title.toStdString(), row.tool + ", " + row.form);
        } else {
            EXPECT_FALSE(title.contains(englishWord)) << title.toStdString();
        }
    }

    // The lines take the list's width and as many rows as their code needs.
    auto *list = panel->findChild<QScrollArea *>();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < panel->lineCount(); ++i) {
        OtherToolsLine *line = panel->line(i);
        EXPECT_LE(line->width(), list->viewport()->width()) << i;
        EXPECT_EQ(line->height(), line->heightForWidth(line->width())) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndSizes, OtherToolsFit,
    ::testing::Values(Fit{language::Language::Polish, {640, 480}}, Fit{language::Language::Polish, {800, 600}},
                      Fit{language::Language::Polish, {1920, 1080}}, Fit{language::Language::English, {640, 480}},
                      Fit{language::Language::English, {800, 600}}, Fit{language::Language::English, {1920, 1080}}),
    [](const ::testing::TestParamInfo<Fit> &i) {
        return std::string(i.param.language == language::Language::English ? "English" : "Polish") +
               std::to_string(i.param.size.width()) + "x" + std::to_string(i.param.size.height());
    });
