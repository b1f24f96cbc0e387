// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HistoryStrip.h"

#include "equations/EquationLanguage.h"
#include "platform/accessible.h"
#include "platform/fontheight.h"
#include "platform/system.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kApplied(255, 255, 255);
const QColor kMarked(255, 255, 0);
const QColor kAhead(128, 128, 128);
// Keys of the cache beside the entries' serial numbers (which start at 1).
constexpr std::uint64_t kStartKey = 0;

// The height of the design the strip's proportions come from, and its margins there.
constexpr double kDesignHeight = 72;
constexpr double kMargin = 4;
constexpr double kScrollHeight = 7;

// Draws an equation into a picture at a row's height; returns its width.
int drawEquation(const QString &equation, int height, const QColor &color, QPicture &picture)
{
    using namespace equations;
    picture = QPicture();
    QPainter painter(&picture);
    const QFont font(QStringLiteral("Tahoma"));
    SurfaceFont base;
    base.family = font.family();
    base.height = platform::cellHeight(font);
    base.color = color;
    PainterSurface surface(painter);
    surface.setFont(base);
    surface.setPenColor(color);
    surface.setPenWidth(1);
    EvalContext ctx{surface, base};
    int width = 0;
    try {
        width = EvalExpression(ctx, equation, Box{0, 0, 1 << 24, height}, EvalMode::Draw, 1.0f);
    } catch (const SilentAbort &) {
        // The strip writes only well-formed texts; a fault would leave the piece blank.
    }
    painter.end();
    picture.setBoundingRect(QRect(0, 0, std::max(width, 1), height));
    return std::max(width, 0);
}

// What assistive technologies get from the strip: its text as the name's continuation and the
// product in words; focusable, it reads like a label whose text changes.
class AccessibleStrip : public QAccessibleWidget {
public:
    explicit AccessibleStrip(HistoryStrip *strip) : QAccessibleWidget(strip, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        auto *strip = static_cast<HistoryStrip *>(widget());
        if (t == QAccessible::Name)
            return strip->accessibleName() + QStringLiteral(": ") + strip->spokenText();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

HistoryStrip::HistoryStrip(QWidget *parent)
    : TPanel(parent), scroll_(new QScrollBar(Qt::Horizontal, this)), menu_(new QMenu(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    scroll_->setObjectName(QStringLiteral("historyScroll"));
    scroll_->hide();
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] {
        placePieces();
        update();
    });
    menu_->setObjectName(QStringLiteral("historyMenu"));
    struct Entry {
        QString text;
        const char *name;
        calc::Format format;
    };
    const Entry entries[] = {
        {tr("Kopiuj historię jako tekst"), "copyHistoryAsText", calc::Format::Text},
        {tr("Kopiuj historię jako LaTeX"), "copyHistoryAsLatex", calc::Format::Latex},
        {tr("Kopiuj historię jako NumPy"), "copyHistoryAsNumpy", calc::Format::Numpy},
        {tr("Kopiuj historię jako MATLAB"), "copyHistoryAsMatlab", calc::Format::Matlab},
    };
    for (const Entry &e : entries) {
        QAction *a = menu_->addAction(e.text);
        a->setObjectName(QLatin1String(e.name));
        const calc::Format f = e.format;
        connect(a, &QAction::triggered, this, [this, f] { emit copyRequested(f); });
    }
    platform::installAccessibleFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (className == QLatin1String("HistoryStrip") && object && object->isWidgetType())
            return new AccessibleStrip(static_cast<HistoryStrip *>(object));
        return nullptr;
    });
}

void HistoryStrip::setHistory(const TurnHistory *history)
{
    history_ = history;
    refresh();
}

QRect HistoryStrip::productArea() const
{
    const double unit = height() / kDesignHeight;
    const int m = int(std::lround(kMargin * unit));
    // Down to the line in words below (the layout's label), with the scroll bar above it.
    int bottom = height() - m;
    for (const QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != scroll_ && !w->isWindow() && w != menu_)
            bottom = std::min(bottom, w->y());
    bottom -= int(std::lround(kScrollHeight * unit)) + 1;
    return QRect(m, m, width() - 2 * m, std::max(bottom - m, 1));
}

int HistoryStrip::scrollOffset() const
{
    return scroll_->isHidden() ? 0 : scroll_->value();
}

const HistoryStrip::Drawn &HistoryStrip::drawn(std::uint64_t key, const std::function<QString()> &equation,
                                               const QColor &color, int height)
{
    // An entry's text changes only with its serial number: a piece drawn once is drawn again only
    // in another colour or height.
    Drawn &d = cache_[key];
    if (d.height == 0 || d.color != color || d.height != height) {
        d.color = color;
        d.height = height;
        d.width = drawEquation(equation(), height, color, d.picture);
    }
    return d;
}

void HistoryStrip::refresh()
{
    if (!history_)
        return;
    layOut(true);
    update();
    announce();
}

void HistoryStrip::layOut(bool followEnd)
{
    if (!history_) {
        pieces_.clear();
        return;
    }
    const HistoryText text(platform::decimalSeparator());
    const QRect area = productArea();
    const int h = area.height();
    if (equals_.height != h) {
        equals_.height = h;
        equals_.width = drawEquation(QStringLiteral("scale(0.5,text(T = ))"), h, kApplied, equals_.picture);
        dot_.height = h;
        dot_.width = drawEquation(QStringLiteral("scale(0.5,text( · ))"), h, kApplied, dot_.picture);
    }
    const auto keyOf = [&](const HistoryText::Item &item) {
        return item.entry < 0 ? kStartKey : history_->entry(std::size_t(item.entry)).serial;
    };

    const Shape shape{history_->shapeRevision(), area.size()};
    if (shape == shape_ && marked_ < pieces_.size()) {
        // The same entries in the same places, only the last one (the marked one) grown: it alone
        // is drawn again, and the pieces after it move by the change of its width.
        Piece &p = pieces_[marked_];
        const std::uint64_t key = keyOf(p.item);
        if (key != markedKey_) {
            cache_.erase(markedKey_);
            markedKey_ = key;
            const Drawn &d = drawn(
                key, [&] { return text.factorEquation(*history_, p.item); }, kMarked, h);
            const int delta = d.width - p.rect.width();
            p.rect.setWidth(d.width);
            for (std::size_t k = marked_ + 1; k < pieces_.size(); ++k)
                pieces_[k].rect.translate(delta, 0);
            contentWidth_ += delta;
        }
    } else {
        shape_ = shape;
        marked_ = ~std::size_t(0);
        pieces_.clear();
        // Pieces no longer in the product leave the cache now and then.
        if (cache_.size() > 4 * (std::size_t(history_->segmentEnd() - history_->segmentStart()) + 8))
            cache_.clear();
        int x = equals_.width + shift_;
        const std::vector<HistoryText::Item> items = HistoryText::productOrder(*history_);
        pieces_.reserve(items.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            const HistoryText::Item &item = items[k];
            if (k > 0)
                x += dot_.width;
            const bool marked = HistoryText::marked(*history_, item);
            const QColor color = marked ? kMarked : item.ahead ? kAhead : kApplied;
            const std::uint64_t key = keyOf(item);
            const Drawn &d = drawn(
                key, [&] { return text.factorEquation(*history_, item); }, color, h);
            pieces_.push_back({item, QRect(x, area.top(), d.width, h), marked});
            if (marked) {
                marked_ = k;
                markedKey_ = key;
            }
            x += d.width;
        }
        contentWidth_ = x - shift_;
    }

    // Scrolled when longer than the strip, keeping the entry undo takes back (the newest end of
    // the product) in sight, or else the end.
    const int room = area.width();
    const int range = std::max(contentWidth_ - room, 0);
    {
        const QSignalBlocker blocker(scroll_);
        const double unit = height() / kDesignHeight;
        scroll_->setGeometry(area.left(), area.bottom() + 1, area.width(), int(std::lround(kScrollHeight * unit)));
        scroll_->setRange(0, range);
        scroll_->setPageStep(std::max(room, 1));
        scroll_->setSingleStep(std::max(dot_.width, 1));
        scroll_->setVisible(range > 0);
        if (followEnd && range > 0) {
            int offset = scroll_->value();
            if (marked_ >= pieces_.size()) {
                offset = range;
            } else {
                const int left = pieces_[marked_].rect.left() - shift_,
                          right = pieces_[marked_].rect.right() + 1 - shift_;
                if (left < offset)
                    offset = left - dot_.width;
                else if (right > offset + room)
                    offset = right - room + dot_.width;
            }
            scroll_->setValue(std::clamp(offset, 0, range));
        }
    }
    placePieces();
}

void HistoryStrip::placePieces()
{
    // The pieces stand where the scroll bar puts them.
    const int shift = productArea().left() - scrollOffset();
    if (shift == shift_)
        return;
    for (Piece &p : pieces_)
        p.rect.translate(shift - shift_, 0);
    shift_ = shift;
}

void HistoryStrip::paintEvent(QPaintEvent *e)
{
    TPanel::paintEvent(e);
    QPainter p(this);
    if (hasFocus()) {
        // The focus, as the view draws it: a yellow frame along the edge, two pixels wide at the
        // design's height.
        const int w = std::max(2, int(std::lround(2 * height() / kDesignHeight)));
        p.fillRect(0, 0, width(), w, kMarked);
        p.fillRect(0, height() - w, width(), w, kMarked);
        p.fillRect(0, 0, w, height(), kMarked);
        p.fillRect(width() - w, 0, w, height(), kMarked);
    }
    if (!history_)
        return;
    const QRect area = productArea();
    p.setClipRect(area);
    p.drawPicture(shift_, area.top(), equals_.picture);
    // The pieces in sight, found by halving: a long product has thousands.
    const auto first = std::partition_point(pieces_.begin(), pieces_.end(), [&](const Piece &piece) {
        return piece.rect.right() < area.left() - dot_.width;
    });
    for (auto it = first; it != pieces_.end() && it->rect.left() <= area.right(); ++it) {
        const Piece &piece = *it;
        if (it != pieces_.begin())
            p.drawPicture(piece.rect.left() - dot_.width, area.top(), dot_.picture);
        const std::uint64_t key =
            piece.item.entry < 0 ? kStartKey : history_->entry(std::size_t(piece.item.entry)).serial;
        const auto found = cache_.find(key);
        if (found != cache_.end())
            p.drawPicture(piece.rect.topLeft(), found->second.picture);
        if (piece.marked) {
            p.setPen(QPen(kMarked, std::max(1, area.height() / 30)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(piece.rect.adjusted(-2, 0, 1, -1));
        }
    }
}

void HistoryStrip::resizeEvent(QResizeEvent *e)
{
    TPanel::resizeEvent(e);
    layOut(true);
}

void HistoryStrip::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !history_) {
        TPanel::mousePressEvent(e);
        return;
    }
    if (const std::optional<std::size_t> position = positionAt(e->position().toPoint()))
        emit goTo(*position);
    e->accept();
}

std::optional<std::size_t> HistoryStrip::positionAt(QPoint at) const
{
    if (!history_ || !productArea().contains(at))
        return std::nullopt;
    for (const Piece &p : pieces_)
        if (p.rect.left() <= at.x() && at.x() <= p.rect.right())
            return HistoryText::positionAfter(*history_, p.item);
    return std::nullopt;
}

void HistoryStrip::wheelEvent(QWheelEvent *e)
{
    if (scroll_->isHidden()) {
        e->ignore();
        return;
    }
    const QPoint d = e->angleDelta();
    const int steps = (d.x() != 0 ? d.x() : d.y()) / 40;
    scroll_->setValue(scroll_->value() - steps * scroll_->singleStep());
    e->accept();
}

bool HistoryStrip::event(QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        update(); // the focus frame
    // With the focus here Ctrl+C copies the history, not the panels.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Copy)) {
            e->accept();
            return true;
        }
    }
    return TPanel::event(e);
}

void HistoryStrip::keyPressEvent(QKeyEvent *e)
{
    if (!history_) {
        TPanel::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        emit copyRequested(calc::Format::Text);
        e->accept();
        return;
    }
    const std::size_t p = history_->position();
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Left:
            if (p > 0)
                emit goTo(p - 1);
            e->accept();
            return;
        case Qt::Key_Right:
            if (p < history_->size())
                emit goTo(p + 1);
            e->accept();
            return;
        case Qt::Key_Home:
            emit goTo(0);
            e->accept();
            return;
        case Qt::Key_End:
            emit goTo(history_->size());
            e->accept();
            return;
        default:
            break;
        }
    }
    TPanel::keyPressEvent(e);
}

void HistoryStrip::contextMenuEvent(QContextMenuEvent *e)
{
    const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : mapToGlobal(productArea().center());
    menu_->popup(at);
    e->accept();
}

QString HistoryStrip::spokenText() const
{
    if (!history_)
        return {};
    // The product, what T₀ is and the entry undo takes back.
    const HistoryText text(platform::decimalSeparator());
    QString s = text.product(*history_) + QStringLiteral(". ") + tr("T₀: %1.").arg(text.describeStart(*history_));
    const std::size_t p = history_->position();
    if (p > 0)
        s += QLatin1Char(' ') + tr("Ostatni wpis (Ctrl+Z go cofa): %1.").arg(text.describe(history_->entry(p - 1)));
    if (p < history_->size())
        s += QLatin1Char(' ') + tr("Cofniętych wpisów: %1.").arg(history_->size() - p);
    return s;
}

void HistoryStrip::announce()
{
    // Read out when another entry is marked (a new one, undo, redo, a click), not at every move of
    // the drag that grows the last one. The text is made only when asked for.
    const std::pair<std::size_t, std::size_t> now(history_->position(), history_->size());
    if (now == announced_)
        return;
    announced_ = now;
    if (QAccessible::isActive() && isVisible()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
