// lumivex-scan as a person reads it: each command's help names every option it takes,
// --version answers, and a table has a header and the same order on every run.
#include "ScanProcess.h"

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
