/*
 * Defines the web view registration with an empty body: calling it registers nothing.
 */
#include "platform/StandardClasses.h"

void RegisterWebViewClass() {}
