// lumivex-guide-writer SOURCE_DIR DRAWINGS_DIR OUTPUT_DIR
// Writes OUTPUT_DIR/<n>.pdf for every SOURCE_DIR/<n>.md; the document's title is its first
// "# " heading.

#include "GuideDocumentWriter.h"

#include "Platform/Resources/ResourceBundle.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: lumivex-guide-writer SOURCE_DIR DRAWINGS_DIR OUTPUT_DIR\n");
        return 2;
    }
    lumivex::ResourceBundle::registerFonts();
    const QDir sources(args[1]);
    const lumivex::GuideDocumentWriter writer(args[2]);
    if (!QDir().mkpath(args[3])) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(args[3]));
        return 1;
    }
    int failures = 0;
    for (const QString& name : sources.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        QFile file(sources.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            ++failures;
            continue;
        }
        const QString markdown = QString::fromUtf8(file.readAll());
        QString title;
        for (const QString& line : markdown.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("# "))) {
                title = line.mid(2).trimmed();
                break;
            }
        const QString pdf = QDir(args[3]).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        if (const QString error = writer.write(markdown, pdf, title); !error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
