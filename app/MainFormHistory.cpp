// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the history of the turns: undo and redo, the strip with their product over the view,
// and the history's copies.
#include "app/MainForm.h"

#include "calc/turns.h"
#include "platform/system.h"
#include "rotation/panel_values.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>

void TForm1::createHistory()
{
    // As in every desktop program. A focused control that edits text takes these keys for its
    // own text first (shortcut override).
    const auto key = [this](QKeyCombination combination, void (TForm1::*action)()) {
        auto *shortcut = new QShortcut(QKeySequence(combination), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(Qt::CTRL | Qt::Key_Z, &TForm1::undo);
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &TForm1::redo);
    key(Qt::CTRL | Qt::Key_Y, &TForm1::redo);

    HistoryStrip *strip = ui.panHistoria;
    connect(strip, &HistoryStrip::goTo, this, &TForm1::goToHistory);
    connect(strip, &HistoryStrip::copyRequested, this, &TForm1::copyHistory);
    // The strip is disabled with the window during an animation: its clicks come here then.
    strip->installEventFilter(this);
}

void TForm1::undo()
{
    if (session_.animating())
        stopAnimationThen([this] { session_.undo(); });
    else
        session_.undo();
}

void TForm1::redo()
{
    if (session_.animating())
        stopAnimationThen([this] { session_.redo(); });
    else
        session_.redo();
}

void TForm1::goToHistory(std::size_t position)
{
    if (session_.animating())
        stopAnimationThen([this, position] { session_.apply(Turn::historyTo(position)); });
    else
        session_.apply(Turn::historyTo(position));
}

bool TForm1::historyKeyDuringAnimation(QEvent *e)
{
    // The shortcuts of a disabled window do not fire: the keys come as they are.
    if (e->type() != QEvent::KeyPress || !session_.animating())
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers m =
        k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m == Qt::ControlModifier && k->key() == Qt::Key_Z)
        undo();
    else if ((m == (Qt::ControlModifier | Qt::ShiftModifier) && k->key() == Qt::Key_Z) ||
             (m == Qt::ControlModifier && k->key() == Qt::Key_Y))
        redo();
    else
        return false;
    e->accept();
    return true;
}

bool TForm1::historyClickDuringAnimation(QObject *watched, QEvent *e)
{
    if (watched != ui.panHistoria || e->type() != QEvent::MouseButtonPress || !session_.animating())
        return false;
    const auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() != Qt::LeftButton)
        return false;
    if (const std::optional<std::size_t> position = ui.panHistoria->positionAt(m->position().toPoint()))
        goToHistory(*position);
    return true;
}

void TForm1::btnHistoriaPress(QObject *, Qt::MouseButton, int)
{
    HistoryStrip *strip = ui.panHistoria;
    if (!strip->isHidden()) {
        strip->hide();
    } else {
        strip->setHistory(&session_.history());
        strip->show();
        strip->raise();
    }
    placeOtherTools(); // the other tools' panel ends above the strip while it is shown
}

void TForm1::showHistory()
{
    // A hidden strip is brought up to date when it is shown.
    if (!ui.panHistoria->isHidden())
        ui.panHistoria->refresh();
}

QString TForm1::historyText(calc::Format format) const
{
    const TurnHistory &h = session_.history();
    // Plain text in the program's language with the desktop's decimal separator, as the panels'
    // copy; the forms for programs with a point.
    const bool plain = format == calc::Format::Text;
    const HistoryText text(plain ? platform::decimalSeparator() : QLatin1Char('.'));
    std::vector<calc::Factor> factors;
    for (const HistoryText::Item &item : HistoryText::productOrder(h)) {
        if (item.ahead)
            continue;
        calc::Factor f;
        f.name = text.factor(h, item).toStdString();
        f.latex = text.factorLatex(h, item).toStdString();
        if (item.entry < 0) {
            f.note = text.describeStart(h).toStdString();
            f.matrix = calc::cosinesOf(h.start());
            f.stated = true;
        } else {
            const HistoryEntry &e = h.entry(std::size_t(item.entry));
            f.note = text.describe(e).toStdString();
            rotation::Vec3 direction = e.line;
            if (e.kind == HistoryEntry::Kind::Steps)
                direction = rotation::axisVector(rotation::KodOsi(e.axis));
            // A drag back to where it began turns about no line.
            f.matrix = direction == rotation::Vec3{} ? calc::rotationMatrix({0, 0, 1}, 0)
                                                     : calc::rotationMatrix(direction, e.degrees);
        }
        factors.push_back(f);
    }
    // The product is the matrix the panel shows.
    calc::Matrix3 shown{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            shown[i][j] = session_.panelValues().T[i][j];
    calc::TextStyle style;
    style.latexNote = tr("wymaga pakietu amsmath: \\usepackage{amsmath}").toStdString();
    style.number = [digits = fields_.cells[0][0]->Digits()](double v, calc::Quantity) {
        return TQimSpin::FormatValue(v, digits).toStdString();
    };
    calc::ProductWords words;
    words.productHeading = tr("iloczyn").toStdString();
    const std::optional<std::string> written = calc::writeProduct(factors, shown, format, style, words);
    return written ? QString::fromStdString(*written) : QString();
}

void TForm1::copyHistory(calc::Format format)
{
    const QString text = historyText(format);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
