// The web engine plugin: Qt WebEngine behind the small WebPageEngine interface. Built as a
// module of its own (lib/lumivex/lumivex-webengine.so) and loaded by ui::WebView when the
// first web page is opened. It uses Qt alone, no library of the app.
#include "WebPageEngine.h"

#include <QObject>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace lumivex::ui {

namespace {

class QtWebEnginePage final : public WebPageEngine {
  public:
    explicit QtWebEnginePage(QWidget* parent) : view_(new QWebEngineView(parent)) {
        connection_ = QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, view_,
                                       [this](const QWebEngineLoadingInfo& info) { report(info); });
    }
    ~QtWebEnginePage() override { QObject::disconnect(connection_); }

    QWidget* widget() const override { return view_; }
    void load(const QUrl& url) override {
        if (view_) view_->load(url);
    }
    void stop() override {
        if (view_) view_->stop();
    }
    QUrl url() const override { return view_ ? view_->url() : QUrl(); }

  private:
    void report(const QWebEngineLoadingInfo& info) {
        if (!onLoading) return;
        Loading loading;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            loading.progress = Progress::started;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            loading.progress = Progress::succeeded;
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            loading.progress = Progress::stopped;
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            loading.progress = Progress::failed;
            break;
        }
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) loading.httpStatus = info.errorCode();
        loading.errorCode = info.errorCode();
        loading.errorText = info.errorString();
        onLoading(loading);
    }

    QPointer<QWebEngineView> view_;
    QMetaObject::Connection connection_;
};

} // namespace

class QtWebEnginePlugin final : public QObject, public WebEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LumivexWebEnginePlugin_iid)
    Q_INTERFACES(lumivex::ui::WebEnginePlugin)
  public:
    std::unique_ptr<WebPageEngine> createPage(QWidget* parent) override {
        return std::make_unique<QtWebEnginePage>(parent);
    }
};

} // namespace lumivex::ui

#include "WebEnginePage.moc"
