// The zoom's arithmetic: whole numbers only, so that the picture drawn and the pixel a click
// lands on come from the same rule at every zoom and desktop scale.
#include "runtime/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The rows follow the order of ZoomLevel, so zoom_row can index this table by a level's value; the
// Fit row, with percentage 0, comes last.
constexpr ZoomRow kZoomRows[] = {
    {ZoomLevel::Percent100, 986, "Zoom 100 %", "100", 100},
    {ZoomLevel::Percent125, 987, "Zoom 125 %", "125", 125},
    {ZoomLevel::Percent150, 988, "Zoom 150 %", "150", 150},
    {ZoomLevel::Percent200, 989, "Zoom 200 %", "200", 200},
    {ZoomLevel::Fit, 990, "Zoom ajusté à la fenêtre", "ajuste", 0},
};

// Only the first four rows, in increasing percentage. zoom_step and default_zoom walk this span,
// so the Fit row's 0 percent is never compared.
constexpr std::span<const ZoomRow> kListed(kZoomRows, 4);

const ZoomRow* find_menu_row(int menu_id) {
  for (const ZoomRow& row : kZoomRows)
    if (row.menu_id == menu_id) return &row;
  return nullptr;
}

// Division rounded toward minus infinity. C++ truncates toward zero, so -7 / 2 gives -3; the
// remainder is non-zero and the signs differ, so it becomes -4. b must not be 0.
int64_t floor_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Ceiling taken as the negated floor of the negated numerator: ceil(7 / 2) = -floor(-7 / 2) =
// -(-4) = 4.
int64_t ceil_div(int64_t a, int64_t b) {
  return -floor_div(-a, b);
}

// Bounds results to plus or minus 2^30, so the cast to int cannot overflow whatever scale or
// position is given.
int clamp_to_int(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30));
}

// Compares a listed percentage with the factor shown, in window units: <0, 0 or >0.
int64_t compare_percent(int percent, ZoomScale shown, int device_scale) {
  // Cross-multiplied to stay whole: percent / 100 x device_scale is compared with device / screen.
  // For example, 150 against a shown 5/4 at scale 1 gives 150 x 4 x 1 - 100 x 5 = 100 > 0, so 150
  // % is larger.
  return int64_t{percent} * shown.screen * device_scale - 100 * shown.device;
}

// An all-blank string gives an empty view.
std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::span<const ZoomRow> zoom_rows() {
  return kZoomRows;
}

const ZoomRow& zoom_row(ZoomLevel level) {
  // Correct only while kZoomRows keeps the enum's order.
  return kZoomRows[static_cast<size_t>(level)];
}

std::optional<ZoomLevel> zoom_menu_level(int menu_id) {
  const ZoomRow* row = find_menu_row(menu_id);
  if (row == nullptr) return std::nullopt;
  return row->level;
}

const char* zoom_menu_text(int menu_id) {
  const ZoomRow* row = find_menu_row(menu_id);
  return row ? row->menu_text : nullptr;
}

// A device_scale below 1 counts as 1. For example, 125 % at scale 2 gives 250 device pixels per
// 100 screen pixels.
ZoomScale listed_scale(ZoomLevel level, int device_scale) {
  return {int64_t{zoom_row(level).percent} * std::max(device_scale, 1), 100};
}

ZoomScale fit_scale(int device_w, int device_h, int screen_w, int screen_h) {
  // Any size of 0 or less gives the default 1:1 scale.
  if (device_w <= 0 || device_h <= 0 || screen_w <= 0 || screen_h <= 0) return {};
  // device_w / screen_w against device_h / screen_h: the smaller ratio fits both ways.
  const ZoomScale across{device_w, screen_w};
  const ZoomScale down{device_h, screen_h};
  // Compares device_w / screen_w with device_h / screen_h in 64 bits. A 1000 x 600 device area for
  // an 800 x 400 screen gives 400000 <= 480000, so 1000/800 is taken.
  const ZoomScale fit =
      int64_t{device_w} * screen_h <= int64_t{device_h} * screen_w ? across : down;
  // A fit smaller than one device pixel per screen pixel falls back to the default 1:1.
  return fit.device >= fit.screen ? fit : ZoomScale{};
}

int screen_pixel(ZoomScale scale, int device) {
  // floor((device + 1/2) x screen / device scale), with both sides doubled to keep whole numbers.
  // At 5/4, device pixel 4 gives floor(9 x 4 / 10) = 3.
  return clamp_to_int(floor_div((2 * int64_t{device} + 1) * scale.screen, 2 * scale.device));
}

int first_device_pixel(ZoomScale scale, int screen) {
  // The smallest d whose centre d + 1/2 reaches screen x device / screen. At 5/4, screen pixel 3
  // gives ceil(26 / 8) = 4, and screen_pixel gives 3 for device pixel 4 but 2 for device pixel 3.
  return clamp_to_int(
      ceil_div(2 * int64_t{screen} * scale.device - scale.screen, 2 * scale.screen));
}

int screen_pixels_shown(ZoomScale scale, int device_extent) {
  // The last device pixel's screen pixel plus one. An extent of 0 or less shows nothing.
  return device_extent > 0 ? screen_pixel(scale, device_extent - 1) + 1 : 0;
}

int screen_position(ZoomScale scale, int device_scale, double window_units) {
  // The toolkit gives device pixel i as i / scale, which at scale 3 comes back a hair below i.
  const double device = std::floor(window_units * std::max(device_scale, 1) + 1e-6);
  // A NaN or a huge value fails this test. A positive position maps past any picture (2^30) and
  // any other maps to -1.
  if (!(device > -1e9 && device < 1e9)) return window_units > 0 ? 1 << 30 : -1;
  return screen_pixel(scale, static_cast<int>(device));
}

// A listed factor equal to the one shown is passed over, so 125 % steps up to 150 %. A fit shown
// at 170 % steps up to 200 % and down to 150 %.
ZoomLevel zoom_step(ZoomLevel now, ZoomScale shown, int device_scale, int direction) {
  if (direction > 0) {
    for (const ZoomRow& row : kListed)
      if (compare_percent(row.percent, shown, device_scale) > 0) return row.level;
  } else {
    for (auto row = kListed.rbegin(); row != kListed.rend(); ++row)
      if (compare_percent(row->percent, shown, device_scale) < 0) return row->level;
  }
  return now;
}

ZoomSize zoomed_window(ZoomSize area, int bars_height, ZoomLevel level) {
  // The Fit level sizes the window as 100 % does.
  const int percent = level == ZoomLevel::Fit ? 100 : zoom_row(level).percent;
  // Rounded up so the scaled area is never cut: a width of 333 at 125 % is 416.25, so 417.
  return {static_cast<int>(ceil_div(int64_t{area.width} * percent, 100)),
          static_cast<int>(ceil_div(int64_t{area.height} * percent, 100)) + bars_height};
}

ZoomLevel default_zoom(ZoomSize area, int bars_height, ZoomSize work_area) {
  // Tries 200 % first and goes down, so the first level that fits is the largest.
  for (auto row = kListed.rbegin(); row != kListed.rend(); ++row) {
    const ZoomSize window = zoomed_window(area, bars_height, row->level);
    if (window.width <= work_area.width && window.height <= work_area.height) return row->level;
  }
  return ZoomLevel::Percent100;
}

// Every non-blank line must be "zoom WORD" with a known word, "ajuste" included. Any other line
// voids the whole file. The last good line wins, and a blank file gives nothing.
std::optional<ZoomLevel> read_zoom_setting(std::string_view bytes) {
  std::optional<ZoomLevel> level;
  while (!bytes.empty()) {
    // find gives npos for a last line with no newline; min turns it into the view's size.
    const size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::string_view line = trimmed(bytes.substr(0, end));
    // On the last line end + 1 passes the size, so it is capped.
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (line.empty()) continue;
    const size_t blank = line.find_first_of(" \t");
    if (blank == std::string_view::npos || line.substr(0, blank) != "zoom") return std::nullopt;
    const std::string_view word = trimmed(line.substr(blank));
    const auto row = std::find_if(std::begin(kZoomRows), std::end(kZoomRows),
                                  [word](const ZoomRow& r) { return word == r.word; });
    if (row == std::end(kZoomRows)) return std::nullopt;
    level = row->level;
  }
  return level;
}

std::string zoom_setting_text(ZoomLevel level) {
  return std::string("zoom ") + zoom_row(level).word + "\n";
}

void scale_picture(ScreenPicture screen, DevicePart part, ZoomScale scale, uint32_t background) {
  int copied_from = -1;  // the screen row of the device row above, once drawn
  for (int row = 0; row < part.height; ++row) {
    uint32_t* out = part.pixels + static_cast<ptrdiff_t>(row) * part.stride;
    const int sy = screen_pixel(scale, part.top + row);
    // Device rows showing the same screen row are copied from the row above rather than scaled
    // again.
    if (row > 0 && sy == copied_from) {
      std::memcpy(out, out - part.stride, sizeof(uint32_t) * static_cast<size_t>(part.width));
      continue;
    }
    copied_from = sy;
    // copied_from is set before this test, so the following rows on the same outside line copy the
    // background row.
    if (sy < 0 || sy >= screen.height) {
      std::fill(out, out + part.width, background);
      continue;
    }
    const uint32_t* in = screen.pixels + static_cast<ptrdiff_t>(sy) * screen.stride;
    // Runs of device pixels showing one screen pixel, from the part's left edge.
    int x = 0;
    // Starts at the screen pixel under the part's left edge. Each run ends at the next screen
    // pixel's first device pixel, measured from part.left and capped at the part's width.
    for (int sx = screen_pixel(scale, part.left); x < part.width; ++sx) {
      const int run_end = std::min(first_device_pixel(scale, sx + 1) - part.left, part.width);
      std::fill(out + x, out + run_end, sx >= 0 && sx < screen.width ? in[sx] : background);
      x = run_end;
    }
  }
}
