// The events each engine posts where it decides something: cantons entered and left, trains
// lost and found, turnouts ordered and in position, routes, sidings, the emergency stop, the
// timetable and the clock, a reload, a save, the error log. Each is posted once, not at every
// tick that follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clock/horo_engine.h"
#include "model/event_stream.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "moves/garage_engine.h"
#include "moves/iti_engine.h"
#include "panels/panel_file.h"
#include "runtime/runtime_commands.h"
#include "runtime/tick.h"
#include "support/temp_dir.h"
#include "trains/canton_engine.h"
#include "trains/driving_commands.h"
#include "trains/tracking.h"
#include "turnouts/aig_sequencer.h"

namespace {

// One posted event reduced to the four things the tests compare: kind token, text, train and
// number. The defaulted operator== compares all four, so an expectation must match exactly. -1 in
// train or number marks an event that names none.
struct Posted {
  std::string token;
  std::string text;
  int train;
  int number;

  bool operator==(const Posted&) const = default;
};

// Sits in the same namespace as Posted, so gtest finds it through argument-dependent lookup and
// prints a failed expectation as token|text with its train and number instead of raw bytes.
void PrintTo(const Posted& p, std::ostream* os) {
  *os << p.token << "|" << p.text << " (train " << p.train << ", n° " << p.number << ")";
}

// The events posted from `from` on, oldest first.
std::vector<Posted> posted_since(const System& sys, uint64_t from) {
  // find() is dereferenced unchecked, so `from` must not be older than the ring's begin(). Each
  // test here posts only a few events, so every one since `from` is still held.
  std::vector<Posted> out;
  for (uint64_t seq = from; seq < sys.events.end(); ++seq) {
    const EventRecord& e = *sys.events.find(seq);
    out.push_back({event_kind_token(e.kind), std::string(e.view()), e.train, e.number});
  }
  return out;
}

// Runs `step` and gives what it posted.
template <typename Step>
std::vector<Posted> posted_by(System& sys, Step step) {
  // end() is read before the step runs, so only the step's own events come back. If end() is 7 and
  // the step posts two events, the result holds seqs 7 and 8.
  const uint64_t from = sys.events.end();
  step();
  return posted_since(sys, from);
}

using Events = std::vector<Posted>;

TEST(EventSources, TrackingSaysACantonEnteredAndACantonLeftOnce) {
  TestSystem t;
  System& sys = t.sys;
  CantonTable& c = sys.cantons;
  // Train 2 is enabled and named, because the event texts carry the name.
  sys.trains.en[2] = 1;
  sys.trains.name[2] = "AUTORAIL";
  sys.block.tempo_libe_cant = 2;
  // Train 2 holds canton 0 and is reserved on canton 101 (slot 17) ahead of it.
  c.num_train[0] = 2;
  c.ResvMANU[0] = 1;
  c.num_train[17] = 2;
  c.Res2MANU[17] = 1;
  // The detector of slot 17 sees the train. That is what moves it into canton 101 on the first
  // tick.
  sys.io.det[17] = 1;
  // First tick: the entry into 101 is posted, numbered by the canton and not by its slot 17.
  // Second tick: the leave of canton 0. Third tick: nothing. Each change is said once, not
  // repeated while it holds.
  EXPECT_EQ(posted_by(sys, [&] { tracking_step(sys); }),
            (Events{{"canton_entree", "train 2 (AUTORAIL) entre dans le canton 101", 2, 101}}));
  EXPECT_EQ(posted_by(sys, [&] { tracking_step(sys); }),
            (Events{{"canton_sortie", "train 2 (AUTORAIL) sort du canton 0", 2, 0}}));
  EXPECT_EQ(posted_by(sys, [&] { tracking_step(sys); }), Events{});
}

TEST(EventSources, ATrainIsLostWhenNoCantonSeesItAndFoundWhenOneDoes) {
  TestSystem t;
  System& sys = t.sys;
  sys.trains.name[4] = "BB 67000";
  sys.cantons.num_train[3] = 4;
  sys.cantons.ResvMANU[3] = 1;
  struct Step {
    int capt;
    Events want;
  };
  // Each row sets capt and runs one step. 1 then 0 posts the loss once; 0 held posts nothing; 0
  // then 1 posts the find once; 1 held posts nothing. Both events carry number -1 because no
  // canton is named.
  const Step kSteps[] = {
      {1, {}},
      {0,
       {{"train_perdu", "train 4 (BB 67000) perdu : aucun de ses cantons ne le détecte", 4, -1}}},
      {0, {}},
      {1, {{"train_retrouve", "train 4 (BB 67000) retrouvé", 4, -1}}},
      {1, {}},
  };
  for (const Step& s : kSteps) {
    sys.trains.capt[4] = s.capt;
    EXPECT_EQ(posted_by(sys, [&] { lost_train_step(sys); }), s.want) << "capt " << s.capt;
  }
  // A lost train taken off the layout is not found.
  sys.trains.capt[4] = 0;
  lost_train_step(sys);
  // capt stays 0 while canton 3 lets go of train 4. The step that follows posts neither a find nor
  // a second loss.
  sys.cantons.num_train[3] = -1;
  EXPECT_EQ(posted_by(sys, [&] { lost_train_step(sys); }), Events{});
}

TEST(EventSources, ATurnoutIsOrderedOnceAndReachesItsPositionOnce) {
  TestSystem t;
  System& sys = t.sys;
  // Only a defined turnout takes the order set on the next line.
  sys.aig.AIG_DESCR_INFO[3][AIG_INFO_DEFINED] = 1;
  sys.aig.aig_cmd[3] = 1;
  Events all;
  // Twenty ticks are gathered into one list, so the test does not depend on how many ticks the
  // sequencer needs. It must post exactly one order and then one arrival, whatever tick each falls
  // on.
  for (int k = 0; k < 20; ++k) {
    for (const Posted& p : posted_by(sys, [&] { aig_tick(sys); })) all.push_back(p);
  }
  EXPECT_EQ(all, (Events{{"aig_ordre", "aiguillage 3 commandé en position 1", -1, 3},
                         {"aig_position", "aiguillage 3 en position 1", -1, 3}}));
  EXPECT_EQ(sys.aig.pos1_aig[3], 1);
}

TEST(EventSources, ARouteIsSaidEstablishedAndReleased) {
  TestSystem t;
  System& sys = t.sys;
  ItiRecord& direct = sys.iti.iti_record[0];
  direct[ITI_DEFINED] = 1;
  direct[ITI_MODE] = 0;
  direct[ITI_TURNOUTS] = 5;
  direct[ITI_TURNOUTS + 1] = 1;
  // Route 0 asks to start. Route 1 sits in its release delay with a timer of 0, so it is due on
  // the first tick.
  direct[ITI_START_REQUEST] = 1;
  sys.iti.name[0] = "Boucle";
  ItiRecord& onoff = sys.iti.iti_record[1];
  onoff[ITI_DEFINED] = 1;
  onoff[ITI_MODE] = 1;
  onoff[ITI_STATE] = ITI_RELEASE_DELAY;
  onoff[ITI_OK] = 1;
  onoff[ITI_TIMER] = 0;
  // First tick: only route 1's release is posted, because route 0's turnout 5 is not yet in
  // position. Second tick: route 0 is established. Third tick: nothing.
  EXPECT_EQ(posted_by(sys, [&] { iti_tick(sys); }),
            (Events{{"itineraire_libre", "itinéraire 1 libéré", -1, 1}}));
  sys.aig.pos1_aig[5] = 1;  // the turnout the direct route threw is in position
  EXPECT_EQ(posted_by(sys, [&] { iti_tick(sys); }),
            (Events{{"itineraire_etabli", "itinéraire 0 (Boucle) établi", -1, 0}}));
  EXPECT_EQ(posted_by(sys, [&] { iti_tick(sys); }), Events{});
}

TEST(EventSources, ASidingIsIsolatedWithItsTrainAndConnectedAgain) {
  TestSystem t;
  System& sys = t.sys;
  sys.garage.ass_canton[1] = 5;
  sys.trains.name[2] = "AUTORAIL";
  sys.trains.mode[2] = "SEL";
  sys.cantons.num_train[5] = 2;
  sys.cantons.ResvMANU[5] = 1;
  sys.garage.cmd_lock[1] = 1;
  EXPECT_EQ(posted_by(sys, [&] { garage_tick(sys); }),
            (Events{{"garage_isole", "garage 1 isolé avec le train 2 (AUTORAIL)", 2, 1}}));
  EXPECT_EQ(posted_by(sys, [&] { garage_tick(sys); }), Events{});
  sys.garage.cmd_lock[1] = 0;
  EXPECT_EQ(posted_by(sys, [&] { garage_tick(sys); }),
            (Events{{"garage_connecte",
                     "garage 1 connecté : le train 2 (AUTORAIL) revient sur le canton 5", 2, 1}}));
}

TEST(EventSources, TheEmergencyStopIsSaidWhenItChanges) {
  TestSystem t;
  System& sys = t.sys;
  const Posted on{"arret_urgence", "arrêt d'urgence : toutes les alimentations coupées", -1, -1};
  const Posted off{"arret_urgence", "fin de l'arrêt d'urgence", -1, -1};
  struct Step {
    const char* what;
    // A plain function pointer, so each step's lambda must be captureless and gets the System as
    // its argument.
    void (*act)(System&);
    Events want;
  };
  const Step kSteps[] = {
      {"command on", [](System& s) { arret_urg(s, 1); }, {on}},
      {"command on again", [](System& s) { arret_urg(s, 1); }, {}},
      {"command off", [](System& s) { arret_urg(s, 0); }, {off}},
      {"rising edge of arret_urg_on",
       [](System& s) {
         s.ticks.arret_urg_on = 1;
         emergency_stop_toggle(s);
       },
       {on}},
      {"arret_urg_on held", [](System& s) { emergency_stop_toggle(s); }, {}},
      {"next rising edge",
       [](System& s) {
         s.ticks.arret_urg_on = 0;
         emergency_stop_toggle(s);
         s.ticks.arret_urg_on = 1;
         emergency_stop_toggle(s);
       },
       {off}},
  };
  for (const Step& s : kSteps) EXPECT_EQ(posted_by(sys, [&] { s.act(sys); }), s.want) << s.what;
}

TEST(EventSources, TheTimetableSaysWhatItFiresAndWhenItHoldsTheClock) {
  TestSystem t;
  System& sys = t.sys;
  ClockState& c = sys.clock;
  c.running = 1;
  c.tic_par_min = 1;
  c.countdown = 0;
  c.hour = 6;
  c.minute = 1;
  const int watched = var_from_label(sys, "var_5");
  // Action 0 at 06:02 sets var_12 and holds the clock from 06:03 until var_5 reads 1.
  HoroAction& a = c.horo[0];
  // Every field not set below stays -1.
  a.fill(-1);
  a[HORO_HD_H] = 6;
  a[HORO_HD_M] = 2;
  a[HORO_HB_H] = 6;
  a[HORO_HB_M] = 3;
  a[HORO_HB_MODE] = 0;
  a[HORO_VF_SENSE] = 0;
  a[HORO_VF_VAR] = watched;
  a[HORO_ENTRIES] = 1;
  a[HORO_ENTRIES + 1] = var_from_label(sys, "var_12");
  a[HORO_STATE] = 0;
  a[HORO_INHIBITED] = 0;
  // With countdown 0 and one tick per minute, the first tick takes the clock from 06:01 to 06:02,
  // where the action fires and posts the variable it set.
  EXPECT_EQ(posted_by(sys, [&] { horo_tick(sys); }),
            (Events{{"horaire_action", "action horaire 0 à 06:02 : var_12=1", -1, 0}}));
  horo_tick(sys);  // 06:03: the action now holds the clock
  // The hold begins on the 06:03 tick but is posted on the tick after it. A further tick while
  // held posts nothing.
  EXPECT_EQ(posted_by(sys, [&] { horo_tick(sys); }),
            (Events{{"horloge_bloquee",
                     "horloge bloquée à 06:03 par l'action horaire 0 : attend var_5 à 1", -1, 0}}));
  EXPECT_EQ(posted_by(sys, [&] { horo_tick(sys); }), Events{});
  var_write(sys, watched, 1);
  horo_tick(sys);  // the action lets go of the clock
  // The release is posted one tick after the watched variable reads 1. The clock resumes at the
  // minute it was held, and the event names no action (number -1).
  EXPECT_EQ(posted_by(sys, [&] { horo_tick(sys); }),
            (Events{{"horloge_bloquee", "l'horloge repart à 06:03", -1, -1}}));
}

TEST(EventSources, AReloadASaveAndAFailedSaveAreSaid) {
  TestSystem t;
  System& sys = t.sys;
  // An empty config.txt is enough for the reload to succeed and be posted.
  t.dir.write("config.txt", "");
  EXPECT_EQ(posted_by(sys, [&] { config_reload(sys); }),
            (Events{{"config_relue", "'config.txt' relu", -1, -1}}));
  // The panels are loaded first so there is something to save.
  load_panels(sys, kPanelFile);
  EXPECT_EQ(posted_by(sys, [&] { save_panels(sys, kPanelFile); }),
            (Events{{"tco_sauve", "TCO sauvés dans 'config_tco.txt'", -1, -1}}));
  // The name is taken by a folder: the save fails and says why.
  std::filesystem::remove(t.dir.path() / kPanelFile);
  // A non-empty folder now holds the file's name, so the save cannot write it.
  std::filesystem::create_directories(t.dir.path() / kPanelFile / "inside");
  const Events failed = posted_by(sys, [&] { save_panels(sys, kPanelFile); });
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].token, "tco_sauve");
  // Only the fixed start of the text is checked. The reason after ": " comes from the failed
  // write, so the test only asks that some reason follows.
  EXPECT_TRUE(failed[0].text.starts_with("TCO non sauvés dans 'config_tco.txt' : "))
      << failed[0].text;
  EXPECT_GT(failed[0].text.size(), std::string("TCO non sauvés dans 'config_tco.txt' : ").size());
}

TEST(EventSources, EachNewLineOfTheErrorLogIsSaidOnce) {
  TestSystem t;
  System& sys = t.sys;
  const Posted first{"journal", "Erreur var_9999 : inconnue", -1, -1};
  const Posted second{"journal", "Erreur exe_3 : impossible de lancer 'x'", -1, -1};
  // The leading "\n-" of the logged line is not part of the posted text.
  EXPECT_EQ(posted_by(sys, [&] { log_error(sys, "\n-Erreur var_9999 : inconnue"); }),
            Events{first});
  // A repeat is counted in the file, not said again.
  EXPECT_EQ(posted_by(sys, [&] { log_error(sys, "\n-Erreur var_9999 : inconnue"); }), Events{});
  // A different line is new, so it is posted.
  EXPECT_EQ(posted_by(sys, [&] { log_error(sys, "\n-Erreur exe_3 : impossible de lancer 'x'"); }),
            Events{second});
}

}  // namespace
