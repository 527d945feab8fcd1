#pragma once

#include <QIcon>

namespace tarvex {

// The 16 x 16 toolbar image of a command (resources/icons/toolbar); a null
// icon for commands without a button.
QIcon toolbarIcon(int commandId);
// The main window's icon.
QIcon applicationIcon();

}  // namespace tarvex
