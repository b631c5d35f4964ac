#pragma once

#include "platform/core/CString.h"

// Cuts the source into the pieces between occurrences of the separator, in order. The list is
// emptied first; empty pieces are dropped; an empty separator gives the whole source as the one
// piece. The separator is looked for at every byte offset.
void SplitString(const CString& source, const CString& separator, CStringList& pieces);
