#include "AlertController.h"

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
                                       "color: #0A84FF; font-size: 17px; background: transparent; }"));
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
        if (action.style == AlertActionStyle::destructive) b->setStyleSheet(QStringLiteral("color: #FF3B30;"));
        connect(b, &QPushButton::clicked, this, [this, handler = action.handler] {
            dismiss(true);
            if (handler) handler();
        });
        buttonsLayout->addWidget(b);
        buttons_.append(b);
    }
    column->addLayout(buttonsLayout);
    // The card is centred at its size hint, which does not follow wrapped text: each label
    // asks for the height its lines take at the card's width, in whatever language.
    for (QLabel* label : {titleLabel, messageLabel})
        label->setMinimumHeight(label->heightForWidth(card->width()));
    outer->addWidget(card);
    setView(dim);
}

} // namespace lumivex::ui
