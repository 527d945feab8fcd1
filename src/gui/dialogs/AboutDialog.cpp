/*
 * Builds the About box: the application icon, the program name, a version line filled from
 * TARVEX_VERSION and a link to the local manual that opens with the system's handler. Every widget
 * gets an accessible name for screen readers. The widgets stack vertically in that order above an
 * OK button that accepts the dialog.
 */
#include "AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "TarvexVersion.h"
#include "ToolbarIcons.h"
#include "app/AppTexts.h"

namespace tarvex {

AboutDialog::AboutDialog(const QString& manualPath, QWidget* parent) : QDialog(parent) {
  namespace t = app::texts;
  setWindowTitle(t::AboutTitle);
  auto* layout = new QVBoxLayout(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(applicationIcon().pixmap(32, 32));
  icon->setAccessibleName(t::AppName);
  auto* name = new QLabel(t::AboutProgram, this);
  auto* version = new QLabel(QString(t::AboutVersion).arg(TARVEX_VERSION), this);
  // The manual path becomes a file URL and is HTML-escaped because it sits inside an href
  // attribute of rich text.
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                              .arg(QUrl::fromLocalFile(manualPath).toString().toHtmlEscaped(), t::AboutManualLink),
                          this);
  link->setObjectName("ManualLink");
  link->setOpenExternalLinks(true);
  // TextBrowserInteraction lets the link take keyboard focus and be activated without the mouse.
  link->setTextInteractionFlags(Qt::TextBrowserInteraction);
  for (QLabel* l : {name, version}) l->setAccessibleName(l->text());
  link->setAccessibleName(t::AboutManualLink);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  for (QWidget* w : std::initializer_list<QWidget*>{icon, name, version, link, buttons}) layout->addWidget(w);
}

}  // namespace tarvex
