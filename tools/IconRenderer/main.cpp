// Renders an SVG to square PNG files, for the icon sizes a desktop wants next to the
// scalable one: lumivex-icon-render INPUT.svg SIZE:OUTPUT.png...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: lumivex-icon-render INPUT.svg SIZE:OUTPUT.png...\n");
        return 2;
    }
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "lumivex-icon-render: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    for (const QString& target : args.mid(1)) {
        bool ok = false;
        const int size = target.section(u':', 0, 0).toInt(&ok);
        const QString output = target.section(u':', 1);
        if (!ok || size <= 0 || output.isEmpty()) {
            std::fprintf(stderr, "lumivex-icon-render: \"%s\" is not SIZE:OUTPUT.png\n", qPrintable(target));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        if (!image.save(output, "PNG")) {
            std::fprintf(stderr, "lumivex-icon-render: cannot write %s\n", qPrintable(output));
            return 1;
        }
    }
    return 0;
}
