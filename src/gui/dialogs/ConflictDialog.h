#pragma once

#include <QDialog>
#include <QTableView>
#include <memory>

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "mapping/ConflictMap.h"

class QListWidget;
class QListWidgetItem;

namespace tarvex {

class ConflictMapModel;

// One byte map; reports its paints and the left button on a byte cell.
class ByteMapView : public QTableView {
  Q_OBJECT
 public:
  explicit ByteMapView(QWidget* parent = nullptr);
 signals:
  void painted();
  void bytePressed(int byte, const QPoint& globalPos);
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The eight bits of one byte while the left button is held on its cell.
class BitView : public QWidget {
  Q_OBJECT
 public:
  explicit BitView(QWidget* parent);
  void showByte(const ConflictMap& map, bool output, int byte, const QPoint& globalPos);
  MapColour bitColour(int bit) const { return bits_[static_cast<size_t>(bit)]; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<MapColour, 8> bits_{};
};

// "冲突检测": the command list with its check boxes, the input and output
// byte maps, the four swatches and the bit view.
class ConflictDialog : public QDialog {
  Q_OBJECT
 public:
  ConflictDialog(const Configuration& cfg, SessionState& session, QWidget* parent = nullptr);
  ~ConflictDialog() override;

  const ConflictMap& map() const { return *map_; }
  QListWidget* commandList() const { return list_; }
  ByteMapView* inputMap() const { return inputView_; }
  ByteMapView* outputMap() const { return outputView_; }
  ConflictMapModel* inputModel() const { return inputModel_; }
  ConflictMapModel* outputModel() const { return outputModel_; }
  BitView* bitView() const { return bitView_; }

 signals:
  // Both maps have been painted at least once.
  void mapsPainted();

 private:
  void onItemChanged(QListWidgetItem* item);
  void onPainted(ByteMapView* view);

  std::unique_ptr<ConflictMap> map_;
  QListWidget* list_;
  ConflictMapModel* inputModel_;
  ConflictMapModel* outputModel_;
  ByteMapView* inputView_;
  ByteMapView* outputView_;
  BitView* bitView_;
  bool inputPainted_ = false;
  bool outputPainted_ = false;
};

}  // namespace tarvex
