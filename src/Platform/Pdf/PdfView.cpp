#include "PdfView.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPdfSelection>
#include <QWheelEvent>

#include <algorithm>

namespace lumivex::ui {

PdfView::PdfView(QWidget* parent) : QPdfView(parent), document_(new QPdfDocument(this)) {
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setPageSpacing(12);
    setDocumentMargins(QMargins(0, 0, 0, 0));
    setFrameShape(QFrame::NoFrame);
    // The keyboard scrolls and zooms the document.
    setFocusPolicy(Qt::StrongFocus);
}

PdfView::~PdfView() {
    // The document outlives the view's own part, and closing it would notify the view.
    setDocument(nullptr);
}

Status PdfView::open(const QString& path) {
    if (!QFileInfo::exists(path))
        return Error::make(PdfReason::notFound, QStringLiteral("The document is missing"), path);
    const auto error = document_->load(path);
    if (error != QPdfDocument::Error::None || document_->pageCount() < 1) {
        setDocument(nullptr);
        return Error::make(PdfReason::unreadable, QStringLiteral("The document cannot be read"),
                           QStringLiteral("%1: error %2").arg(path).arg(int(error)));
    }
    setDocument(document_);
    QStringList pages;
    for (int i = 0; i < document_->pageCount(); ++i)
        pages << document_->getAllText(i).text().simplified();
    setAccessibleDescription(pages.join(QLatin1Char('\n')));
    return {};
}

void PdfView::zoomBy(double factor) {
    if (zoomLocked_ || !hasDocument()) return;
    // A custom zoom starts from the fitted one: the width of the view over the page's width.
    double current = zoomFactor();
    if (zoomMode() != ZoomMode::Custom) {
        const double pageWidth = document_->pagePointSize(0).width() * logicalDpiX() / 72.0;
        current = pageWidth > 0 ? viewport()->width() / pageWidth : 1.0;
    }
    setZoomMode(ZoomMode::Custom);
    setZoomFactor(std::clamp(current * factor, 0.5, 4.0));
}

void PdfView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        zoomBy(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
        event->accept();
        return;
    }
    QPdfView::wheelEvent(event);
}

void PdfView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: // Ctrl and the key that has + on it, without Shift
            zoomBy(1.25);
            return event->accept();
        case Qt::Key_Minus:
            zoomBy(1 / 1.25);
            return event->accept();
        case Qt::Key_0:
            if (!zoomLocked_) setZoomMode(ZoomMode::FitToWidth);
            return event->accept();
        default:
            break;
        }
    }
    QPdfView::keyPressEvent(event);
}

bool PdfView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomBy(1 + gesture->value());
            return true;
        }
    }
    return QPdfView::event(event);
}

} // namespace lumivex::ui
