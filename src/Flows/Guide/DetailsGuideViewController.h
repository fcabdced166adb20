#pragma once

#include "Platform/Pdf/PdfView.h"
#include "Platform/UI/ViewController.h"

#include <QLabel>
#include <QPointer>

namespace lumivex {

// A guide's page: its PDF document fitted to the width of the screen, scrolled by the user,
// in the user's language where the app has it.
class DetailsGuideViewController : public ui::ViewController {
    Q_OBJECT
  public:
    explicit DetailsGuideViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void handleBackButton();

    QString pdfName;
    ui::PdfView* pdfView() const { return pdfView_; }
    // Shown instead of the document when it cannot be opened.
    QLabel* failureLabel() const { return failureLabel_; }

  private:
    QPointer<ui::PdfView> pdfView_;
    QPointer<QLabel> failureLabel_;
};

} // namespace lumivex
