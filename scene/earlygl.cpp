// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/earlygl.h"

#include "scene/detail.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QThread>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace scene {
namespace {

// Never destroyed. At a normal end the application's post routine takes what no view took; but
// when the process ends by exit() from within the event loop (Qt's end after the X server has
// died), static objects are destroyed after Qt's own per-thread data, and a context destroyed
// then crashes the end.
std::future<GlSurface> &madeAhead()
{
    static auto *const future = new std::future<GlSurface>;
    return *future;
}

// Set once the window system's OpenGL part is loaded on the thread that makes the context.
std::shared_future<void> &partLoaded()
{
    static auto *const future = new std::shared_future<void>;
    return *future;
}

GlSurface makeAhead(QThread *gui, const QSurfaceFormat &format, const std::function<void(Scene &)> &buildScene,
                    const std::shared_ptr<std::promise<void>> &loaded)
{
    GlSurface e;
    // Asking loads the window system's OpenGL part (and no more): from here on the window's
    // thread may show windows while the context is made.
    const bool threaded = QOpenGLContext::supportsThreadedOpenGL();
    loaded->set_value();
    if (!threaded)
        return e;
    e.context = std::make_unique<QOpenGLContext>();
    e.context->setFormat(format);
    if (!e.context->create())
        return {};
    // The driver builds what the scene's drawing needs on the first frame: one small frame of
    // the scene now saves that on the view's first one.
    e.surface = std::make_unique<QOffscreenSurface>();
    e.surface->setFormat(e.context->format());
    e.surface->create();
    if (e.surface->isValid() && e.context->makeCurrent(e.surface.get())) {
        auto *f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(e.context.get());
        if (f && f->initializeOpenGLFunctions()) {
            Scene scene;
            if (buildScene)
                buildScene(scene);
            QImage image(QSize(64, 48), QImage::Format_RGB32);
            std::unique_ptr<QOpenGLFramebufferObject> fbo;
            drawScene(f, fbo, scene,
                      projectionFor(kDesignFocalLength, image.width(), image.height(), kDesignPixelsPerInch), image);
            fbo.reset(); // while its context is current
        }
        e.context->doneCurrent();
    }
    // Everything made here lives on with the window's thread; the context's group, too, which
    // is deleted later on its own thread, and this one has no event loop.
    e.surface->moveToThread(gui);
    e.context->shareGroup()->moveToThread(gui);
    e.context->moveToThread(gui);
    return e;
}

} // namespace

GlSurface takeOpenGlMadeAhead()
{
    return madeAhead().valid() ? madeAhead().get() : GlSurface{};
}

void prepareOpenGl(std::function<void(Scene &)> buildScene)
{
    // On X11, where the window system's OpenGL part loads with the first context made; it loads
    // on that thread while this one builds the window (with no native window yet). There an
    // offscreen surface is a pixel buffer of the server, which any thread may make.
    if (madeAhead().valid() || !QCoreApplication::instance() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto loaded = std::make_shared<std::promise<void>>();
    partLoaded() = loaded->get_future().share();
    madeAhead() = std::async(std::launch::async, makeAhead, QCoreApplication::instance()->thread(),
                             QSurfaceFormat::defaultFormat(), std::move(buildScene), loaded);
    // Not taken by any view (a run that ends early): it goes with the application, on its thread.
    qAddPostRoutine([] { const GlSurface leftOver = takeOpenGlMadeAhead(); });
}

void waitForOpenGl()
{
    if (madeAhead().valid())
        madeAhead().wait();
}

void waitForOpenGlPart()
{
    if (partLoaded().valid())
        partLoaded().wait();
}

void keepGlDriverForLeakCheck()
{
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                static_cast<std::vector<std::string> *>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    // Loaded once more, never to be unloaded; nothing else changes.
    for (const std::string &d : drivers)
        dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

} // namespace scene
