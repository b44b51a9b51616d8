#include <SDL.h>

#include "high/High.h"
