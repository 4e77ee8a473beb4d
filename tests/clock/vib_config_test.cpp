// The #vib reader: its entries under both headers, description errors, the too-complex box, and
// a reload that leaves no output powered.
#include "clock/vib_config.h"

#include <gtest/gtest.h>

#include <string>

#include "core/fatal.h"
#include "model/var_bus.h"
#include "support/temp_dir.h"

namespace {

// Unlike the horo prefix, this one ends in a space and writes Vib capitalised; the tests match
// only this prefix and leave the token quoting to the reader's own tests.
constexpr const char* kDescription =
    "Fichier 'config.txt',\n\nSection #Vib,\n\nErreur de description sur la ligne : ";

struct VibFile : TestSystem {
  // Takes the whole file so that a test can vary the section header as well as its lines.
  explicit VibFile(const std::string& file) {
    dir.write("config.txt", file);
    sys.minus_switch = true;
    read_vib_section(sys);
  }
};

TEST(VibConfig, EntriesAndBothHeaders) {
  // Several entries share one line; with the minus switch on, -40 is one token, and out_pwm's two
  // numbers give canton 203 and speed -40.
  VibFile f("#vib\n[\ntime_before: 20 time_after: 40 out: out_105 on\nout_pwm: 203, -40\n]\n");
  const VibState& v = f.sys.vib;
  EXPECT_EQ(v.time_before, 20);
  EXPECT_EQ(v.time_after, 40);
  EXPECT_EQ(v.out, 1305);
  EXPECT_EQ(v.inverted, 0);
  EXPECT_EQ(v.canton, 203);
  EXPECT_EQ(v.speed, -40);
  EXPECT_EQ(v.vib_on, 1);
  EXPECT_EQ(v.start_count, 20);  // counting starts from the times
  EXPECT_EQ(v.stop_count, 40);

  // The #vibrator header reads the same section; on then off leaves vib_on 0, the '!' sets
  // inverted, and without out_pwm the canton stays -1 and the speed 32.
  VibFile g("#vibrator\n[\nout: ! var_3 on off\n]\n");
  EXPECT_EQ(g.sys.vib.out, 5403);
  EXPECT_EQ(g.sys.vib.inverted, 1);
  EXPECT_EQ(g.sys.vib.vib_on, 0);
  EXPECT_EQ(g.sys.vib.canton, -1);
  EXPECT_EQ(g.sys.vib.speed, 32);
}

TEST(VibConfig, DescriptionErrors) {
  // Each line holds one bad value or form next to the accepted ones of the first test, such as
  // canton 16 or 400 beside 203, speed 65 beside -40, or a missing comma or colon.
  const char* const lines[] = {
      "time_before: -1", "time_after: x",   "time_before 5",    "out: det_3",     "out: out_80",
      "out: !",          "out_pwm: 16, 10", "out_pwm: 400, 10", "out_pwm: 3, 65", "out_pwm: 3 10",
      "out_pwm: 3,",     "vibre",           "out: nolabel_3",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    TestSystem t;
    t.dir.write("config.txt", std::string("#vib\n[\n") + line + "\n]\n");
    t.sys.minus_switch = true;
    EXPECT_THROW(read_vib_section(t.sys), FatalConfigError);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].title, "ZIR - Erreur");
    EXPECT_EQ(t.host.boxes[0].text.rfind(kDescription, 0), 0u);
    EXPECT_EQ(t.log(), "");  // the box is the error's one message
  }
}

TEST(VibConfig, LineTooComplexUsesItsOwnTitle) {
  std::string line;
  // 40 pairs make 80 tokens, above the 75 a line may hold; the third box of that path is titled
  // "ZIr - Erreur", not the description box's "ZIR - Erreur".
  for (int i = 0; i < 40; ++i) line += "on off ";
  TestSystem t;
  t.dir.write("config.txt", "#vib\n[\n" + line + "\n]\n");
  EXPECT_THROW(read_vib_section(t.sys), FatalConfigError);
  ASSERT_EQ(t.host.boxes.size(), 3u);
  EXPECT_EQ(t.host.boxes[2].title, "ZIr - Erreur");
  EXPECT_EQ(t.host.boxes[2].text.rfind("Section #vib Erreur ligne :  on  off", 0), 0u);
}

TEST(VibConfig, ReloadLeavesNoOutputPowered) {
  VibFile f("#vib\n[\nout: out_105 out_pwm: 2, 30 on\n]\n");
  System& s = f.sys;
  // These writes stand for a running vibrator: its output on and canton 2's two speeds at 30.
  s.vib.vib_state = 1;
  var_write(s, 1305, 1);
  s.cantons.Vitesse[2] = 30;
  s.cantons.Vit_reel[2] = 30;
  f.dir.write("config.txt", "#vib\n[\nout: out_106\n]\n");
  read_vib_section(s);
  // The second read turns output 1305 off and zeroes canton 2's speeds before it takes out_106.
  EXPECT_EQ(var_read(s, 1305), 0);
  EXPECT_EQ(s.cantons.Vitesse[2], 0);
  EXPECT_EQ(s.cantons.Vit_reel[2], 0);
  EXPECT_EQ(s.vib.out, 1306);
  EXPECT_EQ(s.vib.vib_state, 0);
}

}  // namespace
