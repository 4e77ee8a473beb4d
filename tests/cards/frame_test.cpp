// The command frame byte by byte: header and trailer, canton speeds, outputs, LED groups, servos,
// and manual values in place of the bus.
#include <gtest/gtest.h>

#include "cards/card_exchange.h"
#include "model/system.h"
#include "tools/sim/recording_host.h"

namespace {

// Both helpers read the fixture's own System; build returns a reference into card `card`'s command
// buffer in sys.cardlink, so a later build of the same card changes what every earlier reference
// shows.
struct FrameTest : ::testing::Test {
  const std::array<uint8_t, kCommandBytes>& build(int card) {
    build_command(sys, card);
    return sys.cardlink.links[static_cast<size_t>(card)].command;
  }
  // Bit `b` counts from the least significant bit, so bit(f, 18, 3) tests mask 0x08 of byte 18.
  static bool bit(const std::array<uint8_t, kCommandBytes>& f, int byte, int b) {
    return (f[static_cast<size_t>(byte)] >> b) & 1;
  }
  RecordingHost host;
  System sys{host};
};

// Only byte 0 depends on the card, as 16 × card + 1: card 0 gives 1 and card 3 gives 49. Bytes 1
// and 51 to 54 are the same fixed values for every card.
TEST_F(FrameTest, HeaderAndTrailerNameTheCard) {
  for (int card = 0; card < kCards; ++card) {
    const auto& f = build(card);
    EXPECT_EQ(f[0], 16 * card + 1);
    EXPECT_EQ(f[1], 0x08);
    EXPECT_EQ(f[51], 0x12);
    EXPECT_EQ(f[52], 0x34);
    EXPECT_EQ(f[53], 0x56);
    EXPECT_EQ(f[54], 0x00);
  }
}

TEST_F(FrameTest, CantonSpeedsAndDirections) {
  // Each case gives the expected frame position: the speed byte is 2 + canton, and the direction
  // bit is canton % 8 of byte 18 for cantons 0 to 7 or byte 19 for cantons 8 to 15.
  struct Case {
    int canton;  // index on card 1
    int speed;
    int inverted;
    int speed_byte;
    int dir_byte;
    int dir_bit;
    bool forward;
  };
  // The direction bit is 1 for a speed of 0 or more, and wiring inversion flips it: canton 0 at
  // -40 gives 0, canton 1 at -40 inverted gives 1, and canton 15 at 64 inverted gives 0.
  const Case cases[] = {
      {0, -40, 0, 2, 18, 0, false}, {1, -40, 1, 3, 18, 1, true},   {7, 0, 0, 9, 18, 7, true},
      {8, 12, 0, 10, 19, 0, true},  {15, 64, 1, 17, 19, 7, false},
  };
  for (const Case& c : cases) {
    // The canton tables are indexed across all cards, 16 per card, so card 1's cantons start at
    // slot 16.
    sys.cantons.Vit_reel[static_cast<size_t>(16 + c.canton)] = c.speed;
    sys.io.canton_inverted[static_cast<size_t>(16 + c.canton)] = c.inverted;
  }
  const auto& f = build(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canton);
    EXPECT_EQ(f[static_cast<size_t>(c.speed_byte)], std::abs(c.speed));
    EXPECT_EQ(bit(f, c.dir_byte, c.dir_bit), c.forward);
  }
  // The emergency stop zeroes every speed byte but leaves the directions alone.
  sys.ticks.arret_urg_state = 1;
  // `stopped` refers to the same buffer as `f`, so this test reads only the latest build.
  const auto& stopped = build(1);
  for (int i = 2; i < 18; ++i) EXPECT_EQ(stopped[static_cast<size_t>(i)], 0) << i;
  for (const Case& c : cases) EXPECT_EQ(bit(stopped, c.dir_byte, c.dir_bit), c.forward);
}

// Card 3's outputs begin at kOutPerCard × 3. Bytes 20 to 27 carry outputs 0 to 23 in order, then
// 40 to 79 from byte 23. So output 40 lands in byte 23 bit 0 and output 79 in byte 27 bit 7.
TEST_F(FrameTest, OutputsSkip24To39) {
  for (int i = 0; i < kOutPerCard; ++i) sys.io.out[static_cast<size_t>(kOutPerCard * 3 + i)] = 1;
  const auto& all = build(3);
  for (int b = 20; b < 28; ++b) EXPECT_EQ(all[static_cast<size_t>(b)], 0xFF) << b;
  sys.io.out.fill(0);
  struct Case {
    int output, byte, bit;
  };
  const Case cases[] = {{0, 20, 0}, {9, 21, 1}, {23, 22, 7}, {40, 23, 0}, {63, 25, 7}, {79, 27, 7}};
  for (const Case& c : cases) {
    sys.io.out.fill(0);
    sys.io.out[static_cast<size_t>(kOutPerCard * 3 + c.output)] = 1;
    const auto& f = build(3);
    for (int b = 20; b < 28; ++b) {
      EXPECT_EQ(f[static_cast<size_t>(b)], b == c.byte ? 1 << c.bit : 0) << c.output << " " << b;
    }
  }
  for (int i = 24; i < 40; ++i) sys.io.out[static_cast<size_t>(kOutPerCard * 3 + i)] = 1;
  sys.io.out[static_cast<size_t>(kOutPerCard * 3 + 79)] = 0;
  const auto& none = build(3);
  for (int b = 20; b < 28; ++b) EXPECT_EQ(none[static_cast<size_t>(b)], 0) << b;
}

TEST_F(FrameTest, LedGroupsMapEachLed) {
  struct Case {
    int led, byte, bit;  // byte within the six-byte group
  };
  // The order is not linear. LEDs 8 to 11 share byte 2 with LEDs 20 to 23, so LED 11 is byte 2 bit
  // 3 and LED 23 is byte 2 bit 7.
  const Case cases[] = {{0, 0, 0},  {7, 0, 7},  {8, 2, 0},  {11, 2, 3}, {12, 1, 0}, {19, 1, 7},
                        {20, 2, 4}, {23, 2, 7}, {24, 3, 0}, {32, 5, 0}, {36, 4, 0}, {47, 5, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.led);
    sys.io.led.fill(0);
    // Every other LED is set blinking so that its steady bit stays 0. Only the LED under test may
    // then set a bit in the lit group (bytes 28 to 33), the steady group (34 to 39) or the phase
    // group (40 to 45).
    sys.io.led_cli.fill(1);
    sys.io.led_phase.fill(0);
    const size_t slot = static_cast<size_t>(kLedPerCard + c.led);  // card 1
    sys.io.led[slot] = 1;
    sys.io.led_cli[slot] = 0;
    sys.io.led_phase[slot] = 1;
    const auto& f = build(1);
    for (int b = 0; b < 6; ++b) {
      const int expected = b == c.byte ? 1 << c.bit : 0;
      EXPECT_EQ(f[static_cast<size_t>(28 + b)], expected) << "lit " << b;
      EXPECT_EQ(f[static_cast<size_t>(34 + b)], expected) << "steady " << b;
      EXPECT_EQ(f[static_cast<size_t>(40 + b)], expected) << "phase " << b;
    }
  }
}

// LED 10 sits in group byte 2, bit 2. It is lit and blinking, so its steady bit is clear; with
// phase 0 its phase bit is clear too.
TEST_F(FrameTest, Led10LitBlinkingNormalPhase) {
  sys.io.led[10] = 1;
  sys.io.led_cli[10] = 1;
  const auto& f = build(0);
  EXPECT_TRUE(bit(f, 30, 2));
  EXPECT_FALSE(bit(f, 36, 2));
  EXPECT_FALSE(bit(f, 42, 2));
  EXPECT_EQ(f[34], 0xFF);  // every other LED is steady
}

// The frame carries position / 4 in byte 46 + servo, with card 1's servos starting at slot 5. So
// 1023 gives 255, 512 gives 128 and 3 truncates to 0.
TEST_F(FrameTest, ServosSendPositionOverFour) {
  sys.io.srv_pos[5 + 2] = 1023;  // card 1, servo 2
  sys.io.srv_pos[5 + 0] = 512;
  sys.io.srv_pos[5 + 4] = 3;
  const auto& f = build(1);
  EXPECT_EQ(f[48], 255);
  EXPECT_EQ(f[46], 128);
  EXPECT_EQ(f[50], 0);
}

// Each manual flag makes the manual value win over the bus value. Canton 3 sends |-10| = 10 in
// byte 5 with its direction bit clear, and the 30 in Vit_reel is ignored.
TEST_F(FrameTest, ManualValuesReplaceTheBus) {
  sys.cantons.Vit_reel[3] = 30;
  sys.io.canton_man_flag[3] = 1;
  sys.io.canton_man_speed[3] = -10;
  sys.io.out[5] = 1;
  sys.io.out_man_flag[5] = 1;
  sys.io.out_man[5] = 0;
  sys.io.out_man_flag[6] = 1;
  sys.io.out_man[6] = 1;
  sys.io.led[1] = 1;
  sys.io.led_man_flag[1] = 1;
  sys.io.led_cli_man[1] = 1;
  sys.io.led_phase_man[1] = 1;
  sys.io.srv_pos[1] = 1000;
  sys.io.srv_man_flag[1] = 1;
  sys.io.srv_man[1] = 17;
  const auto& f = build(0);
  EXPECT_EQ(f[5], 10);
  EXPECT_FALSE(bit(f, 18, 3));
  // Output 5 is forced off although out[5] is 1, and output 6 is forced on, so byte 20 holds only
  // bit 6.
  EXPECT_EQ(f[20], 1 << 6);
  EXPECT_FALSE(bit(f, 28, 1));  // the manual LED is off, blinking, phase inverted
  EXPECT_FALSE(bit(f, 34, 1));
  EXPECT_TRUE(bit(f, 40, 1));
  // The manual servo value 17 goes out undivided, unlike srv_pos, which is divided by four.
  EXPECT_EQ(f[47], 17);
}

}  // namespace
