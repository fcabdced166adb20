#include "DetailsGuideViewController.h"

#include "Platform/Core/Console.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/NavigationController.h"
#include "UI/Controls/Buttons.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QVBoxLayout>

namespace lumivex {

DetailsGuideViewController::DetailsGuideViewController(QObject* parent) : ui::ViewController(parent) {}

void DetailsGuideViewController::viewDidLoad() {
    auto* v = view();
    v->setStyleSheet(QStringLiteral("background: white;"));
    auto* column = new QVBoxLayout(v);
    column->setContentsMargins(0, 0, 0, 0);
    pdfView_ = new ui::PdfView(v);
    column->addWidget(pdfView_);
    failureLabel_ = new QLabel(v);
    failureLabel_->setWordWrap(true);
    failureLabel_->setAlignment(Qt::AlignCenter);
    failureLabel_->setFont(Fonts::regular(17));
    failureLabel_->setStyleSheet(QStringLiteral("color: %1; padding: 24px;").arg(Colors::textGray().name()));
    failureLabel_->hide();
    column->addWidget(failureLabel_);

    const QString path = ResourceBundle::documentPath(pdfName, QStringLiteral("pdf"), Catalogue::language());
    const Status opened =
        path.isEmpty() ? Status(Error::make(ui::PdfReason::notFound, QStringLiteral("missing"))) : pdfView_->open(path);
    if (!opened) {
        console::print(QStringLiteral("Failed to load PDF with name: ") + pdfName);
        pdfView_->hide();
        failureLabel_->setText(L10n::guideDocumentMissing());
        failureLabel_->show();
    }
}

void DetailsGuideViewController::viewWillAppear(bool) {
    auto* back = new Buttons(ButtonKind::back);
    connect(back, &QPushButton::clicked, this, &DetailsGuideViewController::handleBackButton);
    navigationItem().hidesBackButton = true;
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(back)};
    updateNavigationBar();
}

void DetailsGuideViewController::viewDidAppear(bool) {
    // The page opens fitted to the width; the keyboard reads and zooms it from the start.
    if (pdfView_->isVisible()) pdfView_->setFocus(Qt::OtherFocusReason);
}

void DetailsGuideViewController::viewDidDisappear(bool) {
    // Left for another tab: the guide tab shows its list when it comes back.
    if (auto* nav = navigationController(); nav && nav->viewControllers().contains(this)) nav->popViewController(true);
}

void DetailsGuideViewController::handleBackButton() {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

} // namespace lumivex
