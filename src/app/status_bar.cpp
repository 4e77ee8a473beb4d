// The status bar: three labels in a row under a separator, filled from the runtime's status
// texts at each tick.
#include "app/status_bar.h"

#include "runtime/window_status.h"

namespace {

GtkWidget* status_label(bool stretch) {
  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
  if (stretch) gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  return label;
}

}  // namespace

StatusBar::StatusBar() : box_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_container_set_border_width(GTK_CONTAINER(row), 3);
  for (int part = 0; part < kParts; ++part) {
    labels_[static_cast<size_t>(part)] = status_label(part == kEvent);
  }
  gtk_box_pack_start(GTK_BOX(row), labels_[kEvent], TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(row), gtk_separator_new(GTK_ORIENTATION_VERTICAL), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), labels_[kClock], FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), gtk_separator_new(GTK_ORIENTATION_VERTICAL), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), labels_[kLink], FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), gtk_separator_new(GTK_ORIENTATION_HORIZONTAL), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), row, FALSE, FALSE, 0);
  // Shown now, so that the zoom counts its height when it sizes the window.
  gtk_widget_show_all(box_);
}

void StatusBar::update(const System& sys) {
  const std::array<std::string, kParts> texts = {status_event_text(sys), status_clock_text(sys),
                                                 status_link_text(sys)};
  for (size_t part = 0; part < kParts; ++part) {
    if (texts[part] == shown_[part]) continue;
    shown_[part] = texts[part];
    gtk_label_set_text(GTK_LABEL(labels_[part]), shown_[part].c_str());
  }
}
