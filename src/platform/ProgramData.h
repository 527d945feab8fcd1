#pragma once

#include <QString>

namespace tarvex {

// The folder with the program's data (templates, manual): "share/tarvex" beside
// an installed program, else the source tree's resources folder. TARVEX_DATA_DIR
// overrides both.
QString programDataDir();

}  // namespace tarvex
