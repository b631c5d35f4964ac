#pragma once

#include "platform/core/WinDefs.h"

struct AcceleratorTableDef;

// Accelerator tables, and the keys a frame takes from the keyboard with them. A table is the
// resource table of its number; its handle names the table, so a handle stays valid for as long
// as the resources hold the table.
class CAccelerators
{
public:
    // Sends the command of a matching entry of hAccel to hTarget if the command is enabled
    // there. True when an entry matched, enabled or not: a matched key is used up, and so is
    // the character that the key would type.
    static bool Translate(HWND hTarget, HACCEL hAccel, const MSG* pMsg);
    // A key-down that a frame used: the character that follows while the key is still down
    // is part of it and must not type. Returns bKeyDownUsed, and remembers such a key-down.
    static bool UseKey(const MSG* pMsg, bool bKeyDownUsed);
    // True for the character of the key-down used last (and forgets that key-down).
    static bool IsCharOfUsedKey(const MSG* pMsg);

private:
    // The key whose key-down a frame used last, as the keyboard's translation state.
    static UINT s_nUsedKey;
};

HACCEL LoadAccelerators(UINT nIdTable);
HACCEL LoadAccelerators(HINSTANCE hInstance, UINT nIdTable);
// The table a handle names; null for a handle that names none.
const AcceleratorTableDef* AcceleratorTableOf(HACCEL hAccel);
