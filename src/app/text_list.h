// A list of text columns in a scrolled window, as the journal and the key help show their rows.
#pragma once

#include <gtk/gtk.h>

#include <span>

struct TextColumn {
  const char* title;
  int model_column;  // a string or integer column of the model
  bool expand;       // takes the width left over
};

// A tree view of `model` with one column per entry, inside a scrolled window (returned); the
// tree view itself is put in `view`.
GtkWidget* scrolled_text_list(GtkTreeModel* model, std::span<const TextColumn> columns,
                              GtkWidget*& view);
