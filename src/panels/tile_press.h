// What a press on a tile works with, and the press and release entry points of the tiles that
// answer the mouse in run mode (panel_interaction.cpp); the tile catalogue names them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "panels/panel_state.h"

struct System;
struct TileDescriptor;

// A press on a tile: its cell, the window pixel pressed, and its kind.
struct Press {
  System& sys;
  TcoCell& cell;
  int panel;
  int x;  // window pixels
  int y;
  const TileDescriptor& tile;

  int32_t f(int field) const { return cell.f[static_cast<size_t>(field)]; }
  int column() const { return x / kCellPixels; }
  int row() const { return y / kCellPixels; }
};

void press_switch(const Press& p);
void press_servo(const Press& p);
void press_push_button(const Press& p);
void press_multi_function(const Press& p);
void press_route(const Press& p);
void press_clock(const Press& p);
void press_turnout(const Press& p);
void press_three_way(const Press& p);
void press_screen_jump(const Press& p);
void press_imposed_direction(const Press& p);
void press_siding_information(const Press& p);
void press_occupancy_lamp(const Press& p);

// The right button on a route button.
void right_press_route(const Press& p);

// A left release on an occupancy lamp naming `place`: the end of a drag from the selection's
// source, or of a press on a siding.
void release_on_lamp(System& sys, int32_t place);
