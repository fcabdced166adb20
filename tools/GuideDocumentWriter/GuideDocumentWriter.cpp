#include "GuideDocumentWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <memory>
#include <vector>

namespace lumivex {

namespace {

constexpr int dpi = 300;
constexpr double pointsPerInch = 72.0;
const QColor accent(0x1F, 0x6F, 0xE5);
const QColor textColor(0x1C, 0x1C, 0x1E);
const QColor secondary(0x6B, 0x6B, 0x73);

double px(double points) {
    return points * dpi / pointsPerInch;
}

QFont face(double points, QFont::Weight weight = QFont::Normal, bool italic = false) {
    QFont font(QStringLiteral("Inter"));
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

struct Block {
    enum class Kind { text, drawing, pageBreak } kind = Kind::text;
    QString text;    // Markdown, or the caption of a drawing
    QString drawing; // file name in the drawings folder
};

std::vector<Block> splitBlocks(const QString& markdown) {
    static const QRegularExpression image(QStringLiteral(R"(^!\[([^\]]*)\]\(([^)\s]+)\)$)"));
    std::vector<Block> blocks;
    QStringList pending;
    auto flush = [&] {
        if (!pending.isEmpty()) blocks.push_back({Block::Kind::text, pending.join(QLatin1Char('\n')), {}});
        pending.clear();
    };
    for (const QString& raw : markdown.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line == QLatin1String("<!-- page -->")) {
            flush();
            blocks.push_back({Block::Kind::pageBreak, {}, {}});
        } else if (auto match = image.match(line); match.hasMatch()) {
            flush();
            blocks.push_back({Block::Kind::drawing, match.captured(1), match.captured(2)});
        } else {
            pending << raw;
        }
    }
    flush();
    // A heading stays with what follows it.
    std::vector<Block> kept;
    for (auto& block : blocks) {
        if (!kept.empty() && kept.back().kind == Block::Kind::text && block.kind == Block::Kind::text &&
            kept.back().text.trimmed().startsWith(QLatin1Char('#')) &&
            !kept.back().text.trimmed().contains(QLatin1Char('\n'))) {
            kept.back().text += QStringLiteral("\n\n") + block.text;
            continue;
        }
        kept.push_back(std::move(block));
    }
    return kept;
}

// A laid-out Markdown block in the guide's look: blue semibold headings, spaced paragraphs.
std::unique_ptr<QTextDocument> textDocument(const QString& markdown, QPaintDevice* device, double width) {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(device);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(face(10.5));
    doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        QTextCharFormat chars;
        const int level = format.headingLevel();
        if (level > 0) {
            chars.setFont(face(level == 1 ? 19 : 13, QFont::DemiBold));
            chars.setForeground(level == 1 ? textColor : accent);
            format.setTopMargin(px(level == 1 ? 0 : 4));
            format.setBottomMargin(px(level == 1 ? 6 : 3));
        } else {
            chars.setForeground(textColor);
            format.setBottomMargin(px(block.textList() ? 2 : 4));
            format.setLineHeight(128, QTextBlockFormat::ProportionalHeight);
        }
        QTextCursor whole(block);
        whole.movePosition(QTextCursor::StartOfBlock);
        whole.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        whole.mergeCharFormat(chars);
        whole.setBlockFormat(format);
    }
    doc->setTextWidth(width);
    return doc;
}

// Where to end the part of `doc` that starts at `from` and may reach down to `limit` (document
// coordinates): after the last whole line that fits, and never right after a heading, which
// goes with its text to the next page. Returns `from` when not even one line fits.
double cutBefore(const QTextDocument& doc, double from, double limit) {
    double cut = from;
    bool lastIsHeading = false;
    double headingTop = from;
    auto* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = box.top() + line.y();
            const double bottom = top + line.height();
            if (top < from - 0.5) continue;
            if (bottom > limit) return lastIsHeading && headingTop > from ? headingTop : cut;
            cut = bottom;
            lastIsHeading = block.blockFormat().headingLevel() > 0;
            if (lastIsHeading && i == 0) headingTop = top;
        }
        // The space below a block belongs to it.
        if (box.bottom() <= limit && box.bottom() > cut) cut = box.bottom();
    }
    return cut;
}

// The bottom of the last line: what is below it is only spacing.
double textBottom(const QTextDocument& doc) {
    double bottom = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = doc.documentLayout()->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() > 0) {
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            bottom = std::max(bottom, box.top() + last.y() + last.height());
        }
    }
    return bottom;
}

} // namespace

QString GuideDocumentWriter::write(const QString& markdown, const QString& pdfPath, const QString& title) const {
    QPdfWriter writer(pdfPath);
    writer.setResolution(dpi);
    // A narrow page, so the text reads at a comfortable size when fitted to a phone's width.
    writer.setPageSize(QPageSize(QSizeF(100, 170), QPageSize::Millimeter, QStringLiteral("Guide")));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Lumivex"));

    const double pageWidth = writer.width();
    const double pageHeight = writer.height();
    const double margin = px(20);
    const double contentWidth = pageWidth - 2 * margin;
    const double bottom = pageHeight - margin - px(14); // room for the footer
    const double gap = px(8);

    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("cannot write %1").arg(pdfPath);
    painter.setRenderHint(QPainter::Antialiasing);

    int page = 1;
    double y = margin;
    auto drawPageFrame = [&] {
        painter.fillRect(QRectF(0, 0, pageWidth, px(6)), accent);
        painter.setFont(face(7.5));
        painter.setPen(secondary);
        const QRectF footer(margin, pageHeight - margin, contentWidth, px(12));
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QString::number(page));
    };
    auto newPage = [&] {
        writer.newPage();
        ++page;
        y = margin;
        drawPageFrame();
    };
    drawPageFrame();

    const std::vector<Block> blocks = splitBlocks(markdown);
    // The height a drawing takes with its caption.
    auto drawingHeight = [&](const Block& block) {
        QSvgRenderer renderer(drawingsDir_ + QLatin1Char('/') + block.drawing);
        const QSizeF natural = renderer.viewBoxF().size();
        if (!renderer.isValid() || natural.isEmpty()) return 0.0;
        return std::min(contentWidth * natural.height() / natural.width(), pageHeight * 0.3) + px(40);
    };
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const Block& block = blocks[index];
        // A heading on its own stays with the drawing under it.
        if (block.kind == Block::Kind::text && index + 1 < blocks.size() &&
            blocks[index + 1].kind == Block::Kind::drawing && block.text.trimmed().startsWith(QLatin1Char('#')) &&
            !block.text.trimmed().contains(QLatin1Char('\n'))) {
            const double needed = textDocument(block.text, &writer, contentWidth)->size().height() + gap +
                                  drawingHeight(blocks[index + 1]);
            if (y + needed > bottom && y > margin) newPage();
        }
        switch (block.kind) {
        case Block::Kind::pageBreak:
            newPage();
            break;
        case Block::Kind::text: {
            // A long block goes on over the next page, split between two lines.
            auto doc = textDocument(block.text, &writer, contentWidth);
            const double height = textBottom(*doc);
            double done = 0;
            while (done < height - 0.5) {
                double cut = cutBefore(*doc, done, done + (bottom - y));
                if (cut <= done) {
                    if (y > margin) {
                        newPage();
                        continue;
                    }
                    cut = done + (bottom - y); // a line taller than a page
                }
                painter.save();
                painter.translate(margin, y - done);
                doc->drawContents(&painter, QRectF(0, done, contentWidth, cut - done));
                painter.restore();
                y += cut - done;
                done = cut;
                if (done < height - 0.5) newPage();
            }
            y += gap;
            break;
        }
        case Block::Kind::drawing: {
            const QString path = drawingsDir_ + QLatin1Char('/') + block.drawing;
            QSvgRenderer renderer(path);
            if (!renderer.isValid()) return QStringLiteral("cannot read the drawing %1").arg(path);
            const QSizeF natural = renderer.viewBoxF().size();
            double width = contentWidth;
            double height = width * natural.height() / natural.width();
            const double maxHeight = pageHeight * 0.3;
            if (height > maxHeight) {
                height = maxHeight;
                width = height * natural.width() / natural.height();
            }
            QTextDocument caption;
            caption.documentLayout()->setPaintDevice(&writer);
            caption.setDocumentMargin(0);
            caption.setDefaultFont(face(8.5, QFont::Normal, true));
            caption.setPlainText(block.text);
            caption.setTextWidth(contentWidth);
            caption.setDefaultTextOption(QTextOption(Qt::AlignHCenter));
            const double captionHeight = block.text.isEmpty() ? 0 : caption.size().height() + px(4);
            if (y + height + captionHeight > bottom && y > margin) newPage();
            renderer.render(&painter, QRectF(margin + (contentWidth - width) / 2, y, width, height));
            y += height + px(4);
            if (captionHeight > 0) {
                painter.save();
                painter.translate(margin, y);
                QAbstractTextDocumentLayout::PaintContext context;
                context.palette.setColor(QPalette::Text, secondary);
                caption.documentLayout()->draw(&painter, context);
                painter.restore();
                y += captionHeight;
            }
            y += gap;
            break;
        }
        }
    }
    painter.end();
    return {};
}

} // namespace lumivex
