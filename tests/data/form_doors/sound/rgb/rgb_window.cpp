#include "forms/common/form_look.h"
#include "forms/shared/document_editor.h"
#include "platform/domain/x.h"
