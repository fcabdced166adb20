#pragma once

#include "Platform/Core/Cancellable.h"

#include <QUrl>
#include <QWidget>

#include <memory>

namespace lumivex::ui {

class WebPageEngine;

// A web page on Qt WebEngine. load() reports once per call: loadSucceeded when the page
// arrived (an HTTP error status counts as a failure), loadFailed with the reason when it
// did not, also when nothing came within the time-out.
//
// The engine is a plugin (WebPageEngine.h) loaded when the first page is made, never at the
// app's start. Without it, every load fails at once and engineProblem() says what is missing.
class WebView : public QWidget {
    Q_OBJECT
  public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void load(const QUrl& url, double timeoutSeconds);
    QUrl url() const;
    bool isLoading() const { return loading_; }
    // Empty when the engine is there; else the plugin file that could not be loaded and why.
    QString engineProblem() const { return engineProblem_; }

    // The engine's plugin file, where the app looks for it.
    static QString enginePluginPath();
    // Whether a page of this run has loaded the engine already.
    static bool isEngineLoaded();

  Q_SIGNALS:
    void loadSucceeded();
    void loadFailed(const QString& reason);

  private:
    void finish(bool ok, const QString& reason);

    std::unique_ptr<WebPageEngine> engine_;
    QString engineProblem_;
    TimerHandle timeout_;
    bool loading_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace lumivex::ui
