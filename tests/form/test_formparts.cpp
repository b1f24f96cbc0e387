// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Parts of a form built when first needed, on a small form of its own: built at the first show of
// their container (or earlier when asked), once, at the form's scale, connected by name, in the
// tab order, and told to the program before they show.
#include "form/FormParts.h"
#include "form/FormSupport.h"
#include "form/FormWidgets.h"
#include "platform/fontheight.h"
#include "clicker.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using formtest::Clicker;
using formtest::Receiver;

QWidget *focusable(QWidget *parent, const char *name, QRect geometry)
{
    auto *w = new Clicker(parent);
    w->setObjectName(QLatin1String(name));
    w->setFocusPolicy(Qt::TabFocus);
    w->setGeometry(geometry);
    return w;
}

// A form of 200x100 with a hidden container "box" (10, 10, 100x50) between two controls, whose
// part holds a control connected by name, a label with a font height, a control with a handler
// the receiver lacks and one the part hides itself.
class Parts : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(200, 100);
        focusable(&form, "first", {0, 0, 5, 5});
        box = new TPanel(&form);
        box->setObjectName(QStringLiteral("box"));
        box->setGeometry(10, 10, 100, 50);
        box->setProperty("Anchors", QStringLiteral("left,top,right"));
        box->hide();
        focusable(&form, "last", {150, 0, 5, 5});
        zoom = std::make_unique<formsupport::FormZoom>(&form);
        parts = new formsupport::FormParts(&form, &receiver, zoom.get(), {"first", "inner", "last"});
        parts->add("box", [this](QWidget *container) {
            ++builds;
            QWidget *inner = focusable(container, "inner", {5, 5, 40, 20});
            inner->setProperty("OnClick", QStringLiteral("PressHandler"));
            auto *label = new TLabel(container);
            label->setObjectName(QStringLiteral("label"));
            label->setProperty("FontHeight", 17);
            label->setGeometry(5, 30, 10, 10);
            QWidget *lost = focusable(container, "lost", {60, 5, 10, 10});
            lost->setProperty("OnClick", QStringLiteral("NoSuchHandler"));
            focusable(container, "hidden", {80, 5, 10, 10})->hide();
        });
        parts->add("nowhere", [this](QWidget *) { ++builds; }); // not in the form: ignored
        parts->setBuiltHandler([this](QWidget *container, const QStringList &unconnected) {
            told << container->objectName();
            missing = unconnected;
            if (QWidget *inner = container->findChild<QWidget *>(QStringLiteral("inner")))
                visibleWhenTold = inner->isVisible();
        });
    }
    QWidget *child(const char *name) { return form.findChild<QWidget *>(QLatin1String(name)); }
    // The next control the Tab key reaches after `w`.
    static QWidget *tabAfter(QWidget *w)
    {
        QWidget *next = w->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        return next;
    }

    QWidget form;
    TPanel *box = nullptr;
    Receiver receiver;
    std::unique_ptr<formsupport::FormZoom> zoom;
    formsupport::FormParts *parts = nullptr;
    int builds = 0;
    QStringList told, missing;
    bool visibleWhenTold = true;
};

} // namespace

TEST_F(Parts, BuiltAtTheFirstShowOnceAtTheFormsScaleConnectedAndInTheTabOrder)
{
    zoom->setScale(2);
    form.resize(400, 200);
    zoom->apply();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(tabAfter(child("first")), child("last"));
    ASSERT_EQ(child("inner"), nullptr);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(parts->pending(box));

    box->show();
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(parts->pending(box));
    ASSERT_NE(child("inner"), nullptr);
    EXPECT_EQ(told, QStringList{QStringLiteral("box")});
    EXPECT_FALSE(visibleWhenTold); // told before its widgets show
    EXPECT_TRUE(child("inner")->isVisible());
    EXPECT_TRUE(child("label")->isVisible());
    EXPECT_FALSE(child("hidden")->isVisible()); // as the part left it
    // At the form's scale, in the container's scaled place.
    EXPECT_EQ(box->geometry(), QRect(20, 20, 200, 100));
    EXPECT_EQ(child("inner")->geometry(), QRect(10, 10, 80, 40));
    const QFont font = child("label")->font();
    EXPECT_EQ(font.pixelSize(), int(platform::pixelSizeForHeight(font.family(), 17, font.bold(), font.italic()) * 2));
    // Connected by name, and what found no handler said.
    static_cast<Clicker *>(child("inner"))->click();
    EXPECT_EQ(receiver.clicks, 1);
    EXPECT_EQ(missing, QStringList{QStringLiteral("lost.OnClick=NoSuchHandler")});
    // Between the controls the tab order puts it.
    EXPECT_EQ(tabAfter(child("first")), child("inner"));
    EXPECT_EQ(tabAfter(child("inner")), child("last"));

    box->hide();
    box->show();
    parts->ensureBuilt(box);
    parts->buildAll();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(receiver.clicks, 1);
}

TEST_F(Parts, BuiltWhenShownInAHiddenFormAndWhenIdle)
{
    // Shown while the form is not: built then, and its widgets show with the form.
    box->show();
    EXPECT_EQ(builds, 1);
    ASSERT_NE(child("inner"), nullptr);
    EXPECT_FALSE(child("inner")->isVisible());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(child("inner")->isVisible());
    EXPECT_FALSE(child("hidden")->isVisible());

    // Another part, built from the event loop when nothing else waits.
    auto *later = new TPanel(&form);
    later->setObjectName(QStringLiteral("later"));
    later->hide();
    parts->add("later", [](QWidget *container) { (new QWidget(container))->setObjectName(QStringLiteral("late")); });
    parts->buildWhenIdle();
    EXPECT_EQ(parts->pendingContainers(), QList<QWidget *>{later});
    QCoreApplication::processEvents();
    EXPECT_TRUE(parts->pendingContainers().isEmpty());
    EXPECT_NE(child("late"), nullptr);
    EXPECT_FALSE(later->isVisible());
}
