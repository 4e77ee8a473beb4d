// config_tco.txt: defaults, byte-exact train lines, round trips, damaged and unreadable files set
// aside, failed saves that keep the old file, and temporaries of killed saves removed.
#include "panels/panel_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/train_places.h"
#include "panels/panel_state.h"
#include "support/child_status.h"
#include "support/temp_dir.h"

namespace {

// A system as start-up leaves it before the panels are read: #train gave trains 0..15 no
// colour of their own, train 1 colour 9; #aig defines turnouts 3 and 4, #garage siding 7.
void as_after_config(System& sys, bool memorise) {
  // Only trains 0..15 start at -1; the missing-file test expects load_panels to give these a
  // default colour (train 0 gets 0, train 15 gets 15) while train 1 keeps its 9.
  for (int n = 0; n < 16; ++n) sys.trains.color[n] = -1;
  sys.trains.color[1] = 9;
  sys.general.memorisation_train = memorise;
  sys.general.memorisation_aig = memorise;
  // Only turnouts 3 and 4 count as defined, so a saved command for any other turnout, such as 9,
  // is dropped on load and logged.
  sys.aig.AIG_DESCR_INFO[3][AIG_INFO_DEFINED] = 1;
  sys.aig.AIG_DESCR_INFO[4][AIG_INFO_DEFINED] = 1;
  // A non-zero ass_canton marks siding 7 as present in #garage; siding 9 is not, which is why the
  // saved g09 in the log test is refused.
  sys.garage.ass_canton[7] = 12;
}

// same_dir_as lets a second system read the folder the first one saved into; with null it keeps
// the TestSystem's own folder. memorise drives both the train and the turnout memorisation flags,
// so positions are read for both or for neither.
std::unique_ptr<TestSystem> fresh(const std::filesystem::path* same_dir_as = nullptr,
                                  bool memorise = true) {
  auto t = std::make_unique<TestSystem>();
  if (same_dir_as) t->sys.dir = *same_dir_as;
  as_after_config(t->sys, memorise);
  return t;
}

// A panel store and live tables worth saving.
void fill_layout(System& sys) {
  // f[i] = i*7-3 gives -3, 4, 11, and so on up to 95 for i = 14; these are the fifteen numbers the
  // byte-exact cell line expects for x=03 y=04.
  TcoCell& a = sys.panels.cell(0, 3, 4);
  for (int i = 0; i < kCellFields; ++i) a.f[i] = i * 7 - 3;
  // The embedded quote is written raw and the text is right-aligned in 20 characters, giving "
  // AB"C"" in the file.
  set_cell_text(a, "AB\"C");
  // Twenty characters exactly fill the text field, and x=31 y=24 are the highest coordinates a
  // saved panel lists.
  TcoCell& b = sys.panels.cell(7, 31, 24);
  b.f[CELL_FAMILY] = 2;
  set_cell_text(b, "12345678901234567890");
  // rendu[0] = 5 differs from the default 0, so the damage tests can tell whether the rendu block
  // was kept.
  sys.panels.rendu[0] = 5;
  sys.panels.cant_color[17] = 23;
  TrainTable& t = sys.trains;
  t.en[2] = 1;
  // Spaces are saved as underscores ("LOCO_A__") and come back as spaces; the name needs all 8
  // characters to be restored.
  t.name[2] = "LOCO A  ";
  t.color[2] = 5;
  // Values below 1000 are saved as "pot" with a width of 4 ("pot  101"); 1003 for train 5 is saved
  // as "clav 003", which is 1003 minus 1000.
  t.cmd[2] = 101;
  t.en_auto[2] = 1;
  t.vmin[2] = 1;
  t.vmax[2] = 64;
  // Two cantons are saved in order as "c3 c104"; on reload the first of them also gets ResvMANU
  // set.
  place_train_on_canton(sys, 2, 3);
  place_train_on_canton(sys, 2, 104);
  t.en[5] = 1;
  t.name[5] = "SHORT";  // fewer than 8 characters: saved, not restored
  t.cmd[5] = 1003;
  t.inv[5] = 1;
  // Saved as "g07"; reloading restores train_garage, and on the siding side num_train and
  // state_lock.
  park_train_in_siding(sys, 5, 7);
  sys.aig.aig_cmd[3] = 1;
  sys.aig.aig_cmd[9] = 1;  // not defined in #aig: not restored
}

class PanelFileTest : public ::testing::Test {
 protected:
  // Each test gets a new system with memorisation on and its own temporary folder.
  std::unique_ptr<TestSystem> t_ = fresh();
  System& sys() { return t_->sys; }
  std::string file() { return t_->dir.read(kPanelFile); }
  void write(const std::string& text) { t_->dir.write(kPanelFile, text); }
  // Loads the file into a second system of the same folder.
  std::unique_ptr<TestSystem> reload(bool memorise = true) {
    // The second system shares the folder, so it reads what the first one saved, but it has its
    // own host, so its boxes are separate.
    auto other = fresh(&t_->dir.path(), memorise);
    load_panels(other->sys, kPanelFile);
    return other;
  }
  std::filesystem::path path(const std::string& name) { return t_->dir.path() / name; }
  // Counts every entry, folders and links included, so a temporary left behind by a save shows up
  // in the count.
  int files_in_folder() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t_->dir.path())) ++n;
    return n;
  }
};

TEST_F(PanelFileTest, MissingFileGivesDefaultsAndTheFirstSaveWritesThem) {
  // No file exists yet: load_panels must fill in defaults and open no box.
  load_panels(sys(), kPanelFile);
  EXPECT_EQ(sys().panels.rendu, kRenduDefaults);
  EXPECT_EQ(sys().panels.cant_color[0], 1);
  EXPECT_EQ(sys().panels.cant_color[63], 16);
  EXPECT_EQ(sys().trains.color[0], 0);
  EXPECT_EQ(sys().trains.color[1], 9);  // config.txt's colour stays
  EXPECT_EQ(sys().trains.color[15], 15);
  EXPECT_EQ(sys().trains.color[16], 20);
  EXPECT_TRUE(t_->host.boxes.empty());
  // The first save writes the defaults in full, every cell included.
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string text = file();
  // An unused cell is saved as fifteen -1 values and a quoted string of 20 spaces.
  EXPECT_TRUE(text.starts_with(
      "[TCO_data]\n\ntco=0\nx=00 y=00 data:   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   "
      "-1   -1   -1   -1   -1 string= \"                    \"\nx=00 y=01 data:"));
  EXPECT_NE(text.find("\nx=31 y=24 data:"), std::string::npos);
  // The rendu block starts with kRenduDefaults, one value per line, each right-aligned in four
  // columns.
  EXPECT_NE(text.find("\n\nrendu\ndata:\n   0\n   7\n   0\n   1\n   0\n   4"), std::string::npos);
  EXPECT_NE(text.find("\n  16\n   0\n   9\n   2\n"), std::string::npos);  // last canton, trains
  EXPECT_TRUE(text.ends_with("a60.0 a61.0 a62.0 a63.0 \n[FIN]\n"));
  EXPECT_NE(text.find("\n\n[SAUVEGARDE_POSITION_DES_TRAINS]\ntrain00\ntrain01\n"),
            std::string::npos);
  EXPECT_NE(text.find("train31\n[FIN]\n\n[SAUVEGARDE_POSITION_DES_AIGUILLAGES]\na00.0 a01.0 "),
            std::string::npos);
}

TEST_F(PanelFileTest, TrainLinesAreWrittenByteForByte) {
  load_panels(sys(), kPanelFile);
  fill_layout(sys());
  // Only train 2's mode is set; train 5 still saves SEL, and its color05 is the default the load
  // gave it, since fill_layout sets no colour for train 5.
  sys().trains.mode[2] = "SEL";
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string text = file();
  // Field order: name, colour, command, auto flag, direction, vmin, vmax, then acc, dec and frein
  // (here -1), the mode, and then the positions.
  EXPECT_NE(text.find("\ntrain02 LOCO_A__ color05 pot  101 ok_auto pasinv 01 64 -1 -1 -1 SEL c3 "
                      "c104\n"),
            std::string::npos);
  EXPECT_NE(text.find("\ntrain05 SHORT color05 clav 003 pasauto invers 00 64 -1 -1 -1 SEL g07\n"),
            std::string::npos);
  // a09.1 is written even though turnout 9 is not defined; it is dropped only when the file is
  // read back.
  EXPECT_NE(text.find("\na00.0 a01.0 a02.0 a03.1 a04.0 a05.0 a06.0 a07.0 a08.0 a09.1 \n"),
            std::string::npos);
  EXPECT_NE(text.find("\nx=03 y=04 data:   -3    4   11   18   25   32   39   46   53   60   67  "
                      " 74   81   88   95 string= \"                AB\"C\"\n"),
            std::string::npos);
}

TEST_F(PanelFileTest, RoundTripRestoresPanelsColoursAndPositions) {
  load_panels(sys(), kPanelFile);
  fill_layout(sys());
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  // The second pass rewrites the same file with CRLF line ends, and both passes must load it
  // identically.
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CRLF" : "LF");
    if (crlf) {
      std::string text = file();
      std::string converted;
      for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
      write(converted);
    }
    auto other = reload();
    System& o = other->sys;
    // The whole cell store is compared, so every field and text of each cell must survive.
    EXPECT_TRUE(o.panels.cells == sys().panels.cells);
    EXPECT_EQ(o.panels.rendu, sys().panels.rendu);
    EXPECT_EQ(o.panels.cant_color, sys().panels.cant_color);
    EXPECT_TRUE(other->host.boxes.empty());
    EXPECT_EQ(o.trains.name[2], "LOCO A  ");
    EXPECT_EQ(o.trains.cmd[2], 101);
    EXPECT_EQ(o.trains.en_auto[2], 1);
    EXPECT_EQ(o.trains.color[2], 5);
    EXPECT_EQ(o.cantons.num_train[canton_slot(104)], 2);
    EXPECT_EQ(o.cantons.ResvMANU[canton_slot(3)], 1);
    EXPECT_EQ(o.trains.name[5], "");  // too short to be restored
    EXPECT_EQ(o.trains.cmd[5], 1003);
    EXPECT_EQ(o.trains.inv[5], 1);
    EXPECT_EQ(o.trains.train_garage[5], 7);
    EXPECT_EQ(o.garage.num_train[7], 5);
    EXPECT_EQ(o.garage.state_lock[7], 1);
    EXPECT_EQ(o.trains.color[1], 9);
    EXPECT_EQ(o.aig.aig_cmd[3], 1);
    EXPECT_EQ(o.aig.aig_cmd[9], 0);  // not defined in #aig
    EXPECT_EQ(o.trains.en[3], 0);
  }
}

TEST_F(PanelFileTest, PositionsAreReadOnlyWhenRemembered) {
  load_panels(sys(), kPanelFile);
  fill_layout(sys());
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  // With memorisation off, the panels are still read but no train or turnout position is.
  auto other = reload(false);
  EXPECT_EQ(other->sys.trains.en[2], 0);
  EXPECT_EQ(other->sys.aig.aig_cmd[3], 0);
  EXPECT_TRUE(other->sys.panels.cells == sys().panels.cells);
}

// Token rules of a saved train line, each case one line of the block.
struct TrainLineCase {
  // One line inserted into the train block of a saved default file.
  const char* line;
  // Runs on the reloaded system and checks what that line did or did not set.
  std::function<void(const System&)> check;
};

// Each case is read on its own, from a clean copy of the default file, so the cases do not affect
// one another.
const TrainLineCase kTrainLines[] = {
    {"train03 AUTORAIL color30 pot 305 pasauto pasinv 50 12 30 00 27 AUTO c5 c6 c7 c8 c9 c10 c11",
     [](const System& s) {
       // Mode AUTO comes back as SEL; vmin 50 is refused along with vmax, acc 30 and dec 00 are
       // not kept, while frein 27 is.
       EXPECT_EQ(s.trains.en[3], 1);
       EXPECT_EQ(s.trains.mode[3], "SEL");
       EXPECT_EQ(s.trains.color[3], 3);  // colour 30 refused: the rendu block's stays
       EXPECT_EQ(s.trains.cmd[3], -1);   // pot 305 refused
       EXPECT_EQ(s.trains.vmin[3], 1);
       EXPECT_EQ(s.trains.vmax[3], 64);  // not above vmin's 50
       EXPECT_EQ(s.trains.acc[3], -1);
       EXPECT_EQ(s.trains.dec[3], -1);
       EXPECT_EQ(s.trains.frein[3], 27);
       EXPECT_EQ(s.cantons.num_train[canton_slot(10)], 3);   // sixth canton
       EXPECT_EQ(s.cantons.num_train[canton_slot(11)], -1);  // seventh: dropped
     }},
    {"train04 AB_CD_EF color07 clav 004 ok_auto invers 10 40 05 06 07 SEL c116 c400 c15",
     [](const System& s) {
       EXPECT_EQ(s.trains.name[4], "AB CD EF");
       EXPECT_EQ(s.trains.cmd[4], 1004);
       EXPECT_EQ(s.trains.vmax[4], 40);
       EXPECT_EQ(s.cantons.num_train[canton_slot(15)], 4);
       EXPECT_EQ(s.cantons.Res2MANU[canton_slot(15)], 0);
     }},
    {"train32 AUTORAIL color07 clav 004 ok_auto invers 10 40 05 06 07 SEL c1",
     [](const System& s) { EXPECT_EQ(s.cantons.num_train[1], -1); }},
    {"train06 AUTORAIL color07 clav 004 ok_auto invers 10 40 05 06 07",
     [](const System& s) { EXPECT_EQ(s.trains.en[6], 0); }},
    {"train07 AUTORAIL color07 sans cmd ok_auto invers 10 40 05 06 07 SEL g32 c2",
     [](const System& s) {
       EXPECT_EQ(s.trains.train_garage[7], -1);
       EXPECT_EQ(s.cantons.num_train[2], 7);
     }},
};

TEST_F(PanelFileTest, TrainLineTokens) {
  load_panels(sys(), kPanelFile);
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string text = file();
  // The +8 skips "train31\n", so each case becomes the last line of the train block, just before
  // its [FIN].
  const size_t at = text.find("train31\n") + 8;
  for (const TrainLineCase& c : kTrainLines) {
    SCOPED_TRACE(c.line);
    // Every case starts again from the untouched text, so only one extra line is ever present.
    write(text.substr(0, at) + c.line + "\n" + text.substr(at));
    c.check(reload()->sys);
  }
}

// A damaged file: where it is cut or changed, and what must survive.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string&)> damage;
  // The line number the error box must name.
  int line;
  // Whether cell (0,0,0) was read before the error.
  bool first_cell_kept;
  // Whether the rendu block was read; it comes after all panels, so none of these cases keeps it.
  bool rendu_kept;
};

// from must occur in text; otherwise find returns npos and std::string::replace throws
// std::out_of_range.
std::string replace_once(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}
std::string cut_before(const std::string& text, const std::string& marker, size_t keep = 0) {
  return text.substr(0, text.find(marker) + keep);
}

const DamageCase kDamage[] = {
    {"cut in a cell", [](const std::string& t) { return cut_before(t, "\nx=00 y=01 data:", 30); },
     5, true, false},
    {"cut between panels", [](const std::string& t) { return cut_before(t, "\n\ntco=3"); }, 2408,
     true, false},
    {"cut in rendu", [](const std::string& t) { return cut_before(t, "\n  16\n"); }, 6446, true,
     false},
    {"14 values",
     [](const std::string& t) {
       return replace_once(t, "x=00 y=01 data:   -1", "x=00 y=01 data:");
     },
     5, true, false},
    {"16 values",
     [](const std::string& t) {
       return replace_once(t, "x=00 y=01 data:", "x=00 y=01 data:   -1");
     },
     5, true, false},
    {"missing quote",
     [](const std::string& t) {
       std::string damaged = t;
       damaged[t.find('"', t.find("x=00 y=01"))] = ' ';
       return damaged;
     },
     5, true, false},
    {"a word for a number",
     [](const std::string& t) { return replace_once(t, "   -1   -1 string", "   -1   xx string"); },
     4, false, false},
};

TEST_F(PanelFileTest, DamagedFileIsSetAsideKeepingWhatWasWhole) {
  load_panels(sys(), kPanelFile);
  TcoCell& first = sys().panels.cell(0, 0, 0);
  // CELL_CANT 5 tells a kept first cell apart from the default -1 after reload.
  first.f[CELL_FAMILY] = 0;
  first.f[CELL_CANT] = 5;
  fill_layout(sys());
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string good = file();
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    // The previous case's .bad file is removed so that each case is set aside under the same name.
    std::filesystem::remove(path("config_tco.txt.bad"));
    write(c.damage(good));
    auto other = reload();
    const System& o = other->sys;
    ASSERT_EQ(other->host.boxes.size(), 1u);
    EXPECT_EQ(other->host.boxes[0].title, "ZIR - Erreur");
    EXPECT_EQ(other->host.boxes[0].text,
              "Le fichier 'config_tco.txt' est endommagé (ligne " + std::to_string(c.line) +
                  ").\n\nIl a été mis de côté sous le nom 'config_tco.txt.bad' ; les TCO lus "
                  "avant l'erreur sont gardés.");
    // The damaged file is moved, not copied: the original name must be free afterwards.
    EXPECT_FALSE(std::filesystem::exists(path(kPanelFile)));
    // The set-aside copy holds the damaged bytes unchanged.
    EXPECT_EQ(t_->dir.read("config_tco.txt.bad"), c.damage(good));
    EXPECT_EQ(o.panels.cell(0, 0, 0).f[CELL_CANT], c.first_cell_kept ? 5 : -1);
    // The cell with the error, and any cell after it, keep the default TcoCell.
    EXPECT_EQ(o.panels.cell(0, 0, 1), TcoCell());  // the cell in error, or never reached
    EXPECT_EQ(o.panels.rendu[0], c.rendu_kept ? 5 : 0);
    EXPECT_EQ(o.panels.rendu[28], 7);  // never black on black
    EXPECT_EQ(o.trains.en[2], 0);      // positions only from whole blocks
    EXPECT_EQ(o.aig.aig_cmd[3], 0);
    // The next save writes a whole file again.
    EXPECT_TRUE(save_panels(other->sys, kPanelFile));
    EXPECT_TRUE(std::filesystem::exists(path(kPanelFile)));
  }
}

// The position blocks are read as they are written, and only when remembered: each up to its
// "[FIN]" or the end of the file. A file without them, or cut inside them, is whole.
TEST_F(PanelFileTest, PositionBlocksEndAtTheirFinOrAtTheEndOfTheFile) {
  load_panels(sys(), kPanelFile);
  fill_layout(sys());
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string good = file();
  const std::string turnouts_header = "\n[SAUVEGARDE_POSITION_DES_AIGUILLAGES]";
  struct Case {
    const char* name;
    std::string text;
    bool memorise;
    bool trains_back;
    bool turnouts_back;
  };
  const Case cases[] = {
      {"turnout block without its last [FIN]", good.substr(0, good.rfind("[FIN]")), true, true,
       true},
      {"train block cut before its [FIN]",
       cut_before(good, "[FIN]\n" + turnouts_header) + "train07 AUTORAIL color07 sans cmd "
                                                       "ok_auto invers 10 40 05 06 07 SEL c9",
       true, true, false},
      {"train block without its [FIN], turnout block whole",
       replace_once(good, "[FIN]\n" + turnouts_header, turnouts_header), true, true, true},
      {"no position blocks", cut_before(good, "\n\n[SAUVEGARDE_POSITION_DES_TRAINS]"), true, false,
       false},
      {"no position blocks, none remembered",
       cut_before(good, "\n\n[SAUVEGARDE_POSITION_DES_TRAINS]"), false, false, false},
      {"blocks damaged but not remembered",
       replace_once(replace_once(good, "train02 LOCO_A__", "train02 \x01\"\""), "a03.1", "a03"),
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.text);
    auto other = reload(c.memorise);
    const System& o = other->sys;
    EXPECT_TRUE(other->host.boxes.empty());
    // Loading a whole file leaves it in place, untouched.
    EXPECT_EQ(file(), c.text);
    EXPECT_FALSE(std::filesystem::exists(path("config_tco.txt.bad")));
    EXPECT_TRUE(o.panels.cells == sys().panels.cells);
    EXPECT_EQ(o.panels.rendu, sys().panels.rendu);
    EXPECT_EQ(o.trains.en[2], c.trains_back ? 1 : 0);
    EXPECT_EQ(o.cantons.num_train[canton_slot(104)], c.trains_back ? 2 : -1);
    EXPECT_EQ(o.trains.train_garage[5], c.trains_back ? 7 : -1);
    EXPECT_EQ(o.aig.aig_cmd[3], c.turnouts_back ? 1 : 0);
  }
  write(cut_before(good, "[FIN]\n" + turnouts_header) + "train07 AUTORAIL color07 sans cmd " +
        "ok_auto invers 10 40 05 06 07 SEL c9");
  // num_train is indexed directly here, as in the train07 token case, not through canton_slot.
  EXPECT_EQ(reload()->sys.cantons.num_train[9], 7);  // the last line, cut before its line end
}

// A saved position the layout cannot take is skipped with one line in the log, the rest of the
// train is restored.
TEST_F(PanelFileTest, PositionsTheLayoutCannotTakeAreSkippedWithALogLine) {
  load_panels(sys(), kPanelFile);
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string text = file();
  const std::string trains =
      "train02 LOCO_A__ color05 pot  001 ok_auto pasinv 01 64 -1 -1 -1 SEL c5 c300 c104\n"
      "train03 AUTORAIL color06 sans cmd pasauto pasinv 01 64 -1 -1 -1 SEL g09\n";  // not in
                                                                                    // #garage
  const size_t at = text.find("train31\n") + 8;
  // Turnout 9 is not defined in #aig, so its saved state must be logged and ignored.
  write(replace_once(text.substr(0, at) + trains + text.substr(at), "a09.0", "a09.1"));
  struct Case {
    const char* name;
    // Which cards the serial link reported; the log line below says c300 is on card 3.
    std::array<int32_t, kCards> cards_found;
    bool c300_kept;
  };
  const Case cases[] = {
      {"cards 0 and 1 found", {1, 1, 0, 0}, false},
      {"no card found: every card may be there", {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = fresh(&t_->dir.path());
    System& o = other->sys;
    o.cardlink.serial.card_found = c.cards_found;
    load_panels(o, kPanelFile);
    EXPECT_TRUE(other->host.boxes.empty());
    EXPECT_EQ(o.cantons.num_train[canton_slot(5)], 2);
    EXPECT_EQ(o.cantons.num_train[canton_slot(104)], 2);
    EXPECT_EQ(o.cantons.num_train[canton_slot(300)], c.c300_kept ? 2 : -1);
    EXPECT_EQ(o.trains.en[3], 1);
    EXPECT_EQ(o.trains.name[3], "AUTORAIL");
    EXPECT_EQ(o.trains.train_garage[3], -1);
    EXPECT_EQ(o.garage.num_train[9], -1);
    EXPECT_EQ(o.garage.state_lock[9], 0);
    EXPECT_EQ(o.aig.aig_cmd[9], 0);
    const std::string c300_line =
        "\n-Erreur config_tco.txt : position du train 2 ignorée : canton c300 sur la carte 3, "
        "qui n'a pas été trouvée";
    // The log lines appear in file order: train 2, train 3, then turnout 9.
    EXPECT_EQ(t_->dir.read("Train_ZIR_log.txt"),
              (c.c300_kept ? "" : c300_line) +
                  "\n-Erreur config_tco.txt : position du train 3 ignorée : garage g9 absent de "
                  "la section '#garage'"
                  "\n-Erreur config_tco.txt : position de l'aiguillage 9 ignorée : absent de la "
                  "section '#aig'");
  }
}

TEST_F(PanelFileTest, SetAsideNeverReplacesAnEarlierOne) {
  t_->dir.write("config_tco.txt.bad", "first");
  t_->dir.write("config_tco.txt.bad2", "second");
  // A file cut inside its first cell, so it must be set aside.
  write("[TCO_data]\n\ntco=0\nx=00");
  auto other = reload();
  EXPECT_EQ(t_->dir.read("config_tco.txt.bad"), "first");
  EXPECT_EQ(t_->dir.read("config_tco.txt.bad2"), "second");
  // .bad and .bad2 are taken, so the next free name, .bad3, is used.
  EXPECT_EQ(t_->dir.read("config_tco.txt.bad3"), "[TCO_data]\n\ntco=0\nx=00");
  ASSERT_EQ(other->host.boxes.size(), 1u);
  EXPECT_NE(other->host.boxes[0].text.find("'config_tco.txt.bad3'"), std::string::npos);
}

TEST_F(PanelFileTest, UnreadableFileIsSetAside) {
  std::filesystem::create_directory(path(kPanelFile));
  auto other = reload();
  ASSERT_EQ(other->host.boxes.size(), 1u);
  EXPECT_NE(other->host.boxes[0].text.find("(ligne 1)"), std::string::npos);
  // The folder itself is moved to the set-aside name.
  EXPECT_TRUE(std::filesystem::is_directory(path("config_tco.txt.bad")));
  EXPECT_EQ(other->sys.panels.rendu, kRenduDefaults);
}

TEST_F(PanelFileTest, APipeOfThatNameIsSetAsideWithoutWaitingOnIt) {
  // Opening a FIFO for reading blocks until a writer appears, so a load that opened it plainly
  // would never return.
  ASSERT_EQ(mkfifo(path(kPanelFile).c_str(), 0600), 0);
  // The lambda returns 0 only if exactly one box was shown and the defaults were loaded; a status
  // of -1 means the time limit was hit.
  const int status = status_within(5000, [this] {
    auto other = reload();
    return other->host.boxes.size() == 1 && other->sys.panels.rendu == kRenduDefaults ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "-1: the start-up waited on the pipe";
}

// A save on a full disk: the file-size limit makes the write fail the way a full disk does.
bool save_on_a_full_disk(System& sys) {
  // With SIGXFSZ ignored, a write past the 4096-byte limit fails with EFBIG ("File too large")
  // instead of killing the process; a whole file is far larger than that, so the save cannot
  // finish.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved_whole = save_panels(sys, kPanelFile);
  // The limit and signal handling are restored, so later writes in the test work.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  return saved_whole;
}

// Save failures: the box, the old file intact, no temporary left.
TEST_F(PanelFileTest, FailedSaveKeepsTheOldFile) {
  load_panels(sys(), kPanelFile);
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string old = file();
  // A change, so the failed save would have written something different.
  sys().panels.cell(0, 0, 0).f[CELL_FAMILY] = 1;
  const int files = files_in_folder();

  EXPECT_FALSE(save_on_a_full_disk(sys()));
  EXPECT_EQ(file(), old);
  // The same entry count shows the temporary of the failed save was removed.
  EXPECT_EQ(files_in_folder(), files);
  ASSERT_EQ(t_->host.boxes.size(), 1u);
  EXPECT_EQ(t_->host.boxes[0].title, "ZIR - Erreur");
  // The reason in the box is the system error text for EFBIG.
  EXPECT_EQ(t_->host.boxes[0].text,
            "Impossible d'enregistrer 'config_tco.txt' : File too large\n\nLe fichier précédent "
            "est conservé.");

  // The rename fails: the name is taken by a folder.
  std::filesystem::rename(path(kPanelFile), path("kept"));
  std::filesystem::create_directories(path(kPanelFile) / "inside");
  EXPECT_FALSE(save_panels(sys(), kPanelFile));
  // The +1 is the blocking folder; no temporary is left behind.
  EXPECT_EQ(files_in_folder(), files + 1);
  EXPECT_TRUE(std::filesystem::is_directory(path(kPanelFile) / "inside"));

  // The folder is gone.
  sys().dir = t_->dir.path() / "gone";
  EXPECT_FALSE(save_panels(sys(), kPanelFile));
  // One box for each of the three failed saves.
  EXPECT_EQ(t_->host.boxes.size(), 3u);
}

TEST_F(PanelFileTest, AFailedFirstSaveClaimsNoPreviousFile) {
  load_panels(sys(), kPanelFile);
  EXPECT_FALSE(save_on_a_full_disk(sys()));
  EXPECT_EQ(files_in_folder(), 0);
  ASSERT_EQ(t_->host.boxes.size(), 1u);
  // No earlier file existed, so the sentence saying the previous file is kept is left out.
  EXPECT_EQ(t_->host.boxes[0].text, "Impossible d'enregistrer 'config_tco.txt' : File too large");
}

// What a save killed half-way leaves is removed at the next start, and nothing else is.
TEST_F(PanelFileTest, StartUpRemovesTheTemporariesOfKilledSaves) {
  load_panels(sys(), kPanelFile);
  ASSERT_TRUE(save_panels(sys(), kPanelFile));
  const std::string old = file();
  // The child process must die from SIGXFSZ in the middle of its write, leaving its temporary;
  // _exit is reached only if the save returns, and then the signal checks below fail.
  const pid_t child = fork();
  if (child == 0) {  // killed by the file-size limit in the middle of its write
    rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    save_panels(sys(), kPanelFile);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
  ASSERT_EQ(files_in_folder(), 2);  // the file and the temporary of the killed save
  // Near misses that must survive: five or seven characters after "tmp-", an underscore, another
  // file's base name, extra text after the name, and a prefix before it.
  const char* const kept[] = {
      "config_tco.txt.backup",       "config_tco.txt.bad",         "config_tco.txt.tmp-abc12",
      "config_tco.txt.tmp-abc1234",  "config_tco.txt.tmp-ab_123",  "notes.txt.tmp-abc123",
      "config_tco.txt.tmp-abc123.x", "Xconfig_tco.txt.tmp-abc123",
  };
  for (const char* name : kept) t_->dir.write(name, "kept");
  // A folder and a symlink with names of the right shape are also kept.
  std::filesystem::create_directory(path("config_tco.txt.tmp-dir123"));
  t_->dir.write("target", "kept");
  std::filesystem::create_symlink("target", path("config_tco.txt.tmp-lnk123"));

  // Called directly, as at start-up.
  sys().host.files().remove_stale_temporaries(sys().dir, kPanelFile);
  EXPECT_EQ(file(), old);
  for (const char* name : kept) EXPECT_EQ(t_->dir.read(name), "kept") << name;
  EXPECT_TRUE(std::filesystem::is_directory(path("config_tco.txt.tmp-dir123")));
  EXPECT_TRUE(std::filesystem::is_symlink(path("config_tco.txt.tmp-lnk123")));
  // The file, the 8 kept names, the folder, the link target and the link make 12 entries; only the
  // killed save's temporary is gone.
  EXPECT_EQ(files_in_folder(), 1 + static_cast<int>(std::size(kept)) + 3);
}

TEST_F(PanelFileTest, QuitAfterAFailedSaveAsksFirst) {
  load_panels(sys(), kPanelFile);
  sys().dir = t_->dir.path() / "gone";
  // The first quit is declined and the second accepted, each after a failed save.
  t_->host.answers = {false, true};
  EXPECT_FALSE(save_panels_before_quit(sys()));
  EXPECT_TRUE(save_panels_before_quit(sys()));
  // Each call shows two boxes, the save error and then the question, so the question of the first
  // call is at index 1.
  ASSERT_EQ(t_->host.boxes.size(), 4u);
  EXPECT_EQ(t_->host.boxes[1].text,
            "Quitter quand même ? Les modifications des TCO seront perdues.");
}

TEST_F(PanelFileTest, NothingIsSavedByARunThatDidNotLoad) {
  write("old");
  // Without a load, the save reports success but writes nothing, so "old" stays.
  EXPECT_TRUE(save_panels(sys(), kPanelFile));
  EXPECT_EQ(file(), "old");
}

}  // namespace
