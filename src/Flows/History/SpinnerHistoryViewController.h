#pragma once

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

namespace lumivex {

// The short "loading" veil over the history: a faint dark cover with a large spinner in the
// middle, shown for a second each time the history appears.
class SpinnerHistoryViewController : public ui::ViewController {
    Q_OBJECT
  public:
    explicit SpinnerHistoryViewController(QObject* parent = nullptr);

    void loadView() override;
    void viewDidLayoutSubviews() override;

    ui::ActivityIndicatorView* spinner() const { return spinner_; }

  private:
    QPointer<ui::ActivityIndicatorView> spinner_;
};

} // namespace lumivex
