// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Painting of the three controls: colours at telling pixels, and an example picture of all three
// (written to /tmp/lumastra_controls_example.png for a look by eye).
#include "controls/QimActiveBtn.h"
#include "controls/QimSpin.h"
#include "controls/WybKombEulera.h"
#include "controls_test_util.h"
#include "platform/fontheight.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

QColor at(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y).toRgb();
}

// Whether some pixel inside r has exactly the colour c.
bool hasColour(const QImage &img, QRect r, QColor c)
{
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (at(img, x, y) == c)
                return true;
    return false;
}

QImage shot(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class SpinPainting : public testing::Test {
protected:
    void SetUp() override
    {
        spin = host.add<TQimSpin>();
        spin->setValueMin(-1);
        spin->setValueMax(1);
        spin->setDigits(2);
        spin->setValue(-0.5f);
        spin->Colors()->setBtn(kWhite);
        spin->Colors()->setText(kWhite);
        spin->Colors()->setBack(QColor(0, 0, 128));
        spin->Colors()->setActiveBack(QColor(0, 64, 0));
        ASSERT_TRUE(host.show());
        ctest::park(spin);
    }
    void TearDown() override { ctest::park(spin); }

    ctest::Host host;
    TQimSpin *spin = nullptr;
    const QPoint upArrow{54, 4}, bar{54, 7}, downArrow{54, 11};
};

TEST_F(SpinPainting, IdleShowsOnlyTheNumber)
{
    const QImage img = shot(spin);
    EXPECT_EQ(at(img, bar.x(), bar.y()), QColor(0, 0, 128));
    EXPECT_EQ(at(img, upArrow.x(), upArrow.y()), QColor(0, 0, 128));
    EXPECT_TRUE(hasColour(img, QRect(1, 1, 47, 13), kWhite));
    EXPECT_FALSE(hasColour(img, img.rect(), kYellow));
}

TEST_F(SpinPainting, HotControlDrawsItsButtonsAndLightsThePartUnderThePointer)
{
    ctest::move(spin, {20, 8}); // over the text
    QImage img = shot(spin);
    EXPECT_EQ(at(img, 59, 15), QColor(0, 64, 0));
    EXPECT_EQ(at(img, bar.x(), bar.y()), kWhite);
    EXPECT_EQ(at(img, upArrow.x(), upArrow.y()), kWhite);
    EXPECT_EQ(at(img, downArrow.x(), downArrow.y()), kWhite);
    EXPECT_TRUE(hasColour(img, QRect(1, 1, 47, 13), kYellow)); // the number in ActiveText

    ctest::move(spin, bar);
    img = shot(spin);
    EXPECT_EQ(at(img, bar.x(), bar.y()), kYellow);
    EXPECT_EQ(at(img, upArrow.x(), upArrow.y()), kWhite);

    ctest::press(spin, downArrow); // held: the held arrow stays lit, others do not light up
    ctest::move(spin, upArrow);
    img = shot(spin);
    EXPECT_EQ(at(img, upArrow.x(), upArrow.y()), kWhite);
    ctest::move(spin, downArrow);
    img = shot(spin);
    EXPECT_EQ(at(img, downArrow.x(), downArrow.y()), kYellow);
    ctest::release(spin, downArrow);
}

TEST_F(SpinPainting, DisabledControlUnderThePointerShowsActiveColoursButNoButtons)
{
    spin->setEnabled(false);
    ctest::move(spin, {20, 8});
    const QImage img = shot(spin);
    EXPECT_EQ(at(img, bar.x(), bar.y()), QColor(0, 64, 0));
    EXPECT_EQ(at(img, upArrow.x(), upArrow.y()), QColor(0, 64, 0));
    EXPECT_TRUE(hasColour(img, QRect(1, 1, 47, 13), kYellow));
}

TEST(SelectorPainting, SelectedCellIsBlueWithYellowTextOthersBlackWithWhite)
{
    ctest::Host host;
    auto *sel = host.add<TWyborKombinacjiEulera>(QRect(40, 60, 119, 228));
    sel->setFont(platform::fontForHeight(QStringLiteral("Tahoma"), 18, true));
    sel->setKombinacja(7);
    sel->setWgStarych(true);
    ASSERT_TRUE(host.show());
    const QImage img = host.window->grab(sel->geometry()).toImage().convertToFormat(QImage::Format_RGB32);

    const QRect selected = sel->CellRect(7, true);
    EXPECT_EQ(selected, QRect(0, 114, 59, 19));
    EXPECT_EQ(at(img, selected.center().x(), selected.bottom()), kBlue);
    EXPECT_TRUE(hasColour(img, selected, kYellow));
    EXPECT_FALSE(hasColour(img, selected, kWhite));
    for (const auto &[k, old] : {std::pair{7, false}, std::pair{1, true}, std::pair{12, false}}) {
        const QRect cell = sel->CellRect(k, old);
        EXPECT_EQ(at(img, cell.center().x(), cell.bottom()), kBlack) << k << old;
        EXPECT_TRUE(hasColour(img, cell, kWhite)) << k << old;
        EXPECT_FALSE(hasColour(img, cell, kBlue)) << k << old;
    }
    // Column 118 lies right of both cells: the selector leaves it to its parent.
    const QColor parentBack = host.window->palette().color(QPalette::Window);
    EXPECT_EQ(at(img, 118, 5), parentBack.toRgb());
}

TEST(ButtonPainting, PictureFollowsTheStateAndNoImageFallsBack)
{
    ctest::Host host;
    auto *btn = host.add<TQimActiveBtn>();
    QPixmap normal(30, 20), active(30, 20), down(30, 20);
    normal.fill(Qt::red);
    active.fill(Qt::green);
    down.fill(Qt::blue);
    btn->setImageNormal(normal);
    btn->setImageActive(active);
    btn->setImageDown(down);
    auto *empty = host.add<TQimActiveBtn>(QRect(40, 150, 80, 26));
    ASSERT_TRUE(host.show());
    ctest::park(btn);

    EXPECT_EQ(at(shot(btn), 15, 10), QColor(255, 0, 0));
    ctest::move(btn, {15, 10});
    EXPECT_EQ(at(shot(btn), 15, 10), QColor(0, 255, 0));
    ctest::press(btn, {15, 10});
    EXPECT_EQ(at(shot(btn), 15, 10), QColor(0, 0, 255));
    ctest::release(btn, {15, 10});
    ctest::park(btn);

    const QImage none = shot(empty); // white, with the text near the top-left corner
    EXPECT_EQ(at(none, 1, 1), kWhite);
    EXPECT_EQ(at(none, 78, 24), kWhite);
    EXPECT_TRUE(hasColour(none, QRect(2, 2, 60, 20), kBlack));
}

TEST(ButtonPainting, TransparentAndStretchedPictures)
{
    ctest::Host host;
    host.window->setAutoFillBackground(true);
    QPalette pal = host.window->palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    host.window->setPalette(pal);
    auto *btn = host.add<TQimActiveBtn>();
    QPixmap pm(20, 20); // magenta frame (the bottom-left pixel) around a green square
    pm.fill(Qt::magenta);
    {
        QPainter p(&pm);
        p.fillRect(5, 5, 10, 10, Qt::green);
    }
    btn->setImageNormal(pm);
    btn->setTransparent(true);
    auto *big = host.add<TQimActiveBtn>(QRect(100, 60, 10, 10));
    QPixmap hiDpi(40, 40); // a 2x picture: 20 x 20 logical pixels
    hiDpi.fill(Qt::yellow);
    hiDpi.setDevicePixelRatio(2.0);
    big->setImageNormal(hiDpi);
    big->setStretch(true);
    big->resize(60, 30);
    ASSERT_TRUE(host.show());
    ctest::park(btn);

    const QImage img = host.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(at(img, 40 + 1, 60 + 1), QColor(10, 20, 30)); // see-through frame
    EXPECT_EQ(at(img, 40 + 10, 60 + 10), QColor(0, 255, 0));
    EXPECT_EQ(at(img, 100 + 58, 60 + 28), QColor(255, 255, 0)); // stretched over 60 x 30
    EXPECT_EQ(big->size(), QSize(60, 30));
}

// An example of all three controls as the main window uses them, saved for a look by eye.
TEST(ControlsExample, RendersAllThree)
{
    ctest::Host host(QSize(420, 300));
    host.window->setAutoFillBackground(true);
    QPalette pal = host.window->palette();
    pal.setColor(QPalette::Window, QColor(60, 60, 60));
    host.window->setPalette(pal);
    const QFont spinFont = platform::fontForHeight(QStringLiteral("Tahoma"), 23, true);

    auto makeSpin = [&](QRect g, float min, float max, int digits, float value) {
        auto *s = host.add<TQimSpin>(g);
        s->setFont(spinFont);
        s->Colors()->setBtn(kWhite);
        s->Colors()->setText(kWhite);
        s->setValueMin(min);
        s->setValueMax(max);
        s->setDigits(digits);
        s->setValue(value);
        return s;
    };
    makeSpin(QRect(10, 10, 90, 28), -1, 1, 2, 0.70710678f);
    auto *hot = makeSpin(QRect(10, 45, 90, 28), -180, 180, 0, -45);
    auto *disabled = makeSpin(QRect(10, 80, 90, 28), -1, 1, 2, -0.001f);
    disabled->setEnabled(false);

    auto *sel = host.add<TWyborKombinacjiEulera>(QRect(130, 10, 119, 228));
    sel->setFont(platform::fontForHeight(QStringLiteral("Tahoma"), 18, true));
    sel->setKombinacja(7);
    sel->setWgStarych(true);

    auto picture = [](QColor c, const QString &label) {
        QPixmap pm(64, 32);
        pm.fill(c);
        QPainter p(&pm);
        p.setPen(Qt::black);
        p.drawRect(0, 0, 63, 31);
        p.drawText(pm.rect(), Qt::AlignCenter, label);
        return pm;
    };
    auto *btn = host.add<TQimActiveBtn>(QRect(270, 10, 1, 1));
    btn->setImageNormal(picture(QColor(200, 200, 200), QStringLiteral("normal")));
    btn->setImageActive(picture(QColor(120, 220, 120), QStringLiteral("active")));
    auto *btnIdle = host.add<TQimActiveBtn>(QRect(270, 50, 1, 1));
    btnIdle->setImageNormal(picture(QColor(200, 200, 200), QStringLiteral("normal")));
    host.add<TQimActiveBtn>(QRect(270, 90, 80, 26)); // no image at all
    ASSERT_TRUE(host.show());

    // The pointer can be in one place only: hover the button for real, and tell the two spins
    // that the pointer is over them (the hot one on its bar).
    ctest::move(btn, {30, 16});
    QEnterEvent enter(QPointF(40, 10), QPointF(40, 10), QPointF(40, 10));
    QCoreApplication::sendEvent(hot, &enter);
    QMouseEvent overBar(QEvent::MouseMove, QPointF(84, 14), QPointF(84, 14), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(hot, &overBar);
    QCoreApplication::sendEvent(disabled, &enter);

    const QImage img = host.window->grab().toImage();
    ASSERT_TRUE(img.save(QStringLiteral("/tmp/lumastra_controls_example.png")));
    EXPECT_EQ(hot->HotZone(), 2);
    EXPECT_TRUE(btn->IsActive());
    ctest::park(btn);
}

} // namespace
