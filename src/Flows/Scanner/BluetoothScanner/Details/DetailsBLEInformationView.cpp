#include "DetailsBLEInformationView.h"

#include "UI/Controls/SeparatorView.h"
#include "UI/Controls/StackView.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QVBoxLayout>

namespace lumivex {

namespace {
constexpr int rowHeight = 44;
constexpr int compactRowHeight = 30;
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
    const auto addRow = [this](QVBoxLayout* into, const QString& title, Labels* value) {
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
        into->addWidget(row);
        rows_.push_back(row);
    };
    bool first = true;
    for (const auto& [title, value] : rows) {
        if (!first) column->addWidget(new SeparatorView);
        first = false;
        addRow(column, title, value);
    }

    kindValue_ = new Labels(LabelKind::value, QString());
    // Wrapped at a readable size, not shrunk onto one line like the identifier.
    reasonsLabel_ = new QLabel;
    reasonsLabel_->setFont(Fonts::regular(12));
    reasonsLabel_->setStyleSheet(
        QStringLiteral("background: transparent; color: %1;").arg(Colors::textGray().name(QColor::HexArgb)));
    reasonsLabel_->setWordWrap(true);
    reasonsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kindRow_ = new QWidget;
    auto* kind = new QVBoxLayout(kindRow_);
    kind->setContentsMargins(0, 0, 0, 0);
    kind->setSpacing(0);
    kind->addWidget(new SeparatorView);
    addRow(kind, L10n::detailsKind(), kindValue_);
    whyButton_ = TitleBarView::textButton(L10n::detailsKindWhy());
    whyButton_->setFont(Fonts::regular(12));
    whyButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    whyButton_->hide();
    static_cast<StackView*>(rows_.back())->addArrangedSubview(whyButton_);
    connect(whyButton_, &QPushButton::clicked, this, &DetailsBLEInformationView::reasonsRequested);
    kind->addWidget(reasonsLabel_);
    column->addWidget(kindRow_);
    kindRow_->hide();
}

void DetailsBLEInformationView::setKind(const QString& kind, const QStringList& reasons) {
    kindValue_->setText(kind);
    QStringList lines;
    for (const QString& reason : reasons)
        lines << QStringLiteral("\u2022 ") + reason;
    reasonsLabel_->setText(lines.join(u'\n'));
    kindValue_->setAccessibleDescription(reasons.join(QStringLiteral("; ")));
    kindRow_->setVisible(!kind.isEmpty());
    showReasons();
}

void DetailsBLEInformationView::setCompact(bool compact) {
    for (QWidget* row : rows_)
        row->setMinimumHeight(compact ? compactRowHeight : rowHeight);
    remeasure();
}

void DetailsBLEInformationView::remeasure() {
    // The screen measures this view at once: nothing may answer from a size cached before.
    kindRow_->layout()->invalidate();
    kindRow_->updateGeometry();
    layout()->invalidate();
    updateGeometry();
}

void DetailsBLEInformationView::setReasonsShown(bool shown) {
    reasonsShown_ = shown;
    showReasons();
}

void DetailsBLEInformationView::showReasons() {
    const bool any = !reasonsLabel_->text().isEmpty();
    reasonsLabel_->setVisible(reasonsShown_ && any);
    whyButton_->setVisible(!reasonsShown_ && any);
    remeasure();
}

} // namespace lumivex
