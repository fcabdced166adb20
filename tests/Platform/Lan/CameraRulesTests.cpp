// The camera rules the app ships, judged on a table of real-looking hosts, and the small
// protocol readers whose answers become the facts.
#include "Platform/Lan/Evidence/CameraRules.h"
#include "Platform/Lan/Evidence/MdnsServiceQuery.h"
#include "Platform/Lan/Evidence/RtspOptions.h"
#include "Platform/Lan/Evidence/SsdpSearch.h"
#include "Platform/Lan/Evidence/WsDiscovery.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

using Kind = CameraFactKind;

const CameraRules& bundledRules() {
    static const CameraRules rules = [] {
        auto loaded = CameraRules::load(CameraRules::bundledPath());
        if (!loaded) ADD_FAILURE() << loaded.error().description().toStdString();
        return loaded ? *loaded : CameraRules{};
    }();
    return rules;
}

CameraEvidence evidenceOf(std::initializer_list<CameraFact> facts) {
    CameraEvidence evidence;
    for (const CameraFact& fact : facts)
        evidence.add(fact.kind, fact.value);
    return evidence;
}

TEST(CameraRules, JudgeRealLookingHosts) {
    const struct {
        const char* host;
        CameraEvidence evidence;
        CameraScore score;
        QStringList reasons;
    } cases[] = {
        {"Hikvision dome with ONVIF",
         evidenceOf({{Kind::maker, "Hangzhou Hikvision Digital Technology Co.,Ltd."},
                     {Kind::openPort, "80"},
                     {Kind::rtsp, "554"},
                     {Kind::openPort, "8000"},
                     {Kind::onvif, ""}}),
         CameraScore::likely,
         {"answers RTSP on 554", "ONVIF device", "camera maker: Hangzhou Hikvision Digital Technology Co.,Ltd.",
          "camera port 8000 open"}},
        {"Dahua bullet, RTSP behind a password",
         evidenceOf({{Kind::maker, "Zhejiang Dahua Technology Co., Ltd."},
                     {Kind::openPort, "80"},
                     {Kind::openPort, "37777"},
                     {Kind::rtsp, "554"}}),
         CameraScore::likely,
         {"answers RTSP on 554", "camera maker: Zhejiang Dahua Technology Co., Ltd.", "camera port 37777 open"}},
        {"mini camera on a Wi-Fi module of another maker",
         evidenceOf({{Kind::maker, "SHENZHEN BILIAN ELECTRONIC CO.，LTD"},
                     {Kind::openPort, "34567"},
                     {Kind::openPort, "8899"},
                     {Kind::onvif, ""}}),
         CameraScore::likely,
         {"ONVIF device", "camera port 34567 open", "camera port 8899 open"}},
        {"cloud-only camera: only its maker gives it away",
         evidenceOf({{Kind::maker, "Wyze Labs Inc"}}),
         CameraScore::possible,
         {"camera maker: Wyze Labs Inc"}},
        {"HomeKit camera", evidenceOf({{Kind::mdns, "_hap._tcp ci=17"}}), CameraScore::likely, {"HomeKit camera"}},
        {"HomeKit light bulb", evidenceOf({{Kind::mdns, "_hap._tcp ci=5"}}), CameraScore::noSign, {}},
        {"Axis camera",
         evidenceOf({{Kind::maker, "Axis Communications AB"}, {Kind::mdns, "_axis-video._tcp"}, {Kind::rtsp, "554"}}),
         CameraScore::likely,
         {"answers RTSP on 554", "announces the camera service _axis-video._tcp",
          "camera maker: Axis Communications AB"}},
        {"UPnP security camera",
         evidenceOf({{Kind::upnp, "DigitalSecurityCamera"}}),
         CameraScore::likely,
         {"UPnP camera: DigitalSecurityCamera"}},
        {"an RTSP port that does not speak RTSP",
         evidenceOf({{Kind::openPort, "554"}}),
         CameraScore::possible,
         {"RTSP port 554 open"}},
        {"network printer",
         evidenceOf(
             {{Kind::maker, "HP Inc."}, {Kind::openPort, "80"}, {Kind::openPort, "8080"}, {Kind::upnp, "Printer"}}),
         CameraScore::noSign,
         {}},
        {"smart TV",
         evidenceOf(
             {{Kind::maker, "Samsung Electronics Co.,Ltd"}, {Kind::openPort, "8080"}, {Kind::upnp, "MediaRenderer"}}),
         CameraScore::noSign,
         {}},
        {"router",
         evidenceOf({{Kind::openPort, "80"}, {Kind::upnp, "InternetGatewayDevice"}}),
         CameraScore::noSign,
         {}},
        {"a maker whose name holds a camera maker's letters, not its words",
         evidenceOf({{Kind::maker, "Sage Electronic Engineering LLC"}}),
         CameraScore::noSign,
         {}},
        {"Windows PC with a web server on 8000: a weak sign alone is no sign",
         evidenceOf({{Kind::openPort, "8000"}}),
         CameraScore::noSign,
         {}},
        {"a host that answered nothing", CameraEvidence{}, CameraScore::noSign, {}},
    };
    for (const auto& c : cases) {
        const CameraVerdict verdict = bundledRules().judge(c.evidence);
        EXPECT_EQ(verdict.score, c.score) << c.host << " (" << verdict.points << " points)";
        EXPECT_EQ(verdict.reasonTexts(), c.reasons) << c.host;
        EXPECT_EQ(verdict.evidence, c.evidence) << c.host;
    }
}

TEST(CameraRules, TheBundledFileProbesWhatTheCameraSearchNeeds) {
    const CameraRules& rules = bundledRules();
    EXPECT_EQ(rules.ports(), (std::vector<std::uint16_t>{554, 8554, 80, 8000, 8080, 8899, 37777, 34567}));
    EXPECT_EQ(rules.rtspPorts(), (std::vector<std::uint16_t>{554, 8554}));
    EXPECT_EQ(rules.mdnsServices(),
              (std::vector<QString>{"_rtsp._tcp", "_axis-video._tcp", "_hap._tcp", "_onvif._tcp"}));
}

// A stored scan keeps each camera verdict as text and reads the same score and reasons back;
// text that is no verdict (a damaged or foreign file) gives none rather than a wrong one.
TEST(CameraRules, AVerdictKeptWithAScanReadsBackAsItWas) {
    CameraVerdict verdict;
    verdict.score = CameraScore::likely;
    verdict.points = 9;
    verdict.reasons = {{"rtspAnswer", "554", "answers RTSP on %1"}, {"onvifDevice", "", "ONVIF device"}};
    for (CameraScore score : {CameraScore::likely, CameraScore::possible, CameraScore::noSign}) {
        verdict.score = score;
        const auto back = CameraVerdict::fromStoredText(verdict.storedText());
        ASSERT_TRUE(back.has_value()) << verdict.storedText().toStdString();
        EXPECT_EQ(back->score, score);
        EXPECT_EQ(back->reasons, verdict.reasons);
    }
    EXPECT_FALSE(verdict.storedText().contains(u'\n'));

    for (const char* text : {"", "likely", "[]", R"({"score":"certain","reasons":[]})", R"({"reasons":[]})"})
        EXPECT_FALSE(CameraVerdict::fromStoredText(QString::fromLatin1(text)).has_value()) << text;
    const auto partly = CameraVerdict::fromStoredText(
        QStringLiteral(R"({"score":"possible","reasons":[{"argument":"80"},7,{"code":"httpCamera"}]})"));
    ASSERT_TRUE(partly.has_value());
    EXPECT_EQ(partly->reasons, (std::vector<CameraReason>{{"httpCamera", "", ""}}));
}

TEST(CameraRules, DamagedRulesAreRefusedWithTheReason) {
    const QByteArray probe = R"("probe": {"ports": [554, 80], "rtspPorts": [554], "mdnsServices": ["_rtsp._tcp"]})";
    const QByteArray verdicts = R"("verdicts": {"likely": 5, "possible": 2})";
    const QByteArray rule = R"({"fact": "rtsp", "weight": 5, "reason": "rtspAnswer", "text": "answers RTSP on %1"})";
    auto file = [&](const QByteArray& v, const QByteArray& p, const QByteArray& rules) {
        return "{" + v + "," + p + R"(, "rules": [)" + rules + "]}";
    };
    ASSERT_TRUE(CameraRules::parse(file(verdicts, probe, rule)));
    const struct {
        const char* what;
        QByteArray json;
    } cases[] = {
        {"not JSON", "{\"verdicts\": "},
        {"no rules", file(verdicts, probe, "")},
        {"thresholds the wrong way round", file(R"("verdicts": {"likely": 2, "possible": 5})", probe, rule)},
        {"an unknown fact", file(verdicts, probe, R"({"fact": "colour", "weight": 1, "reason": "x", "text": "x"})")},
        {"an unknown match",
         file(verdicts, probe, R"({"fact": "maker", "match": "regex", "weight": 1, "reason": "x", "text": "x"})")},
        {"a rule without words", file(verdicts, probe, R"({"fact": "rtsp", "weight": 5, "reason": "rtspAnswer"})")},
        {"a weightless rule", file(verdicts, probe, R"({"fact": "rtsp", "weight": 0, "reason": "a", "text": "a"})")},
        {"a reason code that is no catalogue key",
         file(verdicts, probe, R"({"fact": "rtsp", "weight": 5, "reason": "rtsp answer", "text": "a"})")},
        {"one reason worded twice",
         file(verdicts, probe, rule + R"(, {"fact": "onvif", "weight": 5, "reason": "rtspAnswer", "text": "b"})")},
        {"a port out of range", file(verdicts, R"("probe": {"ports": [70000], "rtspPorts": []})", rule)},
        {"too many ports per host",
         file(verdicts, R"("probe": {"ports": [1,2,3,4,5,6,7,8,9,10,11,12,13], "rtspPorts": []})", rule)},
        {"an RTSP port that is not probed", file(verdicts, R"("probe": {"ports": [80], "rtspPorts": [554]})", rule)},
        {"a service that is not a service name",
         file(verdicts, R"("probe": {"ports": [80], "rtspPorts": [], "mdnsServices": ["camera"]})", rule)},
    };
    for (const auto& c : cases) {
        const auto rules = CameraRules::parse(c.json);
        ASSERT_FALSE(rules) << c.what;
        EXPECT_TRUE(rules.error().is(CameraEvidenceReason::rulesMalformed)) << c.what;
        EXPECT_FALSE(rules.error().detail.isEmpty()) << c.what;
    }
    const auto missing = CameraRules::load(QStringLiteral("/nonexistent/camera-rules.json"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().is(CameraEvidenceReason::rulesUnreadable));
}

// --- answers on the wire ---

QByteArray name(const QByteArray& dotted) {
    QByteArray out;
    for (const QByteArray& label : dotted.split('.'))
        out += char(label.size()) + label;
    return out + '\0';
}

QByteArray record(const QByteArray& owner, quint16 type, const QByteArray& data) {
    return name(owner) +
           QByteArray::fromHex(QByteArray::number(type, 16).rightJustified(4, '0') + "0001" + "0000000a" +
                               QByteArray::number(data.size(), 16).rightJustified(4, '0')) +
           data;
}

// A response carrying a PTR for each (service, instance) and a TXT for each instance.
QByteArray mdnsAnswer(const std::vector<std::pair<QByteArray, QByteArray>>& pointers,
                      const std::vector<std::pair<QByteArray, QByteArray>>& texts) {
    QByteArray records;
    for (const auto& [service, instance] : pointers)
        records += record(service, 12, name(instance));
    for (const auto& [instance, text] : texts)
        records += record(instance, 16, char(text.size()) + text);
    const auto count = QByteArray::number(qulonglong(pointers.size() + texts.size()), 16).rightJustified(4, '0');
    return QByteArray::fromHex("000084000000" + count + "00000000") + records;
}

TEST(CameraEvidenceAnswers, MdnsServicesAndHomeKitCategories) {
    const std::vector<QString> asked{"_rtsp._tcp", "_hap._tcp", "_axis-video._tcp"};
    const struct {
        const char* what;
        QByteArray answer;
        std::vector<QString> offered;
    } cases[] = {
        {"an RTSP server", mdnsAnswer({{"_rtsp._tcp.local", "Hall._rtsp._tcp.local"}}, {}), {"_rtsp._tcp"}},
        {"a HomeKit camera",
         mdnsAnswer({{"_hap._tcp.local", "Door Cam._hap._tcp.local"}}, {{"Door Cam._hap._tcp.local", "ci=17"}}),
         {"_hap._tcp ci=17"}},
        {"a HomeKit accessory that keeps its category to itself",
         mdnsAnswer({{"_hap._tcp.local", "Lamp._hap._tcp.local"}}, {}),
         {"_hap._tcp"}},
        {"a category in another instance's record",
         mdnsAnswer({{"_hap._tcp.local", "Lamp._hap._tcp.local"}}, {{"Door Cam._hap._tcp.local", "ci=17"}}),
         {"_hap._tcp"}},
        {"a service nobody asked for", mdnsAnswer({{"_printer._tcp.local", "P._printer._tcp.local"}}, {}), {}},
        {"a cut answer", mdnsAnswer({{"_rtsp._tcp.local", "Hall._rtsp._tcp.local"}}, {}).chopped(3), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MdnsServiceQuery::offered(c.answer, asked), c.offered) << c.what;
}

TEST(CameraEvidenceAnswers, OnlyOnvifMatchesToOurProbeCount) {
    const QString id = QStringLiteral("uuid:0a6dc791-2e5f-4d31-9b13-000000000001");
    auto match = [](const QString& relatesTo, const QString& types) {
        return QStringLiteral("<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                              "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
                              "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\">"
                              "<s:Header><a:RelatesTo>%1</a:RelatesTo></s:Header><s:Body><d:ProbeMatches><d:ProbeMatch>"
                              "<d:Types>%2</d:Types><d:XAddrs>http://192.168.1.64/onvif/device_service</d:XAddrs>"
                              "</d:ProbeMatch></d:ProbeMatches></s:Body></s:Envelope>")
            .arg(relatesTo, types)
            .toUtf8();
    };
    EXPECT_TRUE(WsDiscovery::isOnvifMatch(match(id, "dn:NetworkVideoTransmitter tds:Device"), id));
    EXPECT_FALSE(WsDiscovery::isOnvifMatch(match(id, "wsdp:Device pub:Computer"), id)); // a Windows PC
    EXPECT_FALSE(WsDiscovery::isOnvifMatch(match("uuid:someone-else", "dn:NetworkVideoTransmitter"), id));
    EXPECT_FALSE(WsDiscovery::isOnvifMatch(match(id, "dn:NetworkVideoTransmitter").chopped(30), id));
    EXPECT_FALSE(WsDiscovery::isOnvifMatch(WsDiscovery::probe(id), id)); // our own probe, looped back
}

TEST(CameraEvidenceAnswers, SsdpDeviceTypesAndRtspAnswers) {
    auto ssdp = [](const QByteArray& st) {
        return "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nLOCATION: http://192.168.1.20/d.xml\r\nst: " + st +
               "\r\nUSN: uuid:1::" + st + "\r\n\r\n";
    };
    EXPECT_EQ(SsdpSearch::deviceType(ssdp("urn:schemas-upnp-org:device:DigitalSecurityCamera:1")),
              QStringLiteral("DigitalSecurityCamera"));
    EXPECT_EQ(SsdpSearch::deviceType(ssdp("upnp:rootdevice")), std::nullopt);
    EXPECT_EQ(SsdpSearch::deviceType(ssdp("urn:schemas-upnp-org:service:AVTransport:1")), std::nullopt);
    EXPECT_EQ(SsdpSearch::deviceType(ssdp("urn:x:device:<b>Camera</b>:1")), std::nullopt); // shown text stays plain
    EXPECT_EQ(SsdpSearch::deviceType(SsdpSearch::request(QStringLiteral("Lumivex/1"))), std::nullopt);

    const struct {
        QByteArray received;
        RtspOptions::Answer answer;
    } answers[] = {
        {"RTSP/1.0 200 OK\r\nCSeq: 1\r\n", RtspOptions::Answer::rtsp},
        {"RTSP/1.0 401 Unauthorized\r\n", RtspOptions::Answer::rtsp},
        {"RTS", RtspOptions::Answer::incomplete},
        {"HTTP/1.1 400 Bad Request\r\n", RtspOptions::Answer::other},
        {"RTSP/x", RtspOptions::Answer::other},
        {"\x16\x03\x01", RtspOptions::Answer::other}, // a TLS server
    };
    for (const auto& a : answers)
        EXPECT_EQ(RtspOptions::judge(a.received), a.answer) << a.received.toStdString();
}

} // namespace
