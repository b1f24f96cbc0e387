// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two languages: which one the desktop's settings and --language choose, the
// command line's texts in each, and the window in English (no Polish left, every text fits, as
// it does in Polish).
#include "app/Language.h"
#include "app/MainForm.h"
#include "calc/language.h"
#include "program.h"
#include "equations/Equations.h"
#include "form/ButtonArt.h"
#include "form/FormContainers.h"
#include "form/FormWidgets.h"
#include "platform/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using lumastra::test::control;

using language::Language;

namespace {

const char *nameOf(Language l)
{
    return l == Language::English ? "English" : "Polish";
}

} // namespace

TEST(LanguageChoice, FromTheDesktopsVariables)
{
    struct Case {
        std::map<std::string, std::string> env;
        Language want;
    };
    const Language pl = Language::Polish, en = Language::English;
    const Case cases[] = {
        {{}, pl},
        {{{"LANG", "pl_PL.UTF-8"}}, pl},
        {{{"LANG", "pl"}}, pl},
        {{{"LANG", "pl_PL@euro"}}, pl},
        {{{"LANG", "C"}}, pl},
        {{{"LANG", "C.UTF-8"}}, pl},
        {{{"LANG", "POSIX"}}, pl},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "de_DE.UTF-8"}}, en},
        {{{"LANG", "plx_XX"}}, en},
        // LC_MESSAGES before LANG, LC_ALL before both, LANGUAGE before everything.
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, en},
        {{{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, pl},
        {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}}, pl},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, en},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, pl},
        {{{"LANGUAGE", "en"}, {"LC_ALL", "pl_PL.UTF-8"}}, en},
        {{{"LANGUAGE", "pl"}, {"LANG", "en_US.UTF-8"}}, pl},
        // In a list the first language the program has decides; a list of others gives English.
        {{{"LANGUAGE", "de:pl:en"}, {"LANG", "en_US.UTF-8"}}, pl},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "pl_PL.UTF-8"}}, en},
        // Empty means unset.
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, en},
        {{{"LANGUAGE", ""}, {"LANG", ""}}, pl},
    };
    for (const Case &c : cases) {
        std::string what;
        for (const auto &[k, v] : c.env)
            what += k + "=" + v + " ";
        const Language got = language::fromEnvironment([&](const char *name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? QByteArray() : QByteArray::fromStdString(it->second);
        });
        EXPECT_EQ(nameOf(got), nameOf(c.want)) << what;
        // lumastra-calc chooses its texts' language by the same rules.
        const calc::Language calcs = calc::languageFromEnvironment([&](const char *name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        });
        EXPECT_EQ(calcs == calc::Language::English, c.want == Language::English) << "lumastra-calc: " << what;
    }
}

TEST(LanguageChoice, CommandLineTextsAndTheLanguageOption)
{
    struct Case {
        const char *lang; // LANG; the other variables are unset
        QStringList args;
        int code;
        const char *out; // in standard output
        const char *err; // the one line of ours on standard error
    };
    const Case cases[] = {
        {"en_US.UTF-8",
         {"--help"},
         0,
         "Usage: lumastra [debug] [--keep-display] [--scale S] [--language pl|en]",
         nullptr},
        {"pl_PL.UTF-8",
         {"--help"},
         0,
         "Użycie: lumastra [debug] [--keep-display] [--scale S] [--language pl|en]",
         nullptr},
        {"C", {"--help"}, 0, "Użycie:", nullptr},
        {"de_DE.UTF-8", {"--help"}, 0, "prints this text and exits", nullptr},
        {"pl_PL.UTF-8", {"--language", "en", "--help"}, 0, "Usage:", nullptr},
        {"en_US.UTF-8", {"--language=pl", "--help"}, 0, "Użycie:", nullptr},
        {"en_US.UTF-8", {"--version"}, 0, "lumastra (Vantorel) ", nullptr},
        {"en_US.UTF-8", {"--bad"}, 2, "", "lumastra: unknown option “--bad” (list of options: lumastra --help)"},
        {"pl_PL.UTF-8", {"--language", "en", "--bad"}, 2, "", "lumastra: unknown option “--bad”"},
        {"en_US.UTF-8", {"--language", "pl", "--bad"}, 2, "", "lumastra: nieznana opcja „--bad”"},
        {"en_US.UTF-8", {"notes.txt"}, 2, "", "lumastra: unknown argument “notes.txt” (besides options the program"},
        // Read after Qt has taken its own options out, with the application running.
        {"en_US.UTF-8", {"-x"}, 2, "", "lumastra: unknown option “-x”"},
        {"en_US.UTF-8", {"--language", "de"}, 2, "", "lumastra: unknown language “de” (choose pl or en)"},
        {"C", {"--language", "EN"}, 2, "", "lumastra: nieznany język „EN” (do wyboru: pl, en)"},
        {"C", {"--language"}, 2, "", "lumastra: po --language podaj język: pl albo en"},
        {"en_US.UTF-8", {"--language="}, 2, "", "lumastra: unknown language “”"},
        // A picture that cannot be saved, said in the program's language, with exit code 2.
        {"en_US.UTF-8",
         {"--screenshot", "/nonexistent/start.png"},
         2,
         "",
         "lumastra: --screenshot: could not save the picture to the file /nonexistent/start.png"},
        {"pl_PL.UTF-8",
         {"--screenshot", "/nonexistent/start.png"},
         2,
         "",
         "lumastra: --screenshot: nie udało się zapisać obrazu do pliku /nonexistent/start.png"},
        // Nor a recording or a worksheet.
        {"en_US.UTF-8",
         {"--line", "0", "0", "1", "90", "--record", "/nonexistent/a.gif"},
         2,
         "",
         "lumastra: --record: could not write the file /nonexistent/a.gif"},
        {"pl_PL.UTF-8",
         {"--exercises", "7", "--worksheet", "/nonexistent/a.pdf"},
         2,
         "",
         "lumastra: --worksheet: nie udało się zapisać pliku /nonexistent/a.pdf"},
    };
    for (const Case &c : cases) {
        const std::string what = std::string(c.lang) + " " + c.args.join(' ').toStdString();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(LUMASTRA_PROGRAM), c.args);
        ASSERT_TRUE(p.waitForFinished(30000)) << what;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.code) << what << "\n" << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << what << "\n" << out.toStdString();
        // Qt may add notes of its own about the environment; ours is one line.
        const QStringList ours = err.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^lumastra: ")));
        if (!c.err) {
            EXPECT_TRUE(ours.isEmpty()) << what << "\n" << err.toStdString();
            continue;
        }
        ASSERT_EQ(ours.size(), 1) << what << "\n" << err.toStdString();
        EXPECT_TRUE(ours[0].startsWith(QString::fromUtf8(c.err))) << what << "\n" << ours[0].toStdString();
    }
}

// ---- the window in each language ----

namespace {

bool hasPolishLetters(const QString &s)
{
    static const QRegularExpression polish(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    return s.contains(polish);
}

// What a widget shows in words: a label's caption, a button picture's caption.
QString shownText(const QWidget *w)
{
    if (const auto *l = qobject_cast<const TLabel *>(w))
        return l->Caption();
    const QVariant art = w->property("ButtonArt");
    if (art.isValid())
        return buttonart::parseStyle(art.toString()).caption;
    return {};
}

QStringList captionLines(const QString &caption)
{
    QString t = caption;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

class WindowLanguage : public lumastra::test::WithProgramFonts<::testing::TestWithParam<Language>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(language::use(GetParam()));
        form = std::make_unique<TForm1>(QStringList{});
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(0, 0, 800, 600);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(800, 600); }));
        lumastra::test::buildAllParts(*form); // every text, those of the panels not shown yet too
    }
    void TearDown() override
    {
        form.reset();
        language::use(Language::Polish);
    }
    std::unique_ptr<TForm1> form;
};

} // namespace

// Every word the window shows comes from the translation: nothing Polish is left but the names.
TEST(WindowInEnglish, ShowsNoPolishText)
{
    platform::FontRegistration fonts;
    std::map<QString, QString> polish;
    {
        language::use(Language::Polish);
        TForm1 form;
        lumastra::test::buildAllParts(form);
        for (QWidget *w : form.findChildren<QWidget *>())
            polish[w->objectName()] = shownText(w);
    }
    ASSERT_TRUE(language::use(Language::English));
    TForm1 form;
    lumastra::test::buildAllParts(form);
    // Names, figures and axis labels, the same in both languages.
    const QStringList same{QStringLiteral(" VANTOREL "), QStringLiteral("Zespół Lumastra"),
                           QStringLiteral("—"),          QStringLiteral("xxx fps"),
                           QStringLiteral("X+"),         QStringLiteral("Y+"),
                           QStringLiteral("Z+"),         QStringLiteral("X−"),
                           QStringLiteral("Y−"),         QStringLiteral("Z−")};
    int texts = 0;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        const QString shown = shownText(w);
        if (shown.isEmpty() || same.contains(shown))
            continue;
        ++texts;
        const std::string name = w->objectName().toStdString();
        EXPECT_NE(shown, polish[w->objectName()]) << name << " is not translated";
        EXPECT_FALSE(hasPolishLetters(shown)) << name << ": " << shown.toStdString();
    }
    EXPECT_GT(texts, 30);
    // The formulas: mathematics only, in either language.
    for (TDrawEquation *e : form.findChildren<TDrawEquation *>())
        EXPECT_FALSE(hasPolishLetters(e->descriptionLines()->text())) << e->objectName().toStdString();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantorel"));
    language::use(Language::Polish);
}

// Qt's own dialogs speak the program's language too: in Polish, the save dialog the window
// opens and its question about a file that is there already, with their standard buttons.
class QtDialogsInPolish : public lumastra::test::ShownForm {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(language::use(Language::Polish));
        ShownForm::SetUp();
    }
};

TEST_F(QtDialogsInPolish, SaveDialogAndItsOverwriteQuestion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString there = dir.filePath(QStringLiteral("widok.png"));
    {
        QFile f(there);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto texts = [](const QWidget *w) {
        QStringList t;
        for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().isEmpty())
                t << b->text();
        t.sort();
        return t;
    };
    // The dialog, then the question over it (answered "Nie" by a click), then the dialog again.
    int step = 0;
    QStringList dialogButtons, questionButtons;
    QString question;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<QFileDialog *>(modal); d && step == 0) {
            dialogButtons = texts(d->findChild<QDialogButtonBox *>());
            d->selectFile(there);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            step = 1;
        } else if (auto *m = qobject_cast<QMessageBox *>(modal); m && step == 1) {
            question = m->text();
            questionButtons = texts(m);
            for (QAbstractButton *b : m->findChildren<QAbstractButton *>())
                if (m->standardButton(b) == QMessageBox::No)
                    QTest::mouseClick(b, Qt::LeftButton);
            step = 2;
        } else if (auto *again = qobject_cast<QFileDialog *>(modal); again && step == 2) {
            QMetaObject::invokeMethod(again, "reject", Qt::QueuedConnection);
            step = 3;
        }
    });
    answer.start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return step == 3; })) << "step " << step;
    answer.stop();
    EXPECT_EQ(dialogButtons.join(QLatin1String(" | ")).toStdString(), "&Zachowaj | Anuluj");
    EXPECT_EQ(questionButtons.join(QLatin1String(" | ")).toStdString(), "&Nie | &Tak");
    EXPECT_TRUE(question.contains(QStringLiteral("już istnieje"))) << question.toStdString();
    // "Nie" kept the file as it was.
    EXPECT_EQ(QFileInfo(there).size(), 0);
}

// Every text fits its control: labels stay inside their panels and off their neighbours,
// fixed-size labels hold their lines, and button captions are drawn no smaller than the
// Polish ones the layout was designed with.
TEST_P(WindowLanguage, EveryTextFits)
{
    const auto isText = [](const QWidget *w) {
        return qobject_cast<const TLabel *>(w) || qobject_cast<const TDrawEquation *>(w);
    };
    for (TLabel *l : form->findChildren<TLabel *>()) {
        const std::string name = l->objectName().toStdString();
        // The frame rate is figures only, placed with the 3-D view.
        if (l->Caption().isEmpty() || l == control<TLabel>(*form, "lbFps"))
            continue;
        QWidget *parent = l->parentWidget();
        QRect room = parent->rect();
        if (auto *box = qobject_cast<TScrollBox *>(parent)) {
            // Scrolled vertically: only the width is limited, up to the scroll bar.
            room =
                QRect(0, l->y(), box->verticalBar()->isVisible() ? box->verticalBar()->x() : box->width(), l->height());
        }
        EXPECT_TRUE(room.contains(l->geometry()))
            << name << " " << l->geometry().x() << "," << l->geometry().y() << " " << l->width() << "x" << l->height()
            << " outside " << room.width() << "x" << room.height();
        if (!l->AutoSize()) {
            const QFontMetrics m(l->font());
            for (const QString &line : captionLines(l->Caption()))
                EXPECT_LE(m.horizontalAdvance(line), l->width()) << name << ": " << line.toStdString();
            EXPECT_LE(m.height() * captionLines(l->Caption()).size(), l->height() + m.leading()) << name;
        }
        // The title's shadow lies under the title on purpose.
        for (QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QStringList pair{l->objectName(), other->objectName()};
            if (other == l || !isText(other) ||
                (pair.contains(QStringLiteral("Label1")) && pair.contains(QStringLiteral("Label2"))))
                continue;
            EXPECT_FALSE(l->geometry().intersects(other->geometry()))
                << name << " overlaps " << other->objectName().toStdString();
        }
    }
    // The picture of the information button stands at the end of the sentence that names it.
    const QFontMetrics m(control<TLabel>(*form, "Label20")->font());
    const QString last = captionLines(control<TLabel>(*form, "Label20")->Caption()).last();
    EXPECT_LE(control<TLabel>(*form, "Label20")->x() + m.horizontalAdvance(last),
              control<TQimActiveBtn>(*form, "QimActiveBtn1")->x())
        << last.toStdString();

    // Button captions: never smaller than the Polish ones.
    std::map<QString, int> designSize;
    {
        language::use(Language::Polish);
        TForm1 polish(QStringList{}, nullptr, 1); // at the design size, whatever the screen
        lumastra::test::buildAllParts(polish);
        for (QWidget *w : polish.findChildren<QWidget *>()) {
            const QVariant art = w->property("ButtonArt");
            if (art.isValid()) {
                const buttonart::Style s = buttonart::parseStyle(art.toString());
                designSize[w->objectName()] = buttonart::captionPixelSize(s.kind, s.caption, w->size());
            }
        }
        language::use(GetParam());
    }
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QVariant art = w->property("ButtonArt");
        if (!art.isValid())
            continue;
        const buttonart::Style s = buttonart::parseStyle(art.toString());
        const int px = buttonart::captionPixelSize(s.kind, s.caption, w->size());
        EXPECT_GE(px, designSize[w->objectName()]) << w->objectName().toStdString() << ": " << s.caption.toStdString();
        EXPECT_GE(px, 10) << w->objectName().toStdString();
        EXPECT_TRUE(s.kind == QLatin1String("red") || s.kind == QLatin1String("green") ||
                    s.kind == QLatin1String("blue") || s.kind == QLatin1String("info"))
            << w->objectName().toStdString() << ": " << art.toString().toStdString();
    }
}

// The exercise strip's texts fit their labels for every set the button can draw: a six-digit seed
// of the widest digit, each task and its verdict, and the end of the set with its seed.
TEST_P(WindowLanguage, TheExerciseStripHoldsItsLongestTexts)
{
    auto *const wynik = control<TLabel>(*form, "lblCwWynik");
    auto *const zadanie = control<TLabel>(*form, "lblCwZadanie");
    auto *const ocena = control<TLabel>(*form, "lblCwOcena");
    const auto fits = [](TLabel *l) {
        const int width = QFontMetrics(l->font()).horizontalAdvance(l->Caption());
        EXPECT_LE(width, l->width()) << l->objectName().toStdString() << ": " << l->Caption().toStdString();
    };
    for (std::uint64_t digit = 1; digit <= 9; ++digit) {
        const std::uint64_t seed = digit * 111111; // the button draws seeds below 1000000
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        form->session().startExercises(seed, rotation::kDefaultTaskCount);
        for (int task = 0; task < rotation::kDefaultTaskCount; ++task) {
            fits(wynik);
            fits(zadanie);
            fits(ocena);
            form->session().checkAnswer(FrameSession::Answer{}); // a wrong reach shows its turns
            fits(wynik);
            fits(ocena);
            form->session().nextTask();
        }
        fits(wynik);
        fits(zadanie);
        fits(ocena);
        EXPECT_TRUE(ocena->Caption().contains(QString::number(seed))) << ocena->Caption().toStdString();
        EXPECT_FALSE(zadanie->geometry().intersects(wynik->geometry()));
        form->session().endExercises();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowLanguage, ::testing::Values(Language::Polish, Language::English),
                         [](const ::testing::TestParamInfo<Language> &i) { return std::string(nameOf(i.param)); });
