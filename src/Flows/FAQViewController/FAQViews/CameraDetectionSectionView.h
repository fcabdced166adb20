#pragma once

#include "FAQStepsPanelView.h"
#include "SectionType.h"

#include <vector>

namespace lumivex {

// The camera (lens) detection: what the camera tab's filters do, then its two steps.
class CameraDetectionSectionView : public FAQStepsPanelView {
    Q_OBJECT
  public:
    explicit CameraDetectionSectionView(QWidget* parent = nullptr);

    const std::vector<SectionType> sections{CameraDetectionIntro{},
                                            HowToUseSteps{CameraDetectionOption::first, CameraDetectionOption::second}};

    int numberOfSections(ui::TableView*) override { return int(sections.size()); }
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath indexPath) override;
};

} // namespace lumivex
