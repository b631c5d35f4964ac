#include "platform/StandardClasses.h"

void RegisterDialogClass() {}
