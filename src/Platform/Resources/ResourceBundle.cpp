#include "ResourceBundle.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/LocalFile.h"
#include "Platform/Resources/SvgIconEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <mutex>

namespace lumivex {

namespace {

// An asset name is a relative path below the images folder; anything that could climb
// out of it is simply not an asset.
bool isSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    const auto segments = name.split(QLatin1Char('/'));
    for (const auto& segment : segments)
        if (segment.isEmpty() || segment == QLatin1String("..") || segment == QLatin1String(".")) return false;
    return true;
}

QString existingFile(const QString& path) {
    return QFileInfo(path).isFile() ? path : QString();
}

// The faces the app's three named fonts stand in for; installed by the fonts-inter package.
const char* const systemFontFiles[] = {
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
};

} // namespace

QString ResourceBundle::imagePath(const QString& name) {
    if (!isSafeName(name)) return {};
    return existingFile(paths::resource(QStringLiteral("images/") + name + QStringLiteral(".svg")));
}

bool ResourceBundle::hasImage(const QString& name) {
    return !imagePath(name).isEmpty();
}

QByteArray ResourceBundle::svgData(const QString& name) {
    const QString path = imagePath(name);
    if (path.isEmpty()) return {};
    return LocalFile::read(path, maxImageBytes).valueOr({});
}

QIcon ResourceBundle::icon(const QString& name) {
    return icon(name, QString());
}

QIcon ResourceBundle::icon(const QString& normalName, const QString& selectedName) {
    const QByteArray off = svgData(normalName);
    const QByteArray on = selectedName.isEmpty() ? QByteArray() : svgData(selectedName);
    auto* engine = new SvgIconEngine(off, on);
    if (engine->isNull()) {
        delete engine;
        return {};
    }
    return QIcon(engine);
}

QImage ResourceBundle::image(const QString& name, const QSize& pixels) {
    if (pixels.isEmpty()) return {};
    QSvgRenderer renderer(svgData(name));
    if (!renderer.isValid()) return {};
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return result;
}

QPixmap ResourceBundle::pixmap(const QString& name, const QSize& points, qreal devicePixelRatio) {
    if (devicePixelRatio <= 0) devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage rendered = image(name, (QSizeF(points) * devicePixelRatio).toSize());
    if (rendered.isNull()) return {};
    QPixmap result = QPixmap::fromImage(std::move(rendered));
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QSize ResourceBundle::intrinsicSize(const QString& name) {
    QSvgRenderer renderer(svgData(name));
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

std::optional<QString> ResourceBundle::animationPath(const QString& name) {
    if (!isSafeName(name)) return std::nullopt;
    const QString path = existingFile(paths::resource(QStringLiteral("animations/") + name + QStringLiteral(".json")));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> ResourceBundle::soundPath(const QString& name, const QString& type) {
    if (!isSafeName(name) || !isSafeName(type)) return std::nullopt;
    const QString path = existingFile(paths::resource(QStringLiteral("sounds/") + name + u'.' + type));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

QStringList ResourceBundle::registerFonts() {
    static std::once_flag once;
    static QStringList families;
    std::call_once(once, [] {
        QStringList files;
        QDirIterator shipped(paths::resource(QStringLiteral("fonts")),
                             {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (shipped.hasNext())
            files << shipped.next();
        for (const char* file : systemFontFiles)
            if (QFileInfo::exists(QString::fromLatin1(file))) files << QString::fromLatin1(file);
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0) continue;
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!families.contains(family)) families << family;
        }
    });
    return families;
}

QString ResourceBundle::documentPath(const QString& name, const QString& type, const QString& language) {
    if (!isSafeName(name) || name.contains(QLatin1Char('/')) || !isSafeName(type) || type.contains(QLatin1Char('/')))
        return {};
    QStringList languages;
    if (isSafeName(language) && !language.contains(QLatin1Char('/'))) languages << language;
    if (!languages.contains(QLatin1String("en"))) languages << QStringLiteral("en");
    const QString file = name + QLatin1Char('.') + type;
    for (const QString& candidate : languages)
        for (const QString& folder :
             {paths::resource(QStringLiteral("documents")), QStringLiteral(":/lumivex/documents")})
            if (QString path = existingFile(folder + QLatin1Char('/') + candidate + QLatin1Char('/') + file);
                !path.isEmpty())
                return path;
    return {};
}

} // namespace lumivex
