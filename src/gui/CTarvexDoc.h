#pragma once

#include <QString>

namespace tarvex {

class CTarvexView;
class Prompter;

// The document: the file path and title; reading and writing go through the core.
class CTarvexDoc {
 public:
  explicit CTarvexDoc(CTarvexView& view) : view_(view) {}

  // "新建": a new configuration in the view, no path.
  void newDocument();
  bool openDocument(const QString& path, Prompter& prompter);
  bool saveDocument(const QString& path, Prompter& prompter);

  const QString& path() const { return path_; }
  QString title() const;

 private:
  CTarvexView& view_;
  QString path_;
};

}  // namespace tarvex
