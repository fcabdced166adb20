#pragma once

#include "Platform/UI/ViewController.h"
#include "Platform/Web/WebView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include <optional>

namespace lumivex {

// A page of the product's web site (privacy policy, terms of use). The copy that comes with
// the app is shown at once and the site's page replaces it once it has loaded, so the screen
// is never empty offline. When the address is not valid, or the page does not come, a line
// at the top says so and names the address.
class WebViewController : public ui::ViewController {
    Q_OBJECT
  public:
    static constexpr double timeoutSeconds = 60;

    // `localPage`: the page's HTML as it ships with the app (may be empty).
    explicit WebViewController(std::optional<QString> urlString, QString localPage = {}, QObject* parent = nullptr);

    std::optional<QString> urlString;

    // The web view, made once the screen has first painted and only when there is a valid
    // address (webViewCreated then).
    ui::WebView* webView() const { return webView_; }
    QTextBrowser* localPageView() const { return localPage_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QPushButton* doneButton() const { return doneButton_; }
    // Whether the site's page has replaced the local copy.
    bool isShowingWebPage() const;

    void doneTapped();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  Q_SIGNALS:
    void webViewCreated();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startWebPage();
    void showStatus(const QString& line);
    void webPageLoaded();
    void webPageFailed(const QString& reason);
    QString addressText() const;

    QString localHtml_;
    QUrl siteUrl_;
    QPointer<QWidget> pages_;
    QPointer<ui::WebView> webView_;
    QPointer<QTextBrowser> localPage_;
    QPointer<QLabel> statusLabel_;
    QPointer<QPushButton> doneButton_;
};

} // namespace lumivex
