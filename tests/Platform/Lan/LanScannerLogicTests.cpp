#include "Platform/Lan/DnsMessage.h"
#include "Platform/Lan/HostNameCleaner.h"
#include "Platform/Lan/Ipv4.h"
#include "Platform/Lan/MakerRegistry.h"
#include "Platform/Lan/NetbiosStatus.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(LanAddressRanges, OnlyTheRealPrivateRangesAreLocal) {
    const struct {
        const char* address;
        bool local;
    } cases[] = {
        {"10.0.0.1", true},        {"10.255.255.254", true}, {"172.16.0.1", true},
        {"172.31.255.254", true},  {"192.168.0.1", true},    {"192.168.255.1", true},
        {"172.15.255.254", false}, {"172.32.0.1", false},    {"172.217.16.14", false}, // public, yet "172."
        {"192.0.2.2", false},      {"192.169.0.1", false},   {"11.0.0.1", false},
        {"127.0.0.1", false},      {"169.254.1.1", false},   {"100.64.0.1", false},
    };
    for (const auto& c : cases) {
        const auto address = ipv4::fromString(QString::fromLatin1(c.address));
        ASSERT_TRUE(address) << c.address;
        EXPECT_EQ(ipv4::isPrivate(*address), c.local) << c.address;
    }
}

TEST(LanHostNames, AreCleanedBeforeTheyAreShown) {
    const QString long64 = QString(64, QLatin1Char('a'));
    const struct {
        QByteArray raw;
        std::optional<QString> clean;
    } cases[] = {
        {"printer.home.lan.", QStringLiteral("printer.home.lan")},
        {"bad\x01na\x1bme\x7f", QStringLiteral("badname")},
        {"caf\xc3\xa9\xff\xfe-tv", QStringLiteral("café-tv")}, // invalid bytes dropped
        {long64.toUtf8(), QString(63, QLatin1Char('a'))},
        {QByteArray(62, 'b') + "\xf0\x9f\x93\xb7"
                               "c",
         QString(62, QLatin1Char('b')) + QStringLiteral("📷")}, // not split
        {"\x02\x03", std::nullopt},
        // Reordering and invisible characters: "cam\u202Egnp.exe", "ro\u200Buter", "\u2066tv\u2069".
        {"cam\xe2\x80\xaegnp.exe", QStringLiteral("camgnp.exe")},
        {"ro\xe2\x80\x8buter\xef\xbb\xbf", QStringLiteral("router")},
        {"\xe2\x81\xa6tv\xe2\x81\xa9\xe2\x80\x8f", QStringLiteral("tv")},
        {"\xe2\x80\x8b\xe2\x80\x8d\xe3\x85\xa4", std::nullopt},
        {"  .", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostNameCleaner::clean(c.raw), c.clean) << c.raw.toHex().constData();
}

TEST(LanDnsMessages, MalformedAnswersAreRejected) {
    const QByteArray query = DnsMessage::ptrQuery(0x1234, {ipv4::reverseName(0xc0a84d0a)}, true);
    const auto parsed = DnsMessage::parse(query);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, 0x1234);
    EXPECT_FALSE(parsed->isResponse);
    EXPECT_EQ(ipv4::fromReverseName("10.77.168.192.in-addr.arpa."), 0xc0a84d0au);

    // An answer whose name points at itself, and one cut in the middle of a record.
    const QByteArray loop = QByteArray::fromHex("abcd84000000000100000000"
                                                "c00c000c00010000000a0002c00c");
    EXPECT_FALSE(DnsMessage::parse(loop));
    QByteArray cut = query;
    cut[7] = 1; // claims an answer that is not there
    EXPECT_FALSE(DnsMessage::parse(cut));
}

TEST(LanNetbios, NodeStatusGivesTheUniqueWorkstationName) {
    QByteArray reply = QByteArray::fromHex("beef84000000000100000000");
    reply += NetbiosStatus::query(0).mid(12, 34);
    reply += QByteArray::fromHex("0021000100000000");
    QByteArray data;
    data += char(2);
    data += QByteArray("WORKGROUP").leftJustified(15, ' ') + '\0' + QByteArray::fromHex("8400");
    data += QByteArray("KITCHEN-NAS").leftJustified(15, ' ') + '\0' + QByteArray::fromHex("0400");
    reply += char(0) + QByteArray(1, char(data.size()));
    reply += data;
    const auto parsed = NetbiosStatus::parse(reply);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, 0xbeef);
    EXPECT_EQ(parsed->name, QByteArray("KITCHEN-NAS"));
    EXPECT_FALSE(NetbiosStatus::parse(reply.left(reply.size() - 5)));
}

TEST(LanMakers, LongestRegisteredBlockWinsAndRandomAddressesHaveNone) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Registry,Assignment,Organization Name,Organization Address\n" + text);
    };
    write("oui.csv", "MA-L,70B3D5,IEEE Registration Authority,445 Hoes Lane\nMA-L,4447CC,\"Hikvision, Ltd.\",\"Road 1, "
                     "Hangzhou\"\n");
    write("mam.csv", "MA-M,70B3D5A,Medium Maker,x\n");
    write("oui36.csv", "MA-S,70B3D5A12,Small Maker,x\n");
    const MakerRegistry registry(dir.path());
    EXPECT_EQ(registry.size(), 4u);
    using Mac = MakerRegistry::Mac;
    EXPECT_EQ(registry.makerOf(Mac{0x44, 0x47, 0xcc, 1, 2, 3}), QStringLiteral("Hikvision, Ltd."));
    EXPECT_EQ(registry.makerOf(Mac{0x70, 0xb3, 0xd5, 0xa1, 0x23, 0x45}), QStringLiteral("Small Maker"));
    EXPECT_EQ(registry.makerOf(Mac{0x70, 0xb3, 0xd5, 0xa9, 0x23, 0x45}), QStringLiteral("Medium Maker"));
    EXPECT_EQ(registry.makerOf(Mac{0x70, 0xb3, 0xd5, 0x19, 0x23, 0x45}), QStringLiteral("IEEE Registration Authority"));
    EXPECT_EQ(registry.makerOf(Mac{0x46, 0x47, 0xcc, 1, 2, 3}), std::nullopt); // locally administered
    EXPECT_EQ(registry.makerOf(Mac{0x00, 0x11, 0x22, 1, 2, 3}), std::nullopt);
}
