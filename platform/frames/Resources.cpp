#include "platform/frames/Resources.h"

CResources& CResources::Instance()
{
    static CResources* resources = new CResources;
    return *resources;
}
