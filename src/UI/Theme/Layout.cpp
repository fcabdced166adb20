#include "Layout.h"

#include <mutex>

namespace lumivex::layout {

namespace {
std::mutex screenMutex;
QSize& screen() {
    static QSize size = phoneScreen;
    return size;
}
} // namespace

QSize screenSize() {
    std::lock_guard lock(screenMutex);
    return screen();
}

int screenHeight() {
    return screenSize().height();
}
int screenWidth() {
    return screenSize().width();
}

void setScreenSize(const QSize& size) {
    if (size.isEmpty()) return;
    std::lock_guard lock(screenMutex);
    screen() = size;
}

} // namespace lumivex::layout
