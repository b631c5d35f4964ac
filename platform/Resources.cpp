/*
 * Creates the shared CResources at first use and never deletes it, so it outlasts static
 * destruction.
 */
#include "platform/Resources.h"

CResources& CResources::Instance()
{
    static CResources* resources = new CResources;
    return *resources;
}
