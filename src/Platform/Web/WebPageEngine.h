#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace lumivex::ui {

// One web page shown by the web engine. The engine (Qt WebEngine with Chromium, Qt Quick and
// a GL context behind it) is a plugin of its own, loaded when the first page is opened, so
// that a start of the app maps none of it. Made only by a WebEnginePlugin; Qt types only,
// nothing of the app's own libraries crosses this line.
class WebPageEngine {
  public:
    enum class Progress { started, succeeded, stopped, failed };
    struct Loading {
        Progress progress = Progress::started;
        int httpStatus = 0; // the page's HTTP status, when the server answered
        int errorCode = 0;
        QString errorText;
    };

    virtual ~WebPageEngine() = default;
    // The page's widget, a child of the parent it was made with.
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;

    // Every change of the page's loading, on the main thread.
    std::function<void(const Loading&)> onLoading;
};

class WebEnginePlugin {
  public:
    virtual ~WebEnginePlugin() = default;
    virtual std::unique_ptr<WebPageEngine> createPage(QWidget* parent) = 0;
};

} // namespace lumivex::ui

#define LumivexWebEnginePlugin_iid "app.lumivex.WebEnginePlugin/1"
Q_DECLARE_INTERFACE(lumivex::ui::WebEnginePlugin, LumivexWebEnginePlugin_iid)
