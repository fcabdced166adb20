#include "StoreProblemAlert.h"

#include "Manager/CoreData/StoreReason.h"
#include "Platform/Core/Console.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/Window.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QApplication>

namespace lumivex {

ui::AlertController* StoreProblemAlert::present(ui::Window& window, const Error& error, const QString& storePath,
                                                std::function<void()> quit) {
    const QString message = Catalogue::text(QString::fromLatin1(storeProblemTextKey(error))).arg(storePath);
    auto* screen = new ui::ViewController();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto* alert = new ui::AlertController(L10n::messagesStoreTitle(), message);
    alert->addAction({L10n::messagesQuit(), ui::AlertActionStyle::cancel, std::move(quit)});
    screen->present(alert, false);
    return alert;
}

int StoreProblemAlert::run(const Error& error, const QString& storePath) {
    ui::Window window;
    present(window, error, storePath, [] { QApplication::exit(1); });
    QApplication::exec();
    console::print(unresolvedErrorLine(error));
    return 1;
}

} // namespace lumivex
