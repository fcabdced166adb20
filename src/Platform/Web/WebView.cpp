#include "WebView.h"

#include "WebPageEngine.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Scheduler.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QPointer>
#include <QVBoxLayout>

// Qt's own (QtGui exports them; QtWebEngine's start-up uses the same pair).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lumivex::ui {

namespace {
struct EngineLoad {
    WebEnginePlugin* plugin = nullptr;
    QString problem;
};

WebEnginePlugin* loadedEngine = nullptr;

// Loaded on the first page and kept for the rest of the run: Chromium cannot be unloaded and
// started again within one process. A plugin that is missing is looked for again next time.
EngineLoad engine() {
    if (loadedEngine) return {loadedEngine, {}};
    // The engine shares its GL resources through the application's global share context,
    // which the application object makes at start when Qt::AA_ShareOpenGLContexts is set. It
    // is made here instead, as the application object would, so that a start makes no GL
    // context (and maps no GL driver) for a page that may never be opened. Without GL (the
    // offscreen platform) the context stays invalid, as it would at start; the engine then
    // renders in software.
    if (!qt_gl_global_share_context()) {
        auto* context = new QOpenGLContext(QCoreApplication::instance());
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();
        qt_gl_set_global_share_context(context);
    }
    QPluginLoader loader(WebView::enginePluginPath());
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    QObject* instance = loader.instance();
    loadedEngine = qobject_cast<WebEnginePlugin*>(instance);
    if (loadedEngine) return {loadedEngine, {}};
    return {nullptr,
            instance ? loader.fileName() + QStringLiteral(": not the app's web engine") : loader.errorString()};
}
} // namespace

bool WebView::isEngineLoaded() {
    return loadedEngine != nullptr;
}

QString WebView::enginePluginPath() {
    return paths::pluginDir() + QStringLiteral("/lumivex-webengine.so");
}

WebView::WebView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const EngineLoad loaded = engine();
    if (!loaded.plugin) {
        engineProblem_ = loaded.problem;
        return;
    }
    engine_ = loaded.plugin->createPage(this);
    column->addWidget(engine_->widget());
    engine_->onLoading = [this](const WebPageEngine::Loading& info) {
        if (!loading_) return;
        switch (info.progress) {
        case WebPageEngine::Progress::started:
            return;
        case WebPageEngine::Progress::succeeded:
            if (info.httpStatus >= 400) return finish(false, QStringLiteral("HTTP status %1").arg(info.httpStatus));
            return finish(true, {});
        case WebPageEngine::Progress::stopped:
            return finish(false, QStringLiteral("stopped"));
        case WebPageEngine::Progress::failed:
            return finish(false,
                          info.errorText.isEmpty() ? QStringLiteral("error %1").arg(info.errorCode) : info.errorText);
        }
    };
}

WebView::~WebView() {
    timeout_.cancel();
    if (engine_) engine_->onLoading = nullptr;
}

void WebView::load(const QUrl& url, double timeoutSeconds) {
    timeout_.cancel();
    loading_ = true;
    const std::uint64_t call = ++generation_;
    QPointer<WebView> self(this);
    if (!engine_) {
        // Reported on the next turn, as a page that fails to load would be.
        Scheduler::main().post([self, call] {
            if (self && self->loading_ && self->generation_ == call)
                self->finish(false, QStringLiteral("no web engine: ") + self->engineProblem_);
        });
        return;
    }
    timeout_ = Scheduler::main().after(timeoutSeconds, [self] {
        if (!self || !self->loading_) return;
        self->engine_->stop();
        self->finish(false, QStringLiteral("no answer in time"));
    });
    engine_->load(url);
}

QUrl WebView::url() const {
    return engine_ ? engine_->url() : QUrl();
}

void WebView::finish(bool ok, const QString& reason) {
    loading_ = false;
    timeout_.cancel();
    if (ok)
        Q_EMIT loadSucceeded();
    else
        Q_EMIT loadFailed(reason);
}

} // namespace lumivex::ui
