#include "ScanProcess.h"
#include "TestLan.h"

#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

// The refusal is a sentence of the catalogue, in the user's language; the sweep's own
// console line (in Russian) never reaches the command line. The network is a namespace of
// the test's own on a documentation range, like this machine's.
TEST(LanRefusal, IsSaidInTheUsersLanguage) {
    if (const QString why = TestLan::unavailableReason(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    TestLan lan({
        {.role = "router", .address = "192.0.2.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.0.2.2/24", .mac = "F0:18:98:00:00:02"},
    });
    ASSERT_TRUE(lan.isUp()) << lan.error().toStdString();
    const struct {
        const char* language;
        const char* interfaceName;
        const char* line;
    } cases[] = {
        {"C.UTF-8", "eth0",
         "lumivex-scan lan: The network cannot be scanned: this device is not connected to a local network."},
        {"de_DE.UTF-8", "eth0",
         "lumivex-scan lan: Das Netzwerk kann nicht gescannt werden: Dieses Gerät ist nicht mit einem "
         "lokalen Netzwerk verbunden."},
        // The other reasons are the catalogue's sentences too, never the sweep's own English.
        {"C.UTF-8", "nosuch0", "lumivex-scan lan: There is no network interface \"nosuch0\"."},
        {"de_DE.UTF-8", "nosuch0", "lumivex-scan lan: Es gibt keine Netzwerkschnittstelle „nosuch0“."},
    };
    for (const auto& c : cases) {
        ScanProcess scan;
        scan.language = QString::fromLatin1(c.language);
        scan.networkNamespace = lan.scannerNamespace();
        EXPECT_EQ(
            scan.run({QStringLiteral("lan"), QStringLiteral("--interface"), QString::fromLatin1(c.interfaceName)}), 1);
        EXPECT_TRUE(scan.out.isEmpty());
        EXPECT_EQ(scan.err, QString::fromUtf8(c.line) + u'\n') << c.language;
    }
}

} // namespace
} // namespace lumivex::testing
