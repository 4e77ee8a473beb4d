// Reading config_tco.txt record by record (a damaged file set aside, never overwritten), the
// saved positions restored, and the file written atomically through a temporary.
#include "panels/panel_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/config_reader.h"
#include "core/text.h"
#include "core/tokens.h"
#include "model/system.h"
#include "model/train_places.h"
#include "model/var_bus.h"
#include "panels/panel_interaction.h"
#include "panels/panel_state.h"

namespace {

// Each header is written before its section and later looked for as the first word of a line,
// searching only after the rendu section.
constexpr const char* kTrainsHeader = "[SAUVEGARDE_POSITION_DES_TRAINS]";
constexpr const char* kTurnoutsHeader = "[SAUVEGARDE_POSITION_DES_AIGUILLAGES]";
// Only trains 0..15 have their colour kept in the rendu section; load_panels gives every later
// train colour 20.
constexpr int kStoredTrainColours = 16;
// restore_train reads at most this many canton tokens after the mode token; any further tokens on
// the line are ignored.
constexpr int kSavedCantons = 6;  // tokens 13..18 of a train line

// ---- Reading ----------------------------------------------------------------------------

using Tokens = std::vector<std::string>;

// One rendu value: its allowed range. Track colours 0..25 (24 train, 25 canton), flags 0/1,
// block and lamp colours 0..23.
bool rendu_value_ok(int index, int32_t value) {
  // The first 28 values form groups of four: columns 0 and 1 take a track colour, columns 2 and 3
  // a flag, and value 27 must be 0. For example, index 9 is column 1 (0..25) and index 10 is
  // column 2 (0 or 1); from index 28 on, every value is a colour 0..23.
  if (index < 28) {
    const int column = index % 4;
    if (index == 27) return value == 0;
    if (column < 2) return value >= 0 && value <= 25;
    return value == 0 || value == 1;
  }
  return value >= 0 && value <= 23;
}

// Space plus the control characters tab through carriage return, which are the usual C whitespace
// set.
bool is_blank(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Copies every token into its own string, so the tokens outlive the next read into the same
// TokenLine in read_section.
Tokens line_tokens(const TokenLine& line) {
  Tokens tokens;
  for (int i = 0; i < line.count; ++i) tokens.emplace_back(line[i]);
  return tokens;
}

// Reads the file positionally, checking every record; the first fault stops the reading.
class PanelReader {
 public:
  explicit PanelReader(System& sys) : sys_(sys) {}

  ConfigText& text() { return text_; }
  // The line (from 1) where the reading stands.
  int line() const {
    const std::string_view read = text_.bytes().substr(0, text_.offset());
    return 1 + static_cast<int>(std::count(read.begin(), read.end(), '\n'));
  }

  // For each panel, skips to a line whose first word starts with "tco=" (its number is not
  // checked), then reads the cells with x outer and y inner, the order append_cells writes them.
  // Cells are stored as they are read, so panels read before a fault are kept.
  bool read_panels() {
    for (int p = 0; p < kTcoPanels; ++p) {
      if (!skip_to_line([](const std::string& w) { return w.starts_with("tco="); })) return false;
      for (int x = 0; x < kTcoColumns; ++x) {
        for (int y = 0; y < kTcoRows; ++y) {
          TcoCell cell;
          if (!read_cell(cell)) return false;
          sys_.panels.cell(p, x, y) = cell;
        }
      }
    }
    return true;
  }

  // The rendu section: 44 values, 64 canton colours, 16 train colours. Applied only when whole.
  bool read_rendu() {
    // Every value goes into a local array first, so a section cut short changes nothing and leaves
    // rendu_read_ false.
    if (!skip_to_word("rendu") || !skip_to_word("data:")) return false;
    std::array<int32_t, kRenduSize + kCantonColours + kStoredTrainColours> v{};
    for (int32_t& value : v)
      if (!read_int(value)) return false;
    PanelState& ps = sys_.panels;
    for (int i = 0; i < kRenduSize; ++i)
      ps.rendu[i] = rendu_value_ok(i, v[i]) ? v[i] : kRenduDefaults[i];
    for (int i = 0; i < kCantonColours; ++i) {
      const int32_t c = v[kRenduSize + i];
      // A bad canton colour falls back to i % 16 + 1, so canton 17 gets 2, the same colour that
      // missing_file_defaults gives it.
      ps.cant_color[i] = c >= 0 && c <= 23 ? c : i % 16 + 1;
    }
    // A colour that config.txt gave a train wins.
    for (int n = 0; n < kStoredTrainColours; ++n) {
      const int32_t c = v[kRenduSize + kCantonColours + n];
      // A stored -1 is kept as -1; a value outside -1..23 gives train n colour n.
      if (sys_.trains.color[n] == -1) sys_.trains.color[n] = c >= -1 && c <= 23 ? c : n;
    }
    rendu_read_ = true;
    // read_section seeks back to this offset, so the two position sections are found in either
    // order, but never before the rendu.
    rendu_end_ = text_.offset();
    return true;
  }
  bool rendu_read() const { return rendu_read_; }

  // A position section, looked for after the rendu section: the tokenized lines after its header
  // up to a line "[FIN]" or the end of the file. No header, no lines.
  std::vector<Tokens> read_section(const char* header) {
    std::vector<Tokens> lines;
    text_.seek(rendu_end_);
    if (!skip_to_word(header)) return lines;
    TokenLine line;
    // A return of 0 is taken as the end of the text; blank lines give no tokens and are dropped.
    while (read_config_line(text_, line, true) != 0) {
      if (line.count == 1 && std::strcmp(line[0], "[FIN]") == 0) break;
      if (line.count > 0) lines.push_back(line_tokens(line));
    }
    return lines;
  }

 private:
  template <typename Match>
  bool skip_to_line(Match match) {
    std::string word;
    while (text_.first_word_of_line(word))
      if (match(word)) return true;
    return false;
  }
  bool skip_to_word(const char* wanted) {
    return skip_to_line([wanted](const std::string& w) { return w == wanted; });
  }
  // The word must parse whole as a number, with no range check here.
  bool read_int(int32_t& value) {
    std::string word;
    return text_.next_word(word) && parse_whole(word, value);
  }
  // Skips blanks, then consumes one character whether or not it is the mark.
  bool read_mark(char mark) {
    int c = text_.get();
    while (c != -1 && is_blank(c)) c = text_.get();
    return c == mark;
  }
  // "x=XX y=YY data:", 15 whole numbers, "string=", then 20 characters between double quotes.
  bool read_cell(TcoCell& cell) {
    std::string word;
    for (int i = 0; i < 3; ++i)
      if (!text_.next_word(word)) return false;
    for (int32_t& value : cell.f)
      if (!read_int(value)) return false;
    if (!text_.next_word(word) || word != "string=" || !read_mark('"')) return false;
    for (int i = 0; i < kCellText; ++i) {
      const int c = text_.get();
      if (c == '\n') text_.unget();  // the fault is on the line the text began
      if (c == -1 || c == '\n') return false;
      cell.txt[static_cast<size_t>(i)] = static_cast<char>(c);
    }
    return read_mark('"');
  }

  System& sys_;
  ConfigText text_;
  bool rendu_read_ = false;
  // The offset just after the last rendu value. It is only meaningful once rendu_read_ is true.
  size_t rendu_end_ = 0;
};

// A saved position that the layout cannot take: one line in the log, and the position is not
// restored.
void log_skipped(System& sys, const std::string& what, const std::string& why) {
  log_error(sys, "\n-Erreur " + std::string(kPanelFile) + " : " + what + " ignorée : " + why);
}

// The cards found by the search. Without any (a layout tried at the desk) nothing tells which
// cards the layout has, and every card counts as there.
bool card_there(const System& sys, int card) {
  // With an all-zero card_found, any card number counts as present.
  const auto& found = sys.cardlink.serial.card_found;
  const bool none = std::all_of(found.begin(), found.end(), [](int32_t f) { return f == 0; });
  return none || found[static_cast<size_t>(card)] != 0;
}

// A siding number is used only if the garage table defines it; otherwise the train is logged and
// left unplaced.
void restore_siding(System& sys, int n, int g) {
  if (sys.garage.defined(g)) {
    park_train_in_siding(sys, n, g);
    return;
  }
  log_skipped(sys, format("position du train %d", n),
              format("garage g%d absent de la section '#garage'", g));
}

void restore_canton(System& sys, int n, int canton) {
  // A canton number is card * 100 + index, so c213 is on card 2.
  const int card = canton / 100;
  if (card_there(sys, card)) {
    place_train_on_canton(sys, n, canton);
    return;
  }
  log_skipped(sys, format("position du train %d", n),
              format("canton c%d sur la carte %d, qui n'a pas été trouvée", canton, card));
}

// A name of exactly 8 characters, '_' standing for a blank.
void restore_name(System& sys, int n, const std::string& token) {
  // Any other length leaves the current name; the writer turns blanks in the first kNameLength
  // characters into '_'.
  if (token.size() != kNameLength) return;
  std::string name = token;
  std::replace(name.begin(), name.end(), '_', ' ');
  sys.trains.name[n] = name;
}

void restore_command(System& sys, int n, const std::string& kind, const std::string& number) {
  int32_t v = 0;
  // clav v is stored as kClavCmdBase + v. pot accepts 0..304 whose last two digits are below 5, so
  // 203 is taken and 207 is refused. sans gives -1, and any other kind leaves cmd unchanged.
  if (kind == "clav" && parse_whole(number, v, 0, kClavConfs - 1)) {
    sys.trains.cmd[n] = kClavCmdBase + v;
  } else if (kind == "pot" && parse_whole(number, v, 0, 304) && v % 100 < 5) {
    sys.trains.cmd[n] = v;
  } else if (kind == "sans") {
    sys.trains.cmd[n] = -1;
  }
}

// Parses the token within lo..hi; a bad or out-of-range token gives the fallback.
int32_t number_or(const std::string& token, int32_t lo, int32_t hi, int32_t fallback) {
  int32_t v = 0;
  return parse_whole(token, v, lo, hi) ? v : fallback;
}

// One saved train line: "trainNN NAME colorCC pot|clav|sans NNN ok_auto invers vmin vmax acc
// dec frein MODE" then "gNN" or up to six "cNNN".
void restore_train(System& sys, const Tokens& t) {
  int32_t n = -1;
  // A line of fewer than 13 tokens is dropped, and so is the bare "trainNN" written for a disabled
  // train. Train numbers outside 0..31 are also dropped.
  if (t.size() < 13 || t.size() > 74) return;
  if (!t[0].starts_with("train") || !parse_whole(std::string_view(t[0]).substr(5), n, 0, 31))
    return;
  TrainTable& tr = sys.trains;
  restore_name(sys, n, t[1]);
  int32_t colour = 0;
  if (t[2].starts_with("color") && parse_whole(std::string_view(t[2]).substr(5), colour, 0, 23))
    tr.color[n] = colour;
  restore_command(sys, n, t[3], t[4]);
  // Any other word, such as the written pasauto or pasinv, leaves the flag as it was.
  if (t[5] == "ok_auto") tr.en_auto[n] = 1;
  if (t[6] == "invers") tr.inv[n] = 1;
  int32_t vmin_token = 0;
  // Both raw tokens are compared as well as the clamped values: "10 05" gives vmin 10 and vmax 64,
  // because 5 <= 10.
  const bool vmin_read = parse_whole(t[7], vmin_token);
  tr.vmin[n] = number_or(t[7], 0, 49, 1);
  tr.vmax[n] = number_or(t[8], 1, 63, 64);
  int32_t vmax_token = 0;
  if (vmin_read && parse_whole(t[8], vmax_token) && vmax_token <= vmin_token) tr.vmax[n] = 64;
  // Acceleration, deceleration and braking accept 1..27; anything else becomes -1.
  tr.acc[n] = number_or(t[9], 1, 27, -1);
  tr.dec[n] = number_or(t[10], 1, 27, -1);
  tr.frein[n] = number_or(t[11], 1, 27, -1);
  // The mode token t[12] is not read; every restored train is enabled in SEL.
  tr.mode[n] = "SEL";
  tr.en[n] = 1;
  if (t.size() == 13) return;
  int32_t g = 0;
  // A siding token in place 13 wins, and any cantons after it are not read. Otherwise up to six
  // cantons are placed.
  if (t[13].starts_with("g") && parse_whole(std::string_view(t[13]).substr(1), g, 0, 31)) {
    restore_siding(sys, n, g);
    return;
  }
  for (size_t i = 13; i < t.size() && i < 13 + kSavedCantons; ++i) {
    int32_t canton = 0;
    // Only the index part is limited: c215 passes, while c120 is refused because its index 20 is
    // 16 or more.
    if (t[i].starts_with("c") && parse_whole(std::string_view(t[i]).substr(1), canton, 0, 315) &&
        canton % 100 < 16) {
      restore_canton(sys, n, canton);
    }
  }
}

// One line of saved turnouts: groups "aNN" "." "V".
void restore_turnouts(System& sys, const Tokens& t) {
  // Tokens are taken in groups of three, and a trailing incomplete group is ignored.
  if (t.size() < 2 || t.size() > 74 || !t[0].starts_with("a")) return;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    int32_t n = 0;
    int32_t v = 0;
    if (t[i].starts_with("a") && t[i + 1].starts_with(".") &&
        parse_whole(std::string_view(t[i]).substr(1), n, 0, kTurnouts - 1) &&
        parse_whole(t[i + 2], v) && !sys.aig.restore_saved_position(n, v)) {
      log_skipped(sys, format("position de l'aiguillage %d", n), "absent de la section '#aig'");
    }
  }
}

// Used when the file is missing or the rendu was never read in whole. Trains that already have a
// colour keep it.
void missing_file_defaults(System& sys) {
  PanelState& ps = sys.panels;
  ps.rendu = kRenduDefaults;
  for (int i = 0; i < kCantonColours; ++i) ps.cant_color[i] = i % 16 + 1;
  // A colour that config.txt gave a train stays.
  for (int n = 0; n < kStoredTrainColours; ++n)
    if (sys.trains.color[n] == -1) sys.trains.color[n] = n;
}

void report_damage(System& sys, const std::filesystem::path& path, int line) {
  std::string reason;
  // An empty return means the file could not be set aside, and `reason` then says why.
  const std::string kept = sys.host.files().set_aside(path, reason);
  char text[512];
  if (kept.empty()) {
    // The damaged file stays where it is: this run must not write over it.
    sys.panels.loaded = false;
    std::snprintf(text, sizeof text,
                  "Le fichier '%s' est endommagé (ligne %d).\n\nIl n'a pas pu être mis de côté "
                  "(%s) : les TCO ne seront pas enregistrés.",
                  path.filename().c_str(), line, reason.c_str());
  } else {
    std::snprintf(text, sizeof text,
                  "Le fichier '%s' est endommagé (ligne %d).\n\nIl a été mis de côté sous le nom "
                  "'%s' ; les TCO lus avant l'erreur sont gardés.",
                  path.filename().c_str(), line, kept.c_str());
  }
  sys.host.message_box("ZIR - Erreur", text, BoxIcon::Error);
}

// ---- Writing ----------------------------------------------------------------------------

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a 256-byte buffer, so longer output is cut to 255 characters; a negative or zero
// result appends nothing.
void appendf(std::string& out, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n > 0)
    out.append(buffer, static_cast<size_t>(std::min(n, static_cast<int>(sizeof buffer) - 1)));
}

// Writes in the same panel, x, y order that read_panels reads: 15 values and then the quoted text
// on each cell line.
void append_cells(const System& sys, std::string& out) {
  for (int p = 0; p < kTcoPanels; ++p) {
    appendf(out, "\n\ntco=%d", p);
    for (int x = 0; x < kTcoColumns; ++x) {
      for (int y = 0; y < kTcoRows; ++y) {
        const TcoCell& c = sys.panels.cell(p, x, y);
        appendf(out, "\nx=%02d y=%02d data:", x, y);
        for (int32_t v : c.f) appendf(out, " %4d", v);
        appendf(out, " string= \"%20s\"", c.txt.data());
      }
    }
  }
}

// One value per line, in the order read_rendu expects: rendu, canton colours, then the first 16
// train colours.
void append_rendu(const System& sys, std::string& out) {
  out += "\n\nrendu\ndata:";
  for (int32_t v : sys.panels.rendu) appendf(out, "\n%4d", v);
  for (int32_t v : sys.panels.cant_color) appendf(out, "\n%4d", v);
  for (int n = 0; n < kStoredTrainColours; ++n) appendf(out, "\n%4d", sys.trains.color[n]);
}

bool holds(const System& sys, int slot, int n) {
  return sys.cantons.num_train[slot] == n;
}

// A siding wins. A SEL train lists the cantons it holds with a manual reservation. Any other train
// lists held AUTO-reserved cantons that are detected, and falls back to all of them: holding slots
// 3 and 4 with only 4 detected writes just slot 4.
void append_location(const System& sys, int n, std::string& out) {
  const TrainTable& t = sys.trains;
  const CantonTable& c = sys.cantons;
  if (t.train_garage[n] != -1) {
    appendf(out, " g%02d", t.train_garage[n]);
    return;
  }
  if (t.mode[n] == "SEL") {
    for (int s = 0; s < kCantons; ++s)
      if (holds(sys, s, n) && c.ResvMANU[s]) appendf(out, " c%d", canton_number(s));
    return;
  }
  bool any_detected = false;
  for (int s = 0; s < kCantons; ++s) {
    if (holds(sys, s, n) && c.ResvAUTO[s] && sys.io.det[s] == 1) {
      appendf(out, " c%d", canton_number(s));
      any_detected = true;
    }
  }
  if (any_detected) return;
  for (int s = 0; s < kCantons; ++s)
    if (holds(sys, s, n) && c.ResvAUTO[s]) appendf(out, " c%d", canton_number(s));
}

void append_train(const System& sys, int n, std::string& out) {
  const TrainTable& t = sys.trains;
  appendf(out, "train%02d", n);
  // A disabled train is written as "trainNN" alone, which restore_train skips.
  if (t.en[n] == 1) {
    std::string name = t.name[n];
    for (size_t i = 0; i < name.size() && i < kNameLength; ++i)
      if (name[i] == ' ') name[i] = '_';
    appendf(out, " %s color%02d", name.c_str(), t.color[n]);
    if (t.cmd[n] == -1) {
      // This gives the tokens "sans" and "cmd"; restore_command needs no number for sans.
      out += " sans cmd";
    } else if (t.cmd[n] < kClavCmdBase) {
      appendf(out, " pot  %03d", t.cmd[n]);
    } else {
      appendf(out, " clav %03d", t.cmd[n] - kClavCmdBase);
    }
    out += t.en_auto[n] ? " ok_auto" : " pasauto";
    out += t.inv[n] ? " invers" : " pasinv";
    appendf(out, " %02d %02d %02d %02d %02d %s", t.vmin[n], t.vmax[n], t.acc[n], t.dec[n],
            t.frein[n], t.mode[n].c_str());
    append_location(sys, n, out);
  }
  out += '\n';
}

void append_positions(const System& sys, std::string& out) {
  out += "\n\n";
  out += kTrainsHeader;
  out += '\n';
  // Every entry is written, but restore_train takes back only numbers 0..31.
  for (int n = 0; n < kTrainEntries; ++n) append_train(sys, n, out);
  out += "[FIN]\n\n";
  out += kTurnoutsHeader;
  out += '\n';
  // Turnout positions are written ten to a line.
  for (int n = 0; n < kTurnouts; ++n) {
    appendf(out, "a%02d.%1d ", n, sys.aig.aig_cmd[n]);
    if (n % 10 == 9) out += '\n';
  }
  out += "\n[FIN]\n";
}

}  // namespace

void load_panels(System& sys, const char* name) {
  PanelState& ps = sys.panels;
  // Everything is cleared before reading, so a panel the file does not give stays empty.
  for (TcoCell& c : ps.cells) c.clear();
  ps.rendu.fill(0);
  ps.cant_color.fill(0);
  for (int n = kStoredTrainColours; n < kTrainEntries; ++n) sys.trains.color[n] = 20;
  clear_panel_action(sys);
  ps.loaded = true;
  sys.minus_switch = true;

  const std::filesystem::path path = work_file(sys, name);
  std::string bytes;
  // A missing file is not damage: defaults are set, loaded stays true and the next save creates
  // the file.
  const UserFileRead got = sys.host.files().read(path, bytes);
  if (got == UserFileRead::Missing) {
    missing_file_defaults(sys);
    return;
  }
  PanelReader reader(sys);
  bool whole = got == UserFileRead::Ok;
  if (whole) {
    reader.text().load_bytes(bytes);
    std::string word;
    bool found = false;
    // A file of no text encoding we know (zero bytes in it) is not read at all.
    while (reader.text().readable() && !found && reader.text().first_word_of_line(word))
      found = word == "[TCO_data]";
    whole = found && reader.read_panels() && reader.read_rendu();
  }
  if (!whole) {
    if (!reader.rendu_read()) missing_file_defaults(sys);
    report_damage(sys, path, got == UserFileRead::Ok ? reader.line() : 1);
    return;
  }
  // Saved positions are restored only from a file read in whole, and only when the matching option
  // is set.
  if (sys.general.memorisation_train)
    for (const Tokens& t : reader.read_section(kTrainsHeader)) restore_train(sys, t);
  if (sys.general.memorisation_aig)
    for (const Tokens& t : reader.read_section(kTurnoutsHeader)) restore_turnouts(sys, t);
}

std::string panels_file_text(const System& sys) {
  std::string out;
  // Reserves space up front so that the many small appends do not keep reallocating.
  out.reserve(8 * 800 * 128 + 8192);
  out += "[TCO_data]";
  append_cells(sys, out);
  append_rendu(sys, out);
  append_positions(sys, out);
  return out;
}

bool save_panels(System& sys, const char* name) {
  // A file that was found damaged and could not be set aside is left alone. This also counts as
  // success, so quitting is not blocked.
  if (!sys.panels.loaded) return true;
  const std::filesystem::path path = work_file(sys, name);
  std::error_code error;
  // The error_code overload does not throw; an error counts as no earlier file and only changes
  // the message.
  const bool had_file = std::filesystem::is_regular_file(path, error);
  std::string reason;
  if (sys.host.files().write_atomically(path, panels_file_text(sys), reason)) {
    post_event(sys, EventKind::PanelsSaved, -1, -1, format("TCO sauvés dans '%s'", name));
    return true;
  }
  post_event(sys, EventKind::PanelsSaved, -1, -1,
             format("TCO non sauvés dans '%s' : %s", name, reason.c_str()));
  std::string text = format("Impossible d'enregistrer '%s' : %s", name, reason.c_str());
  if (had_file) text += "\n\nLe fichier précédent est conservé.";
  sys.host.message_box("ZIR - Erreur", text, BoxIcon::Error);
  return false;
}

bool save_panels_before_quit(System& sys) {
  // Returns true when quitting may go on: after a successful save, or when the user agrees to lose
  // the changes.
  if (save_panels(sys, kPanelFile)) return true;
  return sys.host.ask_yes_no("ZIR - Erreur",
                             "Quitter quand même ? Les modifications des TCO seront perdues.",
                             BoxIcon::Question);
}
