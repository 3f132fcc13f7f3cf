#  include "../main/command_host.h"
