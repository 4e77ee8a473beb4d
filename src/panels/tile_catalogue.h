// The kinds of panel tile (a stretch of track, a turnout, an item of track equipment, a control
// or indicator, or nothing) and one descriptor each: its palette place, the numbers a cell
// stores it by, the editor's checks, its help lines, and how it is drawn, pressed and released.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "panels/panel_state.h"

struct System;
struct TileCtx;
struct Press;

// The 60 kinds of the editor's palette, in the order it draws them, then the cells a hand-edited
// file may hold whose numbers name no kind: one of a known family keeps that family's ground,
// checks and help.
enum class TileKind : uint8_t {
  // Track elements: straight, diagonal, curved, bent through the centre, none, dashed.
  StraightOE,
  StraightNS,
  DiagonalSoNe,
  DiagonalNoSe,
  CurveSE,
  CurveOS,
  CurveNE,
  CurveON,
  BentSoE,
  BentOSe,
  BentNoE,
  BentONe,
  NoTrack,
  BentSoN,
  BentNSe,
  BentNoS,
  BentSNe,
  DashedOE,
  DashedNS,
  // Turnouts: the straight leg, then its branch or, three-way, its two branches.
  TurnoutOeNe,
  TurnoutOeSe,
  ThreeWayNeSe,
  TurnoutOeNo,
  TurnoutOeSo,
  ThreeWayNoSo,
  TurnoutNsNo,
  TurnoutNsNe,
  TurnoutNsSe,
  TurnoutNsSo,
  // Track equipment, on an O-E or an N-S rail; buffer stops by the side of their buffer.
  OccupancyLampOE,
  OccupancyLampNS,
  UncouplerOE,
  UncouplerNS,
  CantonInfoOE,
  CantonInfoNS,
  PassageSensorOE,
  PassageSensorNS,
  OccupancyMarkerOE,
  OccupancyMarkerNS,
  ImposedDirectionOE,
  ImposedDirectionNS,
  BufferStopE,
  BufferStopO,
  BufferStopN,
  BufferStopS,
  SignalOE,
  SignalNS,
  Clock,
  // Controls and indicators.
  PushButton,
  Switch,
  RouteButton,
  FourLamps,
  TwoLamps,
  OneLamp,
  Text,
  TextAndValue,
  ScreenJump,
  ServoCommand,
  MultiFunction,
  Empty,
  // Off the palette.
  StrayTrack,
  StrayTurnout,
  StrayEquipment,
  StrayControl,
  Unknown,
};
constexpr int kTileKinds = 60;

enum class TileFamily : uint8_t { None, Track, Turnout, Equipment, Control };

// The numbers a cell's first field and config_tco.txt store the families by.
enum StoredFamily : int8_t {
  FAMILY_EMPTY = -1,
  FAMILY_TRACK = 0,
  FAMILY_TURNOUT = 1,
  FAMILY_CONTROL = 2,
  FAMILY_EQUIPMENT = 3,
};

// What the editor checks a field against before placing a tile.
enum class FieldRule : uint8_t {
  None,
  CantonOrSiding,
  Canton,
  SecondaryTrack,
  Turnout,
  Variable,
  ServoSetpoint,
};
// The rule of each checked field, in the order they are checked: CANT, #1, #2, V1..V4.
constexpr int kRuledFields = 7;
using TileRules = std::array<FieldRule, kRuledFields>;

// The points where a tile's track leaves it and a canton boundary may show: the middle of its
// left (O) and top (N) edges, and its top-left (NO) and bottom-left (SO) corners.
enum TileExit : uint8_t { kExitO = 1, kExitN = 2, kExitNO = 4, kExitSO = 8 };

struct TileDescriptor {
  TileKind kind = TileKind::Unknown;
  TileFamily family = TileFamily::None;
  // The two numbers that store the kind in a cell's first fields and in config_tco.txt.
  int8_t stored_family = FAMILY_EMPTY;
  int8_t stored_variant = -1;
  // Place in the editor's palette, column and row counted from 1; 0 off the palette.
  int8_t column = 0;
  int8_t row = 0;
  bool vertical = false;  // its rail runs N-S
  uint8_t exits = 0;      // TileExit bits
  TileRules rules{};
  std::span<const char* const> help{};
  void (*draw)(TileCtx& c) = nullptr;  // past the ground; null draws nothing more
  // A left and a right press in run mode; null does nothing.
  void (*press)(const Press& p) = nullptr;
  void (*right_press)(const Press& p) = nullptr;
  // A left release over the tile, ending a selection from `place` (its CANT); null: the
  // release counts as one outside any tile.
  void (*release)(System& sys, int32_t place) = nullptr;
};

// The palette's 60 kinds.
std::span<const TileDescriptor> tile_kinds();
const TileDescriptor& tile_of(TileKind kind);
// The kind a cell holds, by the numbers stored in it.
const TileDescriptor& tile_of(const TcoCell& cell);
const TileDescriptor& tile_of(int family, int variant);
// Makes a cell hold a kind (the other fields stay).
void set_tile_kind(TcoCell& cell, TileKind kind);
// Makes a cell empty by its family number alone: the other fields, the variant number included,
// stay as they were.
void set_empty_family(TcoCell& cell);
// The track element a track tile's #1 adds as secondary track (#1 % 100, 0..16), or null.
const TileDescriptor* secondary_track(int p1);
