// The zoom of the drawing area in the window: the zoom chosen (remembered per user), the
// window's size for it, the scaled copy of the front buffer drawn to the device pixels, and
// the pointer positions mapped back to the screen pixels they show.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>

#include "runtime/zoom.h"

class Surface;
class UserFiles;

class ZoomView {
 public:
  // `area` shows the front buffer inside `window`; the choice is kept in `settings` through
  // `files`. `changed` runs when the screens' area changes without the window being resized.
  ZoomView(GtkWidget* window, GtkWidget* area, UserFiles& files, std::filesystem::path settings,
           std::function<void()> changed);

  // The window's first size: `width` x `height` (resolution_ecran) at 100 %, the bar above the
  // drawing area (`top_bar`) counted in it, at the zoom remembered or else the default.
  void set_initial_size(int width, int height, GtkWidget* top_bar);

  // Ctrl+plus, Ctrl+minus, Ctrl+0: true when the key was a zoom key.
  bool key(const GdkEventKey* event);
  // A zoom menu command: true when `menu_id` was one.
  bool menu(int menu_id);

  // The drawing area's picture: the front buffer scaled, light grey beyond it.
  void draw(cairo_t* cr, const Surface* front) const;
  // Screen pixels x, y .. x + w - 1, y + h - 1 changed: their part of the area is drawn again.
  void queue_draw(int x, int y, int w, int h) const;
  // A pointer position in the drawing area as the screen pixel drawn under it.
  int screen_x(double x) const;
  int screen_y(double y) const;
  // The screens' area for an allocation of the drawing area: what window_resize gets.
  ZoomSize screen_area(int allocated_width, int allocated_height) const;

 private:
  ZoomScale scale() const;
  int device_scale() const;
  // The height of the bars around the drawing area in the window.
  int bars_height() const;
  void choose(ZoomLevel level);
  void save() const;

  GtkWidget* window_;
  GtkWidget* area_;
  UserFiles& files_;
  std::filesystem::path settings_;
  std::function<void()> changed_;
  ZoomLevel level_ = ZoomLevel::Percent100;
  ZoomSize natural_;  // the drawing area at 100 %
};

// The user's zoom file: `zoom.txt` in the folder zir of $XDG_CONFIG_HOME (~/.config).
std::filesystem::path zoom_settings_path();
