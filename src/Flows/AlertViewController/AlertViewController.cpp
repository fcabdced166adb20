#include "AlertViewController.h"

#include "StoreReviewPage.h"

#include "Platform/Core/Scheduler.h"
#include "Platform/UI/ViewAnimation.h"
#include "UI/Mail/HandOffAlert.h"
#include "UI/Theme/Colors.h"

#include <algorithm>

namespace lumivex {

namespace {

class DialogCloser final : public MailComposeDelegate {
  public:
    explicit DialogCloser(AlertViewController* dialog) : dialog_(dialog) {}
    void mailComposerDidFinish() override {
        if (dialog_) dialog_->dismiss(false);
    }

  private:
    QPointer<AlertViewController> dialog_;
};

// The screen on top of `screen`'s presentations, where a further alert can be shown.
ui::ViewController* topmost(ui::ViewController* screen) {
    while (screen && screen->presentedViewController())
        screen = screen->presentedViewController();
    return screen;
}

} // namespace

AlertViewController::AlertViewController(AlertSource source, std::shared_ptr<MailComposer> mailComposer,
                                         std::shared_ptr<DesktopHandOff> desktop, QUrl writeReviewPage,
                                         Scheduler& scheduler, QObject* parent)
    : ui::ViewController(parent), source(source), mailComposer_(std::move(mailComposer)), desktop_(std::move(desktop)),
      writeReviewPage_(std::move(writeReviewPage)), scheduler_(scheduler),
      closer_(std::make_shared<DialogCloser>(this)) {
    modalPresentationStyle = ui::ModalPresentationStyle::overFullScreen;
}

AlertViewController::~AlertViewController() {
    growth_.cancel();
}

ui::BackdropView* AlertViewController::backView() {
    view();
    return backView_;
}

RatingView* AlertViewController::ratingView() {
    view();
    return ratingView_;
}

void AlertViewController::loadView() {
    QColor dim = Colors::textMain();
    dim.setAlphaF(0.4);
    backView_ = new ui::BackdropView(dim);
    ratingView_ = new RatingView(backView_);
    setView(backView_);
}

void AlertViewController::viewDidLoad() {
    ratingView_->delegate = this;
    connect(backView_, &ui::BackdropView::tapped, this, &AlertViewController::backViewTapped);
}

void AlertViewController::viewDidLayoutSubviews() {
    if (ratingView_) layoutCard(cardHeight_);
}

void AlertViewController::layoutCard(int height) {
    const QRect bounds = view()->rect();
    const int width = std::min(RatingView::cardWidth, bounds.width() - 16);
    height = std::max(height, ratingView_->heightFor(width));
    ratingView_->setGeometry(bounds.center().x() - width / 2, bounds.center().y() - height / 2, width, height);
}

void AlertViewController::close() {
    dismiss(false);
}

void AlertViewController::backViewTapped() {
    close();
}

void AlertViewController::yesButtonTapped() {
    if (isNegativeFeedback) {
        mailComposer_->delegate = closer_;
        if (Status composed = mailComposer_->compose(); !composed)
            present(HandOffAlert::mailUnavailable(mailComposer_->supportAddress()), true);
        return;
    }
    if (source == AlertSource::settings) {
        QPointer<ui::ViewController> presenter = presentingViewController();
        const Status opened = StoreReviewPage::open(*desktop_, writeReviewPage_);
        close();
        if (!opened && presenter) topmost(presenter)->present(HandOffAlert::linkUnavailable(writeReviewPage_), true);
        return;
    }
    close();
    scheduler_.post([desktop = desktop_] { desktop->requestReview(); });
}

void AlertViewController::noButtonTapped() {
    if (isNegativeFeedback) {
        isNegativeFeedback = false;
        close();
        return;
    }
    ratingView_->showDislikeState();
    isNegativeFeedback = true;
    const int from = cardHeight_;
    cardHeight_ = RatingView::dislikeHeight;
    QPointer<AlertViewController> self(this);
    growth_ = ui::ViewAnimation::animate(0.3, [self, from](double progress) {
        if (self && self->ratingView_)
            self->layoutCard(int(from + (RatingView::dislikeHeight - from) * progress + 0.5));
    });
}

} // namespace lumivex
