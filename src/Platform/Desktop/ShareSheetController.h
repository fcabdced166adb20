#pragma once

#include "DesktopHandOff.h"
#include "QrCode.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace lumivex::ui {

// The share sheet's texts in the user's language; the app supplies them.
struct ShareSheetTexts {
    QString title;
    QString copy;   // "Copy text and link"
    QString mail;   // "Send by e-mail"
    QString qrCode; // "Show QR code"
    QString close;
    QString copied;          // shown once the text is on the clipboard
    QString mailUnavailable; // shown when no mail program is set up
    QString qrCodeFailed;    // shown when the text does not fit a QR code
    QString qrCodeHint;      // under the QR code: scan it with a phone
    QString mailSubject;
};

// A desktop stand-in for a phone's share sheet, for one text item: copy it to the clipboard,
// hand it to the user's mail program, or show it as a QR code to scan with a phone. Shown
// modally over the whole window; tapping outside the card or "close" dismisses it.
class ShareSheetController : public ViewController {
    Q_OBJECT
  public:
    ShareSheetController(QString text, ShareSheetTexts texts, std::shared_ptr<DesktopHandOff> desktop,
                         QObject* parent = nullptr);

    QString text() const { return text_; }

    void copyTapped();
    void mailTapped();
    void qrCodeTapped();
    void closeTapped();

    QPushButton* copyButton() const { return copyButton_; }
    QPushButton* mailButton() const { return mailButton_; }
    QPushButton* qrCodeButton() const { return qrCodeButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    // The line under the buttons that says what happened; hidden until something did.
    QLabel* statusLabel() const { return statusLabel_; }
    // The QR code as shown (hidden until asked for) and the picture it shows.
    ImageView* qrCodeView() const { return qrCodeView_; }

    void loadView() override;

  private:
    void showStatus(const QString& line);

    QString text_;
    ShareSheetTexts texts_;
    std::shared_ptr<DesktopHandOff> desktop_;
    QPointer<QPushButton> copyButton_;
    QPointer<QPushButton> mailButton_;
    QPointer<QPushButton> qrCodeButton_;
    QPointer<QPushButton> closeButton_;
    QPointer<QLabel> statusLabel_;
    QPointer<ImageView> qrCodeView_;
    QPointer<QLabel> qrCodeHint_;
};

} // namespace lumivex::ui
