/*
 * Gives every caller the same resource tables, made on first use.
 */
#include "platform/frames/Resources.h"

#include "platform/core/CNeverDestroyed.h"

CResources& CResources::Instance()
{
    static CNeverDestroyed<CResources> resources;
    return *resources;
}
