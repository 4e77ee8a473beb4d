// The window's zoom with GTK: the remembered choice read and written through the user-file
// writer, the window resized for a listed zoom, and the front buffer copied to the device
// pixels of the drawing area by the zoom's own nearest-pixel rule.
#include "app/zoom_view.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/surface.h"
#include "core/user_files.h"

namespace {

constexpr uint32_t kBackground = 0xC0C0C0;  // the window's light grey where nothing is drawn

// The primary monitor's work area in window units (the desktop's own scale already divided
// out); nothing without a display or a monitor.
std::optional<ZoomSize> work_area() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return std::nullopt;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return std::nullopt;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return ZoomSize{area.width, area.height};
}

// No larger than the monitor's work area: `resolution_ecran 99999999999 ...` or a large zoom
// must not open a window no screen can show.
ZoomSize within_work_area(ZoomSize size) {
  if (const std::optional<ZoomSize> area = work_area()) {
    size.width = std::min(size.width, area->width);
    size.height = std::min(size.height, area->height);
  }
  return size;
}

int natural_height(GtkWidget* widget) {
  int minimum = 0;
  int natural = 0;
  gtk_widget_get_preferred_height(widget, &minimum, &natural);
  return natural;
}

int floor_to_units(int device, int scale) {
  return device / scale;
}

int ceil_to_units(int device, int scale) {
  return (device + scale - 1) / scale;
}

}  // namespace

std::filesystem::path zoom_settings_path() {
  return std::filesystem::path(g_get_user_config_dir()) / "zir" / "zoom.txt";
}

ZoomView::ZoomView(GtkWidget* window, GtkWidget* area, UserFiles& files,
                   std::filesystem::path settings, std::function<void()> changed)
    : window_(window),
      area_(area),
      files_(files),
      settings_(std::move(settings)),
      changed_(std::move(changed)) {}

void ZoomView::set_initial_size(int width, int height, GtkWidget* top_bar) {
  natural_ = {width, std::max(height - natural_height(top_bar), 1)};
  std::string bytes;
  std::optional<ZoomLevel> level;
  if (files_.read(settings_, bytes) == UserFileRead::Ok) level = read_zoom_setting(bytes);
  if (!level) {
    const std::optional<ZoomSize> area = work_area();
    level = area ? default_zoom(natural_, bars_height(), *area) : ZoomLevel::Percent100;
  }
  level_ = *level;
  const ZoomSize size = within_work_area(zoomed_window(natural_, bars_height(), level_));
  gtk_window_set_default_size(GTK_WINDOW(window_), size.width, size.height);
}

bool ZoomView::key(const GdkEventKey* event) {
  if ((event->state & GDK_CONTROL_MASK) == 0) return false;
  switch (event->keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_KP_Add:
    case GDK_KEY_equal:  // the '+' key without its Shift
      choose(zoom_step(level_, scale(), device_scale(), 1));
      return true;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      choose(zoom_step(level_, scale(), device_scale(), -1));
      return true;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
    case GDK_KEY_agrave:  // the '0' key of a French keyboard without its Shift
      choose(ZoomLevel::Percent100);
      return true;
    default:
      return false;
  }
}

bool ZoomView::menu(int menu_id) {
  const std::optional<ZoomLevel> level = zoom_menu_level(menu_id);
  if (level) choose(*level);
  return level.has_value();
}

// The screens are drawn without antialiasing in flat palette colours, with 1-pixel lines and
// text: each device pixel takes the one screen pixel under its centre, so every line stays
// one colour with hard edges at every zoom. A blending filter would smear a 1-pixel line into
// a grey band and blur the small text at 125 % and 150 %, and scale up the desktop's own HiDPI
// factor blurred.
void ZoomView::draw(cairo_t* cr, const Surface* front) const {
  const int s = device_scale();
  double l, t, r, b;
  cairo_clip_extents(cr, &l, &t, &r, &b);
  const int left = std::max(static_cast<int>(std::floor(l * s)), 0);
  const int top = std::max(static_cast<int>(std::floor(t * s)), 0);
  const int right =
      std::min(static_cast<int>(std::ceil(r * s)), gtk_widget_get_allocated_width(area_) * s);
  const int bottom =
      std::min(static_cast<int>(std::ceil(b * s)), gtk_widget_get_allocated_height(area_) * s);
  if (right <= left || bottom <= top) return;
  cairo_surface_t* part =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, right - left, bottom - top);
  if (cairo_surface_status(part) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(part);
    return;
  }
  ScreenPicture picture{nullptr, 0, 0, 0};
  if (front != nullptr) {
    cairo_surface_t* image = front->image();
    cairo_surface_flush(image);
    picture = {reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image)),
               cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
               cairo_image_surface_get_stride(image) / 4};
  }
  cairo_surface_flush(part);
  scale_picture(picture,
                {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(part)), left, top,
                 right - left, bottom - top, cairo_image_surface_get_stride(part) / 4},
                scale(), kBackground);
  cairo_surface_mark_dirty(part);
  // One part pixel on each device pixel: no resampling by cairo.
  cairo_surface_set_device_scale(part, s, s);
  cairo_set_source_surface(cr, part, static_cast<double>(left) / s, static_cast<double>(top) / s);
  cairo_paint(cr);
  cairo_surface_destroy(part);
}

void ZoomView::queue_draw(int x, int y, int w, int h) const {
  const ZoomScale zoom = scale();
  const int s = device_scale();
  const int left = floor_to_units(first_device_pixel(zoom, std::max(x, 0)), s);
  const int top = floor_to_units(first_device_pixel(zoom, std::max(y, 0)), s);
  const int right = ceil_to_units(first_device_pixel(zoom, std::max(x + w, 0)), s);
  const int bottom = ceil_to_units(first_device_pixel(zoom, std::max(y + h, 0)), s);
  if (right > left && bottom > top)
    gtk_widget_queue_draw_area(area_, left, top, right - left, bottom - top);
}

int ZoomView::screen_x(double x) const {
  return screen_position(scale(), device_scale(), x);
}

int ZoomView::screen_y(double y) const {
  return screen_position(scale(), device_scale(), y);
}

// At a listed zoom the screens get what the area shows of them, so a larger window shows more
// as at 100 %; fitted to the window they keep the size resolution_ecran gives.
ZoomSize ZoomView::screen_area(int allocated_width, int allocated_height) const {
  if (level_ == ZoomLevel::Fit) return natural_;
  const ZoomScale zoom = scale();
  const int s = device_scale();
  return {screen_pixels_shown(zoom, allocated_width * s),
          screen_pixels_shown(zoom, allocated_height * s)};
}

ZoomScale ZoomView::scale() const {
  const int s = device_scale();
  if (level_ != ZoomLevel::Fit) return listed_scale(level_, s);
  return fit_scale(gtk_widget_get_allocated_width(area_) * s,
                   gtk_widget_get_allocated_height(area_) * s, natural_.width, natural_.height);
}

int ZoomView::device_scale() const {
  return std::max(gtk_widget_get_scale_factor(area_), 1);
}

int ZoomView::bars_height() const {
  return std::max(natural_height(gtk_bin_get_child(GTK_BIN(window_))) - natural_height(area_), 0);
}

// A listed zoom resizes the window to the screens' area at that zoom (within the work area);
// "fit to window" keeps the window and scales the picture to it.
void ZoomView::choose(ZoomLevel level) {
  level_ = level;
  save();
  if (level != ZoomLevel::Fit) {
    const ZoomSize size = within_work_area(zoomed_window(natural_, bars_height(), level));
    gtk_window_resize(GTK_WINDOW(window_), size.width, size.height);
  }
  changed_();
  gtk_widget_queue_draw(area_);
}

void ZoomView::save() const {
  std::error_code error;
  std::filesystem::create_directories(settings_.parent_path(), error);
  std::string reason = error.message();
  if (!error && files_.write_atomically(settings_, zoom_setting_text(level_), reason)) return;
  std::cerr << "ZIR : le zoom n'a pas pu être mémorisé dans '" << settings_.string()
            << "' : " << reason << '\n';
}
