#pragma once

#include "Platform/Core/Result.h"

#include <QPdfDocument>
#include <QPdfView>

namespace lumivex::ui {
enum class PdfReason { notFound = 1, unreadable };
} // namespace lumivex::ui

template <> struct lumivex::ErrorReason<lumivex::ui::PdfReason> {
    static constexpr auto domain = ErrorDomain::platform;
};

namespace lumivex::ui {

// A PDF document, its pages one below the other, scaled to the view's width and scrolled by
// the user. The pages are rendered from the document's vectors at the screen's resolution,
// so text stays sharp. Ctrl + wheel, pinch, Ctrl+plus and Ctrl+minus zoom (Ctrl+0 fits the
// width again) until the zoom is locked. A screen reader reads the document's text: it is
// the view's accessible description, page after page.
class PdfView : public QPdfView {
    Q_OBJECT
  public:
    explicit PdfView(QWidget* parent = nullptr);
    ~PdfView() override;

    // Opens a document from a file or a Qt resource (":/..."); the view shows it on success.
    Status open(const QString& path);
    QPdfDocument* pdfDocument() const { return document_; }
    bool hasDocument() const { return document_->status() == QPdfDocument::Status::Ready; }

    // Keeps the current zoom: zoom gestures no longer change it.
    void lockZoom() { zoomLocked_ = true; }
    bool isZoomLocked() const { return zoomLocked_; }

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void zoomBy(double factor);

    QPdfDocument* document_;
    bool zoomLocked_ = false;
};

} // namespace lumivex::ui
