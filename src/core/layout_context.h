// What the foundation needs of the running program: the Host, the layout folder, the error log
// and the configuration reader's minus switch. System derives from it, so whatever takes a
// LayoutContext (the config reader) is handed a System.
#pragma once

#include <filesystem>
#include <utility>

#include "core/error_log.h"
#include "core/host.h"

struct LayoutContext {
  explicit LayoutContext(Host& h, std::filesystem::path directory = ".")
      : host(h), dir(std::move(directory)) {}
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;

  Host& host;
  std::filesystem::path dir;  // where config.txt, config_tco.txt and the log live

  // Configuration reader: '-' is a word character once the screen keys have been read.
  bool minus_switch = false;
  ErrorLog error_log;
};

// Path of a file in the layout folder.
inline std::filesystem::path work_file(const LayoutContext& layout, const char* name) {
  return layout.dir / name;
}
