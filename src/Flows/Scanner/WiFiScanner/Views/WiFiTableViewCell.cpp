#include "WiFiTableViewCell.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

namespace lumivex {

namespace {
constexpr int cardInsetX = 16;
constexpr int cardInsetY = 8;
constexpr int cornerRadius = 40;
constexpr int textInset = 28;
constexpr int markInset = 20;
constexpr int gap = 8;
const QChar breakOpportunity(0x200B); // zero-width space

// Host names have no spaces: let a long one break after its dots and dashes, so that the
// whole name shows on two lines instead of being cut.
QString breakable(const QString& name) {
    QString result;
    result.reserve(name.size() * 2);
    for (const QChar c : name) {
        result += c;
        if (c == u'.' || c == u'-' || c == u'_') result += breakOpportunity;
    }
    return result;
}
} // namespace

WiFiTableViewCell::WiFiTableViewCell(QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent), card_(new QFrame(this)), deviceLabel_(new QLabel(card_)),
      idLabel_(new QLabel(card_)), newMark_(new QLabel(card_)) {
    card_->setObjectName(QStringLiteral("card"));
    card_->setAttribute(Qt::WA_TransparentForMouseEvents);
    deviceLabel_->setFont(Fonts::deviceName());
    deviceLabel_->setWordWrap(true);
    deviceLabel_->setTextFormat(Qt::PlainText);
    deviceLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    idLabel_->setFont(Fonts::labelValue());
    idLabel_->setTextFormat(Qt::PlainText);
    idLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textGray().name()));
    newMark_->setText(L10n::wifiNew());
    newMark_->setAccessibleName(L10n::wifiNewAccessible());
    newMark_->setFont(Fonts::semibold(12));
    newMark_->setAlignment(Qt::AlignCenter);
    newMark_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 2px 8px;")
                                .arg(Colors::mainWhite().name(), Colors::mainRed().name()));
    newMark_->hide();
    setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    configure({}, {}, Colors::lightBlue(), false);
}

void WiFiTableViewCell::configure(const QString& name, const QString& detail, const QColor& borderColor, bool isNew) {
    name_ = name;
    border_ = borderColor;
    idLabel_->setText(detail);
    newMark_->setVisible(isNew);
    card_->setStyleSheet(QStringLiteral("#card { background: %1; border: 1px solid %2; border-radius: %3px; }")
                             .arg(Colors::mainWhite().name(), borderColor.name())
                             .arg(cornerRadius));
    setAccessibleName(isNew ? QStringLiteral("%1, %2, %3").arg(name, detail, L10n::wifiNew())
                            : QStringLiteral("%1, %2").arg(name, detail));
    layoutCard();
}

void WiFiTableViewCell::prepareForReuse() {
    configure({}, {}, border_, false);
}

QString WiFiTableViewCell::detail() const {
    return idLabel_->text();
}

bool WiFiTableViewCell::showsNewMark() const {
    return !newMark_->isHidden();
}

void WiFiTableViewCell::resizeEvent(QResizeEvent* event) {
    ui::TableViewCell::resizeEvent(event);
    layoutCard();
}

void WiFiTableViewCell::updateNameText() {
    const bool fits = deviceLabel_->fontMetrics().horizontalAdvance(name_) <= deviceLabel_->width();
    deviceLabel_->setText(fits ? name_ : breakable(name_));
}

void WiFiTableViewCell::layoutCard() {
    const QRect card = rect().adjusted(cardInsetX, cardInsetY, -cardInsetX, -cardInsetY);
    card_->setGeometry(card);
    int right = card.width() - textInset;
    if (!newMark_->isHidden()) {
        const QSize mark = newMark_->sizeHint();
        newMark_->setGeometry(card.width() - markInset - mark.width(), (card.height() - mark.height()) / 2,
                              mark.width(), mark.height());
        right = newMark_->x() - gap;
    }
    const int width = std::max(0, right - textInset);
    deviceLabel_->setFixedWidth(width);
    updateNameText();
    // Name and address stacked with equal space above, between and below.
    const int nameHeight = deviceLabel_->heightForWidth(width) > 0 ? deviceLabel_->heightForWidth(width)
                                                                   : deviceLabel_->sizeHint().height();
    const int idHeight = idLabel_->sizeHint().height();
    const int space = std::max(0, (card.height() - nameHeight - idHeight) / 3);
    deviceLabel_->setGeometry(textInset, space, width, nameHeight);
    idLabel_->setGeometry(textInset, space * 2 + nameHeight, width, idHeight);
}

} // namespace lumivex
