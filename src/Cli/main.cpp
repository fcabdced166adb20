#include "CliCommand.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/QtScheduler.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"
#include "UI/Localization/L10n.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace lumivex::cli {

std::map<QString, Command>& registry() {
    static std::map<QString, Command> commands;
    return commands;
}

void printLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stdout, "%s\n", bytes.constData());
    std::fflush(stdout);
}

void printError(const QString& line) {
    // Reasons may quote what a server, a file or a device said: shown, never obeyed.
    QStringList lines = line.split(QLatin1Char('\n'));
    for (QString& each : lines)
        each = UntrustedText::escapedForTerminal(each);
    const QByteArray bytes = lines.join(QLatin1Char('\n')).toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

QString helpText(const QString& name, const Command& command) {
    QStringList lines;
    lines << (command.usage.isEmpty() ? QStringLiteral("usage: lumivex-scan %1 [options]").arg(name) : command.usage);
    lines << QString() << command.summary;
    if (!command.options.isEmpty()) {
        lines << QString() << QStringLiteral("options:");
        qsizetype width = 0;
        for (const auto& [option, what] : command.options)
            width = std::max(width, option.size());
        for (const auto& [option, what] : command.options)
            lines << QStringLiteral("  %1  %2").arg(option.leftJustified(width), what);
        lines << QStringLiteral("  %1  %2")
                     .arg(QStringLiteral("-h, --help").leftJustified(width), QStringLiteral("show this help and end"));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace lumivex::cli

namespace {

bool asksForHelp(const QStringList& args) {
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

// The command named on the command line, past the global options; empty when there is none.
QString commandName(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--config") == 0) {
            ++i;
            continue;
        }
        return QString::fromLocal8Bit(argv[i]);
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    using namespace lumivex;
    const auto named = cli::registry().find(commandName(argc, argv));
    std::unique_ptr<QCoreApplication> application;
    if (named != cli::registry().end() && named->second.drawsDocuments) {
        // Fonts and pictures, never a window: no display is needed or used.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("lumivex-scan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVEX_VERSION));
    QStringList args = app.arguments().mid(1);
    Services::Parts parts;
    parts.scheduler = std::make_shared<QtScheduler>();
    Scheduler::install(parts.scheduler);
    parts.productConfig = ProductConfig::sharedPointer();
    // Global option: --config key=value overrides a product setting.
    for (int i = 0; i + 1 < args.size();) {
        if (args[i] == QLatin1String("--config")) {
            if (const Status taken = parts.productConfig->setFromAssignment(args[i + 1]); !taken) {
                cli::printError(QStringLiteral("lumivex-scan: ") + taken.error().message);
                return 2;
            }
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    const auto& commands = cli::registry();
    if (!args.isEmpty() && (args[0] == QLatin1String("--version") || args[0] == QLatin1String("-V"))) {
        cli::printLine(QStringLiteral("lumivex-scan %1").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    // "help COMMAND" and "COMMAND --help": the command's full help, without running it.
    if (args.size() >= 2 && args[0] == QLatin1String("help")) args = QStringList{args[1], QStringLiteral("--help")};
    if (!args.isEmpty()) {
        if (const auto it = commands.find(args[0]); it != commands.end() && asksForHelp(args.mid(1))) {
            cli::printLine(cli::helpText(it->first, it->second));
            return 0;
        }
    }
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h") ||
        args[0] == QLatin1String("help")) {
        cli::printLine(QStringLiteral("usage: lumivex-scan [--config key=value] COMMAND [options]"));
        cli::printLine(QStringLiteral("       lumivex-scan COMMAND --help | --version"));
        cli::printLine(QString());
        cli::printLine(QStringLiteral("commands:"));
        for (const auto& [name, command] : commands)
            cli::printLine(QStringLiteral("  %1  %2").arg(name, -10).arg(command.summary));
        return args.isEmpty() ? 2 : 0;
    }
    // Every command reads the product settings and rules installed with the program.
    if (const QString missing = paths::missingResourcesFolder(); !missing.isEmpty()) {
        cli::printError(QStringLiteral("lumivex-scan: ") + L10n::messagesDataMissing().arg(missing));
        return 1;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        cli::printError(QStringLiteral("lumivex-scan: unknown command \"%1\" (try --help)").arg(args[0]));
        return 2;
    }
    return it->second.run(args.mid(1), std::move(parts));
}
