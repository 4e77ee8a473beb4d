// The journal window: a list store of the events read from the ring by sequence number, seen
// through a filter on the train, in a scrolled tree view with the train choice and "Copier".
#include "app/journal_window.h"

#include <string>

#include "app/text_list.h"
#include "model/system.h"
#include "runtime/window_status.h"

namespace {

enum Column { kTime, kTick, kTrain, kText, kLine, kColumns };

// At the bottom of the list (or nearly): new rows keep it there.
bool at_end(GtkAdjustment* adjustment) {
  return gtk_adjustment_get_value(adjustment) + gtk_adjustment_get_page_size(adjustment) >=
         gtk_adjustment_get_upper(adjustment) - 4;
}

}  // namespace

JournalWindow::JournalWindow(const System& sys, GtkWindow* parent) : sys_(sys), parent_(parent) {}

JournalWindow::~JournalWindow() {
  if (window_) gtk_widget_destroy(window_);
  if (filter_) g_object_unref(filter_);
  if (store_) g_object_unref(store_);
}

void JournalWindow::build() {
  store_ = gtk_list_store_new(kColumns, G_TYPE_STRING, G_TYPE_INT, G_TYPE_INT, G_TYPE_STRING,
                              G_TYPE_STRING);
  filter_ = gtk_tree_model_filter_new(GTK_TREE_MODEL(store_), nullptr);
  gtk_tree_model_filter_set_visible_func(GTK_TREE_MODEL_FILTER(filter_), row_shown, this, nullptr);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), "ZIR - Journal des événements");
  gtk_window_set_transient_for(GTK_WINDOW(window_), parent_);
  gtk_window_set_default_size(GTK_WINDOW(window_), 760, 420);
  g_signal_connect(window_, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(on_key), nullptr);

  constexpr TextColumn kShown[] = {
      {"Heure", kTime, false}, {"Tic", kTick, false}, {"Événement", kText, true}};
  GtkWidget* scrolled = scrolled_text_list(filter_, kShown, view_);

  trains_ = gtk_combo_box_text_new();
  g_signal_connect(trains_, "changed", G_CALLBACK(on_train_chosen), this);
  GtkWidget* copy = gtk_button_new_with_label("Copier");
  g_signal_connect(copy, "clicked", G_CALLBACK(on_copy), this);
  GtkWidget* tools = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_pack_start(GTK_BOX(tools), gtk_label_new("Train :"), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(tools), trains_, FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(tools), copy, FALSE, FALSE, 0);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(column), 6);
  gtk_box_pack_start(GTK_BOX(column), tools, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), scrolled, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_), column);
}

// The trains with a name now (a reload may have renamed them); the choice is kept when the
// train is still there, otherwise every train is shown.
void JournalWindow::fill_train_choices() {
  const int chosen = train_;
  GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(trains_);
  g_signal_handlers_block_by_func(trains_, reinterpret_cast<gpointer>(on_train_chosen), this);
  gtk_combo_box_text_remove_all(combo);
  gtk_combo_box_text_append(combo, "-1", "Tous les trains");
  for (const TrainChoice& c : journal_train_choices(sys_)) {
    gtk_combo_box_text_append(combo, std::to_string(c.train).c_str(), c.label.c_str());
  }
  if (!gtk_combo_box_set_active_id(GTK_COMBO_BOX(trains_), std::to_string(chosen).c_str())) {
    gtk_combo_box_set_active(GTK_COMBO_BOX(trains_), 0);
    train_ = -1;
    gtk_tree_model_filter_refilter(GTK_TREE_MODEL_FILTER(filter_));
  }
  g_signal_handlers_unblock_by_func(trains_, reinterpret_cast<gpointer>(on_train_chosen), this);
}

void JournalWindow::show() {
  if (!window_) build();
  fill_train_choices();
  gtk_widget_show_all(window_);
  follow();
  scroll_to_end();
  gtk_window_present(GTK_WINDOW(window_));
}

void JournalWindow::follow() {
  if (!window_ || !gtk_widget_get_visible(window_)) return;
  const EventStream& events = sys_.events;
  if (next_seq_ >= events.end()) return;
  GtkAdjustment* scroll = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_));
  const bool keep_at_end = at_end(scroll);
  // Events dropped from the ring before they were listed are gone: the list goes on from the
  // oldest one kept.
  if (next_seq_ < events.begin()) next_seq_ = events.begin();
  for (; next_seq_ < events.end(); ++next_seq_) {
    const EventRecord* e = events.find(next_seq_);
    gtk_list_store_insert_with_values(store_, nullptr, -1, kTime, event_time_text(*e).c_str(),
                                      kTick, e->tick, kTrain, e->train, kText,
                                      event_text(*e).c_str(), kLine, journal_line(*e).c_str(), -1);
  }
  // The list keeps as many events as the ring.
  GtkTreeIter oldest;
  while (gtk_tree_model_iter_n_children(GTK_TREE_MODEL(store_), nullptr) >
             static_cast<int>(kEventCapacity) &&
         gtk_tree_model_get_iter_first(GTK_TREE_MODEL(store_), &oldest)) {
    gtk_list_store_remove(store_, &oldest);
  }
  if (keep_at_end) scroll_to_end();
}

void JournalWindow::scroll_to_end() {
  const int rows = gtk_tree_model_iter_n_children(filter_, nullptr);
  if (rows == 0) return;
  GtkTreePath* last = gtk_tree_path_new_from_indices(rows - 1, -1);
  gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view_), last, nullptr, FALSE, 0, 0);
  gtk_tree_path_free(last);
}

// Escape closes the window, as it closes a dialog.
gboolean JournalWindow::on_key(GtkWidget* window, GdkEventKey* event, gpointer) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  gtk_widget_hide(window);
  return TRUE;
}

gboolean JournalWindow::row_shown(GtkTreeModel* model, GtkTreeIter* iter, gpointer self) {
  const int chosen = static_cast<JournalWindow*>(self)->train_;
  if (chosen < 0) return TRUE;
  int train = -1;
  gtk_tree_model_get(model, iter, kTrain, &train, -1);
  return train == chosen;
}

void JournalWindow::on_train_chosen(GtkComboBox* combo, gpointer self) {
  auto* j = static_cast<JournalWindow*>(self);
  const gchar* id = gtk_combo_box_get_active_id(combo);
  j->train_ = id ? std::stoi(id) : -1;
  gtk_tree_model_filter_refilter(GTK_TREE_MODEL_FILTER(j->filter_));
  j->scroll_to_end();
}

// The rows shown (the train filter applies), one line each, oldest first.
void JournalWindow::on_copy(GtkButton*, gpointer self) {
  auto* j = static_cast<JournalWindow*>(self);
  std::string text;
  GtkTreeIter iter;
  for (gboolean more = gtk_tree_model_get_iter_first(j->filter_, &iter); more;
       more = gtk_tree_model_iter_next(j->filter_, &iter)) {
    gchar* line = nullptr;
    gtk_tree_model_get(j->filter_, &iter, kLine, &line, -1);
    text += line;
    text += '\n';
    g_free(line);
  }
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(),
                         static_cast<gint>(text.size()));
}
