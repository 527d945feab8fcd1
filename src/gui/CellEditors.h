#pragma once

#include <QComboBox>
#include <QLineEdit>

namespace tarvex {

// The in-place text box: Enter and focus loss commit, Escape cancels.
class CellLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CellLineEdit(QWidget* parent = nullptr);
  // Shown over a cell; the next Enter, focus loss or Escape ends it once.
  void begin(const QString& text);
  bool active() const { return active_; }
  // Ends the edit without a signal.
  void end();

 signals:
  void committed(const QString& text);
  void cancelled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void finish(bool commit);
  bool active_ = false;
};

// The in-place drop-down: a choice commits; Escape on the closed list or
// focus loss hides it.
class CellComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CellComboBox(QWidget* parent = nullptr);
  void hidePopup() override;

 signals:
  void dismissed();
  void popupHidden();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tarvex
