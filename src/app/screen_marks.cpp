// The marks of the screen in view: the title and the bold entry come from the runtime's texts,
// the empty-panel line is a label laid over the drawing area, clicks passing through it.
#include "app/screen_marks.h"

#include <filesystem>

#include "runtime/window_status.h"

namespace {

// The layout folder (the working directory) as the desktop shows its name.
std::string layout_folder_name() {
  const std::string name = std::filesystem::current_path().filename().string();
  gchar* shown = g_filename_display_name(name.c_str());
  std::string text = shown;
  g_free(shown);
  return text;
}

// Sets a label to `text`, escaped, between the markup tags `open` and `close`.
void set_label_markup(GtkLabel* label, const std::string& text, const char* open,
                      const char* close) {
  gchar* escaped = g_markup_escape_text(text.c_str(), -1);
  const std::string markup = std::string(open) + escaped + close;
  g_free(escaped);
  gtk_label_set_markup(label, markup.c_str());
}

}  // namespace

ScreenMarks::ScreenMarks(const System& sys, GtkWindow* window)
    : sys_(sys), window_(window), layout_name_(layout_folder_name()) {}

GtkWidget* ScreenMarks::wrap_area(GtkWidget* area) {
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), area);
  hint_ = gtk_label_new(nullptr);
  gtk_widget_set_halign(hint_, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(hint_, GTK_ALIGN_CENTER);
  gtk_widget_set_no_show_all(hint_, TRUE);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), hint_);
  gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), hint_, TRUE);
  return overlay;
}

// The label keeps the width of its bold text, marked or not: marking an entry never moves the
// others nor widens the window, whose drawing area would change size with it.
void ScreenMarks::add_entry(GtkWidget* item, int menu_id) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
  if (!menu_shows_panel(menu_id) || !GTK_IS_LABEL(label)) return;
  const std::string text = gtk_label_get_text(GTK_LABEL(label));
  set_label_markup(GTK_LABEL(label), text, "<b>", "</b>");
  int bold_width = 0;
  gtk_widget_get_preferred_width(label, nullptr, &bold_width);
  gtk_widget_set_size_request(label, bold_width, -1);
  gtk_label_set_text(GTK_LABEL(label), text.c_str());
  entries_.push_back({GTK_LABEL(label), text, menu_id, false});
}

void ScreenMarks::update() {
  if (std::string title = window_title(sys_, layout_name_); title != title_) {
    title_ = std::move(title);
    gtk_window_set_title(window_, title_.c_str());
  }
  for (Entry& e : entries_) {
    const bool bold = menu_shows_screen_in_view(sys_, e.menu_id);
    if (bold == e.bold) continue;
    e.bold = bold;
    set_label_markup(e.label, e.text, bold ? "<b>" : "", bold ? "</b>" : "");
  }
  if (std::string hint = empty_panel_hint(sys_); hint != hint_text_ && hint_) {
    hint_text_ = std::move(hint);
    // On the panel's own ground colour, so the grid does not cross the line.
    set_label_markup(GTK_LABEL(hint_), "  " + hint_text_ + "  ",
                     "<span foreground=\"#606060\" background=\"#D4D0C8\">", "</span>");
    gtk_widget_set_visible(hint_, !hint_text_.empty());
  }
}
