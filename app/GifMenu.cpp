// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GifMenu.h"

#include "app/GifRecorder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

GifMenu::GifMenu(QWidget *window, FrameSession &session, const Gimbal &gimbal, QWidget *lineButton,
                 QWidget *firstSetButton, QWidget *secondSetButton)
    : QObject(window), window_(window), session_(session),
      gimbal_(gimbal), buttons_{lineButton, firstSetButton, secondSetButton}, menu_(new QMenu(window))
{
    menu_->setObjectName(QStringLiteral("gifMenu"));
    QAction *a = menu_->addAction(tr("Nagraj jako GIF…"));
    a->setObjectName(QStringLiteral("recordAsGif"));
    connect(a, &QAction::triggered, this, [this] { recordAs(chosen_); });
    // Once the menu has gone (and Qt has told the widgets under the pointer), the button shows
    // whether the pointer is still over it.
    connect(menu_, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &GifMenu::settleButton); });
    for (QWidget *b : buttons_)
        b->installEventFilter(this);
}

bool GifMenu::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The right button opens the menu; the button's own press is the left button's.
        return static_cast<QMouseEvent *>(e)->button() == Qt::RightButton;
    case QEvent::ContextMenu: {
        const auto kinds = {AnimationTimeline::Kind::Line, AnimationTimeline::Kind::EulerFirstSet,
                            AnimationTimeline::Kind::EulerSecondSet};
        auto kind = kinds.begin();
        for (QWidget *b : buttons_) {
            if (watched == b) {
                chosen_ = *kind;
                menu_->popup(static_cast<QContextMenuEvent *>(e)->globalPos());
                return true;
            }
            ++kind;
        }
        return false;
    }
    default:
        return false;
    }
}

namespace {

// A file's size in megabytes as the desktop writes numbers, two decimals (at least 0.01).
QString megabytes(qint64 bytes)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(std::max(0.01, double(bytes) / 1e6), 'f', 2);
}

} // namespace

void GifMenu::settleButton()
{
    for (QWidget *b : buttons_)
        if (!b->rect().contains(b->mapFromGlobal(QCursor::pos()))) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(b, &leave);
        }
}

bool GifMenu::record(AnimationTimeline::Kind kind, const QString &file)
{
    const QString name = QDir::toNativeSeparators(file);
    std::optional<GifResult> written;
    QString reason;
    bool stopped = false;
    {
        // The recording plays the animation in the session, which ends where it was: the window is
        // not told of it, and the progress dialog keeps its input away meanwhile.
        const QSignalBlocker quiet(&session_);
        GifRecorder recorder(session_, kind, GifRecording{}, file, &gimbal_);
        if (recorder.opened()) {
            QProgressDialog progress(tr("Nagrywanie animacji do pliku %1…").arg(QFileInfo(file).fileName()),
                                     tr("Przerwij"), 0, recorder.frameCount() + 1, window_);
            progress.setObjectName(QStringLiteral("recordGifProgress"));
            progress.setWindowTitle(tr("Nagraj jako GIF"));
            progress.setWindowModality(Qt::WindowModal);
            progress.setAutoClose(false);
            progress.setAutoReset(false);
            progress.setMinimumDuration(0);
            progress.setValue(0);
            QApplication::setOverrideCursor(Qt::BusyCursor);
            // One frame at each turn of the event loop, which meanwhile paints and takes the
            // button; the last turn writes the file.
            QEventLoop loop;
            QTimer tick;
            tick.setInterval(0);
            bool busy = false, done = false;
            connect(&tick, &QTimer::timeout, &loop, [&] {
                if (busy || done)
                    return; // a turn of the loop inside the dialog's own update
                busy = true;
                if (!recorder.allDrawn()) {
                    recorder.drawFrame();
                    if (recorder.allDrawn())
                        progress.setLabelText(tr("Zapisywanie pliku %1…").arg(QFileInfo(file).fileName()));
                    progress.setValue(recorder.framesDrawn());
                } else {
                    written = recorder.finish();
                    reason = recorder.error();
                    done = true;
                    loop.quit();
                }
                busy = false;
            });
            connect(&progress, &QProgressDialog::canceled, &loop, [&] {
                stopped = !done;
                loop.quit();
            });
            tick.start();
            loop.exec();
            tick.stop();
            stopped = stopped || !done; // the program quits meanwhile
            QApplication::restoreOverrideCursor();
        } else {
            reason = recorder.error();
        }
    }
    if (written) {
        // A short note that goes by itself: the window goes on meanwhile.
        auto *note = new QMessageBox(QMessageBox::Information, tr("Nagraj jako GIF"),
                                     tr("Zapisano animację do pliku %1 (klatek: %2, %3 MB).")
                                         .arg(name)
                                         .arg(written->frames)
                                         .arg(megabytes(written->bytes)),
                                     QMessageBox::Ok, window_);
        note->setObjectName(QStringLiteral("gifSavedNote"));
        note->setAttribute(Qt::WA_DeleteOnClose);
        note->setModal(false);
        note->show();
        QTimer::singleShot(8000, note, &QWidget::close);
        return true;
    }
    if (!stopped) {
        const QString message = reason.isEmpty()
                                    ? tr("Nie udało się zapisać animacji do pliku %1.").arg(name)
                                    : tr("Nie udało się zapisać animacji do pliku %1: %2.").arg(name, reason);
        QMessageBox::warning(window_, tr("Nagraj jako GIF"), message);
    }
    return false;
}

void GifMenu::recordAs(AnimationTimeline::Kind kind)
{
    if (session_.animating() || session_.onBase() || !session_.animationsAllowed())
        return;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::homePath();
    QFileDialog dialog(window_, tr("Nagraj jako GIF"), dir, tr("Animacje GIF (*.gif)"));
    dialog.setObjectName(QStringLiteral("recordGifDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("gif"));
    dialog.selectFile(QStringLiteral("vantorel.gif"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    record(kind, dialog.selectedFiles().constFirst());
    settleButton();
}
