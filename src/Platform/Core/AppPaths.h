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

// The folder of the running program, read from /proc/self/exe: usable from any thread and
// before the application object exists. Everything installed with the app is found from
// here, so the same build runs from the build tree, /usr, /usr/local or /opt.
QString programDir();

// The folder of the app's read-only resources (images, animations, sounds, rules,
// configuration): $LUMIVEX_RESOURCES when set (a developer's or a test's), else
// ../share/lumivex next to the program. The build tree has the same layout.
QString resourcesDir();
QString resource(const QString& relativePath);
// Empty when the resources folder is there; else where it was looked for, to be named in
// the one line that says so.
QString missingResourcesFolder();

// A helper program installed with the app: ../libexec/lumivex/NAME next to the program.
QString helperProgram(const QString& name);

// The folder of the app's own plugins, the parts loaded only when first used (the web page
// engine): $LUMIVEX_PLUGINS when set (a test's), else ../lib/lumivex next to the program.
// The build tree has the same layout.
QString pluginDir();

} // namespace lumivex::paths
