#include "ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarvex {

QString programDataDir() {
  const QString fromEnv = qEnvironmentVariable("TARVEX_DATA_DIR");
  if (!fromEnv.isEmpty()) return fromEnv;
  if (QCoreApplication::instance()) {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/tarvex");
    if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
  }
  return QStringLiteral(TARVEX_SOURCE_RESOURCES);
}

}  // namespace tarvex
