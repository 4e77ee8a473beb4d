// Layouts for the benchmarks: config.txt sections at their largest, and a layout started up as
// the window starts it, in a folder of its own, with emulated cards in front of its virtual
// layout.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "model/system.h"
#include "tools/cards/emu/card_bank.h"
#include "tools/cards/emu/virtual_layout.h"
#include "tools/sim/recording_host.h"

// The logic program at 20000 items: truth tables of 10 inputs and 10 outputs, 20 rows each,
// between blocks of equations.
std::string full_tdv_section();

// 255 timetable actions on every minute of the day, each with six entries and a block
// condition that holds at once (armed, then straight back to idle in every evaluation).
std::string full_horo_section();

// The 100 external actions, each a program and its argument.
std::string full_exe_section();

// A layout at the limits of every table: four cards, a ring of 64 cantons with 100 direction
// rules, 16 trains driven by potentiometers and 16 wagons parked in sidings, 23 reserve trains,
// 64 turnouts, 60 speed limits, 60 halts, 100 block rules, 100 automatic-turnout rules, 200
// movements, 50 routes, 100 splits and 100 joins, 32 sidings, the full timetable, 100 external
// actions, the vibrator and the 20000-item logic program.
std::string full_layout_config();

// After the start-up of full_layout_config: the first table that is not at its limit, or
// empty when every one is.
std::string full_layout_gaps(const System& sys);

// A fresh folder under the temporary directory, removed with the object.
class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A layout started up in its folder as the window starts it, the emulated cards it uses in
// front of its virtual layout. `error` is empty once it runs.
struct RunningLayout {
  // Copies every file of `source` into the folder.
  explicit RunningLayout(const std::filesystem::path& source);
  // Writes `config` as config.txt.
  explicit RunningLayout(const std::string& config);

  // The trains move for one tick's time and the cards see where they are, as zir-sim does
  // after each tick; the host forgets the external actions it was asked to start.
  void between_ticks();

  BenchFolder folder;
  RecordingHost host;
  std::shared_ptr<CardBank> bank;
  std::unique_ptr<VirtualLayout> layout;
  std::unique_ptr<System> sys;
  std::string error;

 private:
  void start();
  std::ostream quiet_{nullptr};  // the layout's event lines go nowhere
};
