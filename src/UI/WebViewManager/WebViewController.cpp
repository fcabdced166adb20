#include "WebViewController.h"

#include "Platform/Core/Console.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Controls/SeparatorView.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace lumivex {

namespace {
// Only the web's own schemes: a product setting must not open local files or programs.
std::optional<QUrl> webAddress(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) return std::nullopt;
    return url;
}
} // namespace

WebViewController::WebViewController(std::optional<QString> urlString, QString localPage, QObject* parent)
    : ui::ViewController(parent), urlString(std::move(urlString)), localHtml_(std::move(localPage)) {}

void WebViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName(QStringLiteral("webPageScreen"));
    root->setStyleSheet(QStringLiteral("#webPageScreen { background: %1; }").arg(Colors::mainWhite().name()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(16, 8, 16, 8);
    bar->addStretch(1);
    doneButton_ = TitleBarView::textButton(L10n::webPageDone(), root);
    connect(doneButton_, &QPushButton::clicked, this, &WebViewController::doneTapped);
    bar->addWidget(doneButton_);
    column->addLayout(bar);
    column->addWidget(new SeparatorView(root));

    statusLabel_ = new QLabel(root);
    statusLabel_->setObjectName(QStringLiteral("webPageStatus"));
    statusLabel_->setWordWrap(true);
    statusLabel_->setFont(Fonts::regular(14));
    statusLabel_->setContentsMargins(16, 8, 16, 8);
    statusLabel_->setStyleSheet(
        QStringLiteral("background: %1; color: %2;").arg(Colors::lightRed().name(), Colors::textMain().name()));
    statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLabel_->hide();
    column->addWidget(statusLabel_);

    pages_ = new QWidget(root);
    auto* stack = new QStackedLayout(pages_);
    localPage_ = new QTextBrowser(pages_);
    localPage_->setFrameShape(QFrame::NoFrame);
    localPage_->setOpenExternalLinks(false);
    localPage_->setOpenLinks(false);
    localPage_->document()->setDocumentMargin(16);
    localPage_->setFont(Fonts::regular(15));
    stack->addWidget(localPage_);
    column->addWidget(pages_, 1);
    setView(root);
}

void WebViewController::viewDidLoad() {
    localPage_->setHtml(localHtml_);
    const auto url = webAddress(urlString);
    if (!url) {
        if (urlString) {
            console::print(QStringLiteral("Web page: not a web address: ") + *urlString);
            showStatus(localHtml_.isEmpty() ? L10n::webPageUnavailable().arg(*urlString)
                                            : L10n::webPageInvalid().arg(*urlString));
        }
        return;
    }
    // The copy that comes with the app is painted first; the web engine (a plugin that starts
    // Chromium, which takes a while) is loaded on the turn of the main loop after that paint.
    siteUrl_ = *url;
    view()->installEventFilter(this);
}

bool WebViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Paint && !siteUrl_.isEmpty() && !webView_) {
        view()->removeEventFilter(this);
        QTimer::singleShot(0, this, &WebViewController::startWebPage);
    }
    return ui::ViewController::eventFilter(watched, event);
}

void WebViewController::startWebPage() {
    if (webView_ || !pages_) return;
    webView_ = new ui::WebView(pages_);
    static_cast<QStackedLayout*>(pages_->layout())->addWidget(webView_);
    connect(webView_, &ui::WebView::loadSucceeded, this, &WebViewController::webPageLoaded);
    connect(webView_, &ui::WebView::loadFailed, this, &WebViewController::webPageFailed);
    Q_EMIT webViewCreated();
    webView_->load(siteUrl_, timeoutSeconds);
}

bool WebViewController::isShowingWebPage() const {
    return webView_ && pages_ && static_cast<QStackedLayout*>(pages_->layout())->currentWidget() == webView_;
}

QString WebViewController::addressText() const {
    return urlString.value_or(QString());
}

void WebViewController::webPageLoaded() {
    static_cast<QStackedLayout*>(pages_->layout())->setCurrentWidget(webView_);
    statusLabel_->hide();
}

void WebViewController::webPageFailed(const QString& reason) {
    console::print(QStringLiteral("Web page: %1 could not be loaded: %2").arg(addressText(), reason));
    if (webView_ && !webView_->engineProblem().isEmpty())
        return showStatus(L10n::webPageEngineMissing().arg(ui::WebView::enginePluginPath()));
    showStatus(localHtml_.isEmpty() ? L10n::webPageUnavailable().arg(addressText())
                                    : L10n::webPageOffline().arg(addressText()));
}

void WebViewController::showStatus(const QString& line) {
    statusLabel_->setText(line);
    statusLabel_->setAccessibleName(line);
    statusLabel_->show();
}

void WebViewController::doneTapped() {
    dismiss(true);
}

void WebViewController::viewWillAppear(bool) {
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
}

void WebViewController::viewWillDisappear(bool) {
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
}

} // namespace lumivex
