#include "ListDetailSplit.h"

#include "Platform/UI/NavigationController.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace lumivex {

namespace {
// Read by the navigation's column: from this width on, the screen takes the whole window.
constexpr const char* splitWidthProperty = "lumivexSplitWidth";
constexpr int headerHeight = 52;
constexpr int headerInset = 16;
constexpr int minimumList = 360;
constexpr int maximumList = 480;

// The first control in `root` that Tab would stop at, in the order of the focus chain.
QWidget* firstFocusable(QWidget* root) {
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (!root->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled()) return w;
    }
    return nullptr;
}
} // namespace

bool ListDetailSplit::isInPane(const QObject* details) {
    return details && details->property(inPaneProperty).toBool();
}

ListDetailSplit::ListDetailSplit(ui::ViewController* owner, QWidget* list)
    : QObject(owner), owner_(owner), list_(list) {
    QWidget* root = owner_->view();
    root->setProperty(splitWidthProperty, splitWidth);

    pane_ = new QWidget(root);
    pane_->setObjectName(QStringLiteral("detailPane"));
    pane_->setAttribute(Qt::WA_StyledBackground, true);
    pane_->setStyleSheet(QStringLiteral("#detailPane { background: %1; border-left: 1px solid %2; }")
                             .arg(Colors::mainWhite().name(), Colors::lightGray().name()));
    pane_->installEventFilter(this);

    header_ = new QWidget(pane_);
    header_->setObjectName(QStringLiteral("detailPaneHeader"));
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(headerInset, 0, headerInset, 0);
    title_ = new QLabel(header_);
    title_->setObjectName(QStringLiteral("detailPaneTitle"));
    title_->setFont(Fonts::semibold(17));
    title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    row->addWidget(title_, 1);
    headerItems_ = new QHBoxLayout();
    headerItems_->setSpacing(8);
    row->addLayout(headerItems_);

    placeholder_ = new QLabel(L10n::splitChooseRow(), pane_);
    placeholder_->setObjectName(QStringLiteral("detailPanePlaceholder"));
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setWordWrap(true);
    placeholder_->setFont(Fonts::regular(15));
    placeholder_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    updateVisibility();
}

ListDetailSplit::~ListDetailSplit() = default;

bool ListDetailSplit::isSplit() const {
    return active_ && owner_->isViewLoaded() && owner_->view()->width() >= splitWidth;
}

void ListDetailSplit::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    layout();
}

QRect ListDetailSplit::listArea() const {
    const QRect all = owner_->view()->rect();
    if (!isSplit()) return all;
    const int w = std::clamp(all.width() * 2 / 5, minimumList, maximumList);
    return {0, 0, w, all.height()};
}

void ListDetailSplit::layout() {
    if (!pane_) return;
    if (!isSplit() && details_) close();
    updateVisibility();
    if (!isSplit()) return;
    const QRect all = owner_->view()->rect();
    const QRect list = listArea();
    pane_->setGeometry(list.right() + 1, 0, all.width() - list.width(), all.height());
    const int w = pane_->width();
    header_->setGeometry(0, 0, w, headerHeight);
    const QRect body(0, headerHeight, w, std::max(0, pane_->height() - headerHeight));
    placeholder_->setGeometry(body.adjusted(headerInset, 0, -headerInset, 0));
    if (details_ && details_->isViewLoaded()) details_->view()->setGeometry(body);
}

void ListDetailSplit::updateVisibility() {
    const bool split = isSplit();
    pane_->setVisible(split);
    header_->setVisible(split && details_);
    placeholder_->setVisible(split && !details_);
}

void ListDetailSplit::open(ui::ViewController* details) {
    if (!details) return;
    if (!isSplit()) {
        if (auto* nav = owner_->navigationController())
            nav->pushViewController(details, true);
        else
            details->deleteLater();
        return;
    }
    close();
    details->setProperty(inPaneProperty, true);
    details->setParent(owner_);
    details_ = details;
    details->beginAppearance(true, false);
    QWidget* view = details->view();
    view->setParent(pane_);
    view->show();
    connect(details, &ui::ViewController::navigationItemChanged, this, &ListDetailSplit::refreshHeader);
    details->endAppearance(true, false);
    refreshHeader();
    updateVisibility();
    layout();
    pane_->raise();
    if (list_)
        if (QWidget* first = firstFocusable(pane_)) QWidget::setTabOrder(list_, first);
}

void ListDetailSplit::close() {
    if (!details_) return;
    QPointer<ui::ViewController> gone = details_;
    details_ = nullptr;
    disconnect(gone, nullptr, this, nullptr);
    // The header's buttons are the details' own: they go with the details' view.
    while (QLayoutItem* item = headerItems_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            if (gone->isViewLoaded()) w->setParent(gone->view());
        }
        delete item;
    }
    gone->beginAppearance(false, false);
    gone->endAppearance(false, false);
    if (gone->isViewLoaded()) gone->view()->hide();
    gone->deleteLater();
    refreshHeader();
    updateVisibility();
}

void ListDetailSplit::refreshHeader() {
    if (!title_) return;
    title_->setText(details_ ? details_->title() : QString());
    if (!details_) return;
    std::vector<QWidget*> wanted;
    for (const auto& item : details_->navigationItem().rightBarButtonItems)
        if (item.customView) wanted.push_back(item.customView);
    for (int i = headerItems_->count() - 1; i >= 0; --i) {
        QWidget* w = headerItems_->itemAt(i)->widget();
        if (w && std::find(wanted.begin(), wanted.end(), w) == wanted.end()) {
            headerItems_->removeWidget(w);
            w->hide();
            w->setParent(details_->view());
        }
    }
    for (QWidget* w : wanted) {
        if (headerItems_->indexOf(w) < 0) headerItems_->addWidget(w);
        w->show();
    }
}

bool ListDetailSplit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pane_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && key->key() == Qt::Key_Escape && list_ && list_->isVisible()) {
            list_->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumivex
