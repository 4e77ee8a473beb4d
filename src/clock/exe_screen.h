// The external-action list (screens 45-47): the texts of #exe, and the click that starts one.
#pragma once

#include "model/screens.h"

extern const ScreenRow kExeScreenRow;
