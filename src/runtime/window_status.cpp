// The window's own texts: the title from the screen rows, the empty-panel line, the status line
// from the event stream, the model clock and the card link, and the journal's lines.
#include "runtime/window_status.h"

#include <algorithm>

#include "core/text.h"
#include "model/event_stream.h"
#include "model/event_texts.h"
#include "model/system.h"
#include "panels/panel_overlay.h"
#include "panels/tile_catalogue.h"
#include "runtime/screen_table.h"

namespace {

// Indexed by the clock's day number, 0 for lundi through 6 for dimanche.
constexpr const char* kDays[] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                 "vendredi", "samedi", "dimanche"};

std::string day_name(int day) {
  // A day outside 0..6 is not looked up in the table; it shows as its number instead, e.g. day 9
  // gives "jour 9".
  if (day >= 0 && day < static_cast<int>(std::size(kDays))) return kDays[day];
  return format("jour %d", day);
}

// A menu text without the key it names ("Horloge - Liste  (touche '9')", "TCO0, (touches
// '0' à '7')") and with its runs of blanks made one.
std::string without_key_hint(std::string_view text) {
  // Everything from the first "(touche" on is cut, which also catches "(touches", so "TCO0,
  // (touches '0' à '7')" keeps "TCO0, " and the trimming below turns it into "TCO0".
  const size_t hint = text.find("(touche");
  if (hint != std::string_view::npos) text = text.substr(0, hint);
  std::string out;
  for (char c : text) {
    // A blank is dropped at the start or right after another blank, so leading blanks go and each
    // run of blanks keeps one.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ',')) out.pop_back();
  return out;
}

// A page with its own menu text is named by it; otherwise it borrows page 0's text, or "Écran
// <id>" when page 0 has none, and adds the page counted from 1. For example, page 2 of row 5 with
// no texts gives "Écran 5 (page 3)". The page index is not checked against the row's pages.
std::string page_name(const ScreenRow& row, int page) {
  const char* own = row.pages[static_cast<size_t>(page)].menu_text;
  if (own) return without_key_hint(own);
  const char* first = row.pages[0].menu_text;
  const std::string name = first ? without_key_hint(first) : format("Écran %d", row.id);
  return format("%s (page %d)", name.c_str(), page + 1);
}

// Returns false at the first cell whose tile is not Empty, so true means all kTcoColumns by
// kTcoRows cells are empty.
bool panel_is_empty(const System& sys, int panel) {
  for (int x = 0; x < kTcoColumns; ++x) {
    for (int y = 0; y < kTcoRows; ++y)
      if (tile_of(sys.panels.cell(panel, x, y)).kind != TileKind::Empty) return false;
  }
  return true;
}

// "Carte 2" or "Cartes 0, 1" (`word` is "Carte" or "carte").
std::string cards_text(const char* word, const std::vector<int>& cards) {
  // The plural 's' is added only for more than one card, e.g. cards {0, 1} give "Cartes 0, 1".
  std::string text = word;
  if (cards.size() > 1) text += 's';
  for (size_t k = 0; k < cards.size(); ++k) text += format(k == 0 ? " %d" : ", %d", cards[k]);
  return text;
}

}  // namespace

std::string screen_name(int screen) {
  if (is_panel(screen)) return format("TCO %d", screen);
  const ScreenView view = find_screen(screen);
  // A number that no row shows gives an empty name.
  return view.row ? page_name(*view.row, view.page) : std::string();
}

std::string window_title(const System& sys, std::string_view layout_name) {
  std::string title = "ZIR - ";
  title += layout_name;
  title += " - ";
  title += screen_name(sys.screen.screen_mode);
  return title;
}

bool menu_shows_panel(int menu_id) {
  return is_panel(menu_screen(menu_id));
}

bool menu_shows_screen_in_view(const System& sys, int menu_id) {
  return menu_screen(menu_id) == sys.screen.screen_mode;
}

std::string empty_panel_hint(const System& sys) {
  const int panel = sys.screen.screen_mode;
  // The hint appears only on a panel in view with no overlay open and no tile drawn; every other
  // case gives an empty string.
  if (!is_panel(panel) || overlay_open(sys) || !panel_is_empty(sys, panel)) return {};
  return "Ce TCO est vide : la touche '+' ouvre l'éditeur pour y dessiner le réseau.";
}

std::string event_text(const EventRecord& e) {
  std::string unused;
  // When the text converts from UTF-8 it is returned unchanged; otherwise its bytes are read as
  // Windows-1252 and converted to UTF-8.
  if (utf8_to_cp1252(e.view(), unused)) return std::string(e.view());
  return cp1252_to_utf8(e.view());
}

std::string event_time_text(const EventRecord& e) {
  return format("%s %02d:%02d", day_name(e.day).c_str(), e.hour, e.minute);
}

std::string journal_line(const EventRecord& e) {
  return format("%s  tic %d  %s", event_time_text(e).c_str(), e.tick, event_text(e).c_str());
}

std::string status_event_text(const System& sys) {
  const EventRecord* e = sys.events.last();
  if (!e) return "Aucun événement pour l'instant";
  return format("%02d:%02d  %s", e->hour, e->minute, event_text(*e).c_str());
}

std::string status_clock_text(const System& sys) {
  const ClockState& c = sys.clock;
  std::string text = format("Horloge : %s %02d:%02d", day_name(c.day).c_str(), c.hour, c.minute);
  // Blocked takes precedence: a clock that is both blocked and not running shows only "(bloquée)".
  if (c.blocked) {
    text += " (bloquée)";
  } else if (!c.running) {
    text += " (arrêtée)";
  }
  return text;
}

std::string status_link_text(const System& sys) {
  const SerialLink& serial = sys.cardlink.serial;
  if (!serial.active || !serial.port) return "Sans carte";
  std::vector<int> linked;
  std::vector<int> lost;
  // Only cards found on the link are listed, split by whether their link is up. For example, cards
  // 0, 1 and 2 found, with 2 lost, on COM3 give "Cartes 0, 1 sur COM3, liaison perdue : carte 2".
  for (int card = 0; card < kCards; ++card) {
    if (!serial.card_found[static_cast<size_t>(card)]) continue;
    (sys.cardlink.links[static_cast<size_t>(card)].linked ? linked : lost).push_back(card);
  }
  std::string text = format("COM%d", serial.com);
  if (!linked.empty()) text = cards_text("Carte", linked) + " sur " + text;
  if (!lost.empty()) text += ", liaison perdue : " + cards_text("carte", lost);
  return text;
}

std::vector<TrainChoice> journal_train_choices(const System& sys) {
  std::vector<TrainChoice> choices;
  for (int train = 0; train < kTrainEntries; ++train) {
    // Entries with an empty name are skipped; each choice keeps its entry index.
    if (sys.trains.name[static_cast<size_t>(train)].empty()) continue;
    choices.push_back({train, train_label(sys, train)});
  }
  return choices;
}
