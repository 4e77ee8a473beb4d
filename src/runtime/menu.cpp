// The menu bar's layout: which commands each drop-down menu lists, in order, with its
// separators. The texts come from the screens' rows, the window's commands and the commands the
// toolkit window handles itself (journal, key help).
#include "runtime/menu.h"

#include <vector>

#include "runtime/window_events.h"

namespace {

constexpr int kSeparator = 0;

constexpr int kFiles[] = {913, 914, kSeparator, 943, kSeparator, 902};

constexpr int kChanges[] = {941, 942, 916, kSeparator, 945, 932, 929, 949};

constexpr int kTco[] = {905, 906, 907, 908, 909, 910, 911, 912};

constexpr int kDebug[] = {939,        940, kSeparator, 946,        947, 948,
                          kSeparator, 944, 961,        kSeparator, 919, 920};

constexpr int kTables[] = {917,        918,        kSeparator, 921, 922, 923, 924,        925, 926,
                           927,        kSeparator, 930,        931, 928, 971, kSeparator, 962, 958,
                           959,        960,        kSeparator, 933, 934, 935, 936,        937, 938,
                           kSeparator, 951,        952,        953, 954, 955, 956,        957};

// The journal, then the zooms of the drawing area; the window runs them itself.
constexpr int kView[] = {kMenuJournal, kSeparator, 986, 987, 988, 989, 990};

constexpr int kHelp[] = {903, 904, 950, kMenuKeyHelp};

// The commands the toolkit window runs itself, before window_menu.
struct WindowCommand {
  int id;
  const char* text;
};

constexpr WindowCommand kWindowCommands[] = {
    {kMenuJournal, "Journal des événements (F2)"},
    {kMenuKeyHelp, "Touches du clavier (F1)"},
};

const WindowCommand* find_window_command(int id) {
  for (const WindowCommand& c : kWindowCommands)
    if (c.id == id) return &c;
  return nullptr;
}

const char* item_text(int id) {
  const WindowCommand* c = find_window_command(id);
  return c ? c->text : menu_text(id);
}

struct BarLayout {
  const char* label;
  int id;                      // a direct item's command; 0 for a drop-down
  std::span<const int> items;  // the drop-down's commands
  bool at_right;
};

constexpr BarLayout kMenuBar[] = {
    {" Fichiers ", 0, kFiles, false},
    {" Modifications ", 0, kChanges, false},
    {" TCO ", 0, kTco, false},
    {" Debug ", 0, kDebug, false},
    {" Tables ", 0, kTables, false},
    {" Affichage ", 0, kView, false},
    {"   [Trains -> Cantons] ", 932, {}, false},
    {"   TCO[ 0 ]", 905, {}, false},
    {" [ 1 ]", 906, {}, false},
    {" [ 2 ]", 907, {}, false},
    {" [ 3 ]", 908, {}, false},
    {" [ 4 ]", 909, {}, false},
    {" [ 5 ]", 910, {}, false},
    {" [ 6 ]", 911, {}, false},
    {" [ 7 ]", 912, {}, false},
    {"   Aide ", 0, kHelp, true},
};

struct BuiltBar {
  std::vector<std::vector<MenuItem>> items;
  std::vector<MenuBarEntry> entries;
};

BuiltBar build() {
  BuiltBar bar;
  for (const BarLayout& layout : kMenuBar) {
    std::vector<MenuItem>& items = bar.items.emplace_back();
    for (int id : layout.items) items.push_back({id, id == kSeparator ? nullptr : item_text(id)});
  }
  for (size_t k = 0; k < std::size(kMenuBar); ++k) {
    const BarLayout& layout = kMenuBar[k];
    bar.entries.push_back({layout.label, layout.id, bar.items[k], layout.at_right});
  }
  return bar;
}

}  // namespace

bool window_own_command(int id) {
  return find_window_command(id) != nullptr;
}

std::span<const MenuBarEntry> menu_bar() {
  static const BuiltBar bar = build();
  return bar.entries;
}
