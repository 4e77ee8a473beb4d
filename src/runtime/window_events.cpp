// The window's events: key routing, the table of menu commands, mouse presses and releases,
// the paint and the tick's drawing steps, and the help, about and variable-list texts.
#include "runtime/window_events.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/surface.h"
#include "core/version.h"
#include "model/garage_table.h"
#include "model/screens.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "panels/panel_interaction.h"
#include "panels/panel_overlay.h"
#include "runtime/runtime_commands.h"
#include "runtime/screen_table.h"
#include "runtime/startup.h"
#include "runtime/zoom.h"
#include "trains/driving.h"

namespace {

// An off-screen surface of the drawing area's size.
Surface client_surface(const System& sys) {
  Surface s(sys.screen.client_width, sys.screen.client_height);
  if (sys.screen.record_texts) s.record_texts();
  return s;
}

// The texts of a drawing of the screen in view, when they are kept (zir-sim).
void keep_drawn_texts(System& sys, const Surface& s) {
  if (sys.screen.record_texts) sys.screen.drawn_texts = s.drawn_texts();
}

// A panel is in view with no overlay open: its clicks work the layout.
bool panel_run_mode(const System& sys) {
  return is_panel(sys.screen.screen_mode) && !overlay_open(sys);
}

// ---- Keys ----------------------------------------------------------------------------------

// The keyboard driving of trains sees the key first, then the screen switches.
void global_key(System& sys, int32_t ch) {
  keyboard_driving(sys, ch);
  const int screen = key_screen(ch);
  if (screen >= 0) show_screen(sys, screen);
}

// ---- Menu commands -------------------------------------------------------------------------

constexpr const char* kEditConfigText =
    "ZIR va ouvrir le fichier de config avec l'éditeur par défaut\n\nSi ça ne marche pas, éditez "
    "le fichier 'config.txt' dans le répertoire ZIR\n\nN'oubliez pas de le sauver en fin de "
    "modification\n\nPour prendre en compte les modifs\n - vous pouvez recharger le fichier si "
    "la section est rechargeable\n - autrement, il faudra relancer ZIR";

// The program's own actions tell the operator through their own boxes: the menu adds nothing
// to a refusal.
void quit_command(System& sys, int32_t) {
  program_quit(sys);
}

void save_panels_command(System& sys, int32_t) {
  panels_save(sys);
}

void help_command(System& sys, int32_t) {
  sys.host.message_box("ZIR - Aide", help_text(), BoxIcon::Information);
}

void about_command(System& sys, int32_t) {
  sys.host.message_box("ZIR - A propos", about_text(), BoxIcon::Information);
}

void variable_list_command(System& sys, int32_t) {
  sys.host.message_box("ZIR - Liste des variables", variable_list_text(), BoxIcon::Information);
}

void edit_config_command(System& sys, int32_t) {
  sys.host.message_box("ZIR - Info", kEditConfigText, BoxIcon::Warning);
  sys.host.open_document(std::filesystem::absolute(work_file(sys, "config.txt")).string());
}

void reload_command(System& sys, int32_t) {
  sys.host.message_box("ZIR - Info", reload_box_text(), BoxIcon::Warning);
  config_reload(sys);
}

// The panel overlays (help, editor at its first position, render settings) open over the
// panel in view, or over the last panel when a table screen is shown.
void open_overlay(System& sys, char overlay) {
  open_overlay_state(sys, overlay);
  if (!is_panel(sys.screen.screen_mode)) show_screen(sys, sys.screen.last_panel);
}
void panel_help_command(System& sys, int32_t) {
  open_overlay(sys, kOverlayHelp);
}
void panel_edit_command(System& sys, int32_t) {
  open_overlay(sys, kOverlayEditorFirst);
}
void panel_render_command(System& sys, int32_t) {
  open_overlay(sys, kOverlayRender);
}

void card_search_command(System& sys, int32_t) {
  cards_search(sys);
}

void remote_key_command(System& sys, int32_t param) {
  sys.screen.remote_key = param & 0xFFFF;
}

using MenuAction = void (*)(System& sys, int32_t param);

// The commands that act rather than show a screen (the screens' commands are in their rows).
struct MenuCommand {
  int id;
  const char* text;  // null: no entry in the menu bar
  MenuAction action;
};

constexpr MenuCommand kMenuCommands[] = {
    {902, "Quitter", quit_command},
    {903, "Aide", help_command},
    {904, "A propos", about_command},
    {913, "Editer 'config.txt'", edit_config_command},
    {914, "Recharger 'config.txt'", reload_command},
    {915, nullptr, card_search_command},
    {916, "Aide TCO : Listes des Variables", panel_help_command},
    {941, "Edition TCO (touche '+')", panel_edit_command},
    {942, "Rendu TCO (touche '+')", panel_render_command},
    {943, "Sauver TCO Maintenant", save_panels_command},
    {950, "Liste des variables ZIR", variable_list_command},
    {999, nullptr, remote_key_command},
};

const MenuCommand* find_menu_command(int id) {
  for (const MenuCommand& c : kMenuCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// ---- Variable list ---------------------------------------------------------------------------

// Tabs from a text `length` characters long up to `column` (tab stops every 8 characters).
void append_tabs_to(std::string& text, size_t length, size_t column) {
  do {
    text += '\t';
    length = (length / 8 + 1) * 8;
  } while (length < column);
}

void copy_rects(System& sys, const Surface& s, const ScreenRow& row) {
  for (const CopyRect& r : row.rects) sys.host.present(s, r.x, r.y, r.w, r.h);
}

}  // namespace

// ---- Events --------------------------------------------------------------------------------

void window_key(System& sys, int32_t ch) {
  sys.screen.last_key = ch;
  if (ch == kKeyEscape) {
    if (!overlay_open(sys)) {
      show_screen(sys, sys.screen.last_panel);
    } else {
      sys.screen.panel_mode = kOverlayNone;
    }
    return;
  }
  if (!screen_key(sys)) global_key(sys, ch);
}

void window_menu(System& sys, int id, int32_t param) {
  if (is_panel(sys.screen.screen_mode)) sys.screen.last_panel = sys.screen.screen_mode;
  const int screen = menu_screen(id);
  if (screen >= 0) {
    show_screen(sys, screen);
  } else if (const MenuCommand* c = find_menu_command(id)) {
    c->action(sys, param);
  }
  sys.host.request_repaint();
}

void window_mouse_move(System& sys, int x, int y) {
  sys.screen.mouse_x = x;
  sys.screen.mouse_y = y;
}

void window_button_press(System& sys, MouseButton button, int x, int y) {
  window_mouse_move(sys, x, y);
  sys.screen.press_x = x;
  sys.screen.press_y = y;
  if (button == MouseButton::Left) {
    screen_left_press(sys);
  } else {
    screen_right_press(sys);
  }
}

void window_button_release(System& sys, MouseButton button, int x, int y) {
  window_mouse_move(sys, x, y);
  // A button held down on a panel lets go at the next left release, whatever the screen; so
  // does a canton selection, which a later release on the panel must not take for a drag. A
  // release on a panel in run mode is the panel's own: it may end a drag.
  if (button == MouseButton::Left && !panel_run_mode(sys)) {
    panel_let_go(sys);
    sys.panels.action.selection_held = 0;
  }
  // The right release does nothing on any screen.
  if (button == MouseButton::Left) screen_left_release(sys);
}

void window_paint(System& sys) {
  if (is_panel(sys.screen.screen_mode)) return;
  Surface s = client_surface(sys);
  s.fill_rect(0, 0, s.width(), s.height(), 18);
  screen_paint(sys, s);
  keep_drawn_texts(sys, s);
  sys.host.present(s, 0, 0, s.width(), s.height());
}

void window_resize(System& sys, int width, int height) {
  sys.screen.client_width = std::min(std::max(width, 0), kMaxClientWidth) + 1;
  sys.screen.client_height = std::min(std::max(height, 0), kMaxClientHeight) + 1;
}

void panel_tick_paint(System& sys) {
  if (sys.ticks.tick % 2 != 0 || !is_panel(sys.screen.screen_mode)) return;
  Surface s = client_surface(sys);
  screen_redraw(sys, s);
  keep_drawn_texts(sys, s);
  sys.host.present(s, 0, 0, s.width(), s.height());
}

void table_screen_tick_redraw(System& sys) {
  if (sys.ticks.tick % 2 != 0 || is_panel(sys.screen.screen_mode)) return;
  const ScreenView view = find_screen(sys.screen.screen_mode);
  if (!view.row) return;
  Surface s = client_surface(sys);
  screen_redraw(sys, s);
  keep_drawn_texts(sys, s);
  copy_rects(sys, s, *view.row);
}

const char* menu_text(int id) {
  if (const char* text = screen_menu_text(id)) return text;
  if (const char* text = zoom_menu_text(id)) return text;
  const MenuCommand* c = find_menu_command(id);
  return c ? c->text : nullptr;
}

// ---- Box texts -----------------------------------------------------------------------------

const char* help_text() {
  return "ZIR commande un réseau de trains miniatures depuis le PC : jusqu'à 4 cartes "
         "d'entrées/sorties sur une liaison série, conduite des trains, cantons, bloc "
         "automatique, aiguillages, déplacements, itinéraires, horloge et TCO.\n\n"
         "Le mode d'emploi est le fichier 'README.md' livré avec ZIR ; la description du "
         "réseau se fait dans le fichier 'config.txt' (menu Fichiers).\n\n"
         "Le guide de l'utilisateur, en français, est le fichier 'share/doc/zir/guide.md' du "
         "dossier où ZIR est installé (/usr/local/share/doc/zir/guide.md par défaut).\n\n"
         "Les erreurs de fonctionnement sont envoyées dans le fichier 'Train_ZIR_log.txt'\n\n"
         "La version V3.7 ne fonctionne qu'avec des cartes PIC 20Mhz en version V3\n"
         "Les cartes en version V2 (tic de 265 ms) ne sont pas reconnues : il faut les "
         "mettre à jour en V3.";
}

const char* about_text() {
  return "ZIR " ZIR_VERSION
         "\n\n"
         "ZIR - Commande de trains miniatures\n\n"
         "Version V3.7 pour Linux (GTK 3), décembre 2026\n\n"
         "Nouveautés de cette version :\n"
         " - fenêtre, menus et boîtes de message GTK sous Linux\n"
         " - ports série COM1 à COM6 désignés par leur chemin (/dev/ttyUSB0 ...)\n"
         " - 'config.txt' accepté en UTF-8 ou en Windows-1252\n"
         " - 'zir-sim' pour essayer une configuration sans réseau";
}

std::string variable_list_text() {
  constexpr size_t kNumberColumn = 48;  // the numbers start at this tab stop
  std::string text = "Libellé";
  append_tabs_to(text, 7, kNumberColumn);
  text += "N° de variable\n\n";
  char label[96];
  char numbers[96];
  for (int i = 0; i < kVarRows; ++i) {
    const VarRow& row = kVarTable[i];
    const int count = row.live;  // the garage_lock_ rows accept more labels than sidings exist
    if (row.cards == 4) {
      std::snprintf(label, sizeof label, "%s0 - %s%d", row.prefix, row.prefix, 300 + count - 1);
      std::snprintf(numbers, sizeof numbers, "%02dxx  (%d par carte : %04d-%04d, %04d-%04d ...)",
                    row.base / 100, count, row.base, row.base + count - 1, row.base + 100,
                    row.base + 100 + count - 1);
    } else if (count == 1) {
      std::snprintf(label, sizeof label, "%s", row.prefix);
      std::snprintf(numbers, sizeof numbers, "%04d", row.base);
    } else {
      std::snprintf(label, sizeof label, "%s0 - %s%d", row.prefix, row.prefix, count - 1);
      std::snprintf(numbers, sizeof numbers, "%04d - %04d", row.base, row.base + count - 1);
    }
    text += label;
    append_tabs_to(text, std::strlen(label), kNumberColumn);
    text += numbers;
    text += '\n';
  }
  return text;
}
