// The #aig reader: entries and their effect, start positions with and without remembered ones,
// the rest-output limit, and the description, too-complex and open boxes.
#include "turnouts/aig_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "model/var_bus.h"
#include "support/temp_dir.h"

namespace {

// Every description error box starts with this text, and the quoted tokens of the bad line follow
// it.
constexpr const char* kErrorPrefix = "Fichier 'config.txt',\n\nSection #aig Erreur ligne :";

class AigConfigTest : public ::testing::Test {
 protected:
  // Reads `file` as config.txt the way start-up does: '-' is a word character by then.
  // With memorisation_aig on, a config_tco.txt is there unless `panel_file` says otherwise.
  void read_file(const std::string& file, bool memorisation_aig = false, bool panel_file = true) {
    // A new TestSystem for each read gives every case the initial tables and an empty box list,
    // whatever an earlier case left behind.
    t_ = std::make_unique<TestSystem>();
    t_->dir.write("config.txt", file);
    // The panel file is left empty: the reader is only expected to check that it exists.
    if (memorisation_aig && panel_file) t_->dir.write("config_tco.txt", "");
    sys().minus_switch = true;
    sys().general.memorisation_aig = memorisation_aig ? 1 : 0;
    read_aig_section(sys());
  }
  // The body is wrapped in an empty #general block and a bracketed #aig block, so each case writes
  // only the section's own lines.
  void read(const std::string& body, bool memorisation_aig = false) {
    read_file("#general\n[\n]\n#aig\n[\n" + body + "]\n", memorisation_aig);
  }
  System& sys() { return t_->sys; }
  const std::vector<RecordedBox>& boxes() { return t_->host.boxes; }

  // The fixture starts with a system that has no config.txt written, which is what
  // MissingFileShowsTheOpenFailure relies on.
  std::unique_ptr<TestSystem> t_ = std::make_unique<TestSystem>();
};

// Out and value -1 mark an empty slot, and the first empty slot ends a phase's output list.
void expect_slot(const AigSlot& slot, int out, int value) {
  EXPECT_EQ(slot.out, out);
  EXPECT_EQ(slot.value, value);
}

struct EntryCase {
  const char* name;
  const char* body;
  std::function<void(System&)> check;
};

// Each case checks the System after a read that must produce no box.
const EntryCase kEntryCases[] = {
    {"turnout line with its rest list",
     "aig3: prep0: out105=1 tic=2 go0: out104=1 tic=3 lib0: out105=0 tic=1 prep1: out106=1 go1: "
     "out104=1 lib1: out106=0\nrepos: out104=0 out105=0 out106=0\n",
     [](System& s) {
       // The phases are stored in order prep0, go0, lib0, prep1, go1, lib1, so d[3] is prep1 and
       // d[5] is lib1.
       const auto& d = s.aig.AIG_DESCR[3];
       EXPECT_EQ(s.aig.AIG_DESCR_INFO[3][AIG_INFO_DEFINED], 1);
       expect_slot(d[0].slot[0], 105, 1);
       expect_slot(d[0].slot[1], -1, -1);
       expect_slot(d[1].slot[0], 104, 1);
       expect_slot(d[2].slot[0], 105, 0);
       expect_slot(d[3].slot[0], 106, 1);
       expect_slot(d[4].slot[0], 104, 1);
       expect_slot(d[5].slot[0], 106, 0);
       EXPECT_EQ(d[0].tic, 2);
       EXPECT_EQ(d[1].tic, 3);
       EXPECT_EQ(d[2].tic, 1);
       // Prep1 names no tic, so its duration stays -1 (unset).
       EXPECT_EQ(d[3].tic, -1);
       expect_slot(s.aig.AIG_DESCR_IDLE[0], 104, 0);
       expect_slot(s.aig.AIG_DESCR_IDLE[2], 106, 0);
       // The repos line fills three slots and leaves slot 3 empty, and turnout 2, never named,
       // stays undefined.
       expect_slot(s.aig.AIG_DESCR_IDLE[3], -1, -1);
       EXPECT_EQ(s.aig.AIG_DESCR_INFO[2][AIG_INFO_DEFINED], 0);
     }},
    {"outputs before any phase keyword go to the rest list", "out7=1\naig2:\nout8=-1\n",
     [](System& s) {
       // Out7 comes before any keyword, and out8 follows "aig2:" with no phase keyword, yet both
       // land in the rest list; the value -1 is also accepted there.
       expect_slot(s.aig.AIG_DESCR_IDLE[0], 7, 1);
       expect_slot(s.aig.AIG_DESCR_IDLE[1], 8, -1);
       EXPECT_EQ(s.aig.AIG_DESCR_INFO[2][AIG_INFO_DEFINED], 1);
       // Naming aig2 alone marks the turnout defined without giving it any output.
       expect_slot(s.aig.AIG_DESCR[2][0].slot[0], -1, -1);
     }},
    {"the phase and slot carry over to the next turnout",
     "aig4: go1: out10=1\naig5: out11=1 tic=7\n",
     [](System& s) {
       // "aig5:" resets neither the phase nor the slot, so out11 lands in go1 (phase 4) at slot 1,
       // the slot after aig4's out10, and tic=7 applies to turnout 5 only.
       expect_slot(s.aig.AIG_DESCR[4][4].slot[0], 10, 1);
       expect_slot(s.aig.AIG_DESCR[4][4].slot[1], -1, -1);
       expect_slot(s.aig.AIG_DESCR[5][4].slot[0], -1, -1);
       expect_slot(s.aig.AIG_DESCR[5][4].slot[1], 11, 1);
       EXPECT_EQ(s.aig.AIG_DESCR[5][4].tic, 7);
       EXPECT_EQ(s.aig.AIG_DESCR[4][4].tic, -1);
     }},
    {"preplib0 fills prepare and release together",
     "aig1: preplib0: out3=1 tic=4\naig2: preplib1: out4=0\n",
     [](System& s) {
       // Preplib0 writes phases 0 and 2 and preplib1 writes phases 3 and 5, with the same outputs
       // and tic, and the go phase between them is untouched.
       for (int phase : {0, 2}) {
         expect_slot(s.aig.AIG_DESCR[1][phase].slot[0], 3, 1);
         EXPECT_EQ(s.aig.AIG_DESCR[1][phase].tic, 4);
       }
       expect_slot(s.aig.AIG_DESCR[1][1].slot[0], -1, -1);
       EXPECT_EQ(s.aig.AIG_DESCR[1][1].tic, -1);
       expect_slot(s.aig.AIG_DESCR[2][3].slot[0], 4, 0);
       expect_slot(s.aig.AIG_DESCR[2][5].slot[0], 4, 0);
       expect_slot(s.aig.AIG_DESCR[2][4].slot[0], -1, -1);
     }},
    {"default_tic fills only durations still unset",
     "aig1: prep0: tic=5\ndefault_tic: 2,3,2,-1,0,2\naig1: go0: tic=9\n",
     [](System& s) {
       // Prep0 keeps its own 5, go0 takes the 9 given after default_tic, and lib0, never set,
       // takes the default 2.
       EXPECT_EQ(s.aig.AIG_DESCR[1][0].tic, 5);
       EXPECT_EQ(s.aig.AIG_DESCR[1][1].tic, 9);
       EXPECT_EQ(s.aig.AIG_DESCR[1][2].tic, 2);
       const std::array<int, kAigPhases> defaults{2, 3, 2, -1, 0, 2};
       // Turnout 63 is never named, yet it receives all six defaults, including -1 and 0, and
       // still counts as undefined.
       for (int p = 0; p < kAigPhases; ++p) EXPECT_EQ(s.aig.AIG_DESCR[63][p].tic, defaults[p]);
       EXPECT_EQ(s.aig.AIG_DESCR_INFO[63][AIG_INFO_DEFINED], 0);
     }},
    {"a later repos block overwrites only its first slots",
     "repos: out1=1 out2=1 out3=1\naig0: prep0: out9=1\nrepos: out4=0\n",
     [](System& s) {
       // The second repos block starts again at slot 0: out4=0 replaces out1=1, while out2 and
       // out3 keep slots 1 and 2.
       expect_slot(s.aig.AIG_DESCR_IDLE[0], 4, 0);
       expect_slot(s.aig.AIG_DESCR_IDLE[1], 2, 1);
       expect_slot(s.aig.AIG_DESCR_IDLE[2], 3, 1);
       expect_slot(s.aig.AIG_DESCR_IDLE[3], -1, -1);
     }},
    {"tic in the rest list is ignored", "repos: out1=0 tic=3\n",
     [](System& s) {
       // The tic written on the repos line sets no phase duration at all.
       for (const auto& phases : s.aig.AIG_DESCR)
         for (const AigPhase& phase : phases) EXPECT_EQ(phase.tic, -1);
     }},
    {"start positions: only valid entries with 1 throw a turnout",
     "position_depart: a3.1 a4.0 a70.1 b5.1 a6,1 a7.1 a8\n",
     [](System& s) {
       // Only a3.1 and a7.1 are well formed, in range and set to 1; a4.0 names 0, and a70.1, b5.1,
       // a6,1 and a8 leave their turnouts at 0 without a box.
       for (int n = 0; n < kTurnouts; ++n)
         EXPECT_EQ(s.aig.aig_cmd[n], n == 3 || n == 7 ? 1 : 0) << n;
     }},
    {"verif0 and verif1 are stored for the current turnout",
     "aig2: verif0: det_105 = 1 verif1: var_3=0\n",
     [](System& s) {
       const auto& info = s.aig.AIG_DESCR_INFO[2];
       // Both "det_105 = 1" with spaces and "var_3=0" without them are accepted, and each label is
       // stored as the index var_from_label gives.
       EXPECT_EQ(info[AIG_INFO_VERIF0_VAR], var_from_label(s, "det_105"));
       EXPECT_GE(info[AIG_INFO_VERIF0_VAR], 0);
       EXPECT_EQ(info[AIG_INFO_VERIF0_VALUE], 1);
       EXPECT_EQ(info[AIG_INFO_VERIF1_VAR], var_from_label(s, "var_3"));
       EXPECT_EQ(info[AIG_INFO_VERIF1_VALUE], 0);
     }},
    {"eight outputs in a phase, the last output of card 3, and a comment",
     "aig0: prep0: out0=1 out1=1 out2=1 out3=1 out4=1 out5=1 out6=1 out379=7 @ out8=1 nonsense\n",
     [](System& s) {
       // Slot 7 is the eighth and last slot; out379 and the value 7 are stored unchanged, and
       // everything after '@' is ignored, including out8 and the word "nonsense".
       expect_slot(s.aig.AIG_DESCR[0][0].slot[7], 379, 7);
       expect_slot(s.aig.AIG_DESCR[0][0].slot[0], 0, 1);
     }},
};

TEST_F(AigConfigTest, EntriesAndTheirEffect) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.name);
    read(c.body);
    c.check(sys());
    EXPECT_TRUE(boxes().empty());
  }
}

// Without a #aig section every turnout stays undefined, verif1 keeps -1, the rest list is empty
// and the sequencer is idle with no current turnout.
TEST_F(AigConfigTest, FileWithoutSectionLeavesTheInitialTables) {
  read_file("#general\n[\n]\n");
  EXPECT_TRUE(boxes().empty());
  for (int n = 0; n < kTurnouts; ++n) {
    EXPECT_FALSE(sys().aig.defined(n));
    EXPECT_EQ(sys().aig.AIG_DESCR_INFO[n][AIG_INFO_VERIF1_VALUE], -1);
  }
  expect_slot(sys().aig.AIG_DESCR_IDLE[0], -1, -1);
  EXPECT_EQ(sys().aig.aig_seq_current, -1);
  EXPECT_EQ(sys().aig.aig_seq_state, AIG_SEQ_IDLE);
}

// Until there is a config_tco.txt to remember them, the start positions come from config.txt.
TEST_F(AigConfigTest, MemorisedWithoutPanelFileReadsTheStartLine) {
  // Memorisation is on, but the panel file is absent, so position_depart still throws turnout 3.
  read_file("#general\n[\n]\n#aig\n[\naig3: prep0: out1=1\nposition_depart: a3.1\n]\n", true,
            false);
  EXPECT_EQ(sys().aig.aig_cmd[3], 1);
}

TEST_F(AigConfigTest, SavedPositionsReplaceTheStartLineWhenMemorised) {
  // With the panel file present, position_depart is ignored and turnouts 3 and 4 stay at 0.
  read("aig3: prep0: out1=1\nposition_depart: a3.1 a4.1\n", true);
  EXPECT_EQ(sys().aig.aig_cmd[3], 0);
  EXPECT_EQ(sys().aig.aig_cmd[4], 0);
  EXPECT_TRUE(boxes().empty());

  // What the panel file feeds back: a saved 1 moves only a defined turnout.
  const struct {
    int turnout, value, expected_cmd;
  } saved[] = {{3, 1, 1}, {4, 1, 0}, {3, 0, 1}, {64, 1, 0}, {-1, 1, 0}};
  for (const auto& s : saved) {
    sys().aig.restore_saved_position(s.turnout, s.value);
    // This guard keeps the out-of-range cases from indexing outside aig_cmd.
    if (s.turnout >= 0 && s.turnout < kTurnouts) {
      EXPECT_EQ(sys().aig.aig_cmd[s.turnout], s.expected_cmd);
    }
  }
}

TEST_F(AigConfigTest, BadLinesShowTheDescriptionError) {
  // Each bad line follows a valid line, so the error is raised after the tables have already been
  // partly filled.
  const char* bad_lines[] = {
      "aig64:",
      "aig3 prep0:",
      "aigx:",
      "prep2: out1=1",
      "aig1: prep0: out1=1 out2=1 out3=1 out4=1 out5=1 out6=1 out7=1 out8=1 out9=1",
      "aig1: preplib1: out1=1 out2=1 out3=1 out4=1 out5=1 out6=1 out7=1 out8=1 out9=1",
      "aig1: prep0: out400=1",
      "aig1: prep0: out80=1",
      "aig1: prep0: out-1=1",
      "aig1: prep0: out5=x",
      "aig1: prep0: out5",
      "aig1: prep0: tic 3",
      "aig1: prep0: tic=2147483647",  // the motor supply would stay on for years
      "aig1: prep0: tic=10000",
      "default_tic: 2,3,2,2,3,-2",
      "aig1: verif0: nolabel_7 = 1",
      "aig1: verif1: det_105 1",
      "default_tic: 2,3,2,2,3",
      "default_tic: 2 3 2 2 3 2",
      "position_depart:",
      "position_depart: a3",
      "aig1: prep0: out1=1 bogus",
  };
  for (const char* bad : bad_lines) {
    SCOPED_TRACE(bad);
    // The reader shows exactly one box and then throws FatalConfigError.
    EXPECT_THROW(read(std::string("aig0: prep0: out1=1\n") + bad + "\n"), FatalConfigError);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "ZIR - Erreur");
    EXPECT_EQ(boxes()[0].text.rfind(kErrorPrefix, 0), 0u) << boxes()[0].text;
    EXPECT_EQ(boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(t_->log(), "");  // the box is the error's one message
  }
}

TEST_F(AigConfigTest, ErrorBoxQuotesTheTokens) {
  // Each token is shown after two spaces, and ':' counts as its own token: "aig64", ":", "prep0"
  // and ":" give "  aig64  :  prep0  :", and the comment after '@' is left out.
  EXPECT_THROW(read("aig64: prep0: @ comment\n"), FatalConfigError);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, std::string(kErrorPrefix) + "  aig64  :  prep0  :");
}

TEST_F(AigConfigTest, FortyFirstRestOutputIsRefused) {
  // Ten outputs per line, out0 to out39, fill rest slots 0 to 39; one more output makes the read
  // throw.
  std::string forty;
  for (int k = 0; k < 40; ++k)
    forty += "out" + std::to_string(k) + "=0" + (k % 10 == 9 ? "\n" : " ");
  read(forty);
  expect_slot(sys().aig.AIG_DESCR_IDLE[39], 39, 0);
  EXPECT_THROW(read(forty + "out40=0\n"), FatalConfigError);
}

TEST_F(AigConfigTest, LineOfSeventyFiveTokensShowsThreeBoxes) {
  std::string line = "aig1: prep0:";
  // "aig1: prep0:" is 4 tokens (aig1, :, prep0, :), and each " out1=0" adds 3 (out1, =, 0), so 24
  // of them give 4 + 72 = 76 tokens, one more than the 75 allowed.
  for (int k = 0; k < 24; ++k) line += " out1=0";  // 4 + 72 tokens
  EXPECT_THROW(read(line + "\n"), FatalConfigError);
  // The two boxes about the line's complexity come first, and the usual description error for the
  // line's start comes third.
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[0].text,
            "Le fichier config.txt comporte une ligne trop complexe dans la section '#aig'");
  EXPECT_EQ(boxes()[1].text,
            "Section '#aig' (ligne>75 blocs) commençant par (taper sur entrée) : ");
  EXPECT_EQ(boxes()[2].title, "ZIR - Erreur");
  EXPECT_EQ(boxes()[2].text.rfind("Section #aig Erreur ligne :  aig1  :  prep0  :", 0), 0u);
}

TEST_F(AigConfigTest, MissingFileShowsTheOpenFailure) {
  // No config.txt was written, so opening the file fails; this box's title is "Erreur", not "ZIR -
  // Erreur".
  EXPECT_THROW(read_aig_section(sys()), FatalConfigError);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Erreur");
  EXPECT_EQ(boxes()[0].text,
            "Impossible d'ouvrir le fichier de configuration des aiguillages 'Config.txt'");
}

}  // namespace
