/*
 * Defines the tree view registration with an empty body: calling it registers nothing.
 */
#include "platform/StandardClasses.h"

void RegisterTreeViewClass() {}
