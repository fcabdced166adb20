// lumivex-scan as a person reads it: each command's help names every option it takes,
// --version answers, the man page and the shell completions know every command and option
// the help lists, and a table has a header and the same order on every run.
#include "ScanProcess.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

TEST(HelpAndOrder, EachCommandsHelpNamesEveryOptionItTakes) {
    const struct {
        const char* command;
        QStringList options;
    } cases[] = {
        {"ble", {"--seconds", "--radio", "--position", "--json"}},
        {"cameras", {"--bbox", "--endpoint", "--json"}},
        {"lan", {"--interface", "--budget", "--json", "--no-names", "--no-camera", "--unprivileged"}},
        {"watch",
         {"--once", "--interval", "--window", "--radio", "--position", "--json", "--no-notify", "--linger",
          "--replay"}},
        {"report", {"--last", "--scan", "--kind", "--pdf", "--json", "--paper", "--lang"}},
    };
    for (const auto& c : cases) {
        for (const QStringList& asked : {QStringList{QString::fromLatin1(c.command), QStringLiteral("--help")},
                                         QStringList{QStringLiteral("help"), QString::fromLatin1(c.command)}}) {
            ScanProcess scan;
            ASSERT_EQ(scan.run(asked), 0) << asked.join(' ').toStdString() << scan.err.toStdString();
            const QString help = scan.out.join('\n');
            EXPECT_TRUE(help.startsWith(QStringLiteral("usage: lumivex-scan %1").arg(QLatin1String(c.command))))
                << help.toStdString();
            // An option is explained on a line of its own, not only named in the usage line.
            for (const QString& option : c.options) {
                bool explained = false;
                for (const QString& line : scan.out.mid(1))
                    explained |= line.trimmed().startsWith(option) && line.trimmed().size() > option.size() + 8;
                EXPECT_TRUE(explained) << c.command << " " << option.toStdString() << "\n" << help.toStdString();
            }
        }
    }
}

TEST(HelpAndOrder, VersionIsAnswered) {
    ScanProcess scan;
    ASSERT_EQ(scan.run({QStringLiteral("--version")}), 0) << scan.err.toStdString();
    ASSERT_EQ(scan.out.size(), 1);
    EXPECT_EQ(scan.out[0], QStringLiteral("lumivex-scan ") + QStringLiteral(LUMIVEX_VERSION));
}

QString packagingFile(const char* relative) {
    QFile file(QStringLiteral(LUMIVEX_PACKAGING_DIR "/") + QLatin1String(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The lines of `text` from the first that `start` matches up to the next line that `end`
// matches: one command's block in a completion script.
QString block(const QString& text, const QRegularExpression& start, const QRegularExpression& end) {
    const QStringList lines = text.split(u'\n');
    QStringList taken;
    bool in = false;
    for (const QString& line : lines) {
        if (!in && start.match(line).hasMatch()) {
            in = true;
        } else if (in && end.match(line).hasMatch()) {
            break;
        }
        if (in) taken << line;
    }
    return taken.join(u'\n');
}

// The first line of `text` that `pattern` matches.
QString lineOf(const QString& text, const QRegularExpression& pattern) {
    for (const QString& line : text.split(u'\n'))
        if (pattern.match(line).hasMatch()) return line;
    return {};
}

TEST(HelpAndOrder, ManPageAndCompletionsKnowWhatTheHelpLists) {
    static const QRegularExpression optionWord(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    auto optionsIn = [](const QStringList& lines) {
        QStringList found;
        for (const QString& line : lines)
            for (auto it = optionWord.globalMatch(line); it.hasNext();) {
                const QString option = it.next().captured();
                if (!found.contains(option)) found << option;
            }
        return found;
    };
    ScanProcess scan;
    ASSERT_EQ(scan.run({QStringLiteral("--help")}), 0) << scan.err.toStdString();
    // The usage lines name the global options; the lines under "commands:" the commands.
    const qsizetype commandsAt = scan.out.indexOf(QStringLiteral("commands:"));
    ASSERT_GT(commandsAt, 0) << scan.out.join('\n').toStdString();
    const QStringList globals = optionsIn(scan.out.mid(0, commandsAt));
    ASSERT_TRUE(globals.contains(QStringLiteral("--version"))) << globals.join(' ').toStdString();
    QStringList commands;
    for (const QString& line : scan.out.mid(commandsAt + 1))
        if (!line.trimmed().isEmpty()) commands << line.trimmed().section(u' ', 0, 0);
    ASSERT_GE(commands.size(), 4);

    const QString man = packagingFile("man/lumivex-scan.1");
    const QString bash = packagingFile("completions/lumivex-scan.bash");
    const QString fish = packagingFile("completions/lumivex-scan.fish");
    const QString zsh = packagingFile("completions/_lumivex-scan");
    ASSERT_FALSE(man.isEmpty() || bash.isEmpty() || fish.isEmpty() || zsh.isEmpty());
    auto roff = [](QString option) { return option.replace(u'-', QStringLiteral("\\-")); };
    auto fishLong = [](const QString& option) { return QStringLiteral("-l ") + option.mid(2); };

    auto zshKnows = [](const QString& script, const QString& option) {
        return script.contains(option + u'[') || script.contains(option + QStringLiteral("}'["));
    };
    const QString bashTop = lineOf(bash, QRegularExpression(QStringLiteral("^\\s*\"\"\\) COMPREPLY")));
    const QString fishTop = block(fish, QRegularExpression(QStringLiteral("not __fish_seen_subcommand_from")),
                                  QRegularExpression(QStringLiteral("^$")));
    for (const QString& option : globals) {
        EXPECT_TRUE(man.contains(roff(option))) << "man page: " << option.toStdString();
        EXPECT_TRUE(bashTop.contains(option)) << "bash: " << option.toStdString();
        EXPECT_TRUE(fishTop.contains(fishLong(option))) << "fish: " << option.toStdString();
        EXPECT_TRUE(zshKnows(zsh, option)) << "zsh: " << option.toStdString();
    }
    for (const QString& command : commands) {
        ScanProcess help;
        ASSERT_EQ(help.run({command, QStringLiteral("--help")}), 0) << command.toStdString();
        QStringList options = optionsIn(help.out);
        options.removeAll(QStringLiteral("--help"));
        ASSERT_FALSE(options.isEmpty()) << command.toStdString();
        // The man page explains each command in a section of its own, up to the next one.
        const QString section = block(man, QRegularExpression(QStringLiteral("^\\.SS %1$").arg(command)),
                                      QRegularExpression(QStringLiteral("^\\.S[SH] ")));
        const QString bashLine = lineOf(bash, QRegularExpression(QStringLiteral("^\\s*%1\\) COMPREPLY").arg(command)));
        const QString zshBlock = block(zsh, QRegularExpression(QStringLiteral("^\\s*%1\\)$").arg(command)),
                                       QRegularExpression(QStringLiteral("^\\s*;;")));
        EXPECT_FALSE(section.isEmpty()) << "man page has no section " << command.toStdString();
        EXPECT_TRUE(bash.contains(QStringLiteral(" %1)").arg(command)) ||
                    bash.contains(QStringLiteral("| %1)").arg(command)))
            << "bash does not know " << command.toStdString();
        EXPECT_TRUE(fish.contains(QStringLiteral("-a %1 ").arg(command))) << "fish: " << command.toStdString();
        EXPECT_TRUE(zsh.contains(QStringLiteral("'%1:").arg(command))) << "zsh: " << command.toStdString();
        for (const QString& option : options) {
            const std::string where = command.toStdString() + " " + option.toStdString();
            EXPECT_TRUE(section.contains(roff(option))) << "man page: " << where;
            EXPECT_TRUE(bashLine.contains(option)) << "bash: " << where;
            EXPECT_TRUE(fish.contains(QStringLiteral("__fish_seen_subcommand_from %1\" ").arg(command) +
                                      fishLong(option) + u' '))
                << "fish: " << where;
            EXPECT_TRUE(zshKnows(zshBlock, option)) << "zsh: " << where;
        }
    }
}

TEST(HelpAndOrder, DevicesAreListedUnderAHeaderStrongestFirst) {
    ScanProcess scan;
    // Heard in the order weak, strong, middle, and one that is never heard at a strength.
    const QString radio = scan.write(QStringLiteral("radio.json"), R"({"peripherals":[
        {"id":"00000000-0000-4000-8000-000000000001","start":0.05,"interval":0.1,"rssi":-90,"name":"far"},
        {"id":"00000000-0000-4000-8000-000000000002","start":0.06,"interval":0.1,"rssi":-40,"name":"near"},
        {"id":"00000000-0000-4000-8000-000000000003","start":0.07,"interval":0.1,"rssi":-65,"name":"middle"}]})");
    const QStringList args{QStringLiteral("ble"), QStringLiteral("--radio"), QStringLiteral("sim:") + radio,
                           QStringLiteral("--seconds"), QStringLiteral("0.5")};
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(scan.run(args), 0) << scan.err.toStdString();
        ASSERT_EQ(scan.out.size(), 4) << scan.out.join('\n').toStdString();
        EXPECT_TRUE(scan.out[0].startsWith(QStringLiteral("ID"))) << scan.out[0].toStdString();
        EXPECT_TRUE(scan.out[0].contains(QStringLiteral("SIGNAL")));
        EXPECT_TRUE(scan.out[1].endsWith(QStringLiteral("near"))) << scan.out.join('\n').toStdString();
        EXPECT_TRUE(scan.out[2].endsWith(QStringLiteral("middle")));
        EXPECT_TRUE(scan.out[3].endsWith(QStringLiteral("far")));
    }
}

} // namespace
} // namespace lumivex::testing
