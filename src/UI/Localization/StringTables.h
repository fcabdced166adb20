#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace lumivex {

// The compiled string tables ("Localizable") by language code ("de", "pt_BR"): built into
// the binary, or dropped into the resources' translations folder, which wins so that a
// translator can try an updated table without a rebuild.
class StringTables {
  public:
    // The languages for which a table exists, without the development language (English,
    // which needs no table).
    static QStringList languages();
    // The table for a language, or null when the app does not ship it.
    static std::shared_ptr<QTranslator> table(const QString& language);
};

} // namespace lumivex
