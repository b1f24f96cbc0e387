// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the state leaves the window: copied as text, LaTeX, NumPy, MATLAB or the quaternion,
// the 3-D view saved as a picture, and the start orientation given on the command line.
#include "app/MainForm.h"

#include "app/WholeFile.h"
#include "platform/system.h"
#include "rotation/obroty.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>

void TForm1::createCopying()
{
    // A focused control that edits text takes Ctrl+C for itself first (shortcut override), so
    // selected text is copied as usual there.
    auto *copyKey = new QShortcut(QKeySequence::Copy, this);
    connect(copyKey, &QShortcut::activated, this, [this] { copy(calc::Format::Text); });
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TForm1::saveViewAs);

    copyMenu_ = new QMenu(this);
    copyMenu_->setObjectName(QStringLiteral("copyMenu"));
    struct Entry {
        QString text;
        const char *name;
        calc::Format format;
    };
    const Entry entries[] = {
        {tr("Kopiuj jako tekst"), "copyAsText", calc::Format::Text},
        {tr("Kopiuj jako LaTeX"), "copyAsLatex", calc::Format::Latex},
        {tr("Kopiuj jako NumPy"), "copyAsNumpy", calc::Format::Numpy},
        {tr("Kopiuj jako MATLAB"), "copyAsMatlab", calc::Format::Matlab},
    };
    for (const Entry &e : entries) {
        QAction *a = copyMenu_->addAction(e.text);
        a->setObjectName(QLatin1String(e.name));
        const calc::Format f = e.format;
        connect(a, &QAction::triggered, this, [this, f] { copy(f); });
        if (f == calc::Format::Text)
            a->setShortcut(QKeySequence::Copy); // shown in the menu; the window's shortcut does the work
    }
    // The four numbers alone; the caption says their order.
    QAction *q = copyMenu_->addAction(tr("Kopiuj kwaternion [w, x, y, z]"));
    q->setObjectName(QStringLiteral("copyQuaternion"));
    connect(q, &QAction::triggered, this, &TForm1::copyQuaternion);

    // The three value panels; a right click on anything in them reaches the panel. The 3-D view
    // keeps its right-button drag.
    for (QWidget *panel :
         {static_cast<QWidget *>(ui.Panel4), static_cast<QWidget *>(ui.Panel3), static_cast<QWidget *>(ui.Panel5)}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint &pos) {
            if (toolsAction_) // the Euler panel's menu also opens the other tools
                toolsAction_->setVisible(panel == ui.Panel5);
            copyMenu_->popup(panel->mapToGlobal(pos));
        });
    }
}

namespace {

// The program's words, and numbers with the panels' decimals and the user's decimal separator.
calc::TextStyle programStyle(const PanelFields &fields)
{
    calc::TextStyle st;
    st.matrixHeading = TForm1::tr("macierz kosinusów kierunkowych:").toStdString();
    st.lineHeading = TForm1::tr("obrót dookoła prostej: kierunek").toStdString();
    st.angleWord = TForm1::tr("kąt").toStdString();
    st.eulerHeading = TForm1::tr("kąty Eulera").toStdString();
    st.quaternionHeading = TForm1::tr("kwaternion (w, x, y, z), część skalarna pierwsza:").toStdString();
    st.quaternionNote = TForm1::tr("kwaternion (w, x, y, z), część skalarna pierwsza").toStdString();
    st.latexNote = TForm1::tr("wymaga pakietu amsmath: \\usepackage{amsmath}").toStdString();
    st.listSeparator = platform::listSeparator().toStdString();
    const int cosine = fields.cells[0][0]->Digits(), direction = fields.line[0]->Digits(),
              angle = fields.lineAngle->Digits(), euler = fields.euler[0][0]->Digits();
    st.number = [=](double v, calc::Quantity q) {
        int digits = 4;
        switch (q) {
        case calc::Quantity::Cosine:
            digits = cosine;
            break;
        case calc::Quantity::Direction:
            digits = direction;
            break;
        case calc::Quantity::Angle:
            digits = std::max(angle, euler);
            break;
        case calc::Quantity::QuaternionPart:
            digits = 4;
            break;
        }
        return TQimSpin::FormatValue(v, digits).toStdString();
    };
    return st;
}

} // namespace

QString TForm1::copyText(calc::Format format) const
{
    const std::optional<std::string> text = calc::write(session_.output(), format, programStyle(fields_));
    return text ? QString::fromStdString(*text) : QString();
}

QString TForm1::quaternionText() const
{
    const std::optional<std::string> text = calc::writeQuaternion(session_.output());
    return text ? QString::fromStdString(*text) : QString();
}

void TForm1::copy(calc::Format format)
{
    const QString text = copyText(format);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TForm1::copyQuaternion()
{
    const QString text = quaternionText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QImage TForm1::viewImage() const
{
    scene::Viewer *v = ui.viewer;
    const qreal scale = 2 * v->devicePixelRatioF();
    QImage img = v->renderImage(QSize(qRound(v->width() * scale), qRound(v->height() * scale)));
    return img;
}

bool TForm1::saveView(const QString &file, QString *why) const
{
    // Whole or not at all: an earlier picture of that name stays when this one does not fit.
    WholeFile out(file);
    if (out.open() && viewImage().save(&out.device(), "PNG") && out.commit())
        return true;
    if (why)
        *why = out.errorString();
    return false;
}

void TForm1::saveViewAs()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::homePath();
    QFileDialog dialog(this, tr("Zapisz widok jako PNG"), dir, tr("Obrazy PNG (*.png)"));
    dialog.setObjectName(QStringLiteral("saveViewDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png")); // added before the dialog asks about overwriting
    dialog.selectFile(QStringLiteral("vantorel.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    QString why;
    if (!saveView(file, &why))
        QMessageBox::warning(
            this, tr("Zapisz widok jako PNG"),
            tr("Nie udało się zapisać obrazu do pliku %1: %2.").arg(QDir::toNativeSeparators(file), why));
}
