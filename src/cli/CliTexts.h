#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace tarvex::cli {

// Chinese captions for the help pages (labels, groups, help flag, the exit
// codes as a footer). Call before any option or subcommand is added.
void useChineseHelp(CLI::App& app);

// Footers for every subcommand, once they are all registered.
void addExitCodeFooters(CLI::App& app);

// A parse error in the house language.
std::string usageErrorText(const CLI::ParseError& e);

}  // namespace tarvex::cli
