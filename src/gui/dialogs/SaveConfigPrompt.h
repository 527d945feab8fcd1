#pragma once

class QWidget;

namespace tarvex {

enum class SaveAnswer { Yes, No, Cancel };

// "保存配置": the configuration changed; save before going on? "否(&N)" is
// the default button, Escape answers "取消".
SaveAnswer askSaveConfiguration(QWidget* parent);

}  // namespace tarvex
