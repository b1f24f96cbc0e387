#pragma once
// Unit MainForm: TForm1, the program's one window. Its controls, their properties and the
// names of the handlers their events go to are stored in the window layout
// (resources/MainForm.ui); the handlers are the public slots below.
#include "app/FormSupport.h"
#include "ui_MainForm.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace platform {
class DisplayModes;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name; `displayModes` the
    // service that switches the display (none: the display is left alone).
    explicit TForm1(const QStringList &arguments = {}, platform::DisplayModes *displayModes = nullptr,
                    QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 ui;

    // Handlers the layout names that this window does not have (yet): "widget.Event=handler".
    const QStringList &unconnectedEvents() const { return unconnected_; }

public slots:
    void FormCreate();
    void FormResize();
    void btnWyjsciePress(QObject *Sender, Qt::MouseButton Button, int Count);
    void viewerAfterRender();

public slots:
    // ---- Explanation panels and the description ----
    // The information buttons show their panel over the 3-D view while held.
    void btnInfoKosinusyPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnInfoKosinusyRelease(QObject *Sender);
    void btnInfoProstaPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnInfoProstaRelease(QObject *Sender);
    // Writes the Euler formulas of the selected case at the first press event of a press.
    void btnInfoEulerPress(QObject *Sender, Qt::MouseButton Button, int Count);
    void btnInfoEulerRelease(QObject *Sender);
    // Shows the description with its cover, or hides both.
    void btnOpisPress(QObject *Sender, Qt::MouseButton Button, int Count);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QStringList arguments_;
    platform::DisplayModes *displayModes_;
    std::unique_ptr<formsupport::AnchorLayout> anchors_;
    QStringList unconnected_;
    bool created_ = false;
};
