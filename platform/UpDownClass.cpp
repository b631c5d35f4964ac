/*
 * Defines the up-down registration with an empty body: calling it registers nothing.
 */
#include "platform/StandardClasses.h"

void RegisterUpDownClass() {}
