#include "NoticeLabel.h"

#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

namespace lumivex {

NoticeLabel::NoticeLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setFont(Fonts::regular(15));
    setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::mainRed().name()));
    hide();
}

} // namespace lumivex
