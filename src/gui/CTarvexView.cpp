#include "CTarvexView.h"

namespace tarvex {

CTarvexView::CTarvexView(QWidget* parent) : QWidget(parent) {}

void CTarvexView::newConfiguration() {
  config_ = tarvex::newConfiguration();
  session_.ConfigChanged = false;
  session_.ConfigLoaded = false;
}

}  // namespace tarvex
