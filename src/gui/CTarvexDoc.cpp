/*
 * Keeps the document's path and passes new, open and save to the core file functions over the
 * view's configuration and session. The path changes only after a successful read or write.
 */
#include "CTarvexDoc.h"

#include "CTarvexView.h"
#include "document/ChgDocument.h"

namespace tarvex {

void CTarvexDoc::newDocument() {
  view_.newDocument();
  path_.clear();
}

bool CTarvexDoc::openDocument(const QString& path, Prompter& prompter) {
  if (!openChgFile(path.toStdString(), view_.config(), view_.session(), prompter)) return false;
  path_ = path;
  // A freshly opened file counts as unchanged before the view redraws.
  view_.session().ConfigChanged = false;
  view_.initialUpdate();
  return true;
}

bool CTarvexDoc::saveDocument(const QString& path, Prompter& prompter) {
  // On failure the path stays as before.
  if (!saveChgFile(path.toStdString(), view_.config(), view_.session(), prompter)) return false;
  path_ = path;
  return true;
}

// The title is derived from the path, so an empty path gives the title of an unsaved document.
QString CTarvexDoc::title() const { return QString::fromStdString(documentTitle(path_.toStdString())); }

}  // namespace tarvex
