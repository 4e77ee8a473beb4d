// The key help dialog: two columns, the keys and what they do, in a scrolled list; "Fermer"
// hides it.
#include "app/key_help_dialog.h"

#include "app/text_list.h"
#include "runtime/key_help.h"

namespace {

enum Column { kKeys, kAction, kColumns };

}  // namespace

KeyHelpDialog::KeyHelpDialog(const System& sys, GtkWindow* parent) : sys_(sys), parent_(parent) {}

// The dialog goes first, then the store's own reference from gtk_list_store_new; either may be
// null when show never ran.
KeyHelpDialog::~KeyHelpDialog() {
  if (dialog_) gtk_widget_destroy(dialog_);
  if (store_) g_object_unref(store_);
}

void KeyHelpDialog::build() {
  store_ = gtk_list_store_new(kColumns, G_TYPE_STRING, G_TYPE_STRING);
  // Flags 0 leave the dialog non-modal, so the main window stays usable while it is open.
  dialog_ = gtk_dialog_new_with_buttons("ZIR - Touches du clavier", parent_,
                                        static_cast<GtkDialogFlags>(0), "Fermer",
                                        GTK_RESPONSE_CLOSE, nullptr);
  gtk_window_set_default_size(GTK_WINDOW(dialog_), 680, 520);
  // The response hides the dialog rather than destroying it, so dialog_ stays valid and build runs
  // only once.
  g_signal_connect(
      dialog_, "response",
      G_CALLBACK(+[](GtkDialog* d, gint, gpointer) { gtk_widget_hide(GTK_WIDGET(d)); }), nullptr);
  // gtk_widget_hide_on_delete returns TRUE, so the title-bar close button hides the dialog as
  // "Fermer" does.
  g_signal_connect(dialog_, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);

  constexpr TextColumn kShown[] = {{"Touche", kKeys, false}, {"Action", kAction, true}};
  GtkWidget* view = nullptr;
  GtkWidget* scrolled = scrolled_text_list(GTK_TREE_MODEL(store_), kShown, view);
  // The rows are reference text only, so no row can be selected.
  gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), GTK_SELECTION_NONE);
  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog_));
  gtk_box_pack_start(GTK_BOX(content), scrolled, TRUE, TRUE, 0);
}

void KeyHelpDialog::show() {
  if (!dialog_) build();
  // Cleared and refilled on every show, so a reload's new keys appear when the dialog is reopened.
  gtk_list_store_clear(store_);
  for (const KeyHelpRow& row : key_help_rows(sys_)) {
    gtk_list_store_insert_with_values(store_, nullptr, -1, kKeys, row.keys.c_str(), kAction,
                                      row.action.c_str(), -1);
  }
  gtk_widget_show_all(dialog_);
  gtk_window_present(GTK_WINDOW(dialog_));
}
