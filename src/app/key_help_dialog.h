// The key help (F1, menu "Aide"): a dialog listing the keys the layout uses and what each does,
// from the runtime's rows; it stays open beside the window until closed.
#pragma once

#include <gtk/gtk.h>

struct System;

class KeyHelpDialog {
 public:
  KeyHelpDialog(const System& sys, GtkWindow* parent);
  KeyHelpDialog(const KeyHelpDialog&) = delete;
  KeyHelpDialog& operator=(const KeyHelpDialog&) = delete;
  ~KeyHelpDialog();

  // Opens the dialog with the keys of now (a reload may have changed them), or brings it to
  // the front.
  void show();

 private:
  void build();

  const System& sys_;
  GtkWindow* parent_;
  GtkWidget* dialog_ = nullptr;
  GtkListStore* store_ = nullptr;
};
