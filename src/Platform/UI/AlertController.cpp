#include "AlertController.h"

#include "Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivex::ui {

AlertController::AlertController(QString title, QString message, QObject* parent)
    : ViewController(parent), title_(std::move(title)), message_(std::move(message)) {
    modalPresentationStyle = ModalPresentationStyle::overFullScreen;
}

void AlertController::addAction(AlertAction action) {
    actions_.append(std::move(action));
}

void AlertController::loadView() {
    auto* dim = new QWidget();
    dim->setObjectName(QStringLiteral("AlertDim"));
    dim->setStyleSheet(QStringLiteral("#AlertDim { background: rgba(0, 0, 0, 90); }"));
    auto* outer = new QVBoxLayout(dim);
    outer->setAlignment(Qt::AlignCenter);
    auto* card = new QWidget(dim);
    card->setObjectName(QStringLiteral("AlertCard"));
    card->setFixedWidth(270);
    card->setStyleSheet(QStringLiteral("#AlertCard { background: #F2F2F2; border-radius: 14px; }"
                                       "QLabel { color: #1C1C1E; }"
                                       "QPushButton { border: none; border-top: 1px solid #D1D1D6; padding: 11px; "
                                       "color: #0058CC; font-size: 17px; background: transparent; }"
                                       // The focused button: a ring a person sees at a glance.
                                       "QPushButton:focus { border: 3px solid #0058CC; border-radius: 8px; "
                                       "background: #E3EDFB; padding: 9px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 18, 0, 0);
    column->setSpacing(4);
    auto* titleLabel = new QLabel(title_, card);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    bold.setPixelSize(17);
    titleLabel->setFont(bold);
    titleLabel->setContentsMargins(16, 0, 16, 0);
    column->addWidget(titleLabel);
    auto* messageLabel = new QLabel(message_, card);
    messageLabel->setObjectName(QStringLiteral("alertMessage"));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setContentsMargins(16, 0, 16, 12);
    messageLabel->setVisible(!message_.isEmpty());
    column->addWidget(messageLabel);
    // Two buttons side by side, more stacked, as the platform does.
    QBoxLayout* buttonsLayout = actions_.size() == 2 ? static_cast<QBoxLayout*>(new QHBoxLayout())
                                                     : static_cast<QBoxLayout*>(new QVBoxLayout());
    buttonsLayout->setSpacing(0);
    for (const auto& action : actions_) {
        auto* b = new QPushButton(action.title, card);
        b->setAccessibleName(action.title);
        b->setProperty("alertActionStyle", int(action.style));
        if (action.style == AlertActionStyle::cancel) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
        }
        if (action.style == AlertActionStyle::destructive) b->setStyleSheet(QStringLiteral("color: #C7001B;"));
        connect(b, &QPushButton::clicked, this, [this, handler = action.handler] {
            dismiss(true);
            if (handler) handler();
        });
        buttonsLayout->addWidget(b);
        buttons_.append(b);
    }
    column->addLayout(buttonsLayout);
    if (QPushButton* safe = safeButton()) {
        // Enter and Escape both do what cannot hurt; a destructive action is never the one a
        // stray key presses.
        Window::setEscapeControl(safe);
        card->setFocusProxy(safe);
        dim->setFocusProxy(safe);
    }
    // The card is centred at its size hint, which does not follow wrapped text: each label
    // asks for the height its lines take at the card's width, in whatever language.
    for (QLabel* label : {titleLabel, messageLabel})
        label->setMinimumHeight(label->heightForWidth(card->width()));
    outer->addWidget(card);
    setView(dim);
}

QPushButton* AlertController::safeButton() const {
    // The action that only closes; else the cancel action; else the only one; else the
    // first that destroys nothing.
    for (int i = 0; i < buttons_.size(); ++i)
        if (actions_[i].onlyCloses) return buttons_[i];
    for (int i = 0; i < buttons_.size(); ++i)
        if (actions_[i].style == AlertActionStyle::cancel) return buttons_[i];
    if (buttons_.size() == 1) return buttons_[0];
    for (int i = 0; i < buttons_.size(); ++i)
        if (actions_[i].style != AlertActionStyle::destructive) return buttons_[i];
    return nullptr;
}

void AlertController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (QPushButton* safe = safeButton())
        safe->setFocus(Qt::OtherFocusReason);
    else if (!buttons_.isEmpty())
        view()->setFocus(Qt::OtherFocusReason);
}

} // namespace lumivex::ui
