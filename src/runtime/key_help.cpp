// The key help's rows: the driving keys read from #train, the screen keys from the screen
// rows, and the keys the window and the panel editor handle themselves.
#include "runtime/key_help.h"

#include "core/text.h"
#include "model/event_texts.h"
#include "model/system.h"
#include "runtime/screen_table.h"
#include "runtime/window_status.h"

namespace {

// A key as the operator reads it: the character in UTF-8, a blank named.
std::string key_name(int32_t ch) {
  if (ch == ' ') return "Espace";
  return cp1252_to_utf8(std::string(1, static_cast<char>(ch)));
}

// The trains a keyboard configuration drives: "train 0 (BB_67000)", or "aucun train".
std::string driven_trains(const System& sys, int conf) {
  std::string text;
  for (int train = 0; train < kTrainEntries; ++train) {
    if (sys.trains.cmd[static_cast<size_t>(train)] != kClavCmdBase + conf) continue;
    if (!text.empty()) text += ", ";
    text += train_label(sys, train);
  }
  return text.empty() ? "aucun train" : text;
}

void add_driving_keys(const System& sys, std::vector<KeyHelpRow>& rows) {
  const TrainTable& t = sys.trains;
  for (int conf = 0; conf < kClavConfs; ++conf) {
    const struct {
      int32_t key;
      const char* what;
    } keys[] = {{t.plus_key[static_cast<size_t>(conf)], "plus vite"},
                {t.stop_key[static_cast<size_t>(conf)], "arrêt"},
                {t.minus_key[static_cast<size_t>(conf)], "moins vite"}};
    const std::string trains = driven_trains(sys, conf);
    for (const auto& k : keys) {
      if (k.key == 0) continue;
      rows.push_back(
          {key_name(k.key), format("clav_conf_%d, %s : %s", conf, trains.c_str(), k.what)});
    }
  }
}

void add_screen_keys(std::vector<KeyHelpRow>& rows) {
  for (const ScreenRow* row : screen_rows()) {
    for (const ScreenPage& page : row->pages) {
      std::string keys;
      for (int32_t key : page.keys) {
        if (key == 0) continue;
        if (!keys.empty()) keys += " ou ";
        keys += key_name(key);
      }
      if (!keys.empty()) rows.push_back({keys, "affiche " + screen_name(page.screen)});
    }
  }
}

// The keys the window, the panels and the panel editor handle in their own code.
struct FixedKey {
  const char* keys;
  const char* action;
};
constexpr FixedKey kWindowKeys[] = {
    {"Échap", "ferme la fenêtre ouverte sur le TCO, sinon revient au dernier TCO affiché"},
    {"+", "sur un TCO : ouvre l'éditeur, puis la fenêtre suivante (éditeur, aide, rendu)"},
    {"Ctrl+Z", "dans l'éditeur du TCO : reprend la dernière case posée"},
    {"Retour arrière", "dans l'éditeur du TCO : efface le dernier chiffre ou caractère tapé"},
    {"Ctrl+plus", "agrandit l'affichage (zoom)"},
    {"Ctrl+moins", "réduit l'affichage (zoom)"},
    {"Ctrl+0", "affichage à 100 %"},
    {"F1", "cette liste des touches"},
    {"F2", "journal des événements"},
};

}  // namespace

std::vector<KeyHelpRow> key_help_rows(const System& sys) {
  std::vector<KeyHelpRow> rows;
  add_driving_keys(sys, rows);
  add_screen_keys(rows);
  for (const FixedKey& k : kWindowKeys) rows.push_back({k.keys, k.action});
  return rows;
}
