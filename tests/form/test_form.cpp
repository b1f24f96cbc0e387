// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The form runtime on a small form of its own: connections by name, anchors, font heights and
// button pictures, without the program's main window.
#include "form/ButtonArt.h"
#include "form/FormContainers.h"
#include "form/FormSupport.h"
#include "form/FormWidgets.h"
#include "platform/fontheight.h"
#include "clicker.h"

#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

using formtest::Clicker;
using formtest::Receiver;

TEST(FormRuntime, ConnectsEventsByNameAndListsMissingHandlers)
{
    QWidget form;
    auto *button = new Clicker(&form);
    button->setObjectName(QStringLiteral("btn"));
    button->setProperty("OnClick", QStringLiteral("PressHandler"));
    auto *other = new Clicker(&form);
    other->setObjectName(QStringLiteral("other"));
    other->setProperty("OnClick", QStringLiteral("NoSuchHandler"));
    Receiver r;

    const QStringList missing = formsupport::connectEvents(&form, &r);

    EXPECT_EQ(missing, QStringList{QStringLiteral("other.OnClick=NoSuchHandler")});
    button->click();
    other->click();
    EXPECT_EQ(r.clicks, 1);
}

TEST(FormRuntime, AnchorsKeepTheirEdgesWhenTheFormGrows)
{
    struct Row {
        const char *anchors;
        QRect expected; // design (10, 20, 30, 40) in a 200x100 form grown by (50, 30)
    };
    const Row rows[] = {
        {"left,top", {10, 20, 30, 40}},
        {"right,top", {60, 20, 30, 40}},
        {"left,bottom", {10, 50, 30, 40}},
        {"left,top,right,bottom", {10, 20, 80, 70}},
        {"", {35, 35, 30, 40}}, // no edge: keeps its place relative to the middle
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.anchors);
        QWidget form;
        form.resize(200, 100);
        auto *w = new QWidget(&form);
        w->setGeometry(10, 20, 30, 40);
        w->setProperty("Anchors", QString::fromLatin1(row.anchors));
        const formsupport::FormZoom zoom(&form);
        form.resize(250, 130);
        zoom.apply();
        EXPECT_EQ(w->geometry(), row.expected);
        form.resize(200, 100);
        zoom.apply();
        EXPECT_EQ(w->geometry(), QRect(10, 20, 30, 40));
    }
}

TEST(FormRuntime, ZoomScalesTheDesignAndAnchorsTakeUpTheRest)
{
    // A 200x100 design shown in a 500x200 form: scale 2, and 100 columns left over for anchors.
    struct Row {
        const char *anchors; // null: no Anchors at all (left, top)
        QRect expected; // design (10, 20, 30, 40)
    };
    const Row rows[] = {
        {nullptr, {20, 40, 60, 80}},
        {"right,top", {120, 40, 60, 80}},
        {"left,top,right,bottom", {20, 40, 160, 80}},
        {"", {70, 40, 60, 80}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.anchors ? row.anchors : "(none)");
        QWidget form;
        form.resize(200, 100);
        auto *panel = new TPanel(&form);
        panel->setGeometry(10, 20, 30, 40);
        panel->setBevelWidth(3);
        if (row.anchors)
            panel->setProperty("Anchors", QString::fromLatin1(row.anchors));
        auto *inner = new TLabel(panel); // a child of the panel, at the panel's scale
        inner->setGeometry(5, 7, 11, 13);
        inner->setProperty("FontHeight", -11);
        auto *button = new QWidget(&form);
        button->setGeometry(0, 0, 25, 10);
        button->setProperty("ButtonArt", QStringLiteral("red|X+"));
        formsupport::applyFontHeights(&form);
        formsupport::applyButtonArt(&form);
        formsupport::FormZoom zoom(&form);
        form.resize(500, 200);
        const double s = formsupport::FormZoom::fittingScale(form.size(), zoom.designSize());
        EXPECT_EQ(s, 2.0);
        zoom.setScale(s);
        EXPECT_EQ(panel->geometry(), row.expected);
        EXPECT_EQ(inner->geometry(), QRect(10, 14, 22, 26));
        EXPECT_EQ(inner->font().pixelSize(), 22);
        EXPECT_EQ(panel->BevelWidth(), 6);
        EXPECT_EQ(button->property("ImageNormal").value<QPixmap>().deviceIndependentSize().toSize(), QSize(50, 20));
        // Back to the design.
        form.resize(200, 100);
        zoom.setScale(1);
        EXPECT_EQ(panel->geometry(), QRect(10, 20, 30, 40));
        EXPECT_EQ(inner->font().pixelSize(), 11);
        EXPECT_EQ(panel->BevelWidth(), 3);
    }
}

TEST(FormRuntime, ZoomRoundsEdgesAndKeepsTheScrolledPlace)
{
    QWidget form;
    form.resize(200, 100);
    auto *box = new TScrollBox(&form);
    box->setGeometry(0, 0, 100, 50);
    box->setVertScrollBarMargin(10);
    auto *a = new QWidget(box);
    a->setGeometry(3, 7, 10, 5);
    auto *b = new QWidget(box); // right next to a, far below
    b->setGeometry(13, 100, 10, 5);
    formsupport::FormZoom zoom(&form);
    form.show();
    box->setVertScrollBarPosition(40);
    ASSERT_EQ(box->VertScrollBarPosition(), 40);

    form.resize(256, 128);
    zoom.setScale(1.28);
    // Edges, not sizes, are scaled: neighbours stay neighbours.
    EXPECT_EQ(b->x(), a->geometry().right() + 1);
    EXPECT_NEAR(a->width(), 12.8, 1);
    EXPECT_EQ(box->VertScrollBarMargin(), 13);
    // The same place of the contents: 40 scaled, and the children moved by it.
    EXPECT_EQ(box->VertScrollBarPosition(), 51);
    EXPECT_EQ(a->y(), 9 - 51);
    EXPECT_EQ(b->y(), 128 - 51);
    // A new size at the same scale keeps the scrolled children where they are.
    form.resize(260, 128);
    zoom.apply();
    EXPECT_EQ(a->y(), 9 - 51);
    EXPECT_EQ(box->verticalBar()->geometry().right() + 1, box->width()); // the box's own bar is left to the box
}

TEST(FormRuntime, FontHeightsAndButtonPictures)
{
    QWidget form;
    auto *label = new TLabel(&form);
    label->setProperty("FontHeight", 17);
    auto *button = new QWidget(&form);
    button->resize(100, 30);
    button->setProperty("ButtonArt", QStringLiteral("green|TWO\\nLINES"));

    formsupport::applyFontHeights(&form);
    formsupport::applyButtonArt(&form);

    EXPECT_EQ(label->font().pixelSize(), platform::pixelSizeForHeight(label->font().family(), 17));
    for (const char *state : {"ImageNormal", "ImageActive", "ImageDown"}) {
        SCOPED_TRACE(state);
        const QPixmap pm = button->property(state).value<QPixmap>();
        ASSERT_FALSE(pm.isNull());
        EXPECT_EQ(pm.deviceIndependentSize().toSize(), QSize(100, 30));
    }
    const buttonart::Style s = buttonart::parseStyle(QStringLiteral("green|TWO\\nLINES"));
    EXPECT_EQ(s.kind, QStringLiteral("green"));
    EXPECT_EQ(s.caption, QStringLiteral("TWO\nLINES"));
    // The normal and the pressed look differ.
    EXPECT_NE(button->property("ImageNormal").value<QPixmap>().toImage(),
              button->property("ImageDown").value<QPixmap>().toImage());
}

// The caption's size, found from one measurement at a size of reference, is the largest that
// fits, as measuring every size downwards from the box's height finds it.
TEST(FormRuntime, CaptionsTakeTheLargestSizeThatFits)
{
    struct Case {
        const char *kind, *caption;
        QSize size;
    };
    const Case cases[] = {
        {"red", "X+", {60, 40}},
        {"red", "Z−", {108, 72}},
        {"red", "WYZERUJ\nBAZOWY", {80, 40}},
        {"red", "RESET\nBASE", {144, 72}},
        {"green", "ANIMACJA", {100, 30}},
        {"green", "ANIMATION", {180, 54}},
        {"blue", "Opis programu", {170, 32}},
        {"blue", "Wyjście", {125, 40}},
        {"info", "", {20, 20}},
        {"info", "", {36, 36}},
        {"blue", "Ćwiczenia", {225, 58}},
        {"red", "X+", {12, 9}},
    };
    for (const Case &c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        SCOPED_TRACE(caption.toStdString() + " " + std::to_string(c.size.width()) + "x" +
                     std::to_string(c.size.height()));
        const buttonart::Style s = buttonart::parseStyle(QString::fromLatin1(c.kind) + QLatin1Char('|') + caption);
        const bool info = s.kind == QLatin1String("info");
        const QStringList lines = info ? QStringList{QStringLiteral("?")} : s.caption.split(QLatin1Char('\n'));
        const QSizeF box(c.size.width() - (info ? 4 : 8), c.size.height() - (info ? 3 : 6));
        QFont f(QStringLiteral("Arial Black"));
        f.setStyleHint(QFont::SansSerif);
        f.setWeight(info ? QFont::Bold : QFont::Black);
        int largest = 6;
        for (int px = int(box.height() / lines.size()); px > 5; --px) {
            f.setPixelSize(px);
            const QFontMetricsF m(f);
            qreal w = 0;
            for (const QString &l : lines)
                w = std::max(w, m.horizontalAdvance(l));
            if (w <= box.width() && lines.size() * m.ascent() + (lines.size() - 1) * m.descent() <= box.height()) {
                largest = px;
                break;
            }
        }
        EXPECT_EQ(buttonart::captionPixelSize(s.kind, s.caption, c.size), largest);
    }
}

} // namespace
