#include "CaptureSourceFactory.h"

#include "MediaFileSource.h"
#include "QtCameraSource.h"
#include "TestPatternSource.h"

#include <QtGlobal>

namespace lumivex {

std::unique_ptr<CaptureSource> CaptureSourceFactory::make(const QString& option) {
    if (option.isEmpty()) return std::make_unique<QtCameraSource>();
    if (auto options = TestPatternSource::parse(option)) return std::make_unique<TestPatternSource>(*options);
    return std::make_unique<MediaFileSource>(option);
}

} // namespace lumivex
