// The virtual layout: its track read from config.txt and virtual_layout.txt, trains and turnouts
// moved by the card frames, detections, the operator's commands, and file errors.
#include "tools/cards/emu/virtual_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "support/child_status.h"
#include "support/temp_dir.h"

namespace {

// A loop of cantons 0 -> 1 -> 2 -> 3 -> 0 (and back), turnout 0 leading from canton 3 into the
// dead-end siding 4 whose '-' end joins canton 3's '+' end. Turnout 0 shares its motor supply
// (output 4) with turnout 1, as on the demo; its position 1 contact is input 12 of card 0.
const char* kLoop = R"(#general
[
inv_canton_2 on
]
#aig
[
repos: out4=0 out5=0 out6=0 out7=0 out8=0
default_tic: 2,3,2,2,3,2
aig0: prep0: out5=1 go0: out4=1 lib0: out5=0
      prep1: out6=1 go1: out4=1 lib1: out6=0
      verif1: in_12 = 1
aig1: prep0: out7=1 go0: out4=1 lib0: out7=0
      prep1: out8=1 go1: out4=1 lib1: out8=0
]
#train
[
train00 : BB_67000 c0
]
#selectif
[
c1:+ c0+
c2:+ c1+
c3:+ c2+
c0:+ c3+ a0.0
c4:+ c3+ a0.1
c0:- c1-
c1:- c2-
c2:- c3-
c3:- c0- a0.0
c3:- c4-
]
)";

struct Frame {
  std::map<int, int> speed;  // canton index on card 0 -> signed speed byte
  std::vector<int> outputs;  // outputs of card 0 that are on
};

// A card-0 command frame as the program builds it: magnitude and direction bit (1 for a speed
// of 0 or more, inverted on the cantons of `inverted`).
std::array<uint8_t, kCommandBytes> frame_bytes(const Frame& f, const std::vector<int>& inverted) {
  std::array<uint8_t, kCommandBytes> b{};
  b[0] = 0x01;
  b[1] = 0x08;
  b[51] = 0x12;
  b[52] = 0x34;
  b[53] = 0x56;
  for (int i = 0; i < 16; ++i) {
    const int v = f.speed.count(i) ? f.speed.at(i) : 0;
    bool bit = v >= 0;
    for (int inv : inverted) bit = inv == i ? !bit : bit;
    b[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(v < 0 ? -v : v);
    if (bit) b[static_cast<size_t>(18 + i / 8)] |= static_cast<uint8_t>(1u << (i % 8));
  }
  for (int o : f.outputs) b[static_cast<size_t>(20 + o / 8)] |= static_cast<uint8_t>(1u << (o % 8));
  return b;
}

class VirtualLayoutTest : public ::testing::Test {
 protected:
  void load(const std::string& config, const std::string& overrides = "") {
    dir.write("config.txt", config);
    if (!overrides.empty()) dir.write("virtual_layout.txt", overrides);
    std::string error;
    ASSERT_TRUE(read_layout_track(dir.path(), track, error)) << error;
    layout = std::make_unique<VirtualLayout>(
        track, [this](const std::string& line) { events.push_back(line); });
    events.clear();
  }

  // Sends the frame, then lets the trains run for `ms` in steps of one tick.
  void run(const std::map<int, int>& speeds, int ms, const std::vector<int>& outputs = {}) {
    const auto bytes = frame_bytes({speeds, outputs}, inverted);
    layout->command_frame(0, bytes.data());
    for (int t = 0; t < ms; t += 95) layout->advance(std::min(95, ms - t));
  }

  bool has_event(const std::string& line) const {
    return std::find(events.begin(), events.end(), line) != events.end();
  }
  int count_event(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }

  TempDir dir;
  LayoutTrack track;
  std::unique_ptr<VirtualLayout> layout;
  std::vector<std::string> events;
  std::vector<int> inverted{2};  // inv_canton_2 of kLoop
};

TEST_F(VirtualLayoutTest, ReadsTheTrackFromTheConfiguration) {
  load(kLoop, "canton 4 longueur 60\ntrain 0 longueur 30 depart 15\n");
  EXPECT_EQ(layout_cards(track), (std::vector<int>{0}));
  EXPECT_EQ(track.rules.size(), 10u);
  EXPECT_TRUE(track.wired_inverted[2]);
  EXPECT_EQ(track.length_cm[4], 60);
  const TurnoutMotor& t0 = track.turnouts[0];
  ASSERT_TRUE(t0.defined);
  EXPECT_EQ(t0.set_size[1], 2);
  EXPECT_EQ(t0.verif_input[1], 12);
  EXPECT_EQ(layout->head_canton(0), 0);
  EXPECT_EQ(layout->head_offset(0), 15);
  EXPECT_EQ(layout->tail_canton(0), 3);  // 15 cm of it stand on the canton it came from
  EXPECT_EQ(layout->head_canton(1), -1);
}

// Without `depart` a train stands centred on its start canton, wholly on it as #train says;
// one longer than the canton has its head at the '+' end and the rest behind.
TEST_F(VirtualLayoutTest, WithoutDepartATrainStandsCentredOnItsStartCanton) {
  struct Case {
    const char* overrides;
    double head;
    int tail_canton;
  };
  const Case cases[] = {
      {"", 60, 0},  // 20 cm long on 100 cm
      {"train 0 longueur 30\n", 65, 0},
      {"canton 0 longueur 60\ntrain 0 longueur 60\n", 60, 0},
      {"canton 0 longueur 60\ntrain 0 longueur 80\n", 60, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides);
    std::filesystem::remove(dir.path() / "virtual_layout.txt");
    load(kLoop, c.overrides);
    EXPECT_EQ(layout->head_canton(0), 0);
    EXPECT_NEAR(layout->head_offset(0), c.head, 0.01);
    EXPECT_EQ(layout->tail_canton(0), c.tail_canton);
  }
}

TEST_F(VirtualLayoutTest, CardsComeFromCantonsOutputsContactsAndPotentiometers) {
  load(
      "#aig\n[\naig0: go0: out304=1 go1: out305=1 verif0: in_245 = 0\n]\n"
      "#train\n[\ntrain00 : BB_67000 pot102 c0\n]\n#selectif\n[\nc1:+ c0+\n]\n");
  EXPECT_EQ(layout_cards(track), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(VirtualLayoutTest, DetectionFollowsTheTrainHeadToTail) {
  load(kLoop, "train 0 longueur 30 depart 90\n");
  CardBank bank({0});
  layout->connect(bank);
  // 64 -> 50 cm/s: 20 cm a 400 ms.
  run({{0, 64}, {1, 64}}, 400);
  layout->write_inputs(bank);
  EXPECT_EQ(layout->head_canton(0), 1);
  EXPECT_NEAR(layout->head_offset(0), 10, 0.01);
  EXPECT_EQ(layout->tail_canton(0), 0);
  EXPECT_EQ(bank.card(0).det[0], 1);
  EXPECT_EQ(bank.card(0).det[1], 1);
  EXPECT_EQ(events, (std::vector<std::string>{"train 0 entre dans le canton 1"}));
  run({{0, 64}, {1, 64}}, 400);
  layout->write_inputs(bank);
  EXPECT_EQ(layout->tail_canton(0), 1);
  EXPECT_EQ(bank.card(0).det[0], 0);
  EXPECT_EQ(bank.card(0).det[1], 1);
  // The head's canton drives: a train whose head is on an unpowered canton stays there.
  run({{0, 64}}, 1000);
  EXPECT_NEAR(layout->head_offset(0), 30, 0.01);
}

TEST_F(VirtualLayoutTest, CardFramesMoveTheTrainsByTheTimeBetweenThem) {
  load(kLoop, "train 0 longueur 30 depart 90\n");
  CardBank bank({0});
  double now = 1000;
  layout->connect(bank, [&now] { return now; });
  // The card answers each frame with the detections the layout has once the trains moved.
  auto answer_to = [&](const Frame& f) {
    const auto bytes = frame_bytes(f, inverted);
    bank.receive(bytes.data(), bytes.size());
    if (bank.outbox().empty()) return std::vector<uint8_t>(kAnswerBytes);
    std::vector<uint8_t> answer = bank.outbox().back().bytes;
    bank.outbox().clear();
    return answer;
  };
  EXPECT_EQ(answer_to({{{0, 64}, {1, 64}}, {}})[11], 0x01);
  now += 400;  // 20 cm at 50 cm/s: the head on canton 1, the tail still on canton 0
  EXPECT_EQ(answer_to({{{0, 64}, {1, 64}}, {}})[11], 0x03);
  now += 800;
  EXPECT_EQ(answer_to({{{0, 64}, {1, 64}}, {}})[11], 0x02);
  EXPECT_NEAR(layout->head_offset(0), 50, 0.01);
}

TEST_F(VirtualLayoutTest, TurnoutMovesOnlyWhenItsOwnOutputsHoldTogether) {
  load(kLoop);
  CardBank bank({0});
  layout->connect(bank);
  struct Step {
    std::vector<int> outputs;
    int position;
  };
  // The shared supply alone, or a selection without the supply, moves nothing; the supply with
  // the selection of the other turnout moves only that one.
  const Step steps[] = {{{4}, 0}, {{6}, 0}, {{4, 6}, 1}, {{}, 1}, {{4, 8}, 1}, {{4, 5}, 0}};
  for (const Step& s : steps) {
    const auto bytes = frame_bytes({{}, s.outputs}, inverted);
    bank.on_frame(0, bytes);
    EXPECT_EQ(layout->turnout_position(0), s.position) << ::testing::PrintToString(s.outputs);
    EXPECT_EQ(bank.card(0).in[12], s.position == 1 ? 1 : 0);
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"aiguillage 0 en position 1", "aiguillage 1 en position 1",
                                      "aiguillage 0 en position 0"}));
  EXPECT_EQ(layout->turnout_position(5), -1);
}

TEST_F(VirtualLayoutTest, SidingDeadEndAndBackOut) {
  load(kLoop, "train 0 longueur 20 depart 90\n");
  run({}, 0, {4, 6});  // turnout 0 thrown to the siding
  ASSERT_EQ(layout->place(0, 3, 90), "");
  run({{3, 64}, {4, 64}}, 2400);  // 120 cm: 10 to the end of canton 3, 100 on canton 4
  EXPECT_EQ(layout->head_canton(0), 4);
  EXPECT_NEAR(layout->head_offset(0), 100, 0.01);
  EXPECT_EQ(count_event("train 0 arrêté en bout du canton 4"), 1);
  // Power reversed: the train runs back out, its tail leading, into canton 3 backwards.
  run({{3, -64}, {4, -64}}, 2400);
  EXPECT_TRUE(has_event("train 0 entre dans le canton 3"));
  EXPECT_EQ(layout->head_canton(0), 3);
  EXPECT_NEAR(layout->head_offset(0), 100 - (120 - 80), 0.01);  // head now the old tail
  EXPECT_EQ(layout->tail_canton(0), 3);
}

// Siding 0 at the '+' end of canton 4, behind relay output 20 (1 isolates it), entered from
// canton 4 with its axis the same way or the other way round.
std::string siding_config(bool siding_reversed,
                          const std::string& trains = "train00 : BB_67000 c3") {
  const std::string in =
      siding_reversed ? "c1000:- c4+\nc4:- c1000+\n" : "c1000:+ c4+\nc4:- c1000-\n";
  return "#aig\n[\naig0: prep0: out5=1 go0: out4=1 lib0: out5=0\n"
         "      prep1: out6=1 go1: out4=1 lib1: out6=0\n]\n"
         "#train\n[\n" +
         trains +
         "\n]\n#garage\n[\ng0: c4 out20 pol1\n]\n"
         "#selectif\n[\nc4:+ c3+ a0.1\nc3:- c4- a0.1\n" +
         in + "]\n";
}

TEST_F(VirtualLayoutTest, ATrainRunsIntoASidingStopsAtItsEndAndLosesPowerWhenIsolated) {
  inverted.clear();
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "siding's axis reversed" : "siding's axis as its canton's");
    load(siding_config(reversed),
         "garage 0 longueur 40\ntrain 0 longueur 20 depart 90\ncontact in_10 garage 0 " +
             std::string(reversed ? "5" : "35") + "\n");
    EXPECT_EQ(layout_cards(track), (std::vector<int>{0}));
    CardBank bank({0});
    layout->connect(bank);
    run({}, 0, {4, 6});  // turnout 0 towards canton 4
    // 200 cm: 10 to the end of canton 3, 100 across canton 4, 40 into the siding.
    run({{3, 64}, {4, 64}}, 4000);
    EXPECT_EQ(layout->head_canton(0), 1000);
    EXPECT_EQ(layout->tail_canton(0), 1000);
    EXPECT_NEAR(layout->head_offset(0), reversed ? 0 : 40, 0.01);
    EXPECT_TRUE(has_event("train 0 entre dans le garage 0"));
    EXPECT_EQ(count_event("train 0 arrêté en bout du garage 0"), 1);
    EXPECT_EQ(bank.card(0).in[10], 0);
    layout->write_inputs(bank);
    EXPECT_EQ(bank.card(0).det[4], 1) << "a connected siding is detected on its canton";
    EXPECT_EQ(bank.card(0).det[3], 0);
    EXPECT_EQ(bank.card(0).in[10], 1) << "the end contact";
    // Isolated: not detected, and canton 4's power no longer reaches the train.
    events.clear();
    run({{4, -64}}, 1000, {20});
    EXPECT_EQ(events, (std::vector<std::string>{"garage 0 isolé"}));
    EXPECT_TRUE(layout->siding_isolated(0));
    layout->write_inputs(bank);
    EXPECT_EQ(bank.card(0).det[4], 0);
    EXPECT_EQ(bank.card(0).in[10], 1) << "a contact needs no power";
    EXPECT_EQ(layout->head_canton(0), 1000);
    // Connected again, it backs out onto canton 4: 50 cm, 20 of them still in the siding.
    run({{4, -64}}, 1000, {});
    EXPECT_TRUE(has_event("garage 0 relié"));
    EXPECT_TRUE(has_event("train 0 entre dans le canton 4"));
    EXPECT_EQ(layout->head_canton(0), 4);
    EXPECT_NEAR(layout->head_offset(0), 70, 0.01);
    layout->write_inputs(bank);
    EXPECT_EQ(bank.card(0).in[10], 0);
  }
}

TEST_F(VirtualLayoutTest, ATrainParkedInASidingStandsThereIsolated) {
  load(siding_config(false, "train00 : BB_67000 c3\ntrain01 : AUTORAIL g0"), "train 1 depart 50\n");
  EXPECT_EQ(layout->head_canton(1), 1000);
  EXPECT_NEAR(layout->head_offset(1), 50, 0.01);
  EXPECT_TRUE(layout->siding_isolated(0));
  CardBank bank({0});
  layout->connect(bank);
  // The program keeps the relay on while the siding holds its train.
  run({{4, 64}}, 1000, {20});
  layout->write_inputs(bank);
  EXPECT_EQ(bank.card(0).det[4], 0);
  EXPECT_NEAR(layout->head_offset(1), 50, 0.01);
  EXPECT_TRUE(events.empty()) << events.front();
  std::string error;
  EXPECT_TRUE(layout->command({"place", "2", "1000", "40"}, error));
  EXPECT_EQ(error, "le train 1 occupe déjà le garage 0");
  EXPECT_TRUE(layout->command({"place", "2", "1001"}, error));
  EXPECT_EQ(error, "le garage 1 n'est pas dans la section #garage");
  events.clear();
  EXPECT_TRUE(layout->command({"status"}, error));
  EXPECT_TRUE(has_event("train 1 : garage 0 à 50 cm, queue dans le garage 0")) << events[0];
  EXPECT_TRUE(has_event("garage 0 : isolé"));
}

// A train that comes to a turnout set for the other track, from the side where the blades do not
// lead to it, forces them: it derails and stays there until it is placed again.
TEST_F(VirtualLayoutTest, ATrainTrailingThroughATurnoutSetAgainstItDerails) {
  load(kLoop, "train 0 longueur 20 depart 30\n");
  run({}, 0, {4, 6});  // turnout 0 towards the siding: canton 0 no longer leads back to 3
  run({{0, -64}}, 1000);
  EXPECT_EQ(events, (std::vector<std::string>{"aiguillage 0 en position 1",
                                              "train 0 talonne l'aiguillage 0"}));
  EXPECT_TRUE(layout->derailed(0));
  EXPECT_EQ(layout->head_canton(0), 0);
  EXPECT_NEAR(layout->head_offset(0), 0, 0.01);
  // Set right again, the turnout does not put the train back on the rails.
  run({}, 0, {4, 5});
  run({{0, -64}, {3, -64}}, 1000);
  EXPECT_EQ(layout->head_canton(0), 0);
  EXPECT_EQ(count_event("train 0 talonne l'aiguillage 0"), 1);
  ASSERT_EQ(layout->place(0, 0, 30), "");
  EXPECT_FALSE(layout->derailed(0));
  run({{0, 64}}, 200);
  EXPECT_NEAR(layout->head_offset(0), 40, 0.01);
}

// Turnout 0 lies on the joint from canton 3 to canton 4 (rule c4:+ c3+ a0.1): a train covering
// the joint derails when it is thrown, one clear of it does not.
TEST_F(VirtualLayoutTest, ATurnoutThrownUnderATrainDerailsIt) {
  struct Case {
    const char* what;
    int slot;
    double offset;
    std::vector<std::pair<int, int>> runs;  // canton 3 and 4 speed, ms
    bool derails;
  };
  const Case cases[] = {
      {"placed across the joint", 4, 10, {}, true},
      {"driven onto it", 3, 90, {{64, 400}}, true},
      {"driven onto it, then backing", 3, 90, {{64, 400}, {-64, 100}}, true},
      {"driven past it", 3, 90, {{64, 1000}}, false},
      {"elsewhere", 1, 50, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(kLoop, "train 0 longueur 30\n");
    run({}, 0, {4, 6});
    ASSERT_EQ(layout->place(0, c.slot, c.offset), "");
    for (const auto& [speed, ms] : c.runs) run({{3, speed}, {4, speed}}, ms, {4, 6});
    const int head = layout->head_canton(0);
    const double at = layout->head_offset(0);
    events.clear();
    run({}, 0, {4, 5});
    EXPECT_EQ(layout->derailed(0), c.derails);
    EXPECT_EQ(has_event("aiguillage 0 manoeuvré sous le train 0"), c.derails);
    run({{3, 64}, {4, 64}}, 400, {4, 5});
    if (c.derails) {
      EXPECT_EQ(layout->head_canton(0), head);
      EXPECT_NEAR(layout->head_offset(0), at, 0.01);
    }
  }
}

TEST_F(VirtualLayoutTest, ReverseLoopKeepsTheTrainMovingWithTheCantonFlipped) {
  // Canton 2 is entered backwards: the program gives it the opposite polarity and the train goes
  // on, whether the flip is in the speed or in the wiring (inv_canton_). With the polarity of
  // canton 1 it is pushed back at the joint and stalls there.
  const std::string rules = "#selectif\n[\nc1:+ c0+\nc2:- c1+\nc1:- c2+\n]\n";
  struct Case {
    bool wired_inverted;
    int canton2_speed;
    bool goes_on;
  };
  const Case cases[] = {{false, -64, true}, {true, -64, true}, {false, 64, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canton2_speed);
    const std::string general = c.wired_inverted ? "#general\n[\ninv_canton_2 on\n]\n" : "";
    load(general + "#train\n[\ntrain00 : BB_67000 c1\n]\n" + rules, "train 0 depart 95\n");
    inverted = c.wired_inverted ? std::vector<int>{2} : std::vector<int>{};
    run({{1, 64}, {2, c.canton2_speed}}, 1000);
    if (c.goes_on) {
      EXPECT_EQ(layout->head_canton(0), 2);
      EXPECT_EQ(layout->tail_canton(0), 2);
      EXPECT_NEAR(layout->head_offset(0), 100 - 45, 0.01);
    } else {
      EXPECT_TRUE(layout->head_canton(0) == 1 || layout->tail_canton(0) == 1);
    }
  }
}

TEST_F(VirtualLayoutTest, TrainsNeverPassThroughEachOther) {
  load(kLoop, "train 0 longueur 20 depart 50\ntrain 1 longueur 30\n");
  ASSERT_EQ(layout->place(1, 0, 100), "");
  // Both run on canton 0; train 1's head stops on the unpowered canton 1, train 0 at its tail.
  run({{0, 64}}, 2000);
  EXPECT_EQ(layout->head_canton(1), 1);
  EXPECT_EQ(layout->tail_canton(1), 0);
  EXPECT_EQ(layout->head_canton(0), 0);
  EXPECT_NEAR(layout->head_offset(0), 100 - (30 - layout->head_offset(1)), 0.01);
  const std::string collision = "collision : train 0 arrêté contre le train 1 dans le canton 0";
  EXPECT_EQ(count_event(collision), 1);
  run({{0, 64}}, 2000);
  EXPECT_EQ(count_event(collision), 1);
  EXPECT_EQ(layout->place(2, 1, 20), "le train 1 occupe déjà le canton 1");
}

TEST_F(VirtualLayoutTest, OperatorCommands) {
  load(kLoop);
  struct Case {
    std::vector<std::string> words;
    std::string error;
    std::string event;
  };
  const Case cases[] = {
      {{"remove", "0"}, "", "train 0 retiré"},
      {{"remove", "0"}, "le train 0 n'est pas sur le réseau", ""},
      {{"place", "0", "2"}, "", "train 0 posé dans le canton 2"},
      {{"place", "3", "4", "80"}, "", "train 3 posé dans le canton 4"},
      {{"place", "4", "4", "120"}, "le canton 4 ne mesure que 100 cm", ""},
      {{"place", "4", "16"}, "attendu : place TRAIN CANTON [POSITION_CM]", ""},
      {{"place", "32", "1"}, "attendu : place TRAIN CANTON [POSITION_CM]", ""},
      {{"remove", "x"}, "attendu : remove TRAIN (0 à 31)", ""},
      {{"status"}, "", "train 0 : canton 2 à 60 cm, queue dans le canton 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    events.clear();
    std::string error;
    EXPECT_TRUE(layout->command(c.words, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(events.empty() ? "" : events.front(), c.event);
  }
  EXPECT_TRUE(has_event("aiguillage 1 : position 0"));
  std::string error;
  EXPECT_FALSE(layout->command({"det", "0", "1", "1"}, error));
}

TEST(VirtualLayoutFile, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"@ lengths\n\ncanton 3 longueur 150\nvoie 2\n", "v.txt, ligne 4 : mot inconnu 'voie'"},
      {"canton 16 longueur 50\n", "v.txt, ligne 1 : numéro de canton attendu au lieu de '16'"},
      {"canton 3 longueur 5\n",
       "v.txt, ligne 1 : nombre de 10 à 100000 attendu après 'longueur' au lieu de '5'"},
      {"canton 3 longueur\n", "v.txt, ligne 1 : nombre manquant après 'longueur'"},
      {"canton 3 150\n", "v.txt, ligne 1 : 'longueur' attendu après le canton"},
      {"canton 3 longueur 150 cm\n", "v.txt, ligne 1 : mot en trop : 'cm'"},
      {"garage 1 longueur 50\n", "v.txt, ligne 1 : le garage 1 n'est pas dans la section #garage"},
      {"garage 32 longueur 50\n",
       "v.txt, ligne 1 : nombre de 0 à 31 attendu après 'garage' au lieu de '32'"},
      {"garage 0 50\n", "v.txt, ligne 1 : 'longueur' attendu après le garage"},
      {"garage 0 longueur 100001\n",
       "v.txt, ligne 1 : nombre de 10 à 100000 attendu après 'longueur' au lieu de '100001'"},
      {"contact in_36 canton 3 10\n",
       "v.txt, ligne 1 : entrée de carte attendue (in_N, N = carte × 100 + 0 à 35 ou 40 à 79) au "
       "lieu de 'in_36'"},
      {"contact det_10 canton 3 10\n",
       "v.txt, ligne 1 : entrée de carte attendue (in_N, N = carte × 100 + 0 à 35 ou 40 à 79) au "
       "lieu de 'det_10'"},
      {"contact in_10 voie 3 10\n", "v.txt, ligne 1 : 'canton' ou 'garage' attendu après 'in_10'"},
      {"contact in_10 garage 2 10\n",
       "v.txt, ligne 1 : le garage 2 n'est pas dans la section #garage"},
      {"contact in_10 canton 3\n", "v.txt, ligne 1 : nombre manquant après '3'"},
      {"contact in_10 canton 3 10 20\n", "v.txt, ligne 1 : mot en trop : '20'"},
      {"\ncontact in_10 canton 3 150\n",
       "v.txt, ligne 2 : le contact est au-delà du canton 3 (100 cm)"},
      {"contact in_10 garage 0 50\ngarage 0 longueur 40\n",
       "v.txt, ligne 1 : le contact est au-delà du garage 0 (40 cm)"},
      {"train 1 depart 50\ngarage 0 longueur 40\n",
       "v.txt, ligne 1 : le départ du train 1 dépasse la longueur du garage 0 (40 cm)"},
      {"train 32 longueur 20\n",
       "v.txt, ligne 1 : nombre de 0 à 31 attendu après 'train' au lieu de '32'"},
      {"train 1\n", "v.txt, ligne 1 : 'longueur' ou 'depart' attendu après le train"},
      {"train 1 longueur 20 couleur 3\n", "v.txt, ligne 1 : mot inconnu 'couleur'"},
      {"train 1 longueur -20\n",
       "v.txt, ligne 1 : nombre de 1 à 1000 attendu après 'longueur' au lieu de '-20'"},
      {"echelle 64\n", "v.txt, ligne 1 : nombre manquant après '64'"},
      {"echelle 0 50\n",
       "v.txt, ligne 1 : nombre de 1 à 255 attendu après 'echelle' au lieu de '0'"},
      {"detection 5\n", "v.txt, ligne 1 : 'inversee' attendu après le canton"},
      {"train 0 depart 80\ncanton 0 longueur 60\n",
       "v.txt, ligne 1 : le départ du train 0 dépasse la longueur du canton 0 (60 cm)"},
      // A stray byte is written out, never sent to the terminal; a Windows-1252 word is shown.
      {"voie\x01\x1b[2J 2\n", "v.txt, ligne 1 : mot inconnu 'voie\\x01\\x1B[2J'"},
      {"c\xF4t\xE9 2\n", "v.txt, ligne 1 : mot inconnu 'côté'"},
      {"canton 3 longueur 50\rvoie\n", "v.txt, ligne 2 : mot inconnu 'voie'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LayoutTrack track;
    track.start_slot[0] = 0;
    track.start_slot[1] = kCantons;  // in siding 0
    track.sidings[0].defined = true;
    track.sidings[0].canton = 4;
    std::string error;
    EXPECT_FALSE(read_layout_overrides(c.text, "v.txt", track, error));
    EXPECT_EQ(error, c.error);
  }
  std::string many;
  for (int k = 0; k <= kTrackContacts; ++k)
    many += "contact in_1 canton 0 " + std::to_string(k) + "\n";
  LayoutTrack full;
  std::string error;
  EXPECT_FALSE(read_layout_overrides(many, "v.txt", full, error));
  EXPECT_EQ(error, "v.txt, ligne 65 : pas plus de 64 contacts");
  LayoutTrack track;
  ASSERT_TRUE(read_layout_overrides(
      "ÉCHELLE 32 40 @ slower\r\ndétection 105 inversée\ntrain 2 d\xE9part 10\n"
      "CONTACT IN_312 canton 3 100\n",
      "v.txt", track, error))
      << error;
  ASSERT_EQ(track.contact_count, 1);
  EXPECT_EQ(track.contacts[0].input, 3 * 80 + 12);
  EXPECT_TRUE(track.cards_used[3]);
  EXPECT_EQ(track.scale_byte, 32);
  EXPECT_EQ(track.scale_cm_s, 40);
  EXPECT_TRUE(track.det_inverted[21]);
  EXPECT_TRUE(track.cards_used[1]);
  EXPECT_EQ(track.start_offset_cm[2], 10);
}

// The file is read as config.txt is: Windows-1252, UTF-8 with or without its mark, UTF-16 either
// way round, any line ends.
TEST(VirtualLayoutFile, EveryEncodingOfConfigTxtReads) {
  const std::string utf8 = "échelle 32 40\r\ndétection 105 inversée\rcanton 2 longueur 70";
  auto utf16 = [&utf8](bool little, bool mark) {
    std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    std::string latin;
    utf8_to_cp1252(utf8, latin);
    for (const char c : latin) {
      const std::string unit = {'\0', c};  // Latin-1 characters: the high byte is 0
      out += little ? std::string{unit[1], unit[0]} : unit;
    }
    return out;
  };
  std::string cp1252;
  utf8_to_cp1252(utf8, cp1252);
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8", utf8},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
      {"Windows-1252", cp1252},
      {"UTF-16 LE with its mark", utf16(true, true)},
      {"UTF-16 BE with its mark", utf16(false, true)},
      {"UTF-16 LE without a mark", utf16(true, false)},
  };
  for (const auto& [encoding, text] : files) {
    SCOPED_TRACE(encoding);
    LayoutTrack track;
    std::string error;
    ASSERT_TRUE(read_layout_overrides(text, "v.txt", track, error)) << error;
    EXPECT_EQ(track.scale_byte, 32);
    EXPECT_TRUE(track.det_inverted[21]);
    EXPECT_EQ(track.length_cm[2], 70);
  }
}

TEST(VirtualLayoutFile, AFolderOfThatNameIsAnError) {
  TempDir dir;
  dir.write("config.txt", "");
  std::filesystem::create_directory(dir.path() / "virtual_layout.txt");
  LayoutTrack track;
  std::string error;
  EXPECT_FALSE(read_layout_track(dir.path(), track, error));
  EXPECT_EQ(error,
            (dir.path() / "virtual_layout.txt").string() + " : c'est un dossier, pas un fichier");
}

TEST(VirtualLayoutFile, APipeOfThatNameIsAnErrorNotAWait) {
  TempDir dir;
  dir.write("config.txt", "");
  ASSERT_EQ(mkfifo((dir.path() / "virtual_layout.txt").c_str(), 0600), 0);
  const int status = status_within(5000, [&dir] {
    LayoutTrack track;
    std::string error;
    return !read_layout_track(dir.path(), track, error) &&
                   error == (dir.path() / "virtual_layout.txt").string() +
                                " : ce n'est pas un fichier ordinaire"
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0) << "-1: the reader waited on the pipe";
}

TEST(VirtualLayoutFile, ConfigurationErrorsAreReportedNotShown) {
  TempDir dir;
  LayoutTrack track;
  std::string error;
  EXPECT_FALSE(read_layout_track(dir.path(), track, error));
  EXPECT_NE(error.find("config.txt"), std::string::npos) << error;
  dir.write("config.txt", "#train\n[\ntrain00 : SHORT c0\n]\n");
  EXPECT_FALSE(read_layout_track(dir.path(), track, error));
  EXPECT_EQ(error, (dir.path() / "config.txt").string() +
                       " : Fichier 'config.txt',  Section #train,  Erreur de description sur la "
                       "ligne :  train00  :  SHORT  c0");
}

}  // namespace
