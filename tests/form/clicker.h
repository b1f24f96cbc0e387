// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A control with an event of the layout's kind, and a program object with a handler for it: the
// small forms of the form runtime's tests connect the one to the other by name.
#include <QObject>
#include <QWidget>

namespace formtest {

class Clicker : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void click() { emit OnClick(); }
signals:
    void OnClick();
};

class Receiver : public QObject {
    Q_OBJECT
public:
    int clicks = 0;
public slots:
    void PressHandler() { ++clicks; }
};

} // namespace formtest
