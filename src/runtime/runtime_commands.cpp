// The program's own operator actions and their rows for the surfaces that call them by name.
#include "runtime/runtime_commands.h"

#include "cards/card_search.h"
#include "model/system.h"
#include "panels/panel_file.h"
#include "runtime/startup.h"

// The repaint comes after the reload so the screen in view draws the new tables.
CommandResult config_reload(System& sys) {
  reload_config(sys);
  sys.host.request_repaint();  // the screen in view shows the reloaded tables
  return CommandResult::ok();
}

// The refusal goes through answered with a text naming the panel file.
CommandResult panels_save(System& sys) {
  if (save_panels(sys, kPanelFile)) return CommandResult::ok();
  return answered(sys, CommandResult::refused(
                           CommandReason::Failed,
                           std::string("Les TCO n'ont pas été sauvés dans '") + kPanelFile + "'"));
}

// Zero cards found is the refusal case; the program carries on without cards either way.
CommandResult cards_search(System& sys) {
  if (search_cards_again(sys) != 0) return CommandResult::ok();
  return answered(
      sys, CommandResult::refused(CommandReason::NoCards,
                                  "Pas trouvé de carte ZIR : le programme fonctionne sans carte"));
}

// The quit is requested only after the panels are saved or the operator agrees to go on; otherwise
// the refusal leaves the program running.
CommandResult program_quit(System& sys) {
  if (!save_panels_before_quit(sys))
    return answered(sys,
                    CommandResult::refused(CommandReason::Failed,
                                           "Les TCO n'ont pas été sauvés : ZIR ne s'arrête pas"));
  sys.host.request_quit();
  return CommandResult::ok();
}

// Each row takes no arguments: its lambda ignores the argument span and calls the action above.
// The array is static, so the span returned stays valid.
std::span<const CommandRow> runtime_command_rows() {
  using Args = std::span<const int>;
  static const CommandRow rows[] = {
      {"config_reload", "", 0, [](System& s, Args) { return config_reload(s); }},
      {"panels_save", "", 0, [](System& s, Args) { return panels_save(s); }},
      {"cards_search", "", 0, [](System& s, Args) { return cards_search(s); }},
      {"program_quit", "", 0, [](System& s, Args) { return program_quit(s); }},
  };
  return rows;
}
