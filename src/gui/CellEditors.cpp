/*
 * Two in-place cell editors that start hidden until their owner shows them over a cell. The line
 * edit's begin sets an active flag. Enter, Escape or a non-pop-up focus loss all go through
 * finish, so each edit emits at most one committed or cancelled signal, and end clears the flag
 * silently. The combo box commits nothing itself. It reports Escape, and focus loss while its list
 * is closed, as dismissed, and every list closing as popupHidden.
 */
#include "CellEditors.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace tarvex {

CellLineEdit::CellLineEdit(QWidget* parent) : QLineEdit(parent) { hide(); }

void CellLineEdit::begin(const QString& text) {
  active_ = true;
  setText(text);
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

void CellLineEdit::end() {
  active_ = false;
  hide();
}

void CellLineEdit::finish(bool commit) {
  if (!active_) return;
  // Hiding moves the focus, which must not end the edit a second time.
  active_ = false;
  // The text is read before hiding, so the signal carries exactly what was typed.
  const QString typed = text();
  hide();
  if (commit)
    emit committed(typed);
  else
    emit cancelled();
}

void CellLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    finish(true);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    finish(false);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CellLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A pop-up (the line edit's own context menu) is no reason to commit.
  if (event->reason() != Qt::PopupFocusReason) finish(true);
}

CellComboBox::CellComboBox(QWidget* parent) : QComboBox(parent) { hide(); }

void CellComboBox::hidePopup() {
  QComboBox::hidePopup();
  emit popupHidden();
}

void CellComboBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    emit dismissed();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void CellComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason && !view()->isVisible()) emit dismissed();
}

}  // namespace tarvex
