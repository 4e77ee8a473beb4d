// The user's zoom setting as the window reads it at start: any bytes give a zoom or nothing
// (the default), never a crash; a zoom read is written back and read again as the same zoom.
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "runtime/zoom.h"

FUZZ_TARGET(zoom_setting) {
  const std::optional<ZoomLevel> level =
      read_zoom_setting(std::string_view(reinterpret_cast<const char*>(data), size));
  if (level && read_zoom_setting(zoom_setting_text(*level)) != level) std::abort();
  return 0;
}
