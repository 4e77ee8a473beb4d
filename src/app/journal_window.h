// The journal of events: a window listing the recent events of the layout, newest at the
// bottom, with their model time and tick, filterable by train, and copied as text by its
// "Copier" button. It follows the event ring by sequence number, adding only the new rows.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

struct System;

class JournalWindow {
 public:
  JournalWindow(const System& sys, GtkWindow* parent);
  JournalWindow(const JournalWindow&) = delete;
  JournalWindow& operator=(const JournalWindow&) = delete;
  ~JournalWindow();

  // Opens the window, or brings it to the front, with the events posted meanwhile.
  void show();
  // Adds the rows of the events posted since the last call while the window is open.
  void follow();

 private:
  void build();
  void fill_train_choices();
  void scroll_to_end();
  static gboolean on_key(GtkWidget* window, GdkEventKey* event, gpointer);
  static gboolean row_shown(GtkTreeModel* model, GtkTreeIter* iter, gpointer self);
  static void on_train_chosen(GtkComboBox* combo, gpointer self);
  static void on_copy(GtkButton* button, gpointer self);

  const System& sys_;
  GtkWindow* parent_;
  GtkWidget* window_ = nullptr;
  GtkWidget* view_ = nullptr;
  GtkWidget* trains_ = nullptr;
  GtkListStore* store_ = nullptr;
  GtkTreeModel* filter_ = nullptr;
  uint64_t next_seq_ = 0;  // the first event not listed yet
  int train_ = -1;         // the train the list is filtered on, -1 for all
};
