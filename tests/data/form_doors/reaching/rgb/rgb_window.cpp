#include "forms/rgb/rgb_window.h"
#include "forms/main/main_window.h"
