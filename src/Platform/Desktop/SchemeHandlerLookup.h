#pragma once

#include <QString>
#include <QStringList>

namespace lumivex {

// Whether the desktop has a program for links of a scheme ("mailto"), found the way
// xdg-open finds it: a default or added association for "x-scheme-handler/<scheme>" in a
// mimeapps.list, or an installed application (.desktop file, or the mimeinfo.cache built from
// them) that declares that type. Reads files only; starts nothing.
class SchemeHandlerLookup {
  public:
    // The XDG config and data directories, from the environment.
    SchemeHandlerLookup();
    SchemeHandlerLookup(QStringList configDirs, QStringList dataDirs);

    bool hasHandler(const QString& scheme) const;

  private:
    QStringList configDirs_; // most important first: $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    QStringList dataDirs_;   // $XDG_DATA_HOME, then $XDG_DATA_DIRS
};

} // namespace lumivex
