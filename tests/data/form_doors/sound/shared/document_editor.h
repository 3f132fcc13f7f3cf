#include <QLabel>

#include "core/editor_state.h"
#include "forms/shared/status_control.h"
