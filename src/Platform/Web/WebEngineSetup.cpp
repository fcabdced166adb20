#include "WebEngineSetup.h"

#include <QByteArray>

#include <unistd.h>

namespace lumivex {

void prepareWebEngineEnvironment() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu")) {
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // No Qt::AA_ShareOpenGLContexts here: with it the application object makes a GL context
    // at start (and Mesa maps its whole LLVM), though most runs never open a web page. The
    // first page makes the context the engine shares (ui::WebView).
}

} // namespace lumivex
