// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/FormAccessible.h"
#include "platform/accessible.h"

#include "form/FormContainers.h"
#include "form/FormWidgets.h"

#include <QAccessibleWidget>

namespace formsupport {

QString runningText(const QString &caption)
{
    return caption.simplified();
}

namespace {

class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        for (QObject *o : widget()->children())
            if (auto *label = qobject_cast<TLabel *>(o))
                return runningText(label->Caption());
        return {};
    }
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel *w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return runningText(static_cast<TLabel *>(widget())->Caption());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String("TPanel"))
        return new PanelAccessible(w);
    if (className == QLatin1String("TLabel"))
        return new LabelAccessible(static_cast<TLabel *>(w));
    if (className == QLatin1String("TShape"))
        return new QAccessibleWidget(w, QAccessible::Separator);
    if (className == QLatin1String("TScrollBox"))
        return new QAccessibleWidget(w, QAccessible::Pane);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    platform::installAccessibleFactory(factory);
}

} // namespace formsupport
