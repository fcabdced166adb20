#pragma once

#include "ViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class QStackedWidget;

namespace lumivex::ui {

class NavigationBar;

// Frees a screen on a later turn of the main loop: safe while one of its own controls is
// still handling the tap that let it go.
struct DeleteLater {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};
// A screen taken off a stack: the caller owns it, and dropping it frees it.
using PoppedViewController = std::unique_ptr<ViewController, DeleteLater>;

// A stack of screens with a navigation bar over the top one.
class NavigationController : public ViewController {
    Q_OBJECT
  public:
    explicit NavigationController(ViewController* rootViewController = nullptr, QObject* parent = nullptr);

    // Wider than a phone, the screens stand in a column this wide in the middle of the
    // window; a screen whose view has the property `fullWidthProperty` set takes the
    // whole width (a map).
    static constexpr int readableWidth = 600;
    static constexpr const char* fullWidthProperty = "lumivexFullWidth";

    void pushViewController(ViewController* controller, bool animated);
    PoppedViewController popViewController(bool animated);
    void popToRootViewController(bool animated);
    void setViewControllers(const QList<ViewController*>& controllers, bool animated);

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;

    NavigationBar* navigationBar();
    void setNavigationBarHidden(bool hidden, bool animated);
    bool isNavigationBarHidden() const { return barHidden_; }

    void loadView() override;

  protected:
    void forwardAppearance(bool appearing, bool begin, bool animated) override;

  private:
    void show(ViewController* controller);
    void refreshBar();
    void transition(ViewController* from, ViewController* to, bool animated);

    QList<QPointer<ViewController>> stack_;
    QStackedWidget* stackWidget_ = nullptr;
    NavigationBar* bar_ = nullptr;
    bool barHidden_ = false;
};

} // namespace lumivex::ui
