#include "DetailsWiFiInformationView.h"

#include "UI/Controls/SeparatorView.h"
#include "UI/Controls/StackView.h"
#include "UI/Localization/L10n.h"

#include <QVBoxLayout>

namespace lumivex {

namespace {
constexpr int sideInset = 16;
} // namespace

DetailsWiFiInformationView::DetailsWiFiInformationView(QWidget* parent)
    : QWidget(parent), idLabel_(new Labels(LabelKind::value, idDevice)),
      nameLabel_(new Labels(LabelKind::value, nameDevice)), macLabel_(new Labels(LabelKind::value, macAddress)),
      connectionLabel_(new Labels(LabelKind::value, connectionDevice)) {
    auto* stack = new StackView(this);
    stack->setAxis(Qt::Vertical);
    stack->setDistribution(StackView::Distribution::equalSpacing);
    stack->addArrangedSubview(row(L10n::detailsIp(), idLabel_));
    stack->addArrangedSubview(new SeparatorView());
    stack->addArrangedSubview(row(L10n::detailsName(), nameLabel_));
    stack->addArrangedSubview(new SeparatorView());
    stack->addArrangedSubview(row(L10n::detailsMacAddress(), macLabel_));
    stack->addArrangedSubview(new SeparatorView());
    stack->addArrangedSubview(row(L10n::detailsConnectionWiFi(), connectionLabel_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sideInset, 0, sideInset, 0);
    layout->addWidget(stack);
}

StackView* DetailsWiFiInformationView::row(const QString& title, Labels* value) {
    auto* titleLabel = new Labels(LabelKind::title, title);
    titles_ << titleLabel;
    auto* stack = new StackView();
    stack->setAxis(Qt::Horizontal);
    stack->setDistribution(StackView::Distribution::equalSpacing);
    stack->addArrangedSubview(titleLabel);
    stack->addArrangedSubview(value);
    // The title keeps its whole text; the value takes the rest and shrinks into it.
    titleLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return stack;
}

} // namespace lumivex
