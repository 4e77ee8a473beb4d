// Where am I: the window title naming the layout and the screen in view, the menu-bar entry of
// the panel in view in bold, and the grey line over a panel that holds no tile.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

struct System;

class ScreenMarks {
 public:
  ScreenMarks(const System& sys, GtkWindow* window);
  ScreenMarks(const ScreenMarks&) = delete;
  ScreenMarks& operator=(const ScreenMarks&) = delete;

  // The drawing area with the empty-panel line over it; the result is what the window packs.
  // The line lets every click through to the area.
  GtkWidget* wrap_area(GtkWidget* area);
  // A menu-bar entry that runs `menu_id`: an entry that shows a panel is bold while that panel
  // is in view; the others are left as they are.
  void add_entry(GtkWidget* item, int menu_id);
  // Brings the title, the bold entry and the line to the screen in view; sets only what changed.
  void update();

 private:
  struct Entry {
    GtkLabel* label;
    std::string text;
    int menu_id;
    bool bold;
  };

  const System& sys_;
  GtkWindow* window_;
  std::string layout_name_;  // UTF-8, as the desktop shows file names
  GtkWidget* hint_ = nullptr;
  std::string title_;
  std::string hint_text_;
  std::vector<Entry> entries_;
};
