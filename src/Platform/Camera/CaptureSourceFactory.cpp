#include "CaptureSourceFactory.h"

#include "MediaFileSource.h"
#include "QtCameraSource.h"
#include "TestPatternSource.h"

#include "Platform/Core/ProductConfig.h"

#include <QtGlobal>

#include <mutex>
#include <optional>

namespace lumivex {

namespace {
std::mutex optionMutex;
std::optional<QString> configured;
} // namespace

std::unique_ptr<CaptureSource> CaptureSourceFactory::make(const QString& option) {
    if (option.isEmpty()) return std::make_unique<QtCameraSource>();
    if (auto options = TestPatternSource::parse(option)) return std::make_unique<TestPatternSource>(*options);
    return std::make_unique<MediaFileSource>(option);
}

void CaptureSourceFactory::setConfiguredOption(const QString& option) {
    std::lock_guard lock(optionMutex);
    configured = option;
}

QString CaptureSourceFactory::configuredOption() {
    std::lock_guard lock(optionMutex);
    if (configured) return *configured;
    const QString fromConfig = ProductConfig::shared().value(QStringLiteral("camera"));
    if (!fromConfig.isEmpty()) return fromConfig;
    return qEnvironmentVariable("LUMIVEX_CAMERA");
}

} // namespace lumivex
