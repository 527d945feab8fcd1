/*
 * Finds the program's data folder, checked in this order: the TARVEX_DATA_DIR variable, then an
 * install tree beside the executable that contains templates, then the compiled-in source resource
 * path.
 */
#include "ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarvex {

namespace {
// Layout of an install: bin/<program> and share/tarvex/.
constexpr const char* kFromBinary = "../share/tarvex";
}  // namespace

QString programDataDir() {
  const QString fromEnv = qEnvironmentVariable("TARVEX_DATA_DIR");
  if (!fromEnv.isEmpty()) return fromEnv;
  // applicationDirPath needs an application object; without one, the install tree is not tried.
  if (QCoreApplication::instance()) {
    const QString installed =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(kFromBinary));
    if (QFileInfo::exists(installed + "/templates")) return installed;
  }
  return QStringLiteral(TARVEX_SOURCE_RESOURCES);
}

QString programDataFile(const QString& name) {
  const QDir data(programDataDir());
  for (const QString& candidate : {data.filePath(name), data.filePath("manual/" + name)})
    if (QFileInfo::exists(candidate)) return candidate;
  return data.filePath(name);
}

}  // namespace tarvex
