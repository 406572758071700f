#include "game/shell/DisplayMonsterData.h"
