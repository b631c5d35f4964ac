/*
 * Defines the trackbar registration with an empty body: calling it registers nothing.
 */
#include "platform/StandardClasses.h"

void RegisterTrackbarClass() {}
