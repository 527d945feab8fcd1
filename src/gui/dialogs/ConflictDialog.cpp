/*
 * Builds the conflict view from a ConflictMap of the configuration. It shows one checkable list
 * item per command line and two byte maps, input and output, whose ConflictMapModel objects read
 * that same map. Unticking a line updates the map and tells each affected model which byte spans
 * changed, so only those cells repaint. Holding the left button on a byte cell pops up BitView
 * with that byte's eight bit colours until release. mapsPainted fires once, after each map has
 * painted at least once.
 */
#include "ConflictDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ConflictMapModel.h"
#include "mapping/ConflictViewTexts.h"

namespace tarvex {

namespace {

// The grid sizes are given in twips.
int twipsToPixels(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

// Setting the buddy makes the label's mnemonic move focus to the given widget.
QLabel* caption(const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(text));
  label->setBuddy(buddy);
  return label;
}

// Builds a legend entry: a boxed colour patch followed by its word. The patch also carries the
// word as its accessible name, so it is not announced as an empty label.
QWidget* swatch(MapColour colour) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* patch = new QLabel;
  patch->setFixedSize(24, 14);
  patch->setAutoFillBackground(true);
  QPalette p = patch->palette();
  p.setColor(QPalette::Window, colourOf(colour));
  patch->setPalette(p);
  patch->setFrameStyle(QFrame::Box | QFrame::Plain);
  const QString word = QString::fromUtf8(swatchWord(colour));
  patch->setAccessibleName(word);
  row->addWidget(patch);
  row->addWidget(new QLabel(word));
  return box;
}

}  // namespace

ByteMapView::ByteMapView(QWidget* parent) : QTableView(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A minimum section size of 1 keeps the twip-based widths from being enlarged. Row height is the
  // larger of 16 and the font height plus 2.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height() + 2));
  horizontalHeader()->setMinimumSectionSize(1);
}

void ByteMapView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // painted is emitted after every paint; the dialog reacts only to the first one per view.
  emit painted();
}

void ByteMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Column 0 holds the row header, so byte = row * 16 + column - 1. For example, row 2, column 5
    // gives byte 36.
    if (index.isValid() && index.column() >= 1)
      emit bytePressed(index.row() * 16 + index.column() - 1, event->globalPosition().toPoint());
  }
  QTableView::mousePressEvent(event);
}

void ByteMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit released();
  QTableView::mouseReleaseEvent(event);
}

// As a frameless tool-tip window it floats above the dialog at a screen position rather than
// inside a layout.
BitView::BitView(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
  setFixedSize(165, 23);
  setAccessibleName("位视图");
}

void BitView::showByte(const ConflictMap& map, bool output, int byte, const QPoint& globalPos) {
  QStringList words;
  for (int bit = 0; bit < 8; ++bit) {
    // The flag picks whether the bit colours come from the input or the output area.
    const MapColour c = output ? map.outputBitColour(byte, bit) : map.inputBitColour(byte, bit);
    bits_[static_cast<size_t>(bit)] = c;
    words << QString("位%1：%2").arg(bit).arg(c == MapColour::Unused ? "未使用" : QString::fromUtf8(swatchWord(c)));
  }
  // The same bit-by-bit text serves as the accessible description and the tool tip.
  setAccessibleDescription(words.join("；"));
  setToolTip(accessibleDescription());
  // globalPos is the screen point of the press, so the popup's corner sits under the cursor.
  move(globalPos);
  show();
  raise();
  update();
}

void BitView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  // Each bit cell is 300 twips wide, with bit 0 leftmost. At 96 dpi a cell is 20 px, so the eighth
  // ends at 1 + 7*20 + 20 = 161 px, inside the fixed width of 165.
  const int cell = twipsToPixels(this, 300);
  for (int bit = 0; bit < 8; ++bit) {
    const QRect r(1 + bit * cell, 1, cell, height() - 2);
    // Unused bits keep the base background and get only their outline.
    if (bits_[static_cast<size_t>(bit)] != MapColour::Unused) p.fillRect(r, colourOf(bits_[static_cast<size_t>(bit)]));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  p.setPen(palette().color(QPalette::WindowText));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// map_ is declared before the models, so it is constructed first; both models keep a reference to
// *map_.
ConflictDialog::ConflictDialog(const Configuration& cfg, SessionState& session, QWidget* parent)
    : QDialog(parent),
      map_(std::make_unique<ConflictMap>(cfg, session)),
      list_(new QListWidget),
      inputModel_(new ConflictMapModel(*map_, false, this)),
      outputModel_(new ConflictMapModel(*map_, true, this)),
      inputView_(new ByteMapView),
      outputView_(new ByteMapView),
      bitView_(new BitView(this)) {
  setWindowTitle(QString::fromUtf8(conflict::Title));
  // lines() gives indices into entries(). The index is stored under UserRole so a toggled item
  // maps back to its entry.
  for (int entry : map_->lines()) {
    auto* item = new QListWidgetItem(QString::fromStdString(map_->entries()[static_cast<size_t>(entry)].lineText));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(Qt::UserRole, entry);
    list_->addItem(item);
  }
  list_->setAccessibleName(QString::fromUtf8(conflict::CommandListCaption));
  // Connecting after the items are filled keeps their initial check state from reaching
  // onItemChanged.
  connect(list_, &QListWidget::itemChanged, this, &ConflictDialog::onItemChanged);

  auto setUp = [this](ByteMapView* view, ConflictMapModel* model, const char* name) {
    view->setModel(model);
    view->setAccessibleName(QString::fromUtf8(name));
    // Column 0 is 600 twips and each of the 16 byte columns 300. The minimum width adds the scroll
    // bar and both frames, so no horizontal scrolling is needed; at 96 dpi the columns take 40 +
    // 16*20 = 360 px.
    view->setColumnWidth(0, twipsToPixels(view, 600));
    for (int c = 1; c < 17; ++c) view->setColumnWidth(c, twipsToPixels(view, 300));
    view->setMinimumWidth(twipsToPixels(view, 600 + 16 * 300) + view->verticalScrollBar()->sizeHint().width() +
                          2 * view->frameWidth());
    connect(view, &ByteMapView::painted, this, [this, view] { onPainted(view); });
    // The model's output flag tells showByte which area the pressed byte belongs to.
    connect(view, &ByteMapView::bytePressed, this, [this, model](int byte, const QPoint& at) {
      bitView_->hide();
      bitView_->showByte(*map_, model->output(), byte, at);
    });
    // Releasing the left button over the view hides the popup again.
    connect(view, &ByteMapView::released, bitView_, &QWidget::hide);
  };
  setUp(inputView_, inputModel_, conflict::InputAreaCaption);
  setUp(outputView_, outputModel_, conflict::OutputAreaCaption);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption(conflict::CommandListCaption, list_));
  layout->addWidget(list_, 1);
  auto* maps = new QHBoxLayout;
  for (auto [view, name] : {std::pair{inputView_, conflict::InputAreaCaption},
                            std::pair{outputView_, conflict::OutputAreaCaption}}) {
    auto* column = new QVBoxLayout;
    column->addWidget(caption(name, view));
    column->addWidget(view, 1);
    maps->addLayout(column);
  }
  // The stretch factors give the maps three times the list's share of extra height.
  layout->addLayout(maps, 3);
  auto* swatches = new QHBoxLayout;
  for (MapColour c : {MapColour::Input, MapColour::Output, MapColour::Conflict, MapColour::LocalExchange})
    swatches->addWidget(swatch(c));
  swatches->addStretch(1);
  layout->addLayout(swatches);
  // The width comes from the minimum size hint, so both maps fit side by side; the height is a
  // fixed 560.
  resize(minimumSizeHint().width(), 560);
}

ConflictDialog::~ConflictDialog() = default;

void ConflictDialog::onItemChanged(QListWidgetItem* item) {
  const int entry = item->data(Qt::UserRole).toInt();
  const bool on = item->checkState() == Qt::Checked;
  // itemChanged fires for any change to the item's data, not only its check box. An unchanged tick
  // state returns before touching the map.
  if (map_->ticked(entry) == on) return;
  map_->setTicked(entry, on);
  // Each covered span goes to the model of its own area, so only those cells repaint.
  for (const ConflictMap::Span& s : map_->coveredCells(entry))
    (s.output ? outputModel_ : inputModel_)->bytesChanged(s.first, s.last);
}

void ConflictDialog::onPainted(ByteMapView* view) {
  // Once both flags are set, later paints return here, so mapsPainted is emitted only once.
  if (inputPainted_ && outputPainted_) return;
  (view == inputView_ ? inputPainted_ : outputPainted_) = true;
  if (inputPainted_ && outputPainted_) emit mapsPainted();
}

}  // namespace tarvex
