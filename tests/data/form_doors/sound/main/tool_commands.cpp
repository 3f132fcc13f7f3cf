#include "forms/main/main_views.h"
#include "forms/rgb/rgb_window.h"
