// The scrolled list of text columns shared by the journal and the key help.
#include "app/text_list.h"

// Builds a tree view over `model` with one resizable text column per entry, each cell showing that
// model column, and wraps it in a scrolled window, which is returned for packing while `view`
// receives the tree view.
GtkWidget* scrolled_text_list(GtkTreeModel* model, std::span<const TextColumn> columns,
                              GtkWidget*& view) {
  view = gtk_tree_view_new_with_model(model);
  for (const TextColumn& c : columns) {
    GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(
        c.title, gtk_cell_renderer_text_new(), "text", c.model_column, nullptr);
    gtk_tree_view_column_set_expand(column, c.expand);
    gtk_tree_view_column_set_resizable(column, TRUE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), column);
  }
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  // A tree view scrolls by itself, so it goes straight into the scrolled window without a
  // viewport.
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  return scrolled;
}
