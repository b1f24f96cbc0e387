// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// The form runtime on a small form of its own: connections by name, anchors, font heights and
// button pictures, without the program's main window.
#include "form/ButtonArt.h"
#include "form/FormSupport.h"
#include "form/FormWidgets.h"
#include "platform/fontheight.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A control with an event of the layout's kind.
class Clicker : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void click() { emit OnClick(); }
signals:
    void OnClick();
};

class Receiver : public QObject {
    Q_OBJECT
public:
    int clicks = 0;
public slots:
    void PressHandler() { ++clicks; }
};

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
        const formsupport::AnchorLayout anchors(&form);
        form.resize(250, 130);
        anchors.apply();
        EXPECT_EQ(w->geometry(), row.expected);
        form.resize(200, 100);
        anchors.apply();
        EXPECT_EQ(w->geometry(), QRect(10, 20, 30, 40));
    }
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

} // namespace

#include "test_form.moc"
