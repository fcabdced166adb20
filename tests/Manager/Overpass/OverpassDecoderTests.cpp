#include "Manager/Overpass/OverpassDecoder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

using namespace lumivex;
using Kind = OverpassReason;

namespace {

std::vector<Camera> camerasOf(std::string_view json) {
    auto result = OverpassDecoder::decodeCameras(json);
    if (!result) {
        ADD_FAILURE() << json << ": " << result.error().description().toStdString();
        return {};
    }
    return std::move(*result);
}

std::optional<Kind> faultOf(std::string_view json) {
    const auto full = OverpassDecoder::decode(json);
    const auto cameras = OverpassDecoder::decodeCameras(json);
    EXPECT_EQ(full.ok(), cameras.ok()) << json;
    if (full.ok()) return std::nullopt;
    // Both paths stop at the same fault, at the same byte.
    if (!cameras.ok()) {
        EXPECT_EQ(full.error().code, cameras.error().code) << json;
        EXPECT_EQ(full.error().number, cameras.error().number) << json;
    }
    EXPECT_LE(std::size_t(full.error().number), json.size()) << json;
    return full.error().reason<Kind>();
}

} // namespace

TEST(OverpassDecoderTest, ElementsBecomeCamerasInAnswerOrder) {
    const auto cameras = camerasOf(R"({"version":0.6,"elements":[
        {"type":"node","id":11,"lat":55.75,"lon":37.6,"tags":{"man_made":"surveillance","description":"Вход"}},
        {"type":"node","id":12,"lat":1,"lon":2},
        {"type":"node","id":13,"lat":-1.5,"lon":-2.5,"tags":{"man_made":"surveillance"}},
        {"type":"node","id":14,"lat":0,"lon":0,"tags":null},
        {"type":"node","id":15,"lat":0,"lon":0,"tags":{}}]})");
    const std::vector<Camera> expected = {
        {11, 55.75, 37.6, "Вход"}, {13, -1.5, -2.5, std::nullopt}, {15, 0, 0, std::nullopt}};
    EXPECT_EQ(cameras, expected);
    EXPECT_TRUE(camerasOf(R"({"elements":[]})").empty());
}

TEST(OverpassDecoderTest, ElementsOffTheGlobeAreLeftOut) {
    const struct {
        const char* lat;
        const char* lon;
        bool kept;
    } cases[] = {
        {"90", "180", true}, {"-90", "-180", true},  {"90.0000001", "0", false},
        {"-91", "0", false}, {"0", "180.5", false},  {"0", "-181", false},
        {"1e3", "0", false}, {"0", "-1e308", false}, {"45.5", "-179.9", true},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"({"elements":[{"id":1,"lat":0,"lon":0,"tags":{}},{"id":2,"lat":)") +
                                 c.lat + R"(,"lon":)" + c.lon + R"(,"tags":{}},{"id":3,"lat":1,"lon":1,"tags":{}}]})";
        const auto cameras = camerasOf(json);
        const auto full = OverpassDecoder::decode(json);
        ASSERT_TRUE(full) << json;
        EXPECT_EQ(full->cameras(), cameras) << json;
        std::vector<std::int64_t> ids;
        for (const Camera& camera : cameras)
            ids.push_back(camera.id);
        EXPECT_EQ(ids, c.kept ? (std::vector<std::int64_t>{1, 2, 3}) : (std::vector<std::int64_t>{1, 3})) << json;
    }
}

TEST(OverpassDecoderTest, FullDecodeKeepsEveryTagAndTheLastOfRepeatedKeys) {
    const auto result = OverpassDecoder::decode(
        R"({"elements":[{"id":7,"lat":1,"lon":2,"tags":{"b":"2","a":"1","b":"3","d\u00e9":"\ud83d\ude00"}}]})");
    ASSERT_TRUE(result);
    const auto& element = result->elements.at(0);
    ASSERT_TRUE(element.tags);
    EXPECT_EQ(*element.tags, (OverpassTags{{"a", "1"}, {"b", "3"}, {"dé", "😀"}}));
    EXPECT_EQ(element.tags->value("b"), "3");
    EXPECT_FALSE(element.tags->value("c"));
}

TEST(OverpassDecoderTest, StrictAboutRequiredKeysTypesAndJson) {
    const std::pair<std::string, std::optional<Kind>> cases[] = {
        {R"({"elements":[{"id":1,"lon":2,"tags":{}}]})", Kind::keyNotFound},
        {R"({"elements":[{"lat":1,"lon":2}]})", Kind::keyNotFound},
        {R"({"remark":"runtime error"})", Kind::keyNotFound},
        {R"({"elements":null})", Kind::valueNotFound},
        {R"({"elements":[{"id":null,"lat":1,"lon":2}]})", Kind::valueNotFound},
        {R"({"elements":{}})", Kind::typeMismatch},
        {R"({"elements":[{"id":1.5,"lat":1,"lon":2}]})", Kind::typeMismatch},
        {R"({"elements":[{"id":"1","lat":1,"lon":2}]})", Kind::typeMismatch},
        {R"({"elements":[{"id":1,"lat":"1","lon":2}]})", Kind::typeMismatch},
        {R"({"elements":[{"id":1,"lat":1,"lon":2,"tags":{"level":1}}]})", Kind::typeMismatch},
        {R"({"elements":[{"id":1,"lat":1,"lon":2,"tags":"x"}]})", Kind::typeMismatch},
        {R"({"elements":[1]})", Kind::typeMismatch},
        {R"([])", Kind::typeMismatch},
        {R"({"elements":[{"id":9223372036854775808,"lat":1,"lon":2}]})", Kind::dataCorrupted},
        {R"({"elements":[{"id":1,"lat":1e400,"lon":2}]})", Kind::dataCorrupted},
        {R"({"elements":[{"id":01,"lat":1,"lon":2}]})", Kind::dataCorrupted},
        {R"({"elements":[],})", Kind::dataCorrupted},
        {R"({"elements":[]} {})", Kind::dataCorrupted},
        {R"({"elements":[],"x":"\ud800"})", Kind::dataCorrupted},
        {"{\"elements\":[],\"x\":\"\xc3\"}", Kind::dataCorrupted},
        {"{\"elements\":[],\"x\":\"\xe0\x80\xaf\"}", Kind::dataCorrupted},
        {"<html><body>504 Gateway Timeout</body></html>", Kind::dataCorrupted},
        {"", Kind::dataCorrupted},
        // Accepted corners: the extremes of the types, unknown keys of any shape, a BOM.
        {R"({"elements":[{"id":-9223372036854775808,"lat":-0,"lon":4.9e-324,"x":[{"y":[true,false,null]}]}]})",
         std::nullopt},
        {"\xef\xbb\xbf{\"elements\":[]}", std::nullopt},
    };
    for (const auto& [json, expected] : cases)
        EXPECT_EQ(faultOf(json), expected) << json;
}

TEST(OverpassDecoderTest, NestingIsBoundedWithoutExhaustingTheStack) {
    const auto nested = [](int depth) {
        return "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"elements\":[]}";
    };
    EXPECT_EQ(faultOf(nested(OverpassDecoder::maxDepth - 1)), std::nullopt);
    EXPECT_EQ(faultOf(nested(OverpassDecoder::maxDepth)), Kind::dataCorrupted);
    EXPECT_EQ(faultOf(std::string(1'000'000, '[')), Kind::dataCorrupted);
}

TEST(OverpassDecoderTest, CoordinatesReadBackAsTheNearestDouble) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digitCount(1, 17), pointAt(0, 17), digit(0, 9), sign(0, 1);
    for (int i = 0; i < 20000; ++i) {
        std::string number = sign(random) ? "-" : "";
        const int n = digitCount(random), point = std::min(pointAt(random), n - 1);
        for (int k = 0; k < n; ++k) {
            number += char('0' + (k == 0 && point > 0 ? 1 + digit(random) % 9 : digit(random)));
            if (k + 1 == point + 1 && k + 1 < n) number += '.';
        }
        if (number.find('.') == std::string::npos && n > 1 && number[number.size() - n] == '0') continue;
        double expected = 0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        const auto cameras = camerasOf("{\"elements\":[{\"id\":1,\"lat\":" + number + ",\"lon\":0,\"tags\":{}}]}");
        // Read exactly, then judged: a latitude beyond ±90 leaves the element out.
        if (std::abs(expected) > 90) {
            ASSERT_TRUE(cameras.empty()) << number;
            continue;
        }
        ASSERT_EQ(cameras.size(), 1u) << number;
        ASSERT_EQ(cameras[0].latitude, expected) << number;
    }
}

// The seeds of the fuzzer: "ok-" files decode, "bad-" files do not, and both paths agree.
TEST(OverpassDecoderTest, ReplaysTheCorpus) {
    const QDir dir(QStringLiteral(OVERPASS_CORPUS_DIR));
    const auto files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::string_view json(bytes.constData(), std::size_t(bytes.size()));
        const auto full = OverpassDecoder::decode(json);
        const auto cameras = OverpassDecoder::decodeCameras(json);
        EXPECT_EQ(full.ok(), name.startsWith(QLatin1String("ok-"))) << name.toStdString();
        ASSERT_EQ(full.ok(), cameras.ok()) << name.toStdString();
        if (full) {
            EXPECT_EQ(full->cameras(), *cameras) << name.toStdString();
        }
    }
}
