// The canton direction rules of #selectif (screens 32-34), 32 rules a page.
#pragma once

#include "model/screens.h"

extern const ScreenRow kSelectifScreenRow;
