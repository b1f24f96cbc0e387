// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/QimSpin.h"
#include "controls_test_util.h"
#include "platform/system.h"

#include <QSignalSpy>
#include <QTimer>
#include <QContextMenuEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

QString sep(QString s)
{
    return s.replace(QLatin1Char('.'), platform::decimalSeparator());
}

// ---- Value, range and digits rules -----------------------------------------------------------

struct ValueCase {
    float min, max;
    bool wrap;
    float start, set, expected;
};

TEST(QimSpinValue, ClampsOrWrapsOnceAndFiresOnlyOnChange)
{
    const std::vector<ValueCase> cases = {
        {-180, 180, true, 0, 190, -170},    {-180, 180, true, 0, -190, 170},  {-180, 180, true, 0, 600, 240},
        {-180, 180, true, 0, 180, 180},     {-180, 180, true, 0, -180, -180}, {-1, 1, false, 0, 1.7f, 1},
        {-1, 1, false, 1, 1.7f, 1},         {-1, 1, false, 0, -3, -1},        {-1, 1, false, 0.5f, 0.5f, 0.5f},
        {0, 100, false, 0, 42.25f, 42.25f},
    };
    for (const auto &c : cases) {
        TQimSpin spin;
        spin.setValueMin(c.min);
        spin.setValueMax(c.max);
        spin.setValue(c.start);
        spin.setWrap(c.wrap);
        QSignalSpy changes(&spin, &TQimSpin::OnChange);
        spin.setValue(c.set);
        SCOPED_TRACE(testing::Message() << "range " << c.min << ".." << c.max << " wrap " << c.wrap << " start "
                                        << c.start << " set " << c.set);
        EXPECT_EQ(spin.Value(), c.expected);
        EXPECT_EQ(changes.count(), c.start == c.expected ? 0 : 1);
        if (!changes.isEmpty()) {
            EXPECT_EQ(changes.front().front().value<QObject *>(), &spin);
        }
    }
}

TEST(QimSpinValue, IntValueRoundsTiesToEvenAndWritesThroughTheValueRule)
{
    TQimSpin spin;
    spin.setValueMin(-10);
    const std::vector<std::pair<float, int>> reads = {{2.5f, 2},   {3.5f, 4}, {-0.5f, 0},
                                                      {-1.5f, -2}, {2.6f, 3}, {-2.4f, -2}};
    for (auto [v, i] : reads) {
        spin.setValue(v);
        EXPECT_EQ(spin.IntValue(), i) << v;
    }
    spin.setIntValue(250); // above the maximum of 100
    EXPECT_EQ(spin.Value(), 100.0f);
    EXPECT_EQ(spin.property("IntValue").toInt(), 100);
}

TEST(QimSpinValue, RangeRuleMovesTheOtherBoundAndReappliesTheValueRule)
{
    TQimSpin spin;
    spin.setValueMax(1);
    QSignalSpy changes(&spin, &TQimSpin::OnChange);
    spin.setValueMin(5);
    EXPECT_EQ(spin.ValueMin(), 5.0f);
    EXPECT_EQ(spin.ValueMax(), 5.0f);
    EXPECT_EQ(spin.Value(), 5.0f);
    EXPECT_EQ(changes.count(), 1);

    spin.setValueMax(5); // unchanged: nothing
    EXPECT_EQ(changes.count(), 1);
    spin.setValueMax(-2); // below the minimum: both bounds move, the value follows
    EXPECT_EQ(spin.ValueMin(), -2.0f);
    EXPECT_EQ(spin.Value(), -2.0f);
    EXPECT_EQ(changes.count(), 2);

    TQimSpin angle; // a wrapping control wraps its value into a narrowed range
    angle.setValueMin(-180);
    angle.setValueMax(180);
    angle.setWrap(true);
    angle.setValue(170);
    angle.setValueMax(100);
    EXPECT_EQ(angle.Value(), -110.0f);
}

TEST(QimSpinValue, DigitsAreClampedSetTheStepAndOnlyAffectTheDisplay)
{
    TQimSpin spin;
    spin.setValue(1.23456f);
    const std::vector<std::tuple<int, int, float>> cases = {
        {7, 5, 0.00001f}, {-1, 0, 1.0f}, {2, 2, 0.01f}, {3, 3, 0.001f}};
    for (auto [set, digits, step] : cases) {
        spin.setDigits(set);
        EXPECT_EQ(spin.Digits(), digits) << set;
        EXPECT_FLOAT_EQ(spin.Step(), step) << set;
    }
    EXPECT_EQ(spin.Value(), 1.23456f); // not rounded
    EXPECT_EQ(spin.DisplayText(), sep("1.235"));
}

TEST(QimSpinValue, DisplayTextHasNoNegativeZeroAndAtMostSevenSignificantDigits)
{
    const std::vector<std::tuple<float, int, const char *>> cases = {
        {-0.001f, 2, "0.00"},
        {-0.006f, 2, "-0.01"},
        {0.0f, 0, "0"},
        {-0.4f, 0, "0"},
        {1.0f, 2, "1.00"},
        {-180.0f, 0, "-180"},
        {0.5f, 0, "1"},
        {-2.5f, 0, "-3"},
        {123.456789f, 5, "123.45680"},
        {1234567.8f, 2, "1234568.00"},
        {-0.70710678f, 2, "-0.71"},
        {179.99999f, 0, "180"},
    };
    for (auto [v, d, text] : cases)
        EXPECT_EQ(TQimSpin::FormatValue(v, d), sep(QString::fromLatin1(text))) << v << " digits " << d;
}

TEST(QimSpinValue, PropertiesAreReachableByNameAsAFormSetsThem)
{
    TQimSpin spin;
    ASSERT_TRUE(spin.setProperty("ValueMin", QVariant(-1.0)));
    ASSERT_TRUE(spin.setProperty("ValueMax", QVariant(1.0)));
    ASSERT_TRUE(spin.setProperty("Digits", QVariant(2)));
    ASSERT_TRUE(spin.setProperty("Wrap", QVariant(true)));
    ASSERT_TRUE(spin.setProperty("BtnsWidth", QVariant(10)));
    ASSERT_TRUE(spin.setProperty("Margin", QVariant(3)));
    ASSERT_TRUE(spin.setProperty("Value", QVariant(0.25)));
    ASSERT_TRUE(spin.setProperty("ColorsBtn", QVariant(QColor(Qt::white))));
    ASSERT_TRUE(spin.setProperty("ColorsText", QVariant(QColor(Qt::white))));
    EXPECT_EQ(spin.Value(), 0.25f);
    EXPECT_EQ(spin.property("Value").toDouble(), 0.25);
    EXPECT_EQ(spin.ValueMin(), -1.0f);
    EXPECT_EQ(spin.Digits(), 2);
    EXPECT_TRUE(spin.Wrap());
    EXPECT_EQ(spin.BtnsWidth(), 10);
    EXPECT_EQ(spin.Margin(), 3);
    EXPECT_EQ(spin.Colors()->Btn(), QColor(Qt::white));
    EXPECT_EQ(spin.Colors()->Text(), QColor(Qt::white));
    auto *colors = spin.property("Colors").value<TQimSpinColors *>();
    ASSERT_EQ(colors, spin.Colors());
    ASSERT_TRUE(colors->setProperty("ActiveBack", QVariant(QColor(Qt::darkGreen))));
    EXPECT_EQ(spin.property("ColorsActiveBack").value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_EQ(spin.Colors()->ActiveBtn(), QColor(255, 255, 0)); // defaults untouched
    EXPECT_EQ(spin.Colors()->Back(), QColor(0, 0, 0));
}

// ---- Layout, hit test and the mouse ---------------------------------------------------------

class QimSpinMouse : public testing::Test {
protected:
    void SetUp() override
    {
        spin = host.add<TQimSpin>();
        ASSERT_TRUE(host.show());
        ctest::park(spin);
    }
    void TearDown() override { ctest::park(spin); }
    QTimer *timer() const { return spin->findChild<QTimer *>(QStringLiteral("repeatTimer")); }

    ctest::Host host;
    TQimSpin *spin = nullptr;
};

TEST_F(QimSpinMouse, DefaultLayoutAndHitTest)
{
    using R = TQimSpin::Rect;
    const auto &l = spin->Rects();
    EXPECT_EQ(l.text, (R{1, 1, 48, 14}));
    EXPECT_EQ(l.column, (R{50, 1, 58, 14}));
    EXPECT_EQ(l.up, (R{50, 1, 58, 6}));
    EXPECT_EQ(l.down, (R{50, 9, 58, 14}));
    EXPECT_EQ(l.bar, (R{50, 7, 58, 8}));

    const std::vector<std::tuple<QPoint, int>> points = {
        {{20, 8}, 0}, {{54, 3}, 1},  {{50, 1}, 1}, {{54, 6}, 2}, {{54, 7}, 2},  {{54, 8}, 2},
        {{54, 9}, 3}, {{57, 13}, 3}, {{58, 3}, 0}, {{49, 3}, 0}, {{54, 14}, 0}, {{54, 0}, 0},
    };
    for (auto [p, zone] : points) {
        ctest::move(spin, p);
        EXPECT_EQ(spin->HotZone(), zone) << p.x() << "," << p.y();
        EXPECT_TRUE(spin->MouseInside());
        EXPECT_EQ(spin->cursor().shape(), zone ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    ctest::park(spin);
    EXPECT_FALSE(spin->MouseInside());

    spin->setBtnsWidth(10); // the layout follows BtnsWidth, Margin and the size
    spin->setMargin(4);
    spin->resize(80, 20);
    EXPECT_EQ(spin->Rects().text, (R{1, 1, 64, 18}));
    EXPECT_EQ(spin->Rects().up, (R{68, 1, 78, 8}));
    EXPECT_EQ(spin->Rects().down, (R{68, 11, 78, 18}));
}

TEST_F(QimSpinMouse, HoldingTheUpArrowFollowsTheRepeatRhythm)
{
    ctest::press(spin, {54, 3});
    EXPECT_EQ(spin->Value(), 1.0f); // the first step comes with the press
    QTimer *t = timer();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 200);

    // After n more ticks: value and interval (200 ms x4, 100 ms x10, 50 ms x10, then 10 ms).
    const std::vector<std::tuple<int, float, int>> phases = {
        {4, 5, 100}, {10, 15, 50}, {10, 25, 10}, {10, 35, 10}, {30, 65, 10}};
    for (auto [ticks, value, interval] : phases) {
        for (int i = 0; i < ticks; ++i)
            ctest::tick(t);
        EXPECT_EQ(spin->Value(), value);
        EXPECT_EQ(t->interval(), interval);
    }
    for (int i = 0; i < 50; ++i) // the repeat goes on at the bound without changing anything
        ctest::tick(t);
    EXPECT_EQ(spin->Value(), 100.0f);
    ctest::release(spin, {54, 3});
    EXPECT_EQ(timer(), nullptr);
    EXPECT_EQ(spin->PressedZone(), 0);
}

TEST_F(QimSpinMouse, LeavingTheHeldArrowPausesTheRepeatAndReleaseOutsideEndsIt)
{
    spin->setValue(50);
    ctest::press(spin, {54, 11}); // down arrow
    EXPECT_EQ(spin->Value(), 49.0f);
    QTimer *t = timer();
    ASSERT_NE(t, nullptr);
    ctest::tick(t);
    ctest::tick(t);
    EXPECT_EQ(spin->Value(), 47.0f);

    ctest::move(spin, {54, 3}); // onto the up arrow: paused
    EXPECT_FALSE(t->isActive());
    ctest::move(spin, {54, 12}); // back: resumes at the same interval, countdown kept
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 200);
    ctest::tick(t);
    EXPECT_EQ(t->interval(), 200);
    ctest::tick(t); // the fifth step of the hold
    EXPECT_EQ(t->interval(), 100);
    EXPECT_EQ(spin->Value(), 45.0f);

    ctest::move(spin, {150, 150}); // far outside the control
    EXPECT_FALSE(t->isActive());
    ctest::release(spin, {150, 150});
    EXPECT_EQ(spin->PressedZone(), 0);
    EXPECT_EQ(timer(), nullptr);
    EXPECT_FALSE(spin->MouseInside());
}

TEST_F(QimSpinMouse, AssignedArrowHandlersReplaceTheStep)
{
    int ups = 0, downs = 0;
    QObject::connect(spin, &TQimSpin::OnBtnUp, spin, [&](QObject *s) {
        EXPECT_EQ(s, spin);
        ++ups;
    });
    QObject::connect(spin, &TQimSpin::OnBtnDn, spin, [&](QObject *s) {
        EXPECT_EQ(s, spin);
        ++downs;
    });
    QSignalSpy changes(spin, &TQimSpin::OnChange);
    ctest::press(spin, {54, 3});
    ctest::tick(timer());
    ctest::release(spin, {54, 3});
    ctest::press(spin, {54, 11});
    ctest::release(spin, {54, 11});
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(spin->Value(), 0.0f);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(QimSpinMouse, DraggingTheBarStepsOncePerPixel)
{
    spin->setValueMin(-1);
    spin->setValueMax(1);
    spin->setDigits(2);

    ctest::press(spin, {54, 7}); // one move of 30 pixels up
    ctest::move(spin, {54, -23});
    EXPECT_NEAR(spin->Value(), 0.30f, 1e-6);
    EXPECT_EQ(spin->HotZone(), 2); // no hit test while dragging
    ctest::release(spin, {54, -23});

    spin->setValue(0);
    ctest::press(spin, {54, 7}); // thirty moves of one pixel, then back down by ten
    for (int y = 6; y >= -23; --y)
        ctest::move(spin, {54, y});
    EXPECT_NEAR(spin->Value(), 0.30f, 1e-5);
    ctest::move(spin, {54, -13});
    EXPECT_NEAR(spin->Value(), 0.20f, 1e-5);
    ctest::release(spin, {54, -13});

    spin->setValue(0.95f); // movement beyond the bound is lost
    ctest::press(spin, {54, 7});
    ctest::move(spin, {54, -20});
    EXPECT_EQ(spin->Value(), 1.0f);
    ctest::move(spin, {54, -15});
    EXPECT_NEAR(spin->Value(), 0.95f, 1e-6);
    ctest::release(spin, {54, -15});
    EXPECT_EQ(timer(), nullptr);
}

// A right click steps on an arrow (any button presses) and so opens no menu of the parent there;
// on the number, and from the keyboard's menu key, the parent's menu comes as usual.
TEST_F(QimSpinMouse, MenuOfTheParentOnlyWhereARightClickIsNoPress)
{
    host.window->setContextMenuPolicy(Qt::CustomContextMenu);
    int menus = 0;
    QObject::connect(host.window.get(), &QWidget::customContextMenuRequested, [&menus] { ++menus; });
    struct Row {
        const char *where;
        QPoint at;
        QContextMenuEvent::Reason reason;
        bool menu;
    };
    const Row rows[] = {
        {"up arrow", {54, 3}, QContextMenuEvent::Mouse, false},
        {"bar", {54, 7}, QContextMenuEvent::Mouse, false},
        {"down arrow", {54, 12}, QContextMenuEvent::Mouse, false},
        {"number", {20, 8}, QContextMenuEvent::Mouse, true},
        {"menu key over an arrow", {54, 3}, QContextMenuEvent::Keyboard, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.where);
        const int before = menus;
        QContextMenuEvent e(r.reason, r.at, spin->mapToGlobal(r.at));
        QCoreApplication::sendEvent(spin, &e);
        EXPECT_EQ(menus - before, r.menu ? 1 : 0);
    }
    // A read-only field takes no press: its arrows are no buttons, the menu comes.
    spin->setReadOnly(true);
    const int before = menus;
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(54, 3), spin->mapToGlobal(QPoint(54, 3)));
    QCoreApplication::sendEvent(spin, &e);
    EXPECT_EQ(menus - before, 1);
}

TEST_F(QimSpinMouse, PressInTheTextAreaChangesNothingAndGivesItTheFocus)
{
    QSignalSpy changes(spin, &TQimSpin::OnChange);
    ctest::press(spin, {20, 8});
    EXPECT_EQ(timer(), nullptr);
    ctest::move(spin, {20, 2});
    ctest::release(spin, {20, 2});
    EXPECT_EQ(spin->Value(), 0.0f);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus); // Tab and a click
    // A read-only field is no stop of the keyboard at all.
    spin->setReadOnly(true);
    EXPECT_EQ(spin->focusPolicy(), Qt::NoFocus);
    spin->setReadOnly(false);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);
}

TEST_F(QimSpinMouse, DisabledControlFollowsThePointerButTakesNoPress)
{
    spin->setEnabled(false);
    ctest::move(spin, {30, 8});
    EXPECT_TRUE(spin->MouseInside());
    ctest::press(spin, {54, 3});
    ctest::release(spin, {54, 3});
    EXPECT_EQ(spin->Value(), 0.0f);

    spin->setEnabled(true); // disabled in the middle of a hold: the hold ends
    ctest::press(spin, {54, 3});
    ASSERT_NE(timer(), nullptr);
    spin->setEnabled(false);
    EXPECT_EQ(timer(), nullptr);
    EXPECT_EQ(spin->PressedZone(), 0);
    ctest::release(spin, {54, 3});
}

} // namespace
