#include "CliCommand.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/QtScheduler.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"
#include "UI/Localization/L10n.h"

#include <QCoreApplication>
#include <QGuiApplication>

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

} // namespace lumivex::cli

namespace {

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
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        cli::printLine(QStringLiteral("usage: lumivex-scan [--config key=value] COMMAND [options]"));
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
