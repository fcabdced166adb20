#pragma once

#include "Platform/UI/ViewController.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QHBoxLayout;

namespace lumivex {

// A list screen that, from `splitWidth` on, shows the details of the row a person chose in a
// pane beside the list instead of pushing them as a screen of their own; narrower, the phone
// behaviour stays (`open` pushes). The pane has a header with the details' title and their
// bar buttons (a pushed screen shows them in the navigation bar). Tab goes on from the list
// into the pane; Escape in the pane brings the focus back to the list.
//
// The owner asks for the whole width of a wide window (its view gets the property the
// navigation column reads) and lays its own controls out in `listArea()`; `layout()` places
// the pane. A window that becomes narrower than the split closes the pane.
class ListDetailSplit : public QObject {
  public:
    static constexpr int splitWidth = 900;
    // Wider than a phone and narrower than the split, the list keeps the navigation's
    // readable column.
    static constexpr int columnWidth = 600;
    // Set on a details screen while it is shown in a pane: it leaves the tab bar alone.
    static constexpr const char* inPaneProperty = "lumivexInPane";
    static bool isInPane(const QObject* details);

    ListDetailSplit(ui::ViewController* owner, QWidget* list);
    ~ListDetailSplit() override;

    // The owner's view is as wide as the split asks (and the split is not held off).
    bool isSplit() const;
    // Holds the split off while the list is not there (a scan still counting): the owner
    // has the whole view and the pane is hidden.
    void setActive(bool active);
    // Where the owner's list and its other controls go: the left column when split, else
    // the whole view (or, on a window between a phone and the split, its middle column).
    QRect listArea() const;
    // Places the pane beside the list; the owner calls it from its own layout pass.
    void layout();

    // Shows `details` beside the list when split, else pushes it on the owner's navigation
    // stack. Takes ownership either way.
    void open(ui::ViewController* details);
    // Closes the pane (its details are freed).
    void close();
    ui::ViewController* details() const { return details_; }
    QWidget* pane() const { return pane_; }
    QLabel* placeholder() const { return placeholder_; }
    QLabel* paneTitle() const { return title_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refreshHeader();
    void updateVisibility();

    ui::ViewController* owner_;
    QPointer<QWidget> list_;
    QPointer<QWidget> pane_;
    QPointer<QWidget> header_;
    QPointer<QLabel> title_;
    QHBoxLayout* headerItems_ = nullptr;
    QPointer<QLabel> placeholder_;
    QPointer<ui::ViewController> details_;
    bool active_ = true;
};

} // namespace lumivex
