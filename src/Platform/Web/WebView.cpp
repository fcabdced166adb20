#include "WebView.h"

#include "Platform/Core/Scheduler.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace lumivex::ui {

WebView::WebView(QWidget* parent) : QWidget(parent) {
    engine_ = new QWebEngineView(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(engine_);
    connect(engine_->page(), &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
}

WebView::~WebView() {
    timeout_.cancel();
}

void WebView::load(const QUrl& url, double timeoutSeconds) {
    timeout_.cancel();
    loading_ = true;
    QPointer<WebView> self(this);
    timeout_ = Scheduler::main().after(timeoutSeconds, [self] {
        if (!self || !self->loading_) return;
        self->engine_->stop();
        self->finish(false, QStringLiteral("no answer in time"));
    });
    engine_->load(url);
}

QUrl WebView::url() const {
    return engine_->url();
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (!loading_) return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400)
            return finish(false, QStringLiteral("HTTP status %1").arg(info.errorCode()));
        return finish(true, {});
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return finish(false, QStringLiteral("stopped"));
    case QWebEngineLoadingInfo::LoadFailedStatus:
        return finish(false, info.errorString().isEmpty() ? QStringLiteral("error %1").arg(info.errorCode())
                                                          : info.errorString());
    }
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
