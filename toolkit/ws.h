// What the game and its windows include: the whole toolkit interface.
#pragma once

#include "WSCbase.h"
#include "WSCvariant.h"
#include "WSDappDev.h"
#include "WSNames.h"
