/*
 * Maps command ids to resource image names and builds icons from the resources compiled into the
 * library. Both public functions load the resource bundle lazily on first use.
 */
#include "ToolbarIcons.h"

#include "app/CommandTable.h"

// The icons are compiled into the static gui library; this pulls them in.
static void loadIconResources() {
  // A function-local static runs Q_INIT_RESOURCE exactly once, and C++ makes its initialisation
  // thread-safe.
  static const bool loaded = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)loaded;
}

namespace tarvex {

namespace {
const char* iconName(int id) {
  namespace c = app::id;
  switch (id) {
    case c::New: return "new";
    case c::Open: return "open";
    case c::Save: return "save";
    case c::AddNode: return "add-node";
    case c::DeleteNode: return "delete-node";
    case c::AddCommand: return "add-command";
    case c::DeleteCommand: return "delete-command";
    case c::Upload: return "upload";
    case c::Download: return "download";
    case c::ConflictView: return "conflict";
    case c::AutoMap: return "auto-map";
    case c::Export: return "export";
    case c::Debug: return "debug";
    // Ids without a button give nullptr, which toolbarIcon turns into an empty QIcon without
    // loading resources.
    default: return nullptr;
  }
}
}  // namespace

QIcon toolbarIcon(int commandId) {
  const char* name = iconName(commandId);
  if (!name) return QIcon();
  loadIconResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/toolbar/%1.png").arg(name), QSize(16, 16));
  icon.addFile(QStringLiteral(":/icons/toolbar/%1@2x.png").arg(name), QSize(32, 32));
  return icon;
}

QIcon applicationIcon() {
  loadIconResources();
  QIcon icon;
  for (int size : {16, 32, 64}) icon.addFile(QStringLiteral(":/icons/app/tarvex-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace tarvex
