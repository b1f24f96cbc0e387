// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/FormSupport.h"

#include "form/ButtonArt.h"
#include "platform/fontheight.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace formsupport {
namespace {

int depthOf(const QWidget *w)
{
    int d = 0;
    for (; w; w = w->parentWidget())
        ++d;
    return d;
}

// The form and all its widgets, parents before children.
QList<QWidget *> allWidgets(QWidget *form)
{
    QList<QWidget *> ws = form->findChildren<QWidget *>();
    std::stable_sort(ws.begin(), ws.end(),
                     [](const QWidget *a, const QWidget *b) { return depthOf(a) < depthOf(b); });
    ws.prepend(form);
    return ws;
}

int methodIndex(const QMetaObject *mo, const QByteArray &name, QMetaMethod::MethodType type)
{
    // The last declared overload with the name; our events and handlers have one each.
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == type && m.name() == name)
            return i;
    }
    return -1;
}

} // namespace

void applyFontHeights(QWidget *form)
{
    for (QWidget *w : allWidgets(form)) {
        const QVariant h = w->property("FontHeight");
        if (!h.isValid())
            continue;
        QFont f = w->font();
        platform::setFontHeight(f, h.toInt());
        w->setFont(f);
    }
}

void applyButtonArt(QWidget *form)
{
    const qreal dpr = form->devicePixelRatioF();
    for (QWidget *w : allWidgets(form)) {
        const QVariant art = w->property("ButtonArt");
        if (!art.isValid())
            continue;
        const buttonart::Style s = buttonart::parseStyle(art.toString());
        using buttonart::State;
        w->setProperty("ImageNormal", buttonart::picture(s.kind, s.caption, w->size(), State::Normal, dpr));
        if (w->property("ButtonArtStates").toString() == QLatin1String("normal"))
            continue; // a picture of a button: the normal look only
        w->setProperty("ImageActive", buttonart::picture(s.kind, s.caption, w->size(), State::Active, dpr));
        w->setProperty("ImageDown", buttonart::picture(s.kind, s.caption, w->size(), State::Down, dpr));
    }
}

QStringList connectEvents(QWidget *form, QObject *receiver)
{
    QStringList missing;
    const QMetaObject *rmo = receiver->metaObject();
    for (QWidget *w : allWidgets(form)) {
        const QMetaObject *smo = w->metaObject();
        for (const QByteArray &prop : w->dynamicPropertyNames()) {
            if (!prop.startsWith("On"))
                continue;
            const QByteArray handler = w->property(prop.constData()).toString().toLatin1();
            int sig = methodIndex(smo, prop, QMetaMethod::Signal);
            if (sig < 0) {
                // The 3-D view names its events after Qt's habits.
                static const QHash<QByteArray, QByteArray> aliases = {
                    {"OnMouseDown", "mousePressed"},
                    {"OnMouseMove", "mouseMoved"},
                    {"OnAfterRender", "afterRender"},
                    {"OnArrowStep", "arrowStep"},
                };
                if (aliases.contains(prop))
                    sig = methodIndex(smo, aliases.value(prop), QMetaMethod::Signal);
            }
            int slot = methodIndex(rmo, handler, QMetaMethod::Slot);
            if (slot < 0)
                slot = methodIndex(rmo, handler, QMetaMethod::Method);
            if (sig < 0 || slot < 0) {
                missing << QStringLiteral("%1.%2=%3")
                               .arg(w->objectName(), QString::fromLatin1(prop), QString::fromLatin1(handler));
                continue;
            }
            QObject::connect(w, smo->method(sig), receiver, rmo->method(slot));
        }
    }
    return missing;
}

AnchorLayout::AnchorLayout(QWidget *form)
{
    for (QWidget *w : allWidgets(form)) {
        if (w == form || !w->parentWidget())
            continue;
        const QVariant a = w->property("Anchors");
        if (!a.isValid())
            continue;
        const QStringList parts = a.toString().toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
        auto has = [&](const char *edge) { return parts.contains(QLatin1String(edge)); };
        items_.push_back({w, w->geometry(), w->parentWidget()->size(), has("left"), has("top"),
                          has("right"), has("bottom"), depthOf(w)});
    }
}

void AnchorLayout::apply() const
{
    for (const Item &it : items_) {
        const QSize p = it.widget->parentWidget()->size();
        const int dw = p.width() - it.parentDesign.width();
        const int dh = p.height() - it.parentDesign.height();
        QRect r = it.design;
        if (it.right && it.left)
            r.setWidth(it.design.width() + dw);
        else if (it.right)
            r.moveLeft(it.design.left() + dw);
        else if (!it.left)
            r.moveLeft(it.design.left() + dw / 2); // neither: keeps its place relative to the middle
        if (it.bottom && it.top)
            r.setHeight(it.design.height() + dh);
        else if (it.bottom)
            r.moveTop(it.design.top() + dh);
        else if (!it.top)
            r.moveTop(it.design.top() + dh / 2);
        if (it.widget->geometry() != r)
            it.widget->setGeometry(r);
    }
}

} // namespace formsupport
