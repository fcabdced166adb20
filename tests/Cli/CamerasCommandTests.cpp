#include "ScanProcess.h"

#include "Support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

// Boxes the command refuses before asking anyone, and one it sends.
TEST(CamerasCommand, BoundingBoxesOffTheGlobeOrUpsideDownAreRefused) {
    LoopbackHttpServer server([](const auto&) {
        return LoopbackHttpServer::Reply{200, "application/json", R"({"elements":[]})"};
    });
    const struct {
        const char* box;
        const char* says; // empty: accepted
    } cases[] = {
        {"55.7,37.55,55.8,37.65", ""},
        {"-90,-180,90,180", ""},
        {"1,2,3", "four numbers"},
        {"1,2,3,x", "four numbers"},
        {"1,2,3,nan", "four numbers"},
        {"-91,0,1,1", "latitudes, from -90 to 90"},
        {"0,0,90.5,1", "latitudes, from -90 to 90"},
        {"0,-181,1,1", "longitudes, from -180 to 180"},
        {"0,0,1,1e3", "longitudes, from -180 to 180"},
        {"10,0,5,1", "SOUTH is north of NORTH"},
        {"0,170,1,-170", "across the date line is not supported"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        ScanProcess scan;
        const int code =
            scan.run({QStringLiteral("cameras"), QStringLiteral("--bbox"), QString::fromLatin1(c.box),
                      QStringLiteral("--endpoint"), server.url(QStringLiteral("/api/interpreter")).toString()});
        if (*c.says == '\0') {
            EXPECT_EQ(code, 0) << c.box << ": " << scan.err.toStdString();
            ++sent;
        } else {
            EXPECT_EQ(code, 2) << c.box;
            EXPECT_TRUE(scan.err.startsWith(QStringLiteral("lumivex-scan cameras: --bbox"))) << scan.err.toStdString();
            EXPECT_TRUE(scan.err.contains(QString::fromLatin1(c.says))) << c.box << ": " << scan.err.toStdString();
        }
        EXPECT_EQ(server.requestCount(), sent) << c.box;
    }
    // The refusal is a sentence of the catalogue, in the user's language.
    ScanProcess german;
    german.language = QStringLiteral("de_DE.UTF-8");
    EXPECT_EQ(german.run({QStringLiteral("cameras"), QStringLiteral("--bbox"), QStringLiteral("-91,0,1,1")}), 2);
    EXPECT_EQ(german.err,
              QStringLiteral("lumivex-scan cameras: --bbox: SOUTH und NORTH sind Breitengrade, von -90 bis 90\n"));
    EXPECT_EQ(server.requestCount(), sent);
}

TEST(CamerasCommand, AnErrorAnswerIsReportedByItsStatus) {
    LoopbackHttpServer server([](const auto&) {
        return LoopbackHttpServer::Reply{429, "text/html", "<html><body>Too Many Requests</body></html>"};
    });
    ScanProcess scan;
    const int code =
        scan.run({QStringLiteral("cameras"), QStringLiteral("--bbox"), QStringLiteral("1,2,3,4"),
                  QStringLiteral("--endpoint"), server.url(QStringLiteral("/api/interpreter")).toString()});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(scan.err.startsWith(
        QStringLiteral("lumivex-scan cameras: The server answered 429 Too Many Requests; try again later.")))
        << scan.err.toStdString();
    EXPECT_FALSE(scan.err.contains(QStringLiteral("JSON"))) << scan.err.toStdString();
}

} // namespace
} // namespace lumivex::testing
