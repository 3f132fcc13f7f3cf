#include "forms/shared/key_board.h"
#include "forms/common/fonts.h"
