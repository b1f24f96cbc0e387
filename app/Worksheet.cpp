// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Worksheet.h"

#include "app/FrameSession.h"
#include "app/ViewPicture.h"
#include "app/WholeFile.h"
#include "calc/formats.h"
#include "platform/system.h"
#include "rotation/tasks.h"
#include "rotation/panel_values.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace rotation;

QPageSize localePaper()
{
#ifdef _NL_PAPER_HEIGHT
    if (const locale_t l = newlocale(LC_PAPER_MASK, "", locale_t(nullptr))) {
        // The C library gives the paper's sides in millimetres.
        const auto side = [l](nl_item item) { return int(reinterpret_cast<std::intptr_t>(nl_langinfo_l(item, l))); };
        const int height = side(_NL_PAPER_HEIGHT), width = side(_NL_PAPER_WIDTH);
        freelocale(l);
        if (height > 0 && width > 0)
            return QPageSize(width == 216 && height == 279 ? QPageSize::Letter : QPageSize::A4);
    }
#endif
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

namespace {

class Sheet {
    Q_DECLARE_TR_FUNCTIONS(Worksheet)
public:
    Sheet(QPdfWriter &pdf, std::uint64_t seed, const std::vector<Task> &tasks)
        : pdf_(pdf), seed_(seed), tasks_(tasks), picture_(ViewPicture::kDesignSize * 2, ViewPicture::Look::Paper)
    {}
    bool write();

private:
    static constexpr int kTasksPerPage = 3;
    double mm(double v) const { return v * pdf_.resolution() / 25.4; }
    QFont font(double points, bool bold = false, bool mono = false) const;
    // The page's writing area in device units.
    QRectF area() const;
    void newPage();
    void footer();
    void title();
    // One task in the block whose top is `top`.
    void task(std::size_t index, double top);
    void key();
    // Text in the rectangle, wrapped; returns the height it took.
    double paragraph(const QRectF &r, const QString &text, const QFont &f, int flags = Qt::AlignLeft);

    // A value as the calculator's answer key writes it, and a given cosine.
    QString number(double v) const;
    QString cosine(double v) const;
    QString numbers(std::initializer_list<double> vs) const;
    static QString caseName(const Task &z);
    static QString steps(const Task &z);
    QString kind(const Task &z) const;

    QPdfWriter &pdf_;
    QPainter p_;
    std::uint64_t seed_;
    const std::vector<Task> &tasks_;
    ViewPicture picture_;
    int page_ = 1;
};

QFont Sheet::font(double points, bool bold, bool mono) const
{
    QFont f(mono ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    f.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QRectF Sheet::area() const
{
    return QRectF(QPointF(0, 0), QSizeF(pdf_.width(), pdf_.height()));
}

QString Sheet::number(double v) const
{
    return platform::withDecimalSeparator(QString::fromStdString(calc::sevenDigits(v)));
}

QString Sheet::cosine(double v) const
{
    // Four decimals, as precisely as an answer within half a degree needs them; never "-0".
    return platform::decimalText(v, 4);
}

QString Sheet::numbers(std::initializer_list<double> vs) const
{
    QStringList out;
    for (double v : vs)
        out << number(v);
    return out.join(platform::listSeparator());
}

QString Sheet::caseName(const Task &z)
{
    return QString::fromStdString(nazwa_kombinacji(z.kombinacja, z.wgStarych)).trimmed();
}

QString Sheet::steps(const Task &z)
{
    QStringList out;
    for (const ElementaryTurn &o : z.steps)
        out << tr("%1%2° dookoła %3%4")
                   .arg(o.degrees > 0 ? QStringLiteral("+") : QString())
                   .arg(o.degrees)
                   .arg(QLatin1Char(kLiteryOsi[o.axis]))
                   .arg(o.oldAxes ? QString() : QStringLiteral("'"));
    return out.join(tr(", potem "));
}

QString Sheet::kind(const Task &z) const
{
    switch (z.kind) {
    case TaskKind::Reach:
        return tr("Obróć układ nowy (kolorowy) tak, aby pokrył układ końcowy (kreskowy). Zapisz kolejne "
                  "obroty: oś (X, Y, Z: osie układu bazowego; X', Y', Z': własne osie układu nowego) i kąt w "
                  "stopniach.");
    case TaskKind::Euler:
        return tr("Podaj kąty Eulera przypadku %1, które dają pokazane położenie układu nowego.").arg(caseName(z));
    case TaskKind::Line:
        return tr("Podaj prostą (wersor jej kierunku) i kąt obrotu dookoła niej, od 0° do 180°, które dają "
                  "pokazane położenie układu nowego. Dla obrotu o 180° (ten sam dookoła prostej przeciwnej) podaj "
                  "wersor, którego pierwsza niezerowa składowa jest dodatnia.");
    }
    return {};
}

double Sheet::paragraph(const QRectF &r, const QString &text, const QFont &f, int flags)
{
    p_.setFont(f);
    QRectF used;
    p_.drawText(r, flags | Qt::TextWordWrap, text, &used);
    return used.height();
}

void Sheet::newPage()
{
    footer();
    pdf_.newPage();
    ++page_;
}

void Sheet::footer()
{
    const QRectF a = area();
    paragraph(QRectF(a.left(), a.bottom() - mm(5), a.width(), mm(5)),
              tr("Vantorel · ziarno %1 · strona %2").arg(seed_).arg(page_), font(8), Qt::AlignRight);
}

void Sheet::title()
{
    const QRectF a = area();
    double y = a.top();
    y += paragraph(QRectF(a.left(), y, a.width(), mm(10)), tr("Ćwiczenia z obrotów, ziarno %1").arg(seed_),
                   font(16, true));
    y += mm(2);
    y += paragraph(QRectF(a.left(), y, a.width(), mm(6)),
                   tr("Imię i nazwisko: ______________________________     Data: ______________"), font(10));
    y += mm(1);
    paragraph(QRectF(a.left(), y, a.width(), mm(6)),
              tr("Ten sam zestaw w programie: lumastra --exercises %1 --count %2").arg(seed_).arg(tasks_.size()),
              font(8));
}

void Sheet::task(std::size_t index, double top)
{
    const Task &z = tasks_[index];
    const QRectF a = area();
    double y = top;
    y += paragraph(QRectF(a.left(), y, a.width(), mm(6)), tr("Zadanie %1").arg(index + 1), font(11, true));
    y += mm(1);

    // The scene as the window shows the task: a reach task's new frame on the base frame and its
    // target dashed, any other task's new frame in the given orientation.
    const bool reach = z.kind == TaskKind::Reach;
    ViewFrames frames;
    frames.base = FrameSession::startBaseFrame();
    frames.newFrame = reach ? IdentityMatrix() : z.matrix;
    frames.endFrame = z.matrix;
    frames.endFrameVisible = reach;
    const QRectF pictureRect(a.left(), y, mm(56),
                             mm(56) * ViewPicture::kDesignSize.height() / ViewPicture::kDesignSize.width());
    p_.drawImage(pictureRect, picture_.draw(frames));
    // On paper, printed in grey, the axes are told apart by their letters (as text).
    p_.setFont(font(7, true));
    const double k = pictureRect.width() / picture_.size().width();
    const double room = mm(4);
    for (const AxisLabel &l : picture_.axisLabels(frames, mm(3) / k)) {
        const QPointF at(std::clamp(pictureRect.left() + l.at.x() * k, pictureRect.left() + room / 2,
                                    pictureRect.right() - room / 2),
                         std::clamp(pictureRect.top() + l.at.y() * k, pictureRect.top() + room / 2,
                                    pictureRect.bottom() - room / 2));
        p_.drawText(QRectF(at.x() - room / 2, at.y() - room / 2, room, room), Qt::AlignCenter, l.text);
    }

    const double x = pictureRect.right() + mm(6);
    const QRectF column(x, y, a.right() - x, pictureRect.height());
    double cy = column.top();
    cy += paragraph(QRectF(x, cy, column.width(), column.height()), kind(z), font(10));
    cy += mm(3);
    if (reach) {
        // Room for the turns.
        p_.setPen(QPen(Qt::gray, mm(0.2)));
        for (double line = cy + mm(8); line <= column.bottom(); line += mm(8))
            p_.drawLine(QPointF(x, line), QPointF(column.right(), line));
        p_.setPen(Qt::black);
        return;
    }
    cy += paragraph(QRectF(x, cy, column.width(), mm(6)), tr("Macierz kosinusów kierunkowych:"), font(9));
    const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
    const QFont mono = font(10, false, true);
    const double cell = std::min(mm(25), column.width() / 3);
    for (int i = 0; i < 3; ++i) {
        double h = 0;
        for (int j = 0; j < 3; ++j)
            h = paragraph(QRectF(x + j * cell, cy, cell - mm(3), mm(5)), cosine(w.T[i][j]), mono, Qt::AlignRight);
        cy += h;
    }
    // Room for the answer, under the picture.
    const double answerTop = pictureRect.bottom() + mm(3);
    const QString answer = z.kind == TaskKind::Euler
                               ? tr("α = __________     β = __________     γ = __________")
                               : tr("kierunek (__________, __________, __________)     kąt θ = __________");
    paragraph(QRectF(a.left(), answerTop, a.width(), mm(6)), answer, font(10));
}

void Sheet::key()
{
    const QRectF a = area();
    double y = a.top();
    const auto heading = [&] {
        y += paragraph(QRectF(a.left(), y, a.width(), mm(10)), tr("Odpowiedzi, ziarno %1").arg(seed_), font(14, true));
        y += mm(3);
    };
    heading();
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const Task &z = tasks_[i];
        const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
        QString answer;
        switch (z.kind) {
        case TaskKind::Reach:
            answer = tr("%1. Ustaw układ: %2").arg(i + 1).arg(steps(z));
            break;
        case TaskKind::Euler:
            answer = tr("%1. Kąty Eulera %2: α, β, γ = %3 albo %4")
                         .arg(i + 1)
                         .arg(caseName(z), numbers({w.euler1[0], w.euler1[1], w.euler1[2]}),
                              numbers({w.euler2[0], w.euler2[1], w.euler2[2]}));
            break;
        case TaskKind::Line:
            answer = tr("%1. Prosta (%2), kąt θ = %3")
                         .arg(i + 1)
                         .arg(numbers({w.line.x, w.line.y, w.line.z}), number(w.angle));
            break;
        }
        const QString matrix =
            tr("macierz: [%1 | %2 | %3]")
                .arg(numbers({w.T[0][0], w.T[0][1], w.T[0][2]}), numbers({w.T[1][0], w.T[1][1], w.T[1][2]}),
                     numbers({w.T[2][0], w.T[2][1], w.T[2][2]}));
        // A task's key stays on one page.
        const QRectF wide(0, 0, a.width() - mm(5), 1e9);
        const double answerHeight =
            QFontMetricsF(font(10), &pdf_).boundingRect(wide, Qt::TextWordWrap, answer).height();
        const double matrixHeight = QFontMetricsF(font(8), &pdf_).boundingRect(wide, Qt::TextWordWrap, matrix).height();
        if (y + answerHeight + matrixHeight > a.bottom() - mm(8)) {
            newPage();
            y = a.top();
            heading();
        }
        y += paragraph(QRectF(a.left(), y, a.width(), answerHeight), answer, font(10));
        y += paragraph(QRectF(a.left() + mm(5), y, a.width() - mm(5), matrixHeight), matrix, font(8));
        y += mm(3);
    }
}

bool Sheet::write()
{
    if (!p_.begin(&pdf_))
        return false;
    const QRectF a = area();
    const double block = mm(70);
    title();
    double top = a.top() + mm(26);
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (i > 0 && i % kTasksPerPage == 0) {
            newPage();
            top = a.top();
        }
        task(i, top);
        top += block;
    }
    newPage();
    key();
    footer();
    return p_.end();
}

} // namespace

bool writeWorksheet(std::uint64_t seed, int count, const QString &file, const QPageSize &paper, QString *why)
{
    WholeFile out(file);
    const auto failed = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!out.open())
        return failed(out.errorString());
    const std::vector<Task> tasks = drawTaskSet(seed, count);
    bool written = false;
    {
        QPdfWriter pdf(&out.device());
        pdf.setPageSize(paper);
        pdf.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Vantorel"));
        pdf.setTitle(QCoreApplication::translate("Worksheet", "Ćwiczenia z obrotów, ziarno %1").arg(seed));
        Sheet sheet(pdf, seed, tasks);
        written = sheet.write();
    }
    if (!written)
        return failed(QCoreApplication::translate("Worksheet", "nie udało się złożyć dokumentu PDF"));
    return out.commit() || failed(out.errorString());
}
