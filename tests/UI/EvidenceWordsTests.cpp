#include "Platform/Lan/Evidence/CameraRules.h"
#include "UI/Evidence/EvidenceWords.h"
#include "UI/Localization/Catalogue.h"

#include <gtest/gtest.h>

using namespace lumivex;

namespace {

class EvidenceWordsTest : public ::testing::Test {
  protected:
    void TearDown() override { Catalogue::setLanguage(QString()); }
};

// The rules file words its reasons for the command line; the catalogue words them for the
// screens. A rule whose wording changed without the catalogue would show two texts.
TEST_F(EvidenceWordsTest, TheCatalogueWordsEveryReasonAsTheRulesDo) {
    const auto rules = CameraRules::load(CameraRules::bundledPath());
    ASSERT_TRUE(rules) << rules.error().description().toStdString();
    Catalogue::setLanguage(QStringLiteral("en"));
    for (const CameraRules::Rule& rule : rules->rules()) {
        const QString key = QStringLiteral("evidence.reason.") + rule.reason;
        EXPECT_TRUE(Catalogue::contains(key)) << key.toStdString();
        EXPECT_EQ(Catalogue::text(key), rule.english) << key.toStdString();
    }
    for (CameraScore score : {CameraScore::likely, CameraScore::possible, CameraScore::noSign})
        EXPECT_EQ(EvidenceWords::score(score), CameraVerdict::scoreText(score));
}

TEST_F(EvidenceWordsTest, AVerdictInTheUsersLanguage) {
    CameraVerdict verdict;
    verdict.score = CameraScore::likely;
    verdict.reasons = {
        {"rtspAnswer", "554", "answers RTSP on %1"},
        {"onvifDevice", "", "ONVIF device"},
        {"cameraMaker", "Hangzhou Hikvision Digital Technology Co.,Ltd.", "camera maker: %1"},
        {"thermalCamera", "FLIR", "thermal camera: %1"}, // a rule the catalogue has no words for yet
    };
    Catalogue::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(EvidenceWords::score(verdict.score), QStringLiteral("wahrscheinlich eine Kamera"));
    EXPECT_EQ(
        EvidenceWords::reasons(verdict),
        (QStringList{"antwortet auf RTSP an Port 554", "ONVIF-Gerät",
                     "Kamerahersteller: Hangzhou Hikvision Digital Technology Co.,Ltd.", "thermal camera: FLIR"}));
}

} // namespace
