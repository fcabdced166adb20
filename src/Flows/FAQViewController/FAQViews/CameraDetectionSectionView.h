#pragma once

#include "FAQPanelView.h"
#include "SectionType.h"

#include <vector>

namespace lumivex {

// The camera (lens) detection: what the camera tab's filters do, then its two steps.
class CameraDetectionSectionView : public FAQPanelView, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
  public:
    explicit CameraDetectionSectionView(QWidget* parent = nullptr);

    const std::vector<SectionType> sections{CameraDetectionIntro{},
                                            HowToUseSteps{CameraDetectionOption::first, CameraDetectionOption::second}};
    ui::TableView* tableView() const { return tableView_; }

    int numberOfSections(ui::TableView*) override { return int(sections.size()); }
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath indexPath) override;
    QWidget* viewForHeader(ui::TableView*, int) override { return new QWidget(); }
    int heightForHeader(ui::TableView*, int) override { return 0; }

  protected:
    void reloadList() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ui::TableView* tableView_;
};

} // namespace lumivex
