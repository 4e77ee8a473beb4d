// The tile catalogue: every kind stored in a cell and found again by its numbers, one palette
// place each, the cells whose numbers name no kind, and the secondary track a track's #1 names.
#include "panels/tile_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(TileCatalogue, EveryKindIsFoundAgainByTheNumbersItIsStoredBy) {
  std::set<std::pair<int, int>> places;
  std::set<std::pair<int, int>> numbers;
  for (const TileDescriptor& k : tile_kinds()) {
    const int index = static_cast<int>(&k - tile_kinds().data());
    TcoCell cell;
    cell.f[CELL_CANT] = 7;
    set_tile_kind(cell, k.kind);
    EXPECT_EQ(tile_of(cell).kind, k.kind) << index;
    EXPECT_EQ(&tile_of(k.kind), &k) << index;
    EXPECT_EQ(cell.f[CELL_CANT], 7) << index;
    EXPECT_TRUE(places.insert({k.column, k.row}).second) << index;
    EXPECT_TRUE(numbers.insert({k.stored_family, k.stored_variant}).second) << index;
    EXPECT_TRUE(k.column >= 1 && k.column <= 8 && k.row >= 1 && k.row <= 8) << index;
  }
  EXPECT_EQ(places.size(), static_cast<size_t>(kTileKinds));
}

// A hand-edited file may hold numbers that name no kind: a known family keeps its own kind of
// stray, which has no palette place, draws nothing and answers no press.
struct StrayCase {
  int family, variant;
  TileKind kind;
};

const StrayCase kStrays[] = {
    {0, 19, TileKind::StrayTrack},     {0, -1, TileKind::StrayTrack},
    {1, 10, TileKind::StrayTurnout},   {2, 11, TileKind::StrayControl},
    {3, 19, TileKind::StrayEquipment}, {3, 1000, TileKind::StrayEquipment},
    {4, 0, TileKind::Unknown},         {-2, 3, TileKind::Unknown},
};

TEST(TileCatalogue, NumbersThatNameNoKindGiveTheirFamilysStray) {
  for (const StrayCase& c : kStrays) {
    const TileDescriptor& t = tile_of(c.family, c.variant);
    EXPECT_EQ(t.kind, c.kind) << c.family << "/" << c.variant;
    EXPECT_EQ(t.column, 0);
    EXPECT_EQ(t.draw, nullptr);
    EXPECT_EQ(t.press, nullptr);
  }
  // The empty family is the empty cell whatever its variant number.
  EXPECT_EQ(tile_of(-1, 7).kind, TileKind::Empty);
}

TEST(TileCatalogue, EmptyingByTheFamilyKeepsTheVariantNumber) {
  TcoCell cell;
  set_tile_kind(cell, TileKind::ServoCommand);
  const int32_t variant = cell.f[CELL_VARIANT];
  set_empty_family(cell);
  EXPECT_EQ(tile_of(cell).kind, TileKind::Empty);
  EXPECT_EQ(cell.f[CELL_VARIANT], variant);
}

// #1 % 100 names a track element 0..16 drawn as secondary track; #1 / 100 is a bridge.
TEST(TileCatalogue, ATracksFirstParameterNamesItsSecondaryTrack) {
  const struct {
    int p1;
    const TileDescriptor* track;
  } kCases[] = {
      {-1, nullptr},
      {0, &tile_of(TileKind::StraightOE)},
      {305, &tile_of(TileKind::CurveOS)},
      {16, &tile_of(TileKind::BentSNe)},
      {812, &tile_of(TileKind::NoTrack)},
      {17, nullptr},  // the dashed tracks are no secondary track
      {918, nullptr},
  };
  for (const auto& c : kCases) EXPECT_EQ(secondary_track(c.p1), c.track) << c.p1;
}

}  // namespace
