#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace lumivex {

// The app's own line for an alert, at the top of its window, where no notification service
// runs (or when the app starts and an alert of the last day is still unanswered): what
// happened, "Show" and a button that hides the line. Hidden until shown.
class WatchBanner final : public QWidget {
    Q_OBJECT
  public:
    explicit WatchBanner(QWidget* parent = nullptr);

    void showAlert(const QString& text, std::function<void()> show);
    // The watch cannot scan (why), or empty: it works.
    void showProblem(const QString& text);

    QLabel* textLabel() const { return text_; }
    QPushButton* showButton() const { return show_; }
    QPushButton* closeButton() const { return close_; }

  private:
    QPointer<QLabel> text_;
    QPointer<QPushButton> show_;
    QPointer<QPushButton> close_;
    std::function<void()> onShow_;
    bool problemShown_ = false;
};

} // namespace lumivex
