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
constexpr int markGap = 4;
constexpr double markShare = 0.42;    // of the card's width, at most, for the marks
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
      idLabel_(new QLabel(card_)), newMark_(new QLabel(card_)), cameraMark_(new QLabel(card_)) {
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
    // Words in the user's language that may be long ("wahrscheinlich eine Kamera"): wrapped
    // inside the mark rather than cut.
    cameraMark_->setObjectName(QStringLiteral("cameraMark"));
    cameraMark_->setFont(Fonts::semibold(12));
    cameraMark_->setAlignment(Qt::AlignCenter);
    cameraMark_->setWordWrap(true);
    cameraMark_->setTextFormat(Qt::PlainText);
    cameraMark_->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 1px solid %2; border-radius: 9px; padding: 2px 8px;")
            .arg(Colors::mainWhite().name(), Colors::textMain().name()));
    cameraMark_->hide();
    setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    configure({}, {}, Colors::lightBlue(), false);
}

void WiFiTableViewCell::configure(const QString& name, const QString& detail, const QColor& borderColor, bool isNew,
                                  const QString& cameraMark) {
    name_ = name;
    border_ = borderColor;
    idLabel_->setText(detail);
    newMark_->setVisible(isNew);
    cameraMark_->setText(cameraMark);
    cameraMark_->setVisible(!cameraMark.isEmpty());
    card_->setStyleSheet(QStringLiteral("#card { background: %1; border: 1px solid %2; border-radius: %3px; }")
                             .arg(Colors::mainWhite().name(), borderColor.name())
                             .arg(cornerRadius));
    QStringList spoken{name, detail};
    if (isNew) spoken << L10n::wifiNew();
    if (!cameraMark.isEmpty()) spoken << cameraMark;
    setAccessibleName(spoken.join(QStringLiteral(", ")));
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

QString WiFiTableViewCell::cameraMarkText() const {
    return cameraMark_->isHidden() ? QString() : cameraMark_->text();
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
    // The marks are stacked at the right, centred together; each as wide as its words need,
    // up to a share of the card.
    QList<QLabel*> marks;
    for (QLabel* mark : {cameraMark_, newMark_})
        if (!mark->isHidden()) marks << mark;
    if (!marks.isEmpty()) {
        const int widest = int(card.width() * markShare);
        QList<QSize> sizes;
        int total = markGap * int(marks.size() - 1);
        int markWidth = 0;
        for (QLabel* mark : marks) {
            const int w = std::min(mark->sizeHint().width(), widest);
            const int h = mark->wordWrap() ? std::max(mark->heightForWidth(w), mark->sizeHint().height())
                                           : mark->sizeHint().height();
            sizes << QSize(w, h);
            total += h;
            markWidth = std::max(markWidth, w);
        }
        int y = (card.height() - total) / 2;
        for (int i = 0; i < marks.size(); ++i) {
            marks[i]->setGeometry(card.width() - markInset - sizes[i].width(), y, sizes[i].width(), sizes[i].height());
            y += sizes[i].height() + markGap;
        }
        right = card.width() - markInset - markWidth - gap;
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
