// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/QimSpin.h"

#include "platform/fontheight.h"
#include "platform/system.h"
#include "rotation/panel_values.h"

#include <QScopedValueRollback>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

// ---- TQimSpinColors ------------------------------------------------------------------------

TQimSpinColors::TQimSpinColors(TQimSpin *owner) : QObject(owner), owner_(owner)
{
    setObjectName(QStringLiteral("Colors"));
}

void TQimSpinColors::set(QColor &field, const QColor &c)
{
    if (field == c)
        return;
    field = c;
    if (owner_)
        owner_->update();
}

// ---- TQimSpin ------------------------------------------------------------------------------

namespace {

constexpr int kFirstInterval = 200;
constexpr int kFirstCountdown = 5;
constexpr int kLaterCountdown = 10;

// The repeat speeds up 200 -> 100 -> 50 -> 10 ms and stays at 10 ms.
int nextInterval(int interval)
{
    switch (interval) {
    case 200:
        return 100;
    case 100:
        return 50;
    case 50:
        return 10;
    default:
        return interval;
    }
}

} // namespace

TQimSpin::TQimSpin(QWidget *parent) : QWidget(parent), colors_(new TQimSpinColors(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paints all of its area itself
    setMouseTracking(true); // hover moves drive the hot zone
    setFocusPolicy(Qt::StrongFocus); // Tab and a click give it the keyboard
    QFont f(QStringLiteral("Arial Black"));
    f.setPointSize(12);
    setFont(f);
    resize(60, 16);
    computeLayout();
}

TQimSpin::~TQimSpin() = default;

// Value rule: the single path by which the value changes.
void TQimSpin::setValue(float candidate)
{
    float v = candidate;
    if (v > max_)
        v = wrap_ ? static_cast<float>(static_cast<long double>(v) - max_ + min_) : max_;
    if (v < min_)
        v = wrap_ ? static_cast<float>(static_cast<long double>(max_) - (static_cast<long double>(min_) - v)) : min_;
    if (v == value_)
        return;
    value_ = v;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, double(value_));
        QAccessible::updateAccessibility(&event);
    }
    emit OnChange(this);
}

void TQimSpin::setReadOnly(bool r)
{
    if (r == readOnly_)
        return;
    readOnly_ = r;
    // A field that takes nothing is no stop of the keyboard.
    setFocusPolicy(r ? Qt::NoFocus : Qt::StrongFocus);
    if (r) {
        endPress();
        endEdit();
        mouseInside_ = false;
        hotZone_ = 0;
    }
    update();
}

void TQimSpin::EnterValue(float v)
{
    setBlank(false);
    setValue(v);
}

void TQimSpin::stepOnce(int direction)
{
    setBlank(false);
    if (direction > 0) {
        static const QMetaMethod up = QMetaMethod::fromSignal(&TQimSpin::OnBtnUp);
        if (isSignalConnected(up))
            emit OnBtnUp(this);
        else
            setValue(static_cast<float>(static_cast<long double>(value_) + step_));
    } else {
        static const QMetaMethod dn = QMetaMethod::fromSignal(&TQimSpin::OnBtnDn);
        if (isSignalConnected(dn))
            emit OnBtnDn(this);
        else
            setValue(static_cast<float>(static_cast<long double>(value_) - step_));
    }
}

void TQimSpin::StepBy(int n)
{
    QPointer<TQimSpin> self(this);
    for (int i = 0; i < std::abs(n) && self; ++i)
        stepOnce(n > 0 ? 1 : -1);
}

QString TQimSpin::AccessibleValue() const
{
    return DisplayText();
}

void TQimSpin::endEdit()
{
    if (!editing_)
        return;
    editing_ = false;
    edit_.clear();
    update();
}

bool TQimSpin::event(QEvent *e)
{
    // While a number is typed, undo takes back the typing, not what the window would undo.
    if (e->type() == QEvent::ShortcutOverride && editing_ && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Undo)) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void TQimSpin::keyPressEvent(QKeyEvent *e)
{
    if (editing_ && e->matches(QKeySequence::Undo)) {
        endEdit();
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (readOnly_ || !isEnabled() || (mods & ~Qt::ShiftModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int key = e->key();
    const QString t = e->text();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        endEdit();
        const int n = (key == Qt::Key_PageUp || key == Qt::Key_PageDown) ? 10 : 1;
        StepBy(key == Qt::Key_Up || key == Qt::Key_PageUp ? n : -n);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!editing_)
            break;
        {
            QString text = edit_;
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = text.toDouble(&ok);
            endEdit();
            if (ok && std::isfinite(v))
                EnterValue(wrap_ ? typedAndWrapped(text, v) : static_cast<float>(v));
        }
        return;
    case Qt::Key_Escape:
        if (!editing_)
            break;
        endEdit();
        return;
    case Qt::Key_Backspace:
        if (!editing_)
            break;
        edit_.chop(1);
        update();
        return;
    default:
        if (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+') ||
                              t[0] == QLatin1Char('.') || t[0] == QLatin1Char(','))) {
            if (edit_.size() < 16) {
                editing_ = true;
                const QChar c =
                    t[0] == QLatin1Char('.') || t[0] == QLatin1Char(',') ? platform::decimalSeparator() : t[0];
                edit_.append(c);
                update();
            }
            return;
        }
        // Any other character while a number is typed is a slip of the typing: it goes nowhere
        // (in particular it presses no button by its shortcut).
        if (editing_ && !t.isEmpty() && t[0].isPrint())
            return;
    }
    QWidget::keyPressEvent(e);
}

float TQimSpin::typedAndWrapped(const QString &text, double v) const
{
    const long double period = static_cast<long double>(max_) - min_;
    if ((v >= min_ && v <= max_) || !(period > 0))
        return static_cast<float>(v);
    // A float holds 123456789012 only to 8192, so its remainder would be anything: the whole
    // periods go first, from the typed digits read to 64 bits (up to 16 characters, exact).
    long double x = v;
    const QByteArray digits = text.toLatin1();
    const char *b = digits.constData() + (digits.startsWith('+') ? 1 : 0), *e = digits.constData() + digits.size();
    std::from_chars(b, e, x);
    // Where the value rule would wrap it period by period: above the range into (min, max], below
    // it into [min, max).
    const long double r = std::fmod(x - min_, period);
    if (x > max_)
        return static_cast<float>(r == 0 ? max_ : min_ + r);
    return static_cast<float>(r == 0 ? min_ : max_ + r);
}

void TQimSpin::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void TQimSpin::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    endEdit();
    update();
}

int TQimSpin::IntValue() const
{
    // The default rounding mode rounds ties to even.
    const long double r = std::nearbyint(static_cast<long double>(value_));
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

void TQimSpin::setIntValue(int v)
{
    setValue(static_cast<float>(v));
}

void TQimSpin::setValueMin(float v)
{
    if (v == min_)
        return;
    min_ = v;
    if (min_ > max_)
        max_ = min_;
    setValue(value_);
}

void TQimSpin::setValueMax(float v)
{
    if (v == max_)
        return;
    max_ = v;
    if (max_ < min_)
        min_ = max_;
    setValue(value_);
}

void TQimSpin::setDigits(int d)
{
    d = std::clamp(d, 0, 5);
    if (d == digits_)
        return;
    digits_ = d;
    float s = 1.0f;
    for (int i = 0; i < digits_; ++i)
        s = s / 10.0f;
    step_ = s;
    update();
}

void TQimSpin::setBtnsWidth(int w)
{
    if (w == btnsWidth_)
        return;
    btnsWidth_ = w;
    computeLayout();
    update();
}

void TQimSpin::setMargin(int m)
{
    if (m == margin_)
        return;
    margin_ = m;
    computeLayout();
    update();
}

QString TQimSpin::FormatValue(float value, int digits)
{
    digits = std::clamp(digits, 0, 5);
    // Rounded once, at the Digits-th decimal or at the 7th significant digit, whichever comes
    // first; the places after it are shown as zeros. The exercises judge answers by the same rule.
    const double x = std::isfinite(value) ? static_cast<double>(rotation::fieldValue(value, digits)) : value;
    return platform::decimalText(x, digits);
}

void TQimSpin::setBlank(bool b)
{
    if (blank_ == b)
        return;
    blank_ = b;
    update();
}

QString TQimSpin::DisplayText() const
{
    if (blank_)
        return QString();
    return FormatValue(value_, digits_);
}

const TQimSpin::Layout &TQimSpin::Rects() const
{
    if (layoutSize_ != size())
        computeLayout();
    return layout_;
}

void TQimSpin::computeLayout() const
{
    const int w = width();
    const int h = height();
    layoutSize_ = size();
    Layout l;
    l.text = {1, 1, w - 2 - btnsWidth_ - margin_, h - 2};
    l.column = {w - btnsWidth_ - 2, 1, w - 2, h - 2};
    const int half = (l.column.bottom - l.column.top + 1) / 2;
    l.up = {l.column.left, l.column.top, l.column.right, half - 1};
    l.down = {l.column.left, h - half, l.column.right, l.column.bottom};
    l.bar = {l.column.left, l.up.bottom + 1, l.column.right, l.down.top - 1};
    layout_ = l;
}

void TQimSpin::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    computeLayout();
}

void TQimSpin::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // A control disabled in the middle of a press never sees the release: end the press here.
    if (e->type() == QEvent::EnabledChange && !isEnabled() && pressedZone_ != 0)
        endPress();
}

void TQimSpin::hitTest(int x, int y)
{
    if (!mouseInside_) {
        mouseInside_ = true;
        update();
    }
    const Layout &layout = Rects();
    int zone = 0;
    if (layout.column.contains(x, y)) {
        if (layout.up.contains(x, y))
            zone = 1;
        else if (layout.down.contains(x, y))
            zone = 3;
        else
            zone = 2;
    }
    if (zone != hotZone_) {
        hotZone_ = zone;
        if (zone != 0)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        repaint();
    }
}

void TQimSpin::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    if (readOnly_)
        return;
    mouseInside_ = true;
    repaint();
}

void TQimSpin::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    mouseInside_ = false;
    update();
}

void TQimSpin::mousePressEvent(QMouseEvent *e)
{
    if (readOnly_)
        return;
    const QPoint pos = e->position().toPoint();
    hitTest(pos.x(), pos.y());
    pressedZone_ = hotZone_;
    if (pressedZone_ == 1 || pressedZone_ == 3) {
        dropTimer(); // a press during another one replaces its timer
        repeat_ = new QTimer(this);
        repeat_->setObjectName(QStringLiteral("repeatTimer"));
        repeat_->setInterval(kFirstInterval);
        connect(repeat_, &QTimer::timeout, this, &TQimSpin::repeatTick);
        countdown_ = kFirstCountdown;
        repeatTick(); // the first step comes with the press
        if (repeat_)
            repeat_->start();
    } else if (pressedZone_ == 2) {
        lastY_ = pos.y();
    }
}

void TQimSpin::contextMenuEvent(QContextMenuEvent *e)
{
    const QPoint p = e->pos();
    if (e->reason() == QContextMenuEvent::Mouse && !readOnly_ && isEnabled() && Rects().column.contains(p.x(), p.y()))
        e->accept();
    else
        e->ignore();
}

void TQimSpin::repeatTick()
{
    const QScopedValueRollback<bool> ticking(inTick_, true);
    if (pressedZone_ == 1)
        stepOnce(1);
    else if (pressedZone_ == 3)
        stepOnce(-1);
    if (countdown_ <= 0)
        return;
    if (--countdown_ > 0)
        return;
    if (!repeat_)
        return;
    const int next = nextInterval(repeat_->interval());
    if (next != repeat_->interval()) {
        repeat_->setInterval(next);
        countdown_ = kLaterCountdown;
    }
}

void TQimSpin::mouseMoveEvent(QMouseEvent *e)
{
    if (readOnly_)
        return;
    const QPoint pos = e->position().toPoint();
    if (pressedZone_ == 2) {
        // Dragging the bar: one pixel up is one step up. No hit test while dragging.
        setBlank(false);
        setValue(
            static_cast<float>(static_cast<long double>(value_) + static_cast<long double>(lastY_ - pos.y()) * step_));
        lastY_ = pos.y();
        return;
    }
    hitTest(pos.x(), pos.y());
    if ((pressedZone_ == 1 || pressedZone_ == 3) && repeat_) {
        // The repeat runs exactly while the pointer is on the held arrow.
        const bool on = hotZone_ == pressedZone_;
        if (on && !repeat_->isActive())
            repeat_->start();
        else if (!on && repeat_->isActive())
            repeat_->stop();
    }
}

void TQimSpin::mouseReleaseEvent(QMouseEvent *)
{
    endPress();
}

void TQimSpin::dropTimer()
{
    if (!repeat_)
        return;
    QTimer *t = repeat_;
    repeat_ = nullptr;
    t->stop();
    if (inTick_)
        t->deleteLater(); // reached from inside the timer's own tick (a handler pumped events)
    else
        delete t;
}

void TQimSpin::endPress()
{
    pressedZone_ = 0;
    dropTimer();
    update();
}

void TQimSpin::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.setFont(font());
    const bool focused = hasFocus();
    const bool active = mouseInside_ || pressedZone_ != 0 || focused;
    const QColor back = active ? colors_->ActiveBack() : colors_->Back();
    const QColor text = active ? colors_->ActiveText() : colors_->Text();

    // The number, right-aligned against the text area, on an opaque background over the
    // whole area being repainted.
    const QRect clip = e->rect();
    p.setClipRect(clip);
    p.fillRect(clip, back);
    const QFontMetrics fm(p.font());
    const QString s = editing_ ? edit_ : DisplayText();
    const int textWidth = fm.horizontalAdvance(s);
    const platform::CellMetrics cell = platform::cellMetrics(p.font());
    const int textHeight = cell.height();
    const Layout &layout = Rects();
    const Rect &ta = layout.text;
    const int x = ta.right - textWidth;
    const int y = ta.top + (ta.bottom - ta.top - textHeight) / 2;
    p.setPen(text);
    p.drawText(x, y + cell.ascent, s);
    if (editing_) // the caret after the typed text
        p.fillRect(QRect(ta.right - 1, y, 1, textHeight), text);
    if (focused) {
        // The focus: a frame in the active text colour along the edge.
        p.setClipping(false);
        p.setPen(colors_->ActiveText());
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    if (!isEnabled() || readOnly_ || !(mouseInside_ || pressedZone_ != 0))
        return;
    auto colourOf = [this](int zone) {
        const bool lit = hotZone_ == zone && (pressedZone_ == 0 || pressedZone_ == zone);
        return lit ? colors_->ActiveBtn() : colors_->Btn();
    };
    auto triangle = [&p](const QPolygon &poly, const QColor &c) {
        p.setPen(c);
        p.setBrush(c);
        p.drawPolygon(poly);
    };
    const Rect &u = layout.up;
    triangle(QPolygon({QPoint(u.left, u.bottom - 1), QPoint(u.left + (u.right - u.left) / 2, u.top),
                       QPoint(u.right, u.bottom - 1)}),
             colourOf(1));
    const Rect &b = layout.bar;
    if (b.right >= b.left && b.bottom >= b.top)
        p.fillRect(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)), colourOf(2));
    const Rect &d = layout.down;
    triangle(QPolygon({QPoint(d.left, d.top + 1), QPoint(d.left + (d.right - d.left) / 2, d.bottom),
                       QPoint(d.right, d.top + 1)}),
             colourOf(3));
}
