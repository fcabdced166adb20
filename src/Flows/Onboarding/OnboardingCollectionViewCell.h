#pragma once

#include "OnboardingScreen.h"

#include "Platform/UI/ImageView.h"

#include <QLabel>
#include <QPointer>

namespace lumivex {

// One onboarding page: the artwork filling the page with the title and description over it.
class OnboardingCollectionViewCell final : public QWidget {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("OnboardingCollectionViewCell");

    explicit OnboardingCollectionViewCell(QWidget* parent = nullptr);
    void configure(OnboardingScreen screen);

    ui::ImageView* imageView();
    QLabel* titleLabel();
    QLabel* subtitleLabel();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPointer<ui::ImageView> imageView_;
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> subtitleLabel_;
};

} // namespace lumivex
