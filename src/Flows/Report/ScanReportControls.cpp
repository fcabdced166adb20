#include "ScanReportControls.h"

#include "ReportBar.h"

#include "UI/Controls/BaseButton.h"

#include <QWidget>

namespace lumivex {

ScanReportControls::ScanReportControls(QWidget* view, std::shared_ptr<SaveFileDialog> dialog, Scheduler& scheduler,
                                       ReportSaver::Read read, std::function<void()> relayout)
    : QObject(view), bar_(new ReportBar(false, view)) {
    bar_->setAutoFillBackground(true);
    saver_ = new ReportSaver(std::move(dialog), bar_, scheduler, this);
    connect(bar_->saveButton(), &QPushButton::clicked, this, [this, read = std::move(read)] { saver_->save(read); });
    connect(bar_, &ReportBar::heightChanged, this, [relayout = std::move(relayout)] {
        if (relayout) relayout();
    });
    bar_->show();
    bar_->raise();
}

QRect ScanReportControls::placeAtBottom(const QRect& area) const {
    if (!bar_) return area;
    const int height = bar_->heightForWidth(area.width());
    bar_->setGeometry(area.x(), area.bottom() + 1 - height, area.width(), height);
    return QRect(area.x(), area.y(), area.width(), std::max(0, area.height() - height));
}

} // namespace lumivex
