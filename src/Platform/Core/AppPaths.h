#pragma once

#include <QString>

namespace lumivex::paths {

// Where the user's files live: the XDG config and data folders, each with a "lumivex"
// folder of the app's own. Honour XDG_CONFIG_HOME / XDG_DATA_HOME.
QString configDir();
QString dataDir();
// The XDG cache folder's "lumivex" folder (XDG_CACHE_HOME): files that may be thrown away,
// such as downloaded map tiles.
QString cacheDir();

// The folder of the app's read-only resources (images, animations, fonts, translations,
// configuration): $LUMIVEX_RESOURCES, else the installed share folder next to the
// executable, else the source tree's resources folder.
QString resourcesDir();
QString resource(const QString& relativePath);

} // namespace lumivex::paths
