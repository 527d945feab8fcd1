#pragma once

#include <array>
#include <string_view>

#include "config/Configuration.h"
#include "tree/TreeEditor.h"

namespace tarvex::app {

// Command ids of the menus, the toolbar and the tree pop-up.
namespace id {
inline constexpr int New = 57600, Open = 57601, Save = 57603, SaveAs = 57604, Exit = 57665;
inline constexpr int AddNode = cmd::AddNode, DeleteNode = cmd::DeleteNode, AddCommand = cmd::AddCommand,
                     DeleteCommand = cmd::DeleteCommand;
inline constexpr int SerialSettings = 32775, EthernetSettings = 32789, Upload = 32776, Download = 32777;
inline constexpr int ConflictView = 32779, Export = 32780, Debug = 32787, AutoMap = 32792;
inline constexpr int HelpContents = 32786, About = 57664;
inline constexpr int PopupAddNode = cmd::PopupAddNode, PopupDeleteNode = cmd::PopupDeleteNode,
                     PopupAddCommand = cmd::PopupAddCommand, PopupDeleteCommand = cmd::PopupDeleteCommand,
                     CopyNode = cmd::CopyNode, PasteNode = cmd::PasteNode;
}  // namespace id

enum class Menu { File, Edit, Tools, Help, ToolbarOnly, Popup };

struct Command {
  int id;
  Menu menu;
  const char* caption;   // menu text with its mnemonic; empty for toolbar-only commands
  const char* shortcut;  // "Ctrl+N" or empty
  const char* toolTip;   // empty when the command has no toolbar button
  const char* prompt;    // status-bar text while the command is highlighted
  bool separatorBefore;  // in its menu
};

// Menus in menu-bar order, then the toolbar-only command, then the tree pop-up.
extern const std::array<Command, 25> kCommands;

// Toolbar buttons from left to right; 0 stands for a separator.
extern const std::array<int, 17> kToolbarLayout;

const char* menuTitle(Menu menu);
// nullptr for an unknown id.
const Command* findCommand(int commandId);

// Enable rule of every command for the configuration and the tree selection.
bool commandEnabled(int commandId, const Configuration& cfg, const TreeEditor& tree);

}  // namespace tarvex::app
