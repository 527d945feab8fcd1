#pragma once

#include <QString>

namespace tarvex {

// The folder with the program's data (templates, manual). TARVEX_DATA_DIR wins;
// else "share/tarvex" beside an installed program (<exe>/../share/tarvex, so a
// relocated or unpacked tree works too); else the source tree's resources folder,
// which is what programs run from the build tree use.
QString programDataDir();

// A file shipped with the data: installed it sits in the data folder itself, in
// the source tree under "manual/". Gives the installed place when neither exists,
// so a message names where it was expected.
QString programDataFile(const QString& name);

}  // namespace tarvex
