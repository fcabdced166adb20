#pragma once

#include "Manager/Services/Services.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

namespace lumivex::cli {

// A sub-command of lumivex-scan. Each command file registers itself with a static
// CommandRegistration, so adding a command needs no edit elsewhere.
struct Command {
    QString summary; // one line for --help
    // Runs with the arguments after the command's name; returns the process exit code.
    // It may run the Qt event loop (QCoreApplication exists). `parts` holds what lumivex-scan
    // set up (scheduler, product settings); the command adds what its options choose and
    // makes the composition root from them.
    std::function<int(const QStringList& args, Services::Parts parts)> run;
    // It draws documents (fonts, pictures): the process runs as a GUI application on the
    // offscreen platform, which needs no display.
    bool drawsDocuments = false;
    // What `lumivex-scan COMMAND --help` prints: the usage line(s), then one line per option,
    // "--option VALUE" and what it does.
    QString usage;
    QList<QPair<QString, QString>> options;
};

// The full help of a command: usage, summary, options in aligned columns.
QString helpText(const QString& name, const Command& command);

std::map<QString, Command>& registry();

struct CommandRegistration {
    CommandRegistration(const QString& name, Command command) { registry().emplace(name, std::move(command)); }
};

// Prints one line to standard output at once (for line-by-line consumers).
void printLine(const QString& line);
// Prints a one-line reason to standard error.
void printError(const QString& line);

} // namespace lumivex::cli
