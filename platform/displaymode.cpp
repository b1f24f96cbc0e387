#include "platform/displaymode.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace platform {

DisplayModes::DisplayModes(std::unique_ptr<DisplayModeBackend> backend) : backend_(std::move(backend))
{
    modes_.push_back(backend_->current());
    for (const DisplayMode &m : backend_->reported()) {
        if (int(modes_.size()) >= kMaxModes)
            break;
        const bool listed =
            std::any_of(modes_.begin(), modes_.end(), [&](const DisplayMode &e) { return e.sameAs(m); });
        if (listed || !backend_->test(m))
            continue;
        modes_.push_back(m);
    }
}

DisplayModes::~DisplayModes()
{
    restore();
}

int DisplayModes::bestFit(int width, int height, int bitsPerPixel) const
{
    int best = 0;
    int dw = 9999, dh = 9999, dd = 99;
    for (int i = 1; i < int(modes_.size()); ++i) {
        const DisplayMode &m = modes_[std::size_t(i)];
        if (m.width < width || m.height < height || m.bitsPerPixel < bitsPerPixel)
            continue;
        const int ew = m.width - width, eh = m.height - height, ed = m.bitsPerPixel - bitsPerPixel;
        if (ew <= dw && eh <= dh && ed <= dd) {
            best = i;
            dw = ew;
            dh = eh;
            dd = ed;
        }
    }
    return best;
}

bool DisplayModes::switchTo(int index)
{
    if (index < 0 || index >= int(modes_.size()))
        return false;
    if (index == switched_)
        return true;
    // Entry 0 is what the display showed before any switch.
    if (!backend_->apply(modes_[std::size_t(index)]))
        return false;
    switched_ = index;
    return true;
}

bool DisplayModes::switchToBestFit(int width, int height, int bitsPerPixel)
{
    return switchTo(bestFit(width, height, bitsPerPixel));
}

void DisplayModes::restore()
{
    if (switched_ == 0)
        return;
    backend_->apply(modes_.front());
    switched_ = 0;
}

namespace {

// Only the current mode is known; nothing switches.
class CurrentModeOnly final : public DisplayModeBackend {
public:
    DisplayMode current() override
    {
        DisplayMode m;
        if (!QGuiApplication::instance())
            return m;
        if (const QScreen *s = QGuiApplication::primaryScreen()) {
            const QSize px = s->geometry().size() * s->devicePixelRatio();
            m.width = px.width();
            m.height = px.height();
            m.bitsPerPixel = s->depth();
        }
        return m;
    }
    std::vector<DisplayMode> reported() override { return {}; }
    bool test(const DisplayMode &) override { return false; }
    bool apply(const DisplayMode &) override { return false; }
};

// Errors of the RandR requests are collected here instead of ending the process.
int g_xError = 0;
int collectXError(Display *, XErrorEvent *e)
{
    g_xError = e->error_code;
    return 0;
}

class XErrorTrap {
public:
    explicit XErrorTrap(Display *d) : dpy_(d)
    {
        XSync(dpy_, False);
        g_xError = 0;
        previous_ = XSetErrorHandler(collectXError);
    }
    ~XErrorTrap() { XSetErrorHandler(previous_); }
    bool failed()
    {
        XSync(dpy_, False);
        return g_xError != 0;
    }

private:
    Display *dpy_;
    int (*previous_)(Display *, XErrorEvent *) = nullptr;
};

// RandR 1.2 on the primary output (or the first connected output with a CRTC).
class RandrBackend final : public DisplayModeBackend {
public:
    static std::unique_ptr<RandrBackend> open()
    {
        Display *dpy = XOpenDisplay(nullptr);
        if (!dpy)
            return nullptr;
        std::unique_ptr<RandrBackend> b(new RandrBackend(dpy));
        if (!b->init())
            return nullptr;
        return b;
    }

    ~RandrBackend() override { XCloseDisplay(dpy_); }

    DisplayMode current() override
    {
        DisplayMode m;
        m.bitsPerPixel = bpp_;
        XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy_, root_);
        if (!res)
            return m;
        if (XRRCrtcInfo *ci = XRRGetCrtcInfo(dpy_, res, crtc_)) {
            m.width = int(ci->width);
            m.height = int(ci->height);
            m.id = ci->mode;
            XRRFreeCrtcInfo(ci);
        }
        XRRFreeScreenResources(res);
        return m;
    }

    std::vector<DisplayMode> reported() override
    {
        std::vector<DisplayMode> list;
        XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy_, root_);
        if (!res)
            return list;
        if (XRROutputInfo *oi = XRRGetOutputInfo(dpy_, res, output_)) {
            for (int i = 0; i < oi->nmode; ++i) {
                for (int k = 0; k < res->nmode; ++k) {
                    const XRRModeInfo &mi = res->modes[k];
                    if (mi.id != oi->modes[i])
                        continue;
                    DisplayMode m;
                    m.width = int(mi.width);
                    m.height = int(mi.height);
                    m.bitsPerPixel = bpp_;
                    m.id = mi.id;
                    list.push_back(m);
                }
            }
            XRRFreeOutputInfo(oi);
        }
        XRRFreeScreenResources(res);
        return list;
    }

    bool test(const DisplayMode &m) override
    {
        return m.id != 0 && m.bitsPerPixel == bpp_ && m.width >= minW_ && m.height >= minH_ &&
               m.width <= maxW_ && m.height <= maxH_;
    }

    bool apply(const DisplayMode &m) override
    {
        if (!test(m))
            return false;
        XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy_, root_);
        if (!res)
            return false;
        bool ok = false;
        XRRCrtcInfo *ci = XRRGetCrtcInfo(dpy_, res, crtc_);
        if (ci) {
            // The screen must hold every active CRTC, the changed one with its new size.
            int needW = ci->x + m.width, needH = ci->y + m.height;
            for (int i = 0; i < res->ncrtc; ++i) {
                if (res->crtcs[i] == crtc_)
                    continue;
                if (XRRCrtcInfo *o = XRRGetCrtcInfo(dpy_, res, res->crtcs[i])) {
                    if (o->mode != 0) {
                        needW = std::max(needW, o->x + int(o->width));
                        needH = std::max(needH, o->y + int(o->height));
                    }
                    XRRFreeCrtcInfo(o);
                }
            }
            needW = std::clamp(needW, minW_, maxW_);
            needH = std::clamp(needH, minH_, maxH_);
            const int scr = DefaultScreen(dpy_);
            const int curW = DisplayWidth(dpy_, scr), curH = DisplayHeight(dpy_, scr);
            const double mmPerPxW = double(DisplayWidthMM(dpy_, scr)) / std::max(1, curW);
            const double mmPerPxH = double(DisplayHeightMM(dpy_, scr)) / std::max(1, curH);

            XErrorTrap trap(dpy_);
            XGrabServer(dpy_);
            // Grow the screen first when needed, so the new mode fits.
            if (needW > curW || needH > curH)
                XRRSetScreenSize(dpy_, root_, std::max(needW, curW), std::max(needH, curH),
                                 int(std::max(needW, curW) * mmPerPxW), int(std::max(needH, curH) * mmPerPxH));
            const Status st = XRRSetCrtcConfig(dpy_, res, crtc_, CurrentTime, ci->x, ci->y, RRMode(m.id),
                                               ci->rotation, ci->outputs, ci->noutput);
            ok = st == RRSetConfigSuccess;
            if (ok && (needW != curW || needH != curH))
                XRRSetScreenSize(dpy_, root_, needW, needH, int(needW * mmPerPxW), int(needH * mmPerPxH));
            XUngrabServer(dpy_);
            if (trap.failed())
                ok = ok && current().width == m.width;
            XRRFreeCrtcInfo(ci);
        }
        XRRFreeScreenResources(res);
        return ok;
    }

private:
    explicit RandrBackend(Display *dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {}

    bool init()
    {
        int evBase = 0, errBase = 0, major = 0, minor = 0;
        if (!XRRQueryExtension(dpy_, &evBase, &errBase) || !XRRQueryVersion(dpy_, &major, &minor))
            return false;
        if (major < 1 || (major == 1 && minor < 2))
            return false;
        if (!XRRGetScreenSizeRange(dpy_, root_, &minW_, &minH_, &maxW_, &maxH_))
            return false;

        // Bits per pixel of the default depth (24-bit colour is stored in 32 bits).
        const int depth = DefaultDepth(dpy_, DefaultScreen(dpy_));
        bpp_ = depth;
        int n = 0;
        if (XPixmapFormatValues *f = XListPixmapFormats(dpy_, &n)) {
            for (int i = 0; i < n; ++i)
                if (f[i].depth == depth)
                    bpp_ = f[i].bits_per_pixel;
            XFree(f);
        }

        XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy_, root_);
        if (!res)
            return false;
        RROutput out = XRRGetOutputPrimary(dpy_, root_);
        for (int i = 0; out == 0 && i < res->noutput; ++i) {
            if (XRROutputInfo *oi = XRRGetOutputInfo(dpy_, res, res->outputs[i])) {
                if (oi->connection == RR_Connected && oi->crtc != 0)
                    out = res->outputs[i];
                XRRFreeOutputInfo(oi);
            }
        }
        if (out != 0) {
            if (XRROutputInfo *oi = XRRGetOutputInfo(dpy_, res, out)) {
                output_ = out;
                crtc_ = oi->crtc;
                XRRFreeOutputInfo(oi);
            }
        }
        XRRFreeScreenResources(res);
        return output_ != 0 && crtc_ != 0;
    }

    Display *dpy_;
    Window root_;
    RROutput output_ = 0;
    RRCrtc crtc_ = 0;
    int bpp_ = 0;
    int minW_ = 0, minH_ = 0, maxW_ = 0, maxH_ = 0;
};

} // namespace

std::unique_ptr<DisplayModeBackend> makeSystemDisplayModeBackend()
{
    const bool onX11 = !QGuiApplication::instance() || QGuiApplication::platformName() == QLatin1String("xcb");
    if (onX11) {
        if (auto randr = RandrBackend::open())
            return randr;
    }
    return std::make_unique<CurrentModeOnly>();
}

DisplayModes &displayModes()
{
    static DisplayModes service(makeSystemDisplayModeBackend());
    return service;
}

} // namespace platform
