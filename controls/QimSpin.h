// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unit QimSpin: TQimSpin, the program's numeric field, and TQimSpinColors, its colour set.
//
// How the control maps onto Qt (the same in every control of this folder):
// - Every published property is a Q_PROPERTY under its own name (Value, IntValue, ValueMin, ...),
//   so a Designer form sets it by name (stdset="0"). Value, ValueMin and ValueMax are stored as
//   32-bit floats; their Q_PROPERTYs are double so that forms and QVariant carry them without fuss.
// - Every event is a signal whose first argument is the sender (OnChange, OnBtnUp, OnBtnDn).
//   "Assigned" means "connected": OnBtnUp / OnBtnDn replace the arrow's own step only while
//   something is connected to them (QObject::isSignalConnected).
// - Setters compare first and do nothing on an unchanged value; a real change requests a repaint,
//   then fires the event, also when program code made the change.
// - Colours: Colors() returns the owned TQimSpinColors (a QObject with Btn, Text, Back, ActiveBtn,
//   ActiveText, ActiveBack). A form cannot reach a sub-object by name, so the spin also exposes the
//   six colours as its own properties ColorsBtn, ColorsText, ColorsBack, ColorsActiveBtn,
//   ColorsActiveText, ColorsActiveBack, which read and write the same colour set.
// - The font is the widget's font (QWidget::font); heights in the layout's convention go through
//   platform::setFontHeight. Enabled is QWidget's enabled state.
#include <QColor>
#include <QObject>
#include <QWidget>

class QTimer;
class TQimSpin;

// The six colours of one spin control. Created and destroyed by its spin.
class TQimSpinColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Btn READ Btn WRITE setBtn)
    Q_PROPERTY(QColor Text READ Text WRITE setText)
    Q_PROPERTY(QColor Back READ Back WRITE setBack)
    Q_PROPERTY(QColor ActiveBtn READ ActiveBtn WRITE setActiveBtn)
    Q_PROPERTY(QColor ActiveText READ ActiveText WRITE setActiveText)
    Q_PROPERTY(QColor ActiveBack READ ActiveBack WRITE setActiveBack)

public:
    explicit TQimSpinColors(TQimSpin *owner);

    QColor Btn() const { return btn_; } // arrows and bar, normal state
    QColor Text() const { return text_; } // value text, normal state
    QColor Back() const { return back_; } // background, normal state
    QColor ActiveBtn() const { return activeBtn_; } // the arrow or bar under the pointer
    QColor ActiveText() const { return activeText_; } // value text while hot or pressed
    QColor ActiveBack() const { return activeBack_; } // background while hot or pressed

    void setBtn(const QColor &c) { set(btn_, c); }
    void setText(const QColor &c) { set(text_, c); }
    void setBack(const QColor &c) { set(back_, c); }
    void setActiveBtn(const QColor &c) { set(activeBtn_, c); }
    void setActiveText(const QColor &c) { set(activeText_, c); }
    void setActiveBack(const QColor &c) { set(activeBack_, c); }

private:
    void set(QColor &field, const QColor &c);

    TQimSpin *owner_;
    QColor btn_{192, 192, 192};
    QColor text_{192, 192, 192};
    QColor back_{0, 0, 0};
    QColor activeBtn_{255, 255, 0};
    QColor activeText_{255, 255, 0};
    QColor activeBack_{0, 0, 0};
};

// Numeric field: a right-aligned number with two arrows and a drag bar at its right edge.
// Zones: 0 none, 1 up arrow, 2 middle bar, 3 down arrow.
// The keyboard (Tab or a click gives the field the focus): Up and Down are the arrows (one step
// each, through OnBtnUp / OnBtnDn where connected), Page Up and Page Down ten of them; digits, a
// sign and the decimal separator start an edit shown in place of the value, Backspace takes back a
// character, Enter applies the edit through the value rule and Escape or Ctrl+Z drops it (so does
// leaving the field). While an edit is under way every other character is taken and dropped;
// otherwise the keys the field does not take go on to its parent (the window's shortcuts). A
// ReadOnly field is read (by assistive technologies) but takes no focus, and neither the mouse nor
// the keys change it. The focus is drawn as a frame in the active text colour.
class TQimSpin : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int IntValue READ IntValue WRITE setIntValue)
    Q_PROPERTY(double ValueMin READ ValueMin WRITE setValueMin)
    Q_PROPERTY(double ValueMax READ ValueMax WRITE setValueMax)
    Q_PROPERTY(bool Wrap READ Wrap WRITE setWrap)
    Q_PROPERTY(int Digits READ Digits WRITE setDigits)
    Q_PROPERTY(bool Blank READ Blank WRITE setBlank)
    Q_PROPERTY(TQimSpinColors *Colors READ Colors CONSTANT)
    Q_PROPERTY(QColor ColorsBtn READ colorsBtn WRITE setColorsBtn)
    Q_PROPERTY(QColor ColorsText READ colorsText WRITE setColorsText)
    Q_PROPERTY(QColor ColorsBack READ colorsBack WRITE setColorsBack)
    Q_PROPERTY(QColor ColorsActiveBtn READ colorsActiveBtn WRITE setColorsActiveBtn)
    Q_PROPERTY(QColor ColorsActiveText READ colorsActiveText WRITE setColorsActiveText)
    Q_PROPERTY(QColor ColorsActiveBack READ colorsActiveBack WRITE setColorsActiveBack)
    Q_PROPERTY(int BtnsWidth READ BtnsWidth WRITE setBtnsWidth)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)

public:
    // A rectangle in client pixels: left and top inside, right and bottom just outside.
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
        friend bool operator==(const Rect &, const Rect &) = default;
    };
    // The five rectangles, recomputed on every size change and on BtnsWidth / Margin changes.
    struct Layout {
        Rect text, column, up, down, bar;
    };

    explicit TQimSpin(QWidget *parent = nullptr);
    ~TQimSpin() override;

    float Value() const { return value_; }
    void setValue(float candidate); // the value rule: clamp or wrap, then store and fire OnChange if changed
    int IntValue() const; // Value rounded to the nearest integer, ties to even
    void setIntValue(int v);
    float ValueMin() const { return min_; }
    void setValueMin(float v);
    float ValueMax() const { return max_; }
    void setValueMax(float v);
    bool Wrap() const { return wrap_; }
    void setWrap(bool w) { wrap_ = w; } // takes effect at the next value change
    int Digits() const { return digits_; }
    // A blank spin shows no number (a field left for the user to fill in); the value stays. Every
    // entry of the user's (a step, a drag, an applied edit, a value set through assistive
    // technologies) fills it: the field shows its value, also when the entry left it unchanged.
    bool Blank() const { return blank_; }
    void setBlank(bool b);
    // A value the user enters: it fills a blank field, then goes through the value rule.
    void EnterValue(float v);
    void setDigits(int d); // clamped to 0..5; the step becomes 10^-Digits
    float Step() const { return step_; }
    TQimSpinColors *Colors() const { return colors_; }
    int BtnsWidth() const { return btnsWidth_; }
    void setBtnsWidth(int w);
    int Margin() const { return margin_; }
    void setMargin(int m);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool r);

    // What the up (n > 0) or down arrow does, |n| times.
    void StepBy(int n);
    // The value as assistive technologies read it: the shown text (an empty text withholds it).
    QString AccessibleValue() const;
    // The edit typed so far (empty when not editing).
    QString EditText() const { return edit_; }
    bool Editing() const { return editing_; }

    // The text shown for the current value (Digits decimals, at most 7 significant digits,
    // the user's decimal separator, never "-0"); empty while the spin is blank.
    QString DisplayText() const;

    // State, for the owner and for tests.
    const Layout &Rects() const;
    int HotZone() const { return hotZone_; }
    int PressedZone() const { return pressedZone_; }
    bool MouseInside() const { return mouseInside_; }

    // Formats a value as the spin shows it.
    static QString FormatValue(float value, int digits);

signals:
    void OnChange(QObject *Sender);
    void OnBtnUp(QObject *Sender);
    void OnBtnDn(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // A right click on the arrows or the bar is a press there (any button steps or drags), so it
    // opens no menu; elsewhere, and from the keyboard, the event goes on to the parent.
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    QColor colorsBtn() const { return colors_->Btn(); }
    QColor colorsText() const { return colors_->Text(); }
    QColor colorsBack() const { return colors_->Back(); }
    QColor colorsActiveBtn() const { return colors_->ActiveBtn(); }
    QColor colorsActiveText() const { return colors_->ActiveText(); }
    QColor colorsActiveBack() const { return colors_->ActiveBack(); }
    void setColorsBtn(const QColor &c) { colors_->setBtn(c); }
    void setColorsText(const QColor &c) { colors_->setText(c); }
    void setColorsBack(const QColor &c) { colors_->setBack(c); }
    void setColorsActiveBtn(const QColor &c) { colors_->setActiveBtn(c); }
    void setColorsActiveText(const QColor &c) { colors_->setActiveText(c); }
    void setColorsActiveBack(const QColor &c) { colors_->setActiveBack(c); }

    void computeLayout() const;
    void hitTest(int x, int y);
    void repeatTick();
    void endPress();
    void dropTimer();
    void stepOnce(int direction);
    void endEdit();
    // The typed number v (its text with a decimal point) for a wrapping control, brought into
    // the range as the value rule would wrap it, however many periods away it lies.
    float typedAndWrapped(const QString &text, double v) const;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 100.0f;
    bool wrap_ = false;
    int digits_ = 0;
    bool blank_ = false;
    TQimSpinColors *colors_;
    int btnsWidth_ = 8;
    int margin_ = 2;
    bool mouseInside_ = false;
    int hotZone_ = 0;
    int pressedZone_ = 0;
    mutable Layout layout_;
    mutable QSize layoutSize_;
    QTimer *repeat_ = nullptr; // exists only while an arrow is held
    int countdown_ = 0;
    bool inTick_ = false;
    float step_ = 1.0f;
    int lastY_ = 0;
    bool readOnly_ = false;
    bool editing_ = false;
    QString edit_;
};
