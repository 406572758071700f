#include "game/shell/DisplayCharacterData.h"
