#include "Platform/Desktop/DeviceModelName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(DeviceModelNameTest, IdentifierTable) {
    struct Case {
        const char* identifier;
        std::optional<QString> simulator;
        const char* name;
    };
    const Case cases[] = {
        {"iPod5,1", std::nullopt, "iPod touch (5th generation)"},
        {"iPhone3,3", std::nullopt, "iPhone 4"},
        {"iPhone14,5", std::nullopt, "iPhone 13"},
        {"iPhone14,2", std::nullopt, "iPhone 13 Pro"},
        {"iPhone12,8", std::nullopt, "iPhone SE (2nd generation)"},
        {"iPad13,18", std::nullopt, "iPad (10th generation)"},
        {"iPad8,12", std::nullopt, "iPad Pro (12.9-inch) (4th generation)"},
        {"AudioAccessory5,1", std::nullopt, "HomePod mini"},
        {"iPhone99,1", std::nullopt, "iPhone99,1"}, // unknown: itself
        {"iPhone14", std::nullopt, "iPhone14"},     // exact match only
        {"x86_64", std::nullopt, "Simulator iOS"},
        {"arm64", QStringLiteral("iPhone15,2"), "Simulator iPhone 14 Pro"},
        {"i386", QStringLiteral("Unknown9,9"), "Simulator Unknown9,9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modelNameForIdentifier(QString::fromLatin1(c.identifier), c.simulator), QString::fromUtf8(c.name))
            << c.identifier;
}

TEST(DeviceModelNameTest, LinuxMachinesNameThemselves) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"laptop", {{"sys/class/dmi/id/product_name", "XPS 13 9310\n"}}, QStringLiteral("XPS 13 9310")},
        {"placeholder", {{"sys/class/dmi/id/product_name", "To Be Filled By O.E.M.\n"}}, std::nullopt},
        {"lenovo keeps it in the version",
         {{"sys/class/dmi/id/sys_vendor", "LENOVO\n"},
          {"sys/class/dmi/id/product_name", "20XW0055GE\n"},
          {"sys/class/dmi/id/product_version", "ThinkPad X1 Carbon Gen 9\n"}},
         QStringLiteral("ThinkPad X1 Carbon Gen 9")},
        {"board or phone",
         {{"proc/device-tree/model", QByteArray("Pine64 PinePhone (1.2)\0", 23)},
          {"sys/class/dmi/id/product_name", "Other\n"}},
         QStringLiteral("Pine64 PinePhone (1.2)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        for (const auto& [path, content] : c.files) {
            const QString file = root.filePath(QString::fromLatin1(path));
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        EXPECT_EQ(linuxModelName(root.path()), c.expected);
    }
}

TEST(DeviceModelNameTest, IsWorkedOutOnceAndNeverEmpty) {
    const QString name = deviceModelName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(deviceModelName(), name);
}
