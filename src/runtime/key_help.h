// The keys the layout uses, for the operator's key help: the keyboard driving configurations
// of #train, the screen keys of the screen rows, and the window's own keys.
#pragma once

#include <string>
#include <vector>

struct System;

struct KeyHelpRow {
  std::string keys;    // "a", "8 ou _", "Ctrl+Z"
  std::string action;  // what they do, in French
};

// Every key in use now, built from the tables the program reads: the driving keys of each
// configuration that has one, the screen keys page by page, then the window's own keys.
std::vector<KeyHelpRow> key_help_rows(const System& sys);
