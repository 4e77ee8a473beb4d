// The canton records (screens 28, 29): the canton table's columns, two cards a page.
#pragma once

#include "model/screens.h"

extern const ScreenRow kCantonScreenRow;
