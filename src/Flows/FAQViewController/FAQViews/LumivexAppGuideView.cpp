#include "LumivexAppGuideView.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QScrollArea>

#include <algorithm>
#include <vector>

namespace lumivex {

LumivexAppGuideView::LumivexAppGuideView(QWidget* parent) : FAQPanelView(L10n::faqLumivexAppGuide(), 36, 24, parent) {
    botomText_ = new QLabel();
    botomText_->setFont(Fonts::regular(17));
    botomText_->setWordWrap(true);
    botomText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    botomText_->setTextFormat(Qt::RichText);
    botomText_->setContentsMargins(16, 0, 16, 16);
    botomText_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    const QString text = L10n::faqLumivexAppGuideDescription();
    botomText_->setText(emphasised(text, {QStringLiteral("Bluetooth"), QStringLiteral("Wi-Fi")}));
    botomText_->setAccessibleName(text);
    // A long text on a small window scrolls rather than being cut off.
    auto* scroll = new QScrollArea();
    scroll->setWidget(botomText_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    bodyLayout()->addSpacing(24);
    bodyLayout()->addWidget(scroll, 1);
}

QString LumivexAppGuideView::emphasised(const QString& text, const QStringList& words) {
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    std::vector<Span> spans;
    for (const QString& word : words)
        if (const qsizetype at = text.indexOf(word); at >= 0) spans.push_back({at, word.size()});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    const QString open = QStringLiteral("<span style=\"color: %1; font-weight: 600;\">").arg(Colors::mainBlue().name());
    QString html;
    qsizetype at = 0;
    for (const Span& span : spans) {
        if (span.start < at) continue; // overlapping words: the first one wins
        html += text.mid(at, span.start - at).toHtmlEscaped();
        html += open + text.mid(span.start, span.length).toHtmlEscaped() + QStringLiteral("</span>");
        at = span.start + span.length;
    }
    html += text.mid(at).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

} // namespace lumivex
