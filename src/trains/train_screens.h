// The train lists: characteristics with their editing dialogs and the command state (screens
// 8, 57), and trains to cantons with the placing of a lost train (9, 58).
#pragma once

#include "model/screens.h"

extern const ScreenRow kTrainScreenRow;
extern const ScreenRow kTrainCantonScreenRow;
