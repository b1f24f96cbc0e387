// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the other tools' panel. The Euler panel's menu entry and Ctrl+T open it over the 3-D
// view; it follows every turn and change of case while it is open, its lines go to the clipboard,
// and it closes (and cannot be opened) while a task hides the values.
#include "app/MainForm.h"
#include "app/OtherTools.h"
#include "app/OtherToolsPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>

#include <functional>
#include <utility>

namespace {

// Calls a function whenever the watched widget moves or changes its size.
class GeometryWatch : public QObject {
public:
    GeometryWatch(QWidget *watched, std::function<void()> changed) : QObject(watched), changed_(std::move(changed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

QKeySequence otherToolsKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_T);
}

} // namespace

void TForm1::createOtherTools()
{
    copyMenu_->addSeparator();
    toolsAction_ = copyMenu_->addAction(tr("Inne programy…"));
    toolsAction_->setObjectName(QStringLiteral("otherTools"));
    toolsAction_->setShortcut(otherToolsKey()); // shown in the menu; the window's shortcut does the work
    toolsAction_->setVisible(false);
    connect(toolsAction_, &QAction::triggered, this, &TForm1::openOtherTools);

    auto *key = new QShortcut(otherToolsKey(), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this] {
        if (toolsPanel_ && !toolsPanel_->isHidden())
            closeOtherTools();
        else
            openOtherTools();
    });

    connect(&session_, &FrameSession::changed, this, &TForm1::showOtherTools);
    showOtherTools({});
}

void TForm1::openOtherTools()
{
    if (!otherToolsAllowed(session_) || !ui.panOpis->isHidden() || !isEnabled())
        return;
    if (!toolsPanel_) {
        // Made when first asked for; it lives in the view's panel, over the view.
        toolsPanel_ = new OtherToolsPanel(ui.panviewer);
        toolsPanel_->hide();
        connect(toolsPanel_, &OtherToolsPanel::closeRequested, this, &TForm1::closeOtherTools);
        connect(toolsPanel_, &OtherToolsPanel::copyRequested, this, [this](int line, const QString &code) {
            QGuiApplication::clipboard()->setText(code);
            toolsPanel_->showCopied(line);
        });
        new GeometryWatch(ui.viewer, [this] { placeOtherTools(); });
        new GeometryWatch(ui.panHistoria, [this] { placeOtherTools(); }); // shown or hidden: see btnHistoriaPress
    }
    if (toolsPanel_->isHidden()) {
        QWidget *focus = focusWidget();
        focusBeforeTools_ = focus && !toolsPanel_->isAncestorOf(focus) ? focus : nullptr;
        fillOtherTools();
        placeOtherTools();
        toolsPanel_->show();
    }
    toolsPanel_->raise();
    toolsPanel_->focusFirstLine();
}

void TForm1::closeOtherTools()
{
    if (!toolsPanel_ || toolsPanel_->isHidden())
        return;
    // The focus goes back where it was before the panel took it (before the panel hides: Qt would
    // pass it on along the chain).
    if (toolsPanel_->isAncestorOf(focusWidget())) {
        QWidget *back = focusBeforeTools_;
        if (back && back->isVisible() && back->isEnabled())
            back->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    toolsPanel_->hide();
}

void TForm1::showOtherTools(FrameSession::Changes what)
{
    const bool allowed = otherToolsAllowed(session_);
    toolsAction_->setEnabled(allowed);
    if (!toolsPanel_ || toolsPanel_->isHidden())
        return;
    if (!allowed) {
        closeOtherTools();
        return;
    }
    if (what & FrameSession::Exercise)
        placeOtherTools(); // the exercise strip came or went
    if (what & (FrameSession::Panels | FrameSession::Case))
        fillOtherTools();
}

void TForm1::fillOtherTools()
{
    toolsPanel_->setRows(selectedCaseName(session_), otherToolsRows(session_));
}

void TForm1::placeOtherTools()
{
    if (!toolsPanel_)
        return;
    // Over the view, below the exercise strip while a set runs and above the history strip while
    // it is shown: the three stack, and each keeps its own buttons.
    QRect area = ui.viewer->geometry();
    if (!ui.panCwiczenia->isHidden())
        area.setTop(std::max(area.top(), ui.panCwiczenia->geometry().bottom() + 1));
    if (!ui.panHistoria->isHidden())
        area.setBottom(std::min(area.bottom(), ui.panHistoria->geometry().top() - 1));
    toolsPanel_->setScale(designScale());
    toolsPanel_->setGeometry(area);
}
