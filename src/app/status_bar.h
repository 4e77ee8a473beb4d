// The status bar under the drawing area: the last event of the layout at the left, the model
// clock and the card link at the right end.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <string>

struct System;

class StatusBar {
 public:
  StatusBar();
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;

  GtkWidget* widget() const { return box_; }
  // Shows the texts of now; a label is set only when its text changed.
  void update(const System& sys);

 private:
  enum Part { kEvent, kClock, kLink, kParts };

  GtkWidget* box_;
  std::array<GtkWidget*, kParts> labels_{};
  std::array<std::string, kParts> shown_;
};
