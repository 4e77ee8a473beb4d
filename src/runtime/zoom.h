// The zoom of the window's drawing area, free of any toolkit: the listed zooms and "fit to
// window", the scale from screen pixels to device pixels, the mapping of device pixels back to
// the screen pixel they show, the scaled copy of a picture, and the user's remembered choice.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class ZoomLevel { Percent100, Percent125, Percent150, Percent200, Fit };

// One zoom: its menu command and text, its word in the settings file, its percentage (0 for
// "fit to window", whose factor follows the window).
struct ZoomRow {
  ZoomLevel level;
  int menu_id;
  const char* menu_text;
  const char* word;
  int percent;
};

std::span<const ZoomRow> zoom_rows();
const ZoomRow& zoom_row(ZoomLevel level);
// The zoom a menu command selects, or nothing for another command.
std::optional<ZoomLevel> zoom_menu_level(int menu_id);
// The menu text of a zoom command, or null for another command.
const char* zoom_menu_text(int menu_id);

// `device` device pixels for every `screen` pixels drawn by the screens, both above 0. The
// desktop's own scale (HiDPI) is a whole number of device pixels per window unit, and the
// zoom multiplies it.
struct ZoomScale {
  int64_t device = 1;
  int64_t screen = 1;
};

// The scale of a listed zoom at the desktop's scale `device_scale`.
ZoomScale listed_scale(ZoomLevel level, int device_scale);
// "Fit to window": the largest scale at which a screen area of `screen_w` x `screen_h` lies
// inside `device_w` x `device_h` device pixels, never below one device pixel per screen pixel
// (below it whole lines of the picture would vanish).
ZoomScale fit_scale(int device_w, int device_h, int screen_w, int screen_h);

// The screen pixel that device pixel `device` shows: the one under the device pixel's centre.
// Negative positions (left of or above the area) give negative pixels.
int screen_pixel(ZoomScale scale, int device);
// The first device pixel that shows screen pixel `screen` or one after it.
int first_device_pixel(ZoomScale scale, int screen);
// How many screen pixels `device_extent` device pixels show, the last one maybe in part.
int screen_pixels_shown(ZoomScale scale, int device_extent);
// A pointer position in window units (fractional, as the toolkit gives it) as the screen pixel
// drawn under it.
int screen_position(ZoomScale scale, int device_scale, double window_units);

// The next listed zoom larger (`direction` 1) or smaller (-1) than the factor shown now
// (`shown` at `device_scale`); the same level at either end of the list.
ZoomLevel zoom_step(ZoomLevel now, ZoomScale shown, int device_scale, int direction);

struct ZoomSize {
  int width = 0;
  int height = 0;
};
// The window's size in window units at a listed zoom: the drawing area scaled, the bars above
// and below it (`bars_height`) kept.
ZoomSize zoomed_window(ZoomSize area, int bars_height, ZoomLevel level);
// The largest listed zoom at which the window fits the monitor's work area (in window units,
// so the desktop's own scale is counted); 100 % when none does.
ZoomLevel default_zoom(ZoomSize area, int bars_height, ZoomSize work_area);

// The settings file's content: one line `zoom WORD`. A file with anything else gives nothing,
// and the default applies.
std::optional<ZoomLevel> read_zoom_setting(std::string_view bytes);
std::string zoom_setting_text(ZoomLevel level);

// 32-bit pixels, `stride` pixels a row: the screen's picture, and a part of the device
// image whose first pixel is device pixel (left, top).
struct ScreenPicture {
  const uint32_t* pixels;
  int width;
  int height;
  int stride;
};
struct DevicePart {
  uint32_t* pixels;
  int left;
  int top;
  int width;
  int height;
  int stride;
};
// Fills `part` from the screen's picture at `scale`: each device pixel the screen pixel under
// its centre (the nearest, no blend), `background` where the picture ends.
void scale_picture(ScreenPicture screen, DevicePart part, ZoomScale scale, uint32_t background);
