// The benchmark layouts: every config.txt section written at its largest around a ring of 64
// cantons, and a layout started with its emulated cards in a folder of its own.
#include "full_layout.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "core/fatal.h"
#include "runtime/startup.h"
#include "tools/sim/sim_cards.h"
#include "tools/sim/sim_runner.h"

namespace {

// Item counts of one table, one block of equations and the whole program; full_tdv_section adds
// them up to land on exactly 20000.
constexpr int kTableItems = 482;
constexpr int kEquationItems = 21;
constexpr int kProgramItems = 20000;

// Appends " prefixN" (GCC 12 warns wrongly on const char* + std::string in Release).
void word(std::string& s, const char* prefix, int n) {
  s += ' ';
  s += prefix;
  s += std::to_string(n);
}

// One table: 10 inputs, 10 outputs, 20 rows of values with one set/clear pair each (482 items).
std::string table(int t) {
  // Inputs start at in_(7t) and outputs at out_(3t), wrapping at 80: table 1 uses in_7..in_16 and
  // out_3..out_12. Row r sets var_(t+r) on odd rows and clears it on even ones.
  std::string s = "tdv: in:";
  for (int i = 0; i < 10; ++i) word(s, "in_", (t * 7 + i) % 80);
  s += " out:";
  for (int i = 0; i < 10; ++i) word(s, "out_", (t * 3 + i) % 80);
  for (int r = 0; r < 20; ++r) {
    s += "\neq:";
    // An input cell is x where r+i is a multiple of 3, else bit i%4 of r: row 5, input 2 gives
    // 7%3=1 and (5>>2)&1=1, so 1.
    for (int i = 0; i < 10; ++i) s += (r + i) % 3 == 0 ? " x" : ((r >> (i % 4)) & 1) ? " 1" : " 0";
    s += " |";
    for (int i = 0; i < 10; ++i) s += (r + i) % 4 == 0 ? " x" : (i & 1) ? " 1" : " 0";
    s += (r & 1) ? " set" : " clear";
    word(s, "var_", (t + r) % 400);
  }
  return s + "\n";
}

// A block of equations (21 items).
std::string equations(int e) {
  // For e=10, a is 10 and b is 73, so the block uses var_10, in_10, var_73, led_10, var_11, in_15
  // and var_75.
  const int a = e % 400;
  const int b = (e * 7 + 3) % 400;
  std::string s = "equ: l";
  word(s, "var_", a);
  s += " a";
  word(s, "in_", e % 80);
  s += " on";
  word(s, "var_", b);
  s += " =";
  word(s, "led_", e % 48);
  s += " l";
  word(s, "var_", b);
  s += ">=";
  s += std::to_string(e % 9);
  s += " =val";
  word(s, "var_", (a + 1) % 400);
  s += " 12 ln";
  word(s, "in_", (e + 5) % 80);
  s += " xn";
  word(s, "var_", a);
  s += " =var";
  word(s, "var_", (b + 2) % 400);
  word(s, "var_", a);
  return s + "\n";
}

// The ring: slot s (0..63) is canton (s / 16) * 100 + s % 16, followed by slot s + 1.
int ring(int slot) {
  // The double modulo also wraps negative slots: ring(-1) is slot 63, canton 315; ring(64) is 0
  // and ring(17) is 101.
  const int s = ((slot % kCantons) + kCantons) % kCantons;
  return s / 16 * 100 + s % 16;
}

// The sections are written through a stream: GCC 12 warns wrongly on literal + std::string.
using Out = std::ostringstream;

void general_section(Out& o) {
  o << "#general\n[\nshow_cards_found off\nmemorisation_train off\nmemorisation_aig off\n]\n";
}

// Trains t on slot 4t, each on its own potentiometer; wagons 16..31 parked in sidings 0..15.
void train_section(Out& o) {
  // setfill('0') persists while each setw(2) pads only the next number: train 7 is train07
  // TRAIN_07 on pot102 (five potentiometers a card) at ring(28), canton 112.
  o << "#train\n[\n" << std::setfill('0');
  for (int t = 0; t < 16; ++t)
    o << "train" << std::setw(2) << t << " : TRAIN_" << std::setw(2) << t << " pot"
      << t / 5 * 100 + t % 5 << " c" << ring(4 * t) << " color : " << t % 24
      << " en_auto 08-56-14-12-06\n";
  for (int w = 0; w < 16; ++w)
    o << "train" << 16 + w << " : WAGON_" << std::setw(2) << w << " g" << w << "\n";
  for (int r = 0; r < kReserveEntries; ++r)
    o << "reserve : RESRV_" << std::setw(2) << r << " name : Reserve_" << r << " color : " << r % 24
      << " 06-60-12-12-06\n";
  // Five initialisers require kClavConfs of at least 5; each configuration takes the three letters
  // of its string, in order, for +, ! and -.
  const char* keys[kClavConfs] = {"aze", "qsd", "rty", "fgh", "vbn"};
  for (int k = 0; k < kClavConfs; ++k)
    o << "clav_conf_" << k << " : + " << keys[k][0] << " ! " << keys[k][1] << " -" << keys[k][2]
      << "\n";
  o << "acc_progressif : 5 10 15 20 25 30 35 40\ndec_progressif : 5 10 15 20 25 30 35 40\n]\n";
}

// Forward round the ring whatever the turnouts; backward on 36 slots while six turnouts lie.
void selectif_section(Out& o) {
  // One forward rule per slot leads each canton into the next; the remaining kSelectifRules -
  // kCantons rules go backward, and slot s's conditions are turnouts s to s+kSelectifConditions-1
  // at position 0.
  o << "#selectif\n[\n";
  for (int slot = 0; slot < kCantons; ++slot)
    o << "c" << ring(slot + 1) << ":+ c" << ring(slot) << "+\n";
  for (int slot = 0; slot < kSelectifRules - kCantons; ++slot) {
    o << "c" << ring(slot) << ":- c" << ring(slot + 1) << "-";
    for (int k = 0; k < kSelectifConditions; ++k) o << " a" << (slot + k) % kTurnouts << ".0";
    o << "\n";
  }
  o << "]\n";
}

// Turnout k on card k / 16: output 0 of its card supplies the motors, two outputs select it.
void aig_section(Out& o) {
  o << "#aig\n[\nrepos:";
  for (int card = 0; card < kCards; ++card) o << " out" << card * 100 << "=0";
  for (int k = 0; k < 20; ++k) o << " out" << 1 + k << "=0";
  o << "\ndefault_tic: 2,3,2,2,3,2\n";
  for (int k = 0; k < kTurnouts; ++k) {
    // Turnout 21 lands on card 1, with supply out100, select out111 for position 0 and out112 for
    // position 1.
    const int supply = k / 16 * 100;
    const int select = supply + 1 + 2 * (k % 16);
    o << "aig" << k << ": prep0: out" << select << "=1 go0: out" << supply << "=1 lib0: out"
      << select << "=0 prep1: out" << select + 1 << "=1 go1: out" << supply << "=1 lib1: out"
      << select + 1 << "=0\n";
  }
  o << "]\n";
}

// Siding g on slot 2g, its relay on output 40 + g % 8 of card g / 8.
void garage_section(Out& o) {
  o << "#garage\n[\n";
  // Siding 13 sits on slot 26, canton 110, its relay on out145.
  for (int g = 0; g < kSidings; ++g)
    o << "g" << g << ": c" << ring(2 * g) << " out" << g / 8 * 100 + 40 + g % 8 << " pol1\n";
  o << "]\n";
}

// Movement n: from slot n % 64 over ten cantons forward with ten turnouts, arrival on the
// detection of the last canton.
void depl_section(Out& o) {
  o << "#depl\n[\n";
  // Movement 70 starts at slot 6, lists cantons 6..15 and turnouts 70+k modulo kTurnouts, and
  // stops and finishes on canton 15.
  for (int n = 0; n < kMovements; ++n) {
    const int slot = n % kCantons;
    o << "d" << n << " name:Mvt_" << n << " start:c" << ring(slot);
    for (int k = 0; k < 10; ++k) o << " c" << ring(slot + k) << "+30";
    for (int k = 0; k < 10; ++k) o << " a" << (n + k) % kTurnouts << ".1";
    o << " stop:c" << ring(slot + 9) << " fin:det_" << ring(slot + 9) << "\n";
  }
  o << "]\n";
}

void iti_section(Out& o) {
  o << "#iti\n[\n";
  // Route n runs from slot n to slot n+3, its turnouts seven apart; each split and join n uses
  // slot n and siding n modulo kSidings.
  for (int n = 0; n < kRoutes; ++n) {
    o << "iti" << n << ": onoff start c" << ring(n) << " stop c" << ring(n + 3);
    for (int k = 0; k < kRouteTurnouts; ++k) o << " a" << (n + 7 * k) % kTurnouts << ".1";
    o << " name:Route_" << n << "\n";
  }
  for (const char* kind : {"separe", "regroupe"})
    for (int n = 0; n < kSplitEntries; ++n)
      o << kind << n << ": c" << ring(n) << " g" << n % kSidings << "\n";
  o << "]\n";
}

// Six conditions on user variables (all 0 at start): the first five hold, the last one too
// when `all_hold`.
void conditions(Out& o, int seed, bool all_hold) {
  // Variables wrap at 400, so seed 398 reads var_398, var_399, then var_0 to var_3. With all of
  // them at 0, all_hold decides whether the sixth condition holds too.
  o << " condi :";
  for (int k = 0; k < kRuleConditions; ++k)
    o << " var_" << (seed + k) % 400 << (k + 1 < kRuleConditions || all_hold ? " . 0" : " . 1");
}

void plusur(Out& o, int slot) {
  o << " plusur :";
  for (int k = 0; k < kPlusurCantons; ++k) o << " c" << ring(slot + 8 + k);
}

void balauto_section(Out& o) {
  o << "#balauto\n[\n";
  for (int r = 0; r < kVitmaxRules; ++r) {
    o << "vitmax : c" << ring(r) << " : + " << 20 + r % 40;
    conditions(o, r, true);
    o << "\n";
  }
  for (int r = 0; r < kHaltRules; ++r) {
    o << "halt : c" << ring(r) << " : +";
    conditions(o, r, false);
    o << "\n";
  }
  for (int r = 0; r < kCantRules; ++r) {
    o << "cant : c" << ring(r) << " : + dec : 3 ral : 15";
    plusur(o, r);
    o << " blocage :";
    // Four blocage groups split by |, each a detector 20 to 23 slots ahead at 1 and two
    // consecutive variables at 1 and 0.
    for (int group = 0; group < 4; ++group)
      o << (group > 0 ? " |" : "") << " det_" << ring(r + 20 + group) << " . 1 var_"
        << (r + group) % 400 << " . 1 var_" << (r + group + 1) % 400 << " . 0";
    o << "\n";
  }
  o << "tempo - libe - cant : 5\n]\n";
}

void aigauto_section(Out& o) {
  o << "#aigauto\n[\n";
  for (int r = 0; r < kAigautoRules; ++r) {
    o << "cant : c" << ring(r) << " : + 60";
    plusur(o, r);
    conditions(o, r, false);
    o << " actions :";
    for (int k = 0; k < kAigautoActions; ++k) o << " a" << (r + k) % kTurnouts << " . 1";
    o << "\n";
  }
  o << "]\n";
}

}  // namespace

std::string full_tdv_section() {
  std::string text = "#tdv\n[\n";
  int items = 2;  // start and end
  // Each round of one table and 16 equation blocks takes 818 items; starting from the 2 for start
  // and end, 24 rounds fit, reaching 19634.
  for (int t = 0; items + kTableItems + kEquationItems * 16 <= kProgramItems; ++t) {
    text += table(t);
    items += kTableItems;
    for (int e = 0; e < 16; ++e) text += equations(t * 16 + e);
    items += kEquationItems * 16;
  }
  // Then 17 single blocks reach 19991, and nine "0 " words fill the last items.
  for (; items + kEquationItems <= kProgramItems; items += kEquationItems) text += equations(items);
  for (; items < kProgramItems; ++items) text += "0 ";
  return text + "\n]\n";
}

std::string full_horo_section() {
  std::string s = "#horo\n[\ntic_par_min: 1\n";
  for (int a = 0; a < kHoroActions; ++a) {
    s += "hd 00:00 hi 00:01 hb +00:01 vf:var_599";
    // Entry e of action a uses var_(6a+e) modulo 500. As 500 is even, s: entries hit even
    // variables and c: entries odd ones, and 255 actions reach every even variable below 500.
    for (int e = 0; e < kHoroEntries; ++e)
      s += (e & 1 ? " c:var_" : " s:var_") + std::to_string((a * 6 + e) % 500);
    s += '\n';
  }
  return s + "]\n";
}

std::string full_exe_section() {
  Out o;
  o << "#exe\n[\n";
  for (int n = 0; n < kExternalActions; ++n)
    o << "exe" << n << ": \"aplay\" \"sons/annonce_" << n << ".wav\"\n";
  o << "]\n";
  return o.str();
}

std::string full_layout_config() {
  Out o;
  // Sections are written in this fixed order; the timetable, external actions, vibrator and logic
  // program follow as whole strings.
  for (void (*section)(Out&) :
       {general_section, train_section, selectif_section, aig_section, garage_section, depl_section,
        iti_section, balauto_section, aigauto_section})
    section(o);
  o << full_horo_section() << full_exe_section()
    << "#vib\n[\ntime_before: 5 time_after: 5 out: out_105 out_pwm: 203, 40 on\n]\n"
    << full_tdv_section();
  return o.str();
}

std::string full_layout_gaps(const System& sys) {
  // Each check reads only its table's last entry or its count, so a filled last entry passes as
  // full; the first failing table in list order is named.
  const struct {
    const char* table;
    bool full;
  } checks[] = {
      {"trains", sys.trains.en[15] == 1 && sys.trains.train_garage[31] == 15},
      {"reserve", sys.trains.reserve_count == kReserveEntries},
      {"selectif", sys.selectif.rule[kSelectifRules - 1][kSelTarget] != -1},
      {"aig", sys.aig.defined(kTurnouts - 1)},
      {"garage", sys.garage.ass_canton[kSidings - 1] != -1},
      {"depl", sys.depl.depl_record[kMovements - 1][DEPL_START] != -1},
      {"iti", sys.iti.iti_record[kRoutes - 1][ITI_DEFINED] == 1},
      {"separe", sys.iti.separe[kSplitEntries - 1][SPLIT_TRIGGER] == 0},
      {"regroupe", sys.iti.regroupe[kSplitEntries - 1][SPLIT_TRIGGER] == 0},
      {"vitmax", sys.block.vitmax_count == kVitmaxRules},
      {"halt", sys.block.halt_count == kHaltRules},
      {"cant", sys.block.cant[kCantRules - 1].canton != -1},
      {"aigauto", sys.block.aigauto[kAigautoRules - 1].canton != -1},
      {"horo", sys.clock.defined(kHoroActions - 1)},
      {"exe", sys.exe.count == kExternalActions},
      {"tdv", sys.tdv.length == kProgramItems},
  };
  for (const auto& c : checks)
    if (!c.full) return std::string("#") + c.table + " is not full";
  return {};
}

BenchFolder::BenchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zir-bench-XXXXXX").string();
  // mkdtemp creates the directory and rewrites XXXXXX in the buffer, giving each object its own
  // folder.
  path_ = mkdtemp(pattern.data());
}

BenchFolder::~BenchFolder() {
  // Takes whatever was written or copied into the folder along with it.
  std::filesystem::remove_all(path_);
}

RunningLayout::RunningLayout(const std::filesystem::path& source) {
  std::filesystem::copy(source, folder.path(), std::filesystem::copy_options::recursive);
  start();
}

RunningLayout::RunningLayout(const std::string& config) {
  // The temporary stream closes at the end of the statement, so config.txt is complete before
  // start() reads it.
  std::ofstream(folder.path() / "config.txt") << config;
  start();
}

void RunningLayout::start() {
  SimOptions options;
  options.dir = folder.path();
  options.layout = true;
  layout = install_sim_layout(host, options, quiet_, bank, error);
  // Without a virtual layout, start stops here and sys stays null.
  if (!layout) return;
  sys = std::make_unique<System>(host, folder.path());
  // Start-up runs in the window's order; on a fatal config error, error takes the last message box
  // the host recorded, or a generic text when there is none.
  try {
    startup_before_window(*sys);
    startup_window_create(*sys);
  } catch (const FatalConfigError&) {
    error = host.boxes.empty() ? "start-up failed" : host.boxes.back().text;
  }
}

void RunningLayout::between_ticks() {
  // Moving the trains first lets the inputs written to the cards show their new positions;
  // clearing launched keeps the list from growing across ticks.
  layout->advance(kTickMs);
  layout->write_inputs(*bank);
  host.launched.clear();
}
