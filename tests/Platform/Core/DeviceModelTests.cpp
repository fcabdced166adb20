#include "Platform/Core/DeviceModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

TEST(DeviceModelTest, PhoneIdentifiersHaveTheirMarketingNames) {
    const struct {
        const char* identifier;
        const char* name;
    } cases[] = {
        {"iPhone14,5", "iPhone 13"},
        {"iPhone10,6", "iPhone X"},
        {"iPhone12,8", "iPhone SE (2nd generation)"},
        {"iPad13,19", "iPad (10th generation)"},
        {"AudioAccessory5,1", "HomePod mini"},
        {"iPhone99,1", "iPhone99,1"},
        {"x86_64", "x86_64"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modelNameForIdentifier(QString::fromLatin1(c.identifier)), QString::fromUtf8(c.name)) << c.identifier;
}

TEST(DeviceModelTest, TheFirmwareNamesTheMachine) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> files;
        const char* name;
    };
    const Case cases[] = {
        {"a PC",
         {{"sys/class/dmi/id/sys_vendor", "Dell Inc.\n"}, {"sys/class/dmi/id/product_name", "XPS 13 9310\n"}},
         "XPS 13 9310"},
        {"a Lenovo keeps the name in the version",
         {{"sys/class/dmi/id/sys_vendor", "LENOVO\n"},
          {"sys/class/dmi/id/product_name", "20XW0026GE\n"},
          {"sys/class/dmi/id/product_version", "ThinkPad X1 Carbon Gen 9\n"}},
         "ThinkPad X1 Carbon Gen 9"},
        {"a board",
         {{"proc/device-tree/model", QByteArray("Raspberry Pi 4 Model B Rev 1.4\0", 31)}},
         "Raspberry Pi 4 Model B Rev 1.4"},
        {"a placeholder is no name",
         {{"sys/class/dmi/id/product_name", "To be filled by O.E.M.\n"}, {"proc/device-tree/model", "Board X"}},
         "Board X"},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        for (const auto& [path, content] : c.files) {
            const QString file = root.filePath(QString::fromLatin1(path));
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        EXPECT_EQ(firmwareModelName(root.path()), QString::fromUtf8(c.name)) << c.what;
    }
    EXPECT_FALSE(deviceModelName().isEmpty());
}

} // namespace
} // namespace lumivex
