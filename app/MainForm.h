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

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // Covers the switched output, or else the screen's available area; follows later changes.
    void placeOnScreen();

    QStringList arguments_;
    platform::DisplayModes *displayModes_;
    std::unique_ptr<formsupport::AnchorLayout> anchors_;
    QStringList unconnected_;
    bool created_ = false;
    bool switched_ = false;
    bool screenFollowed_ = false;
};
