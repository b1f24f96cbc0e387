// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OtherToolsPanel.h"

#include "controls/QimActiveBtn.h"
#include "form/FormSupport.h"
#include "platform/accessible.h"
#include "platform/fontheight.h"

#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shows the other-tools rows as an overlay: a heading, a hint, a scrolled list of lines, and a
// status label beside a close button. Clicking a line, or pressing Enter or Space on it, emits
// copyRequested with the line's index and code. The owner copies the code and calls showCopied.
// That marks the one line in the copied colour and names it in the status. setRows reuses the line
// widgets, adding or deleting them only at the end. applyScale derives every font and size from
// scale_. The accessibility factory exposes each line as a button and the panel as a group.
const QColor kBackground(0, 0, 48);
const QColor kFrame(96, 96, 176);
const QColor kListBackground(0, 0, 0);
const QColor kHover(0, 0, 88);
const QColor kHeading(255, 255, 0);
const QColor kText(192, 192, 192);
const QColor kCode(255, 255, 255);
const QColor kCopied(0, 255, 0);
const QColor kFocus(255, 255, 0);
const QColor kSelectedCase(0, 200, 255);

// Design sizes in pixels at scale 1.
constexpr int kMargin = 8;
constexpr int kSpacing = 4;
constexpr int kLinePadding = 3;
// The code font's pixel size is set directly, while the Tahoma sizes go through fontForHeight.
constexpr int kCodePixels = 12;
constexpr int kHeadingHeight = 17; // font heights in the layout's convention
constexpr int kTextHeight = 13;
constexpr int kScrollBar = 14;
// Each side of the close button is scaled on its own.
constexpr QSize kCloseButton(90, 24);

// Lays the text out in `width`, broken at spaces or, where a word is longer than the width,
// anywhere; returns the height it takes.
int layOutText(QTextLayout &layout, int width)
{
    QTextOption option;
    // The code often has no spaces, so it must also break mid-word rather than run past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is kept at one or more, so a line narrower than twice its padding still lays
        // out instead of getting a zero or negative width.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // The height is rounded up so the last line's bottom pixel is never cut off. For example, two
    // lines of 15.4 give 30.8, which becomes 31.
    return int(std::ceil(y));
}

// A line reads as a button: its tool and form are its name, its code its value (and, for readers
// that show no value of a button, its description). Pressing it copies the code.
class LineAccessible : public QAccessibleWidget {
public:
    explicit LineAccessible(OtherToolsLine *w) : QAccessibleWidget(w, QAccessible::Button) {}
    OtherToolsLine *line() const { return static_cast<OtherToolsLine *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // The name includes the selected-case suffix, so a reader hears the mark that sighted
            // users see as the bar.
            return line()->shownTitle();
        case QAccessible::Value:
        case QAccessible::Description:
            // The code is given both as the value and as the description, for readers that show
            // only one of them.
            return QString::fromStdString(line()->row().code);
        default:
            return QAccessibleWidget::text(t);
        }
    }
    // The press action is listed first, ahead of the base class's actions.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        // Emitting activated takes the same path as a click, so the panel copies the code in the
        // same way.
        if (name == pressAction())
            emit line()->activated();
        else
            QAccessibleWidget::doAction(name);
    }
};

// The panel is a group named by its purpose; its value is its heading, which names the case.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(OtherToolsPanel *w) : QAccessibleWidget(w, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<OtherToolsPanel *>(widget())->heading()->text();
        return QAccessibleWidget::text(t);
    }
};

// Picks the interface by class name and returns null for any other class.
QAccessibleInterface *accessibleOf(const QString &className, QObject *object)
{
    if (className == QLatin1String("OtherToolsLine"))
        return new LineAccessible(static_cast<OtherToolsLine *>(object));
    if (className == QLatin1String("OtherToolsPanel"))
        return new PanelAccessible(static_cast<OtherToolsPanel *>(object));
    return nullptr;
}

void setTextColour(QWidget *w, const QColor &c)
{
    // Works on a copy of the palette and changes only WindowText, so the label's other roles are
    // kept.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

} // namespace

// ---- a line ----

OtherToolsLine::OtherToolsLine(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With height-for-width set, the list's layout asks each line for its height at the width it
    // actually gets, so wrapped text is sized correctly.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void OtherToolsLine::setRow(const OtherToolsRow &row)
{
    // The row counts as unchanged only if the code, the title and the selected flag are all the
    // same. Otherwise nothing is redrawn or announced.
    const bool sameCode = row.row.code == row_.code;
    const bool sameTitle = row.title == title_ && row.selectedCase == selectedCase_;
    if (sameCode && sameTitle)
        return;
    row_ = row.row;
    title_ = row.title;
    selectedCase_ = row.selectedCase;
    // The copied mark is cleared only when the code itself changed. A new title alone keeps it.
    if (!sameCode)
        copied_ = false;
    updateGeometry();
    update();
    if (QAccessible::isActive()) {
        // Sends NameChanged when the title or the selection changed, even if the code changed too.
        // Sends DescriptionChanged when only the code did.
        QAccessibleEvent changed(this, sameTitle ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QString OtherToolsLine::shownTitle() const
{
    return selectedCase_ ? title_ + QStringLiteral(" — ") + OtherToolsPanel::tr("wybrany przypadek") : title_;
}

void OtherToolsLine::setCopied(bool copied)
{
    // Nothing is repainted when the mark already has this value.
    if (copied_ == copied)
        return;
    copied_ = copied;
    update();
}

void OtherToolsLine::setFonts(const QFont &titleFont, const QFont &codeFont, int padding)
{
    titleFont_ = titleFont;
    codeFont_ = codeFont;
    padding_ = padding;
    updateGeometry();
    update();
}

int OtherToolsLine::heightForWidth(int width) const
{
    const int inner = width - 2 * padding_;
    QTextLayout titleText(shownTitle(), titleFont_);
    QTextLayout code(QString::fromStdString(row_.code), codeFont_);
    // The padding goes above and below, plus half a padding between the title and the code. With a
    // padding of 3, that is 6 + title + 1 + code, since the integer half of 3 is 1.
    return 2 * padding_ + layOutText(titleText, inner) + padding_ / 2 + layOutText(code, inner);
}

QSize OtherToolsLine::sizeHint() const
{
    // Before the line has a real width, a width of 100 stands in, so the hint is never built for a
    // near-zero width.
    const int w = std::max(width(), 100);
    return {w, heightForWidth(w)};
}

void OtherToolsLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Hover and press share one background.
    p.fillRect(rect(), hovered_ || pressed_ ? kHover : kListBackground);
    const int inner = width() - 2 * padding_;
    QTextLayout titleText(shownTitle(), titleFont_);
    const int titleHeight = layOutText(titleText, inner);
    p.setPen(kHeading);
    titleText.draw(&p, QPointF(padding_, padding_));
    QTextLayout code(QString::fromStdString(row_.code), codeFont_);
    // The height is not needed here: the code's top comes from the title's height, the same way
    // heightForWidth adds it up.
    layOutText(code, inner);
    p.setPen(copied_ ? kCopied : kCode);
    const int codeTop = padding_ + titleHeight + padding_ / 2; // as heightForWidth counts it
    code.draw(&p, QPointF(padding_, codeTop));
    if (hasFocus()) {
        // The focus pen is half the padding but at least 1. The rectangle is inset by half the pen
        // so the whole stroke stays inside the widget.
        const int pen = std::max(1, padding_ / 2);
        p.setPen(QPen(kFocus, pen));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
    }
    // The selected case's lines: a bar down the left edge (over the focus frame), as well as the
    // words in the title.
    if (selectedCase_)
        p.fillRect(QRect(0, 0, std::max(1, padding_), height()), kSelectedCase);
}

void OtherToolsLine::mousePressEvent(QMouseEvent *e)
{
    // Other buttons go to the base class and leave pressed_ as it was.
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    pressed_ = true;
    // A click also takes the focus, so the focus frame and the scroll-into-view follow the mouse.
    setFocus(Qt::MouseFocusReason);
    update();
}

void OtherToolsLine::mouseReleaseEvent(QMouseEvent *e)
{
    // A release without this line's own left press goes to the base class and copies nothing.
    if (e->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(e);
    // The press ends even when the release is outside the line.
    pressed_ = false;
    update();
    // A press that ends away from the line copies nothing.
    if (rect().contains(e->position().toPoint()))
        emit activated();
}

void OtherToolsLine::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    // Only bare Enter, Return or Space count. With any modifier, the key goes on to the base
    // class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && e->modifiers() == Qt::NoModifier) {
        // An auto-repeat is swallowed without copying, so holding the key copies once.
        if (!e->isAutoRepeat())
            emit activated();
        return;
    }
    // Up and Down move between the lines (the list would scroll by them otherwise).
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && e->modifiers() == Qt::NoModifier) {
        // Up asks for the line before (-1) and Down for the line after (+1). The panel clamps the
        // move at the ends.
        emit stepRequested(key == Qt::Key_Up ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(e);
}

void OtherToolsLine::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
    // focused lets the panel scroll the line into view, whether it came by Tab, a click or the
    // arrow keys.
    emit focused();
}

void OtherToolsLine::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void OtherToolsLine::enterEvent(QEnterEvent *e)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(e);
}

void OtherToolsLine::leaveEvent(QEvent *e)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(e);
}

// ---- the panel ----

OtherToolsPanel::OtherToolsPanel(QWidget *parent) : QWidget(parent)
{
    // The factory is installed before any line exists, each time a panel is built.
    platform::installAccessibleFactory(accessibleOf);
    setObjectName(QStringLiteral("otherToolsPanel"));
    setAccessibleName(tr("Inne programy"));
    setAutoFillBackground(false);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("otherToolsHeading"));
    setTextColour(heading_, kHeading);
    hint_ = new QLabel(tr("Kliknięcie wiersza lub Enter kopiuje jego kod; Escape zamyka."), this);
    hint_->setObjectName(QStringLiteral("otherToolsHint"));
    setTextColour(hint_, kText);
    // The hint's words also serve as the panel's accessible description.
    setAccessibleDescription(hint_->text());

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("otherToolsList"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // With a resizable widget, the list follows the viewport's width, so the lines wrap to it
    // instead of widening.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus, so Tab goes only through the lines and the close button.
    scroll_->setFocusPolicy(Qt::NoFocus);
    QPalette listPalette = scroll_->palette();
    listPalette.setColor(QPalette::Window, kListBackground);
    scroll_->setPalette(listPalette);
    // The viewport is filled with the list background below the last line as well.
    scroll_->viewport()->setAutoFillBackground(true);
    list_ = new QWidget;
    list_->setAutoFillBackground(true);
    list_->setPalette(listPalette);
    listLayout_ = new QVBoxLayout(list_);
    // The stretch stays last: lines are inserted before it by index, so they gather at the top.
    listLayout_->addStretch(1);
    scroll_->setWidget(list_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("otherToolsStatus"));
    setTextColour(status_, kCopied);
    // It takes the room the button leaves, whatever its text; a longer text is cut to fit.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A resize of the status label re-runs showStatus, which cuts the text to the new width.
    status_->installEventFilter(this);
    close_ = new TQimActiveBtn(this);
    close_->setObjectName(QStringLiteral("otherToolsClose"));
    close_->setAutoSize(false);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setInterval(0);
    close_->setProperty("ButtonArt", QStringLiteral("blue|") + tr("Zamknij"));
    close_->setAccessibleName(tr("Zamknij inne programy"));
    close_->setToolTip(tr("Zamknij (Escape)"));
    connect(close_, &TQimActiveBtn::OnPress, this, [this] { emit closeRequested(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(hint_);
    layout->addWidget(scroll_, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(close_);
    layout->addLayout(bottom);

    // The panel starts with no lines and a heading with an empty case name.
    setRows(QString(), {});
    applyScale();
}

void OtherToolsPanel::setRows(const QString &caseName, const std::vector<OtherToolsRow> &rows)
{
    // The heading is rewritten on every call, even when the rows are unchanged.
    heading_->setText(tr("Ten obrót w innych programach (osie %1)").arg(caseName));
    // Surplus lines are deleted from the end, so lines_ stays in row order and matches rows index
    // by index.
    while (lines_.size() > rows.size()) {
        delete lines_.back();
        lines_.pop_back();
    }
    // Recorded before the loop, so that only a call that created lines pays for a full applyScale.
    const bool added = lines_.size() < rows.size();
    while (lines_.size() < rows.size()) {
        auto *line = new OtherToolsLine(list_);
        line->setObjectName(QStringLiteral("otherToolsLine%1").arg(lines_.size()));
        const int index = int(lines_.size());
        // The lambda reads the line's current row when clicked, so a reused line copies the code
        // it shows now, not the code it held when made.
        connect(line, &OtherToolsLine::activated, this, [this, index] {
            emit copyRequested(index, QString::fromStdString(lines_[std::size_t(index)]->row().code));
        });
        connect(line, &OtherToolsLine::stepRequested, this, [this, line](int by) { moveFocus(line, by); });
        connect(line, &OtherToolsLine::focused, this, [this, line] { scroll_->ensureWidgetVisible(line, 0, 0); });
        // Inserting at the index keeps the line ahead of the stretch.
        listLayout_->insertWidget(index, line);
        // Tab goes through the lines in order, then to the close button.
        if (index > 0)
            setTabOrder(lines_.back(), line);
        lines_.push_back(line);
        // Each new line is chained after the previous one and then before close, so after the loop
        // Tab runs through all the lines in order and ends at close.
        setTabOrder(line, close_);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        lines_[i]->setRow(rows[i]);
    // The status index is dropped when it now lies past the end, or when its line lost the mark
    // because its code changed. For example, copied_ = 5 with only 4 rows becomes -1.
    if (copied_ >= lineCount() || (copied_ >= 0 && !lines_[std::size_t(copied_)]->copied()))
        copied_ = -1;
    showStatus();
    // Lines made here still have default fonts until this call. The existing lines get theirs
    // again too.
    if (added) // the new lines take the fonts of the scale
        applyScale();
}

void OtherToolsPanel::setScale(double scale)
{
    // An unchanged scale is ignored, and so is a zero, negative or NaN one, since NaN also fails
    // scale > 0.
    if (scale == scale_ || !(scale > 0))
        return;
    scale_ = scale;
    applyScale();
}

int OtherToolsPanel::scaled(int designPixels) const
{
    // The tiny epsilon keeps a product that should be whole from flooring one too low. For
    // example, 100 * 0.29 comes out as 28.999999999999996 and still gives 29. Every size is at
    // least 1.
    return std::max(1, int(std::floor(designPixels * scale_ + 1e-9)));
}

void OtherToolsPanel::applyScale()
{
    // Fonts as the layout's own are scaled: the pixel size at scale 1, times the scale, rounded down.
    const auto tahoma = [this](int height) {
        QFont f = platform::fontForHeight(QStringLiteral("Tahoma"), height, true);
        // The pixel size comes back at scale 1 and is scaled here, rounded down through scaled.
        f.setPixelSize(scaled(f.pixelSize()));
        return f;
    };
    heading_->setFont(tahoma(kHeadingHeight));
    hint_->setFont(tahoma(kTextHeight));
    status_->setFont(tahoma(kTextHeight));
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code.setPixelSize(scaled(kCodePixels));
    for (OtherToolsLine *line : lines_)
        line->setFonts(tahoma(kTextHeight), code, scaled(kLinePadding));

    layout()->setContentsMargins(scaled(kMargin), scaled(kMargin), scaled(kMargin), scaled(kMargin));
    layout()->setSpacing(scaled(kSpacing));
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(scaled(2));
    scroll_->verticalScrollBar()->setFixedWidth(scaled(kScrollBar));
    close_->setFixedSize(QSize(scaled(kCloseButton.width()), scaled(kCloseButton.height())));
    formsupport::applyButtonArt(this);
    // The status text is cut again for the new font.
    showStatus();
}

void OtherToolsPanel::showCopied(int i)
{
    // Only line i is marked. An index outside the list clears every mark and the status.
    for (int j = 0; j < lineCount(); ++j)
        lines_[std::size_t(j)]->setCopied(j == i);
    copied_ = i >= 0 && i < lineCount() ? i : -1;
    showStatus();
}

void OtherToolsPanel::showStatus()
{
    if (copied_ < 0) {
        status_->clear();
        return;
    }
    // The form may be long: cut to the room the status has.
    const QString text = tr("Skopiowano: %1").arg(lines_[std::size_t(copied_)]->title());
    // Before the label has been laid out its width may be 0 and the text is cut to nothing. The
    // resize filter then fills it in.
    const int room = std::max(0, status_->width());
    status_->setText(QFontMetrics(status_->font()).elidedText(text, Qt::ElideRight, room));
    // The accessible name keeps the full, uncut text.
    status_->setAccessibleName(text);
}

void OtherToolsPanel::focusFirstLine()
{
    if (!lines_.empty()) {
        lines_.front()->setFocus(Qt::OtherFocusReason);
        // The list is scrolled back to the top with the first line.
        scroll_->verticalScrollBar()->setValue(0);
    } else {
        // With no lines, the close button takes the focus, so the focus stays inside the panel.
        close_->setFocus(Qt::OtherFocusReason);
    }
}

void OtherToolsPanel::moveFocus(OtherToolsLine *from, int by)
{
    const auto at = std::find(lines_.begin(), lines_.end(), from);
    if (at == lines_.end())
        return;
    // The target index is clamped to the list. With three lines, Up from index 0 stays at 0 and
    // Down from index 2 stays at 2.
    const auto index = std::clamp<std::ptrdiff_t>(at - lines_.begin() + by, 0, std::ptrdiff_t(lines_.size()) - 1);
    lines_[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
}

void OtherToolsPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    // The frame is 2 design pixels wide, inset by half its width so it is drawn wholly inside the
    // panel.
    const int pen = scaled(2);
    p.setPen(QPen(kFrame, pen));
    p.drawRect(QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
}

void OtherToolsPanel::keyPressEvent(QKeyEvent *e)
{
    // Only a bare Escape asks the owner to close the panel. Any other key goes on to the base
    // class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool OtherToolsPanel::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == status_ && e->type() == QEvent::Resize)
        showStatus();
    // The base result is returned, so the label still receives its own resize.
    return QWidget::eventFilter(watched, e);
}
