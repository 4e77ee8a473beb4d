// The window's texts: the title names the layout and the screen from the screen rows, the
// marked menu-bar entry, the line over an empty panel, the status line and the journal's lines.
#include "runtime/window_status.h"

#include <gtest/gtest.h>

#include <set>

#include "model/screens.h"
#include "panels/panel_overlay.h"
#include "panels/tile_catalogue.h"
#include "runtime/screen_table.h"
#include "support/temp_dir.h"

namespace {

TEST(WindowStatus, TitleNamesTheLayoutAndTheScreen) {
  const struct {
    int screen;
    const char* name;
  } cases[] = {
      {0, "TCO 0"},
      {3, "TCO 3"},
      {22, "Aiguillages 00 - 29"},
      {23, "Aiguillages 30 - 59"},
      {8, "Caractéristiques des Trains"},  // its key "(touche'8')" left out
      {10, "Déplacements 00 - 29"},        // the key left out, the blanks made one
      {49, "Horloge - Liste"},             // "(touche '9')"
      {50, "Horloge - Liste (page 2)"},    // a page without a menu text of its own
      {57, "Caractéristiques des Trains (page 2)"},
      {60, "Sépare - Regroupe (page 2)"},
      {9, "Trains -> Cantons"},
  };
  TestSystem t;
  for (const auto& c : cases) {
    t.sys.screen.screen_mode = c.screen;
    EXPECT_EQ(window_title(t.sys, "demo"), std::string("ZIR - demo - ") + c.name) << c.screen;
  }
}

// Every screen has a name of its own, without the key its menu text names.
TEST(WindowStatus, EveryScreenHasItsOwnName) {
  std::set<std::string> names;
  for (int screen = 0; screen <= kLastScreen; ++screen) {
    const std::string name = screen_name(screen);
    EXPECT_FALSE(name.empty()) << screen;
    EXPECT_EQ(name.find("touche"), std::string::npos) << name;
    EXPECT_NE(name.back(), ' ') << name;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_EQ(screen_name(kLastScreen + 1), "");
  EXPECT_EQ(screen_name(-1), "");
}

TEST(WindowStatus, MarksTheMenuEntryOfThePanelInView) {
  for (int id = 905; id <= 912; ++id) EXPECT_TRUE(menu_shows_panel(id)) << id;
  for (int id : {902, 917, 932, 945, 962}) EXPECT_FALSE(menu_shows_panel(id)) << id;
  TestSystem t;
  t.sys.screen.screen_mode = 3;
  EXPECT_TRUE(menu_shows_screen_in_view(t.sys, 908));  // " [ 3 ]"
  EXPECT_FALSE(menu_shows_screen_in_view(t.sys, 907));
  EXPECT_FALSE(menu_shows_screen_in_view(t.sys, 932));
  t.sys.screen.screen_mode = kScreenTrainCantons;
  EXPECT_TRUE(menu_shows_screen_in_view(t.sys, 932));
  EXPECT_FALSE(menu_shows_screen_in_view(t.sys, 908));
  EXPECT_FALSE(menu_shows_screen_in_view(t.sys, 902));  // "Quitter" shows no screen
}

// The line shows over a panel in view without any tile and without a panel window open.
TEST(WindowStatus, EmptyPanelLine) {
  TestSystem t;
  System& sys = t.sys;
  sys.screen.screen_mode = 2;
  const std::string line = empty_panel_hint(sys);
  EXPECT_NE(line.find("vide"), std::string::npos);
  EXPECT_NE(line.find("'+'"), std::string::npos);
  sys.screen.screen_mode = 5;
  EXPECT_EQ(empty_panel_hint(sys), line);  // the title names the panel, the line does not

  sys.screen.panel_mode = kOverlayEditorFirst;
  EXPECT_EQ(empty_panel_hint(sys), "");
  sys.screen.panel_mode = kOverlayNone;
  sys.screen.screen_mode = kScreenAig;
  EXPECT_EQ(empty_panel_hint(sys), "");

  sys.screen.screen_mode = 5;
  set_tile_kind(sys.panels.cell(5, kTcoColumns - 1, kTcoRows - 1), TileKind::Text);
  EXPECT_EQ(empty_panel_hint(sys), "");
  sys.screen.screen_mode = 4;
  EXPECT_EQ(empty_panel_hint(sys), line);  // another panel's tile does not count
}

TEST(WindowStatus, LastEventAndJournalLines) {
  TestSystem t;
  System& sys = t.sys;
  EXPECT_EQ(status_event_text(sys), "Aucun événement pour l'instant");
  sys.ticks.tick = 1234;
  sys.clock.day = 4;
  sys.clock.hour = 7;
  sys.clock.minute = 5;
  post_event(sys, EventKind::CantonEnter, 1, 3, "train 1 (AUTORAIL) entre dans le canton 3");
  EXPECT_EQ(status_event_text(sys), "07:05  train 1 (AUTORAIL) entre dans le canton 3");
  const EventRecord& e = *sys.events.last();
  EXPECT_EQ(event_time_text(e), "vendredi 07:05");
  EXPECT_EQ(journal_line(e), "vendredi 07:05  tic 1234  train 1 (AUTORAIL) entre dans le canton 3");

  // A name's Windows-1252 bytes reach the window as UTF-8.
  post_event(sys, EventKind::LogLine, -1, -1, "train 2 (R\xC9SEAU)");
  EXPECT_EQ(event_text(*sys.events.last()), "train 2 (RÉSEAU)");
  EXPECT_EQ(status_event_text(sys), "07:05  train 2 (RÉSEAU)");
  sys.clock.day = 9;  // out of the week: said as it is
  post_event(sys, EventKind::LogLine, -1, -1, "x");
  EXPECT_EQ(event_time_text(*sys.events.last()), "jour 9 07:05");
}

TEST(WindowStatus, ModelClock) {
  const struct {
    int running, blocked, day, hour, minute;
    const char* text;
  } cases[] = {
      {1, 0, 0, 5, 0, "Horloge : lundi 05:00"},
      {0, 0, 6, 23, 59, "Horloge : dimanche 23:59 (arrêtée)"},
      {1, 1, 2, 12, 7, "Horloge : mercredi 12:07 (bloquée)"},
      {0, 1, 2, 12, 7, "Horloge : mercredi 12:07 (bloquée)"},
  };
  for (const auto& c : cases) {
    TestSystem t;
    ClockState& clock = t.sys.clock;
    clock.running = c.running;
    clock.blocked = c.blocked;
    clock.day = c.day;
    clock.hour = c.hour;
    clock.minute = c.minute;
    EXPECT_EQ(status_clock_text(t.sys), c.text);
  }
}

class SilentPort : public SerialPort {
 public:
  Setup configure(std::string&) override { return kSettingsApplied; }
  bool write_bytes(const uint8_t*, size_t) override { return true; }
  size_t read_bytes(uint8_t*, size_t, int) override { return 0; }
  void purge() override {}
  std::string name() const override { return "silent"; }
};

TEST(WindowStatus, CardLink) {
  const struct {
    bool port;
    int active;
    std::array<int32_t, kCards> found, linked;
    const char* text;
  } cases[] = {
      {false, 0, {}, {}, "Sans carte"},
      {true, 0, {1, 0, 0, 0}, {1, 0, 0, 0}, "Sans carte"},  // the search let the port go
      {true, 1, {1, 0, 0, 0}, {1, 0, 0, 0}, "Carte 0 sur COM3"},
      {true, 1, {1, 1, 0, 1}, {1, 1, 0, 1}, "Cartes 0, 1, 3 sur COM3"},
      {true, 1, {1, 1, 0, 0}, {1, 0, 0, 0}, "Carte 0 sur COM3, liaison perdue : carte 1"},
      {true, 1, {1, 1, 1, 0}, {0, 0, 0, 0}, "COM3, liaison perdue : cartes 0, 1, 2"},
  };
  for (const auto& c : cases) {
    TestSystem t;
    CardLinkState& link = t.sys.cardlink;
    if (c.port) link.serial.port = std::make_unique<SilentPort>();
    link.serial.active = c.active;
    link.serial.com = 3;
    link.serial.card_found = c.found;
    for (int card = 0; card < kCards; ++card) link.links[card].linked = c.linked[card];
    EXPECT_EQ(status_link_text(t.sys), c.text);
  }
}

TEST(WindowStatus, TrainChoicesAreTheNamedEntries) {
  TestSystem t;
  t.sys.trains.name[0] = "BB_67000";
  t.sys.trains.name[5] = "R\xC9SEAU";
  t.sys.trains.name[17] = "WAGONS";
  const std::vector<TrainChoice> choices = journal_train_choices(t.sys);
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].train, 0);
  EXPECT_EQ(choices[0].label, "train 0 (BB_67000)");
  EXPECT_EQ(choices[1].label, "train 5 (RÉSEAU)");
  EXPECT_EQ(choices[2].train, 17);
}

}  // namespace
