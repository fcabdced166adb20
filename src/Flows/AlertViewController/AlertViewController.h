#pragma once

#include "AlertSource.h"
#include "RatingView.h"
#include "RatingViewDelegate.h"

#include "Manager/Mail/MailComposer.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Desktop/DesktopHandOff.h"
#include "Platform/UI/BackdropView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QUrl>

#include <memory>

namespace lumivex {

// The app's own rating dialog: "Do You Like This App?" over the dimmed screen. "Yes" leads to
// the store (from the settings: its review page; from the scanner home screen: the platform's
// review prompt); "No" turns the card to "Share Your Dislikes With Us", whose "Yes" hands a
// support mail to the user's mail program. A tap outside the card closes it.
class Scheduler;

class AlertViewController : public ui::ViewController, public RatingViewDelegate {
    Q_OBJECT
  public:
    AlertViewController(AlertSource source, std::shared_ptr<MailComposer> mailComposer,
                        std::shared_ptr<DesktopHandOff> desktop, QUrl writeReviewPage, Scheduler& scheduler,
                        QObject* parent = nullptr);
    ~AlertViewController() override;

    AlertSource source = AlertSource::homeScreen;
    bool isNegativeFeedback = false;

    ui::BackdropView* backView();
    RatingView* ratingView();

    void yesButtonTapped() override;
    void noButtonTapped() override;
    void backViewTapped();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

  private:
    void close();
    void layoutCard(int height);

    std::shared_ptr<MailComposer> mailComposer_;
    std::shared_ptr<DesktopHandOff> desktop_;
    QUrl writeReviewPage_;
    Scheduler& scheduler_;
    // Handed to the mail composer as its delegate: it goes with this dialog.
    std::shared_ptr<MailComposeDelegate> closer_;
    QPointer<ui::BackdropView> backView_;
    QPointer<RatingView> ratingView_;
    TimerHandle growth_;
    int cardHeight_ = RatingView::likeHeight;
};

} // namespace lumivex
