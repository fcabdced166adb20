#include "ShareSheetController.h"

#include "Platform/Core/Console.h"
#include "Platform/UI/BackdropView.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lumivex::ui {

namespace {

QPushButton* sheetButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ShareSheetController::ShareSheetController(QString text, ShareSheetTexts texts, std::shared_ptr<DesktopHandOff> desktop,
                                           QObject* parent)
    : ViewController(parent), text_(std::move(text)), texts_(std::move(texts)), desktop_(std::move(desktop)) {
    modalPresentationStyle = ModalPresentationStyle::overFullScreen;
}

void ShareSheetController::loadView() {
    auto* backdrop = new BackdropView(QColor(0, 0, 0, 90));
    connect(backdrop, &BackdropView::tapped, this, &ShareSheetController::closeTapped);
    auto* outer = new QVBoxLayout(backdrop);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addStretch(1);

    auto* card = new QWidget(backdrop);
    card->setObjectName(QStringLiteral("shareCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#shareCard { background: white; border-radius: 16px; }"
                                       "QLabel { background: transparent; color: #1C1C1E; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* title = new QLabel(texts_.title, card);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setWordWrap(true);
    column->addWidget(title);

    auto* preview = new QLabel(text_, card);
    preview->setObjectName(QStringLiteral("sharePreview"));
    preview->setWordWrap(true);
    preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview->setAccessibleName(text_);
    column->addWidget(preview);

    copyButton_ = sheetButton(texts_.copy, card);
    mailButton_ = sheetButton(texts_.mail, card);
    qrCodeButton_ = sheetButton(texts_.qrCode, card);
    for (auto* button : {copyButton_.data(), mailButton_.data(), qrCodeButton_.data()})
        column->addWidget(button);
    connect(copyButton_, &QPushButton::clicked, this, &ShareSheetController::copyTapped);
    connect(mailButton_, &QPushButton::clicked, this, &ShareSheetController::mailTapped);
    connect(qrCodeButton_, &QPushButton::clicked, this, &ShareSheetController::qrCodeTapped);

    statusLabel_ = new QLabel(card);
    statusLabel_->setObjectName(QStringLiteral("shareStatus"));
    statusLabel_->setWordWrap(true);
    statusLabel_->hide();
    column->addWidget(statusLabel_);

    qrCodeView_ = new ImageView(card);
    qrCodeView_->contentMode = ContentMode::scaleAspectFit;
    qrCodeView_->setAccessibleName(texts_.qrCode);
    qrCodeView_->hide();
    column->addWidget(qrCodeView_, 0, Qt::AlignHCenter);
    qrCodeHint_ = new QLabel(texts_.qrCodeHint, card);
    qrCodeHint_->setWordWrap(true);
    qrCodeHint_->setAlignment(Qt::AlignCenter);
    qrCodeHint_->hide();
    column->addWidget(qrCodeHint_);

    closeButton_ = sheetButton(texts_.close, card);
    connect(closeButton_, &QPushButton::clicked, this, &ShareSheetController::closeTapped);
    column->addWidget(closeButton_);

    outer->addWidget(card);
    setView(backdrop);
}

void ShareSheetController::showStatus(const QString& line) {
    statusLabel_->setText(line);
    statusLabel_->setAccessibleName(line);
    statusLabel_->show();
}

void ShareSheetController::copyTapped() {
    desktop_->copyToClipboard(text_);
    showStatus(texts_.copied);
}

void ShareSheetController::mailTapped() {
    if (!desktop_->canSendMail()) {
        console::print("Mail services are not available");
        showStatus(texts_.mailUnavailable);
        return;
    }
    const Status sent = desktop_->sendMail(MailMessage{{}, texts_.mailSubject, text_, {}});
    if (!sent) {
        console::print(QStringLiteral("Failed to send email: ") + sent.error().description());
        showStatus(texts_.mailUnavailable);
        return;
    }
    closeTapped();
}

void ShareSheetController::qrCodeTapped() {
    const auto code = QrCode::encode(text_);
    if (!code) {
        console::print(QStringLiteral("QR code: ") + code.error().description());
        showStatus(texts_.qrCodeFailed);
        return;
    }
    // Whole pixels per module, shown unscaled, so every module stays sharp for a phone's
    // camera: five where the window has room, fewer on a small one. The code stands for the
    // text, whose preview gives it its room.
    if (auto* preview = view()->findChild<QLabel*>(QStringLiteral("sharePreview"))) preview->hide();
    QWidget* card = qrCodeView_->parentWidget();
    const int modules = code->image(1).width();
    const int hint = qrCodeHint_->heightForWidth(card->width() - 32) + 10;
    const int roomHigh = view()->height() - 24 - card->sizeHint().height() - hint - 10;
    const int roomWide = card->width() - 32;
    const int scale = std::clamp(std::min(roomHigh, roomWide) / std::max(1, modules), 2, 5);
    const QImage picture = code->image(scale);
    qrCodeView_->setImage(picture);
    qrCodeView_->setFixedSize(picture.size());
    qrCodeView_->show();
    qrCodeHint_->show();
}

void ShareSheetController::closeTapped() {
    dismiss(true);
}

} // namespace lumivex::ui
