#include "DetailsBLEInformationView.h"

#include "UI/Controls/SeparatorView.h"
#include "UI/Controls/StackView.h"
#include "UI/Localization/L10n.h"

#include <QVBoxLayout>

namespace lumivex {

namespace {
constexpr int rowHeight = 44;
} // namespace

QString DetailsBLEInformationView::rssiText(int rssi) {
    return QString::number(rssi) + QStringLiteral(" dBm");
}

QString DetailsBLEInformationView::uuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

DetailsBLEInformationView::DetailsBLEInformationView(QWidget* parent) : QWidget(parent) {
    nameValue_ = new Labels(LabelKind::value, nameDevice);
    rssiValue_ = new Labels(LabelKind::value, rssiText(rssiDevice));
    uuidValue_ = new Labels(LabelKind::detailValue, uuidText(uuidDevice));
    connectionValue_ = new Labels(LabelKind::value, L10n::alertYes());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const std::pair<QString, Labels*> rows[] = {{L10n::detailsName(), nameValue_},
                                                {L10n::detailsRssi(), rssiValue_},
                                                {L10n::detailsUuid(), uuidValue_},
                                                {L10n::detailsConnectionBLE(), connectionValue_}};
    bool first = true;
    for (const auto& [title, value] : rows) {
        if (!first) column->addWidget(new SeparatorView);
        first = false;
        auto* row = new StackView;
        row->setAxis(Qt::Horizontal);
        row->setSpacing(12);
        row->setDistribution(StackView::Distribution::fill);
        auto* titleLabel = new Labels(LabelKind::title, title);
        titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addArrangedSubview(titleLabel);
        row->addArrangedSubview(value);
        row->setMinimumHeight(rowHeight);
        column->addWidget(row);
    }
}

} // namespace lumivex
