#pragma once

#include "Platform/Core/Cancellable.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QWebEngineLoadingInfo;

namespace lumivex::ui {

// A web page on Qt WebEngine. load() reports once per call: loadSucceeded when the page
// arrived (an HTTP error status counts as a failure), loadFailed with the reason when it
// did not, also when nothing came within the time-out.
class WebView : public QWidget {
    Q_OBJECT
  public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void load(const QUrl& url, double timeoutSeconds);
    QUrl url() const;
    bool isLoading() const { return loading_; }

  Q_SIGNALS:
    void loadSucceeded();
    void loadFailed(const QString& reason);

  private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void finish(bool ok, const QString& reason);

    QPointer<QWebEngineView> engine_;
    TimerHandle timeout_;
    bool loading_ = false;
};

} // namespace lumivex::ui
