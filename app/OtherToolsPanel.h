// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OtherToolsPanel: the current rotation as other tools write it, one line per call or literal
// (the tool and the form above, the code below), shown over the 3-D view. The lines that write
// the angles of the selected Euler case are marked, in the picture and in what they say. A click on a line, or
// Enter or Space on it, asks for its code to be copied; Escape and the close button ask for the
// panel to close. The window fills it, places it and scales it with the layout.
#include "app/OtherTools.h"
#include "calc/conventions.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class TQimActiveBtn;

// One line of the panel: a tool's call or literal.
class OtherToolsLine : public QWidget {
    Q_OBJECT
public:
    explicit OtherToolsLine(QWidget *parent = nullptr);

    const calc::ToolRow &row() const { return row_; }
    void setRow(const OtherToolsRow &row);
    // What the line says of itself: the tool and the form.
    QString title() const { return title_; }
    // The line writes the angles of the case selected in the Euler panel.
    bool selectedCase() const { return selectedCase_; }
    // The title as the line shows and reads it: with the mark of the selected case.
    QString shownTitle() const;
    // The line's code is the one last copied.
    bool copied() const { return copied_; }
    void setCopied(bool copied);
    void setFonts(const QFont &titleFont, const QFont &codeFont, int padding);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void activated();
    // Up (-1) or Down (+1): the focus goes to the line above or below.
    void stepRequested(int by);
    void focused();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    calc::ToolRow row_;
    QString title_;
    bool selectedCase_ = false;
    QFont titleFont_, codeFont_;
    int padding_ = 3;
    bool copied_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
};

class OtherToolsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OtherToolsPanel(QWidget *parent = nullptr);

    // The rows to show, their Euler rows in the axes of the case `caseName` ("Z'Y'X'", "Z Y X").
    // A line whose code changes is no longer the copied one.
    void setRows(const QString &caseName, const std::vector<OtherToolsRow> &rows);
    // Draws the panel at `scale` times its design sizes, as the window's layout is drawn.
    void setScale(double scale);
    double scale() const { return scale_; }

    int lineCount() const { return int(lines_.size()); }
    OtherToolsLine *line(int i) const { return lines_[std::size_t(i)]; }
    QLabel *heading() const { return heading_; }
    QLabel *hint() const { return hint_; }
    QLabel *status() const { return status_; }
    TQimActiveBtn *closeButton() const { return close_; }
    // Says that the code of line i is on the clipboard.
    void showCopied(int i);
    // Puts the focus on the first line.
    void focusFirstLine();

signals:
    void copyRequested(int line, const QString &code);
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void applyScale();
    void showStatus();
    int scaled(int designPixels) const;
    void moveFocus(OtherToolsLine *from, int by);

    double scale_ = 1;
    QLabel *heading_ = nullptr;
    QLabel *hint_ = nullptr;
    QLabel *status_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *list_ = nullptr;
    QVBoxLayout *listLayout_ = nullptr;
    TQimActiveBtn *close_ = nullptr;
    std::vector<OtherToolsLine *> lines_;
    int copied_ = -1;
};
