// zir-sim's script commands (tick, set, get, expect, answer, key, the mouse, menu, render,
// card, frame, texts, file, place, remove, status, command) and a script's run from start-up to
// shutdown.
#include "tools/sim/sim_runner.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "core/surface.h"
#include "core/text.h"
#include "core/tokens.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "panels/panel_editor.h"
#include "runtime/commands.h"
#include "runtime/event_lines.h"
#include "runtime/startup.h"
#include "runtime/tick.h"
#include "runtime/window_events.h"
#include "tools/sim/recording_host.h"
#include "tools/sim/sim_cards.h"
#include "tools/sim/sim_exec.h"
#include "tools/sim/sim_fields.h"
#include "tools/sim/sim_layout_fields.h"
#include "tools/tool_options.h"

namespace {

struct SimContext {
  System& sys;
  RecordingHost& host;
  std::ostream& out;
  CardBank* bank = nullptr;         // the emulated cards (--cards)
  VirtualLayout* layout = nullptr;  // the virtual layout behind them (--layout)
  int line_number = 0;
  std::string line = {};  // the script line being run, blanks kept
  bool failed = false;
  int repaints_done = 0;          // repaint requests already turned into paints
  EventCursor* events = nullptr;  // with --events: the next event to print
};

// With --events, prints the events posted since the last lines, before any later line.
void print_events(SimContext& ctx) {
  if (ctx.events != nullptr) write_new_events(ctx.sys, *ctx.events, ctx.out);
}

using Words = std::vector<std::string>;

// A script error (unknown command, bad argument): reported with its line, the run exits 2.
struct ScriptError {
  std::string message;
};

Words split_words(const std::string& line) {
  Words words;
  std::istringstream stream(line);
  std::string word;
  while (stream >> word) {
    if (word[0] == '#') break;
    words.push_back(word);
  }
  return words;
}

int int_argument(const std::string& text) {
  int32_t value = 0;
  if (!parse_whole(text, value)) throw ScriptError{"'" + text + "' is not a number"};
  return value;
}

// A name: a field path (or bare field name), a bus number or a bus label.
struct Target {
  SimField field;
  int bus = -1;
  bool is_field = false;
};

Target resolve_target(SimContext& ctx, const std::string& name) {
  Target t;
  if (ctx.layout != nullptr && layout_field(*ctx.layout, name, t.field)) {
    t.is_field = true;
    return t;
  }
  if (resolve_field(ctx.sys, name, t.field)) {
    t.is_field = true;
    return t;
  }
  if (name.find('.') != std::string::npos) throw ScriptError{"unknown field '" + name + "'"};
  if (!parse_whole(name, t.bus)) t.bus = var_from_label(ctx.sys, name.c_str());
  if (t.bus < 0) throw ScriptError{"unknown variable '" + name + "'"};
  return t;
}

std::string read_target(SimContext& ctx, const Target& t) {
  if (!t.is_field) return std::to_string(var_read(ctx.sys, t.bus));
  if (t.field.text_cell != nullptr) return *t.field.text_cell;
  if (t.field.is_text) return t.field.text;
  return std::to_string(*t.field.value);
}

std::string join_from(const Words& words, size_t first) {
  std::string text;
  for (size_t i = first; i < words.size(); ++i) text += (i > first ? " " : "") + words[i];
  return text;
}

void need_arguments(const Words& words, size_t count, const char* usage) {
  if (words.size() < count + 1) throw ScriptError{std::string("usage: ") + usage};
}

void cmd_tick(SimContext& ctx, const Words& words) {
  const int count = words.size() > 1 ? int_argument(words[1]) : 1;
  for (int i = 0; i < count; ++i) {
    tick(ctx.sys);
    print_events(ctx);
    // The trains run on between two frames for one tick's time.
    if (ctx.layout != nullptr) {
      ctx.layout->advance(kTickMs);
      ctx.layout->write_inputs(*ctx.bank);
    }
  }
}

// What follows the name and one blank on a script line, blanks kept (a panel text).
std::string raw_value(const std::string& line, const std::string& name) {
  const size_t at = line.find(name);
  std::string rest = line.substr(at + name.size() + 1);
  if (!rest.empty() && rest.back() == '\r') rest.pop_back();
  return rest;
}

void cmd_set(SimContext& ctx, const Words& words) {
  need_arguments(words, 2, "set NAME VALUE");
  const Target t = resolve_target(ctx, words[1]);
  if (!t.is_field) {
    var_write(ctx.sys, t.bus, int_argument(words[2]));
  } else if (t.field.set_text) {
    t.field.set_text(raw_value(ctx.line, words[1]));
  } else if (t.field.read_only || (t.field.is_text && t.field.text_cell == nullptr)) {
    throw ScriptError{"'" + words[1] + "' is read-only"};
  } else if (t.field.text_cell != nullptr) {
    *t.field.text_cell = join_from(words, 2);
  } else {
    const int value = int_argument(words[2]);
    if (value < t.field.low || value > t.field.high)
      throw ScriptError{"'" + words[1] + "' takes " + std::to_string(t.field.low) + ".." +
                        std::to_string(t.field.high)};
    *t.field.value = value;
  }
}

void cmd_get(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "get NAME");
  ctx.out << words[1] << " = " << read_target(ctx, resolve_target(ctx, words[1])) << '\n';
}

void cmd_expect(SimContext& ctx, const Words& words) {
  need_arguments(words, 2, "expect NAME VALUE");
  const std::string got = read_target(ctx, resolve_target(ctx, words[1]));
  const std::string expected = join_from(words, 2);
  if (got == expected) return;
  ctx.failed = true;
  ctx.out << "FAIL line " << ctx.line_number << ": " << words[1] << " = " << got << " (expected "
          << expected << ")\n";
}

void cmd_answer(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "answer yes|no");
  if (words[1] != "yes" && words[1] != "no") throw ScriptError{"usage: answer yes|no"};
  ctx.host.answers.push_back(words[1] == "yes");
}

// The window paints after the message that asked for it: so does the runner, after each window
// command and before a render.
void paint_if_requested(SimContext& ctx) {
  if (ctx.host.repaints == ctx.repaints_done) return;
  ctx.repaints_done = ctx.host.repaints;
  window_paint(ctx.sys);
}

// A typed character: ESC, ENTER, SPACE, BACKSPACE, CTRL-Z, or one character (UTF-8 in the
// script), given to the window as its Windows-1252 byte.
int32_t key_argument(const std::string& word) {
  if (word == "ESC") return kKeyEscape;
  if (word == "ENTER") return kKeyEnter;
  if (word == "SPACE") return ' ';
  if (word == "BACKSPACE") return kKeyBackspace;
  if (word == "CTRL-Z") return kKeyCtrlZ;
  std::string byte;
  if (!utf8_to_cp1252(word, byte) || byte.size() != 1) {
    throw ScriptError{"'" + word + "' is not one character"};
  }
  return static_cast<unsigned char>(byte[0]);
}

void cmd_key(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "key C");
  window_key(ctx.sys, key_argument(words[1]));
  paint_if_requested(ctx);
}

// Mouse commands: which button, and whether it is pressed, released or both (a click).
template <MouseButton button, bool press, bool release>
void cmd_mouse(SimContext& ctx, const Words& words) {
  need_arguments(words, 2, "click|rclick|press|release|rpress|rrelease X Y");
  const int x = int_argument(words[1]);
  const int y = int_argument(words[2]);
  if (press) window_button_press(ctx.sys, button, x, y);
  if (release) window_button_release(ctx.sys, button, x, y);
  paint_if_requested(ctx);
}

void cmd_menu(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "menu ID [CODE]");
  const int id = int_argument(words[1]);
  window_menu(ctx.sys, id, words.size() > 2 ? int_argument(words[2]) : 0);
  paint_if_requested(ctx);
}

void cmd_render(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "render FILE.png");
  paint_if_requested(ctx);
  bool written;
  if (const Surface* front = ctx.host.frame.surface()) {
    written = front->write_png(words[1]);
  } else {
    Surface blank(ctx.sys.screen.client_width, ctx.sys.screen.client_height);
    blank.fill_rect(0, 0, blank.width(), blank.height(), 18);
    written = blank.write_png(words[1]);
  }
  if (!written) throw ScriptError{"cannot write '" + words[1] + "'"};
}

CardBank& emulated_card(SimContext& ctx, const std::string& word) {
  int32_t card = -1;
  if (ctx.bank == nullptr) throw ScriptError{"no emulated cards (--cards)"};
  if (!parse_digits(word, card) || !ctx.bank->present(card))
    throw ScriptError{"card " + word + " is not emulated"};
  return *ctx.bank;
}

// card C det|in|can I V, card C drop|corrupt N, card C silent|resume (and card C reg ADDR V).
void cmd_card(SimContext& ctx, const Words& words) {
  need_arguments(words, 2, "card C det|in|can|drop|corrupt|silent|resume ...");
  CardBank& bank = emulated_card(ctx, words[1]);
  Words command{words[2], words[1]};
  command.insert(command.end(), words.begin() + 3, words.end());
  const std::string error = bank.apply(command);
  if (!error.empty()) throw ScriptError{error};
}

void cmd_frame(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "frame C");
  ctx.out << emulated_card(ctx, words[1]).frame_line(int_argument(words[1])) << '\n';
}

// Every text the last drawing of the screen in view drew, in drawing order.
void cmd_texts(SimContext& ctx, const Words&) {
  paint_if_requested(ctx);
  for (const DrawnText& t : ctx.sys.screen.drawn_texts)
    ctx.out << "TEXT " << t.x << ' ' << t.y << ' ' << t.colour << '|' << t.text << '\n';
}

// Each line of a file of the layout folder, as NAME|line in UTF-8; with TEXT, only the lines
// that contain it.
void cmd_file(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "file NAME [TEXT]");
  const std::string only = join_from(words, 2);
  const std::string& name = words[1];
  if (name.find('/') != std::string::npos || name == "." || name == "..")
    throw ScriptError{"'" + name + "' is not a file of the layout folder"};
  std::ifstream file(work_file(ctx.sys, name.c_str()), std::ios::binary);
  if (!file) {
    ctx.out << name << ": absent\n";
    return;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string ignored;
    const std::string shown = utf8_to_cp1252(line, ignored) ? line : cp1252_to_utf8(line);
    if (shown.find(only) != std::string::npos) ctx.out << name << '|' << shown << '\n';
  }
}

// place T CANTON [CM], remove T, status: the operator's hands on the virtual layout.
void cmd_layout(SimContext& ctx, const Words& words) {
  if (ctx.layout == nullptr) throw ScriptError{"no virtual layout (--layout)"};
  std::string error;
  ctx.layout->command(words, error);
  if (!error.empty()) throw ScriptError{error};
}

// command NAME ARG...: an operator action by its name, as a screen or a panel would call it;
// silent when done, REFUSED NAME|text when refused.
void cmd_command(SimContext& ctx, const Words& words) {
  need_arguments(words, 1, "command NAME ARG...");
  const CommandRow* row = find_command(words[1]);
  if (row == nullptr) throw ScriptError{"unknown operator command '" + words[1] + "'"};
  if (words.size() != static_cast<size_t>(row->arg_count) + 2)
    throw ScriptError{std::string("usage: command ") + row->name + (*row->usage ? " " : "") +
                      row->usage};
  std::vector<int> args;
  for (size_t i = 2; i < words.size(); ++i) args.push_back(int_argument(words[i]));
  const CommandResult result = row->run(ctx.sys, args);
  if (!result.done()) ctx.out << "REFUSED " << row->name << '|' << result.text << '\n';
}

// Each script command, with its arguments and what it does for the usage text.
struct Command {
  const char* name;
  const char* arguments;
  const char* meaning;
  void (*run)(SimContext&, const Words&);
};

const Command kCommands[] = {
    {"tick", "[N]", "N tics (1 sans N), comme la minuterie de la fenêtre", cmd_tick},
    {"set", "NOM VALEUR", "écrit une variable du bus ou un champ", cmd_set},
    {"get", "NOM", "affiche NOM = VALEUR", cmd_get},
    {"expect", "NOM VALEUR", "FAIL line L quand la valeur diffère (zir-sim finit alors par 1)",
     cmd_expect},
    {"answer", "yes|no", "la réponse à la prochaine boîte Oui/Non (non sans elle)", cmd_answer},
    {"key", "C", "une touche : un caractère, ESC, ENTER, SPACE, BACKSPACE ou CTRL-Z", cmd_key},
    {"click", "X Y", "clic gauche au pixel X Y de la fenêtre",
     cmd_mouse<MouseButton::Left, true, true>},
    {"rclick", "X Y", "clic droit", cmd_mouse<MouseButton::Right, true, true>},
    {"press", "X Y", "bouton gauche enfoncé", cmd_mouse<MouseButton::Left, true, false>},
    {"release", "X Y", "bouton gauche relâché", cmd_mouse<MouseButton::Left, false, true>},
    {"rpress", "X Y", "bouton droit enfoncé", cmd_mouse<MouseButton::Right, true, false>},
    {"rrelease", "X Y", "bouton droit relâché", cmd_mouse<MouseButton::Right, false, true>},
    {"menu", "ID [CODE]", "une commande du menu (902..974 ; 999 CODE pour la télécommande)",
     cmd_menu},
    {"render", "FICHIER.png", "l'écran affiché, en image PNG", cmd_render},
    {"card", "C det|in|can I V | reg ADR V | drop|corrupt N | silent|resume",
     "la carte émulée C (--cards)", cmd_card},
    {"frame", "C", "la dernière trame reçue par la carte émulée C", cmd_frame},
    {"texts", "", "chaque texte du dernier dessin de l'écran affiché", cmd_texts},
    {"file", "NOM [TEXTE]", "les lignes d'un fichier du dossier (celles qui contiennent TEXTE)",
     cmd_file},
    {"place", "T CANTON [CM]", "pose le train T sur le réseau virtuel (--layout)", cmd_layout},
    {"remove", "T", "enlève le train T du réseau virtuel", cmd_layout},
    {"status", "", "l'état du réseau virtuel", cmd_layout},
    {"command", "NOM ARG...",
     "une action de l'opérateur par son nom ; REFUSED NOM|texte quand elle est refusée",
     cmd_command},
};

void run_command(SimContext& ctx, const Words& words) {
  for (const Command& c : kCommands) {
    if (words[0] == c.name) {
      c.run(ctx, words);
      return;
    }
  }
  throw ScriptError{"unknown command '" + words[0] + "'"};
}

}  // namespace

void write_script_commands(std::ostream& out) {
  for (const Command& c : kCommands) write_usage_entry(out, c.name, c.arguments, c.meaning);
  out << "\nLes actions de l'opérateur (command NOM ARG...) :\n";
  for (const CommandRow& row : all_commands())
    out << "  " << row.name << (*row.usage ? " " : "") << row.usage << '\n';
}

int run_sim(const SimOptions& options, std::istream& script, std::ostream& out) {
  RecordingHost host;
  host.echo = &out;
  install_sim_exec(host, out);
  std::shared_ptr<CardBank> bank;
  std::unique_ptr<VirtualLayout> layout;
  if (options.layout) {
    std::string error;
    layout = install_sim_layout(host, options, out, bank, error);
    if (!layout) {
      std::cerr << "zir-sim: " << error << '\n';
      return 1;
    }
  } else {
    bank = install_sim_ports(host, options);
  }
  System sys(host, options.dir);
  sys.screen.record_texts = true;
  SimContext ctx{sys, host, out};
  ctx.bank = bank.get();
  ctx.layout = layout.get();
  EventCursor cursor;
  if (options.events) {
    ctx.events = &cursor;
    host.before_echo = [&ctx] { print_events(ctx); };
  }
  try {
    startup_before_window(sys);
    startup_window_create(sys);
  } catch (const FatalConfigError&) {
    print_events(ctx);
    return 1;  // nothing ran: nothing to save or switch off
  }
  print_events(ctx);
  int status = 0;
  try {
    std::string line;
    // Menu "Quitter" ends the script as closing the window ends the program.
    while (!host.quit_requested && std::getline(script, line)) {
      ++ctx.line_number;
      ctx.line = line;
      const Words words = split_words(line);
      if (!words.empty()) run_command(ctx, words);
      print_events(ctx);
    }
    status = ctx.failed ? 1 : 0;
  } catch (const FatalConfigError&) {
    status = 1;  // its boxes are out; the program still shuts down in order
  } catch (const ScriptError& e) {
    print_events(ctx);
    out.flush();
    std::cerr << "zir-sim: line " << ctx.line_number << ": " << e.message << '\n';
    status = 2;  // the script stops, but the cards are still switched off
  }
  shutdown(sys);
  print_events(ctx);
  return status;
}
