// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainForm.h"
#include "app/StartupTrace.h"

#include "app/GifMenu.h"

#include "platform/displaymode.h"
#include "scene/detail.h"
#include "scene/gimbal.h"
#include "scene/programscene.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <cstdio>

TForm1::TForm1(const QStringList &arguments, platform::DisplayModes *displayModes, double scale, QWidget *parent)
    : QWidget(parent), arguments_(arguments), displayModes_(displayModes), askedScale_(scale)
{
    // The formulas are drawn once the window stands at its scale.
    const TDrawEquation::DeferredRendering deferred;
    // Before any control exists: an assistive technology may ask for one as soon as it is made.
    installAccessibility();
    ui.setupUi(this);
    scene::buildProgramScene(ui.viewer->scene()); // the view starts empty
    gimbalNodes_ = std::make_unique<scene::GimbalNodes>(ui.viewer->scene());
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    // What the layout stores beyond Designer's own properties (font heights, pixel widths,
    // button pictures) is applied once, at the window's scale, when FormCreate lays it out.
    zoom_ = std::make_unique<formsupport::FormZoom>(this); // while the form has its design size
    zoom_->placedByProgram(ui.panPrzykrywka); // both placed by FormResize
    zoom_->placedByProgram(ui.panOpis);
    unconnected_ = formsupport::connectEvents(this, this);
    parts_ = new formsupport::FormParts(this, this, zoom_.get(), Ui::TForm1::tabOrder());
    for (Ui::TForm1::Part &part : ui.parts())
        parts_->add(part.container, std::move(part.build));
    parts_->setBuiltHandler(
        [this](QWidget *container, const QStringList &unconnected) { partBuilt(container, unconnected); });
    // Not needed for the first frame, they wait for it; then they are made ready while the window
    // waits for input, so that each appears at once when first asked for.
    connect(ui.viewer, &scene::Viewer::afterRender, parts_, &formsupport::FormParts::buildWhenIdle,
            Qt::SingleShotConnection);

    // The scene's nodes and the panels' fields that show the session (the layout's scene has every
    // node asked for here).
    nodes_ = scene::frameNodes(ui.viewer->scene());
    fields_ = {{{ui.T11, ui.T12, ui.T13}, {ui.T21, ui.T22, ui.T23}, {ui.T31, ui.T32, ui.T33}},
               {ui.prosta_x, ui.prosta_y, ui.prosta_z},
               ui.prosta_kat,
               {{ui.euler_a1, ui.euler_b1, ui.euler_c1}, {ui.euler_a2, ui.euler_b2, ui.euler_c2}}};
    for (std::size_t i = 0; i < std::size(kStepButtons); ++i) {
        stepButtons_[i] = findChild<TQimActiveBtn *>(QLatin1String(kStepButtons[i].name));
        Q_ASSERT(stepButtons_[i]);
    }
    // The case the layout selects is the session's first.
    session_.setCase(ui.kombinacje->Kombinacja(), ui.kombinacje->WgStarych());
    connect(&session_, &FrameSession::changed, this, &TForm1::showSession);
    prepareGimbal();

    rememberAxisColours();
    prepareAccessibility();
    createCopying();
    createOtherTools();
    createHistory();
    new GifMenu(this, session_, gimbal_, ui.btnAnimacjaProsta, ui.btnAnimacjaEuler1, ui.btnAnimacjaEuler2);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // The display: the mode that best fits 800x600 with 32 bits per pixel.
    if (displayModes_)
        displayModes_->switchToBestFit(800, 600, 32);
    switched_ = displayModes_ && displayModes_->holdsSwitch();
    placeOnScreen();

    if (ui.opis) // else it starts at the top when its panel is built
        ui.opis->setVertScrollBarPosition(0);

    if (!arguments_.isEmpty() && arguments_.front() == QLatin1String("debug"))
        ui.lbFps->setVisible(true);

    // The reset buttons' press events put the frames into their start-up orientations; then
    // the panels show the new frame.
    showing_ = false;
    ui.btnWyzerujBazowy->Press();
    ui.btnWyzerujNowy->Press();
    showPanels();

    startuptrace::phaseDone("layout");
    // The layout at the window's scale now, while nothing is on the screen yet, rather than
    // when the window first shows.
    layOut();
    created_ = true;
    FormResize();
}

void TForm1::placeOnScreen()
{
    // A Wayland client cannot choose where its window goes or how large a maximised window is:
    // it asks to be maximised and takes the size the compositor gives.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    if (switched_) {
        // The whole switched output, taken from its new mode: the window system reports the new
        // screen size only later.
        const platform::DisplayArea a = displayModes_->switchedArea();
        const qreal dpr = s->devicePixelRatio();
        setGeometry(QRect(QPoint(a.x, a.y) / dpr, QSize(a.width, a.height) / dpr));
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
    } else {
        // Maximised; where no window manager maximises (a bare X server) the window takes the
        // screen's available area itself, which gives the same result.
        setGeometry(s->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // Whenever the screen reports a new size (the switch above, or a later change) the window
    // follows it.
    if (!screenFollowed_) {
        screenFollowed_ = true;
        auto follow = [this, s] {
            const QRect r = switched_ ? s->geometry() : s->availableGeometry();
            if (geometry() != r)
                setGeometry(r);
            else if (created_)
                scene::adjustFocalLength(*ui.viewer); // the screen's resolution may be another
        };
        connect(s, &QScreen::geometryChanged, this, follow);
        connect(s, &QScreen::availableGeometryChanged, this, follow);
    }
}

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The window system's window exists now; the window manager has taken it on when it gives
    // it the focus.
    if (QWindow *w = windowHandle(); w && !aboveWatched_) {
        aboveWatched_ = true;
        w->installEventFilter(this);
    }
    // The keyboard works from the start: the window asks for the focus itself (a window manager
    // is asked to activate it; without one, on a bare X server or in a kiosk session, nobody
    // else would give it the focus, and keys would reach the window only through the pointer,
    // if at all). A show that the window system makes (after a minimise) leaves the focus to it.
    if (!e->spontaneous() && !testAttribute(Qt::WA_DontShowOnScreen))
        activateWindow();
}

void TForm1::hideEvent(QHideEvent *e)
{
    releaseShortcut();
    QWidget::hideEvent(e);
}

bool TForm1::eventFilter(QObject *watched, QEvent *e)
{
    if (historyClickDuringAnimation(watched, e))
        return true;
    if (e->type() == QEvent::FocusIn && watched == windowHandle())
        keepAboveWhileSwitched();
    if (e->type() == QEvent::Expose && watched == windowHandle())
        noteLoweredScale();
    return QWidget::eventFilter(watched, e);
}

void TForm1::keepAboveWhileSwitched()
{
    // While this instance holds the display it switched, its window stays above every other one:
    // some window managers leave a panel that keeps itself above over a full-screen window, and
    // the panel would hide the lower rows of the design. Without a switch the window is an
    // ordinary maximised one, inside the area the panels leave.
    //
    // The request goes to the window manager once it has taken the window on and given it the
    // focus: a window manager may read "above" and "full screen" in the first state as excluding
    // each other and drop one, or settle a full-screen window's layer when it focuses it, while
    // it honours "above" asked for later. Only the window system is told, so the window is not
    // hidden and shown again as a change of the widget's flags would do.
    const bool above = switched_;
    QWindow *w = windowHandle();
    if (!w || windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
        return;
    const Qt::WindowFlags flags =
        above ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint;
    overrideWindowFlags(flags);
    w->setFlags(flags);
}

void TForm1::layOut(bool apply)
{
    if (!zoom_)
        return;
    const double fits = formsupport::FormZoom::fittingScale(size(), zoom_->designSize());
    double s = askedScale_;
    if (!(s > 0))
        s = switched_ ? 1 : fits;
    else if (s > fits && fits > 0)
        s = fits; // more would push the anchored panels over one another
    zoom_->setScale(s); // places the layout when the scale changes
    if (apply)
        zoom_->apply();
    noteLoweredScale();
}

void TForm1::noteLoweredScale()
{
    // Said once the window is on the screen: before, its size may be a passing one (on Wayland
    // the compositor gives the size only then). Said again only for another scale.
    const double s = designScale();
    const QWindow *w = windowHandle();
    if (!(askedScale_ > 0) || s >= askedScale_ || s == notedScale_ || !w || !w->isExposed())
        return;
    notedScale_ = s;
    // The scale in use, rounded down: given as --scale, it fits as well.
    const QString used = QString::number(std::floor(s * 100) / 100);
    std::fprintf(stderr, "%s\n",
                 qPrintable(tr("lumastra: --scale %1 to więcej, niż mieści okno %2x%3; użyto skali %4")
                                .arg(QString::number(askedScale_))
                                .arg(width())
                                .arg(height())
                                .arg(used)));
}

void TForm1::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The scale, and the anchors once per resize: FormResize applies them after placing the
    // description panel.
    layOut(!created_);
    if (created_)
        FormResize();
}

bool TForm1::event(QEvent *e)
{
    // A key held while another window takes the focus is released there: the button it holds
    // lets go now.
    if (e->type() == QEvent::WindowDeactivate)
        releaseShortcut();
    if (historyKeyDuringAnimation(e))
        return true;
    const bool done = QWidget::event(e);
    // On another screen the pixel ratio may differ: the pictures are drawn again for it.
    if (e->type() == QEvent::ScreenChangeInternal && created_) {
        layOut();
        FormResize();
    }
    return done;
}

void TForm1::FormResize()
{
    // The cover hides everything below the title row; the description panel sits on it. Its
    // width and margins are the layout's, at the layout's scale.
    const QRect viewerPanel = ui.panviewer->geometry();
    ui.panPrzykrywka->setGeometry(0, viewerPanel.top(), width(), height() - viewerPanel.top());
    const QRect cover = ui.panPrzykrywka->geometry();
    const int w = zoom_->scaledDesign(ui.panOpis).width();
    ui.panOpis->setGeometry((cover.width() - w) / 2, cover.top() + zoom_->scaled(10), w,
                            cover.height() - zoom_->scaled(20));
    zoom_->apply(); // the description's scroll box follows the panel's new height

    // The camera fitted to the view's size: the scene as large as in the stored layout in the
    // view's tighter direction, whatever the window's shape.
    scene::adjustFocalLength(*ui.viewer);
}

void TForm1::btnWyjsciePress(QObject *, Qt::MouseButton, int)
{
    close();
}

void TForm1::viewerAfterRender()
{
    scene::viewerAfterRender(*ui.viewer, [this](const QString &caption) { ui.lbFps->setCaption(caption); });
}

void TForm1::viewerOpenGlMissing()
{
    // The view says it once.
    ui.lblBezOpenGL->setVisible(true);
    std::fprintf(stderr, "%s\n",
                 qPrintable(tr("lumastra: brak OpenGL; widok 3-D jest rysowany bez niego, w uproszczeniu")));
}
