#pragma once

#include <map>
#include <utility>

#include "platform/core/CString.h"

class CWnd;
class CControlModel;

// A new window object of one platform control class, without a platform window yet; the caller
// owns it.
using WndFactory = CWnd* (*)();
// A new, default-constructed control model; the caller owns it.
using ModelFactory = CControlModel* (*)();

// Maps a control type name to the factories of its window object and its model. Names are
// exact and case-sensitive: "button" is not "Button".
class CControlTypeRegistry
{
public:
    // Registers the twelve control types.
    CControlTypeRegistry();
    ~CControlTypeRegistry();
    CControlTypeRegistry(const CControlTypeRegistry&) = delete;
    CControlTypeRegistry& operator=(const CControlTypeRegistry&) = delete;

    // False, leaving the first registration in place, when the name is taken.
    bool Register(const CString& strType, WndFactory pfnWnd, ModelFactory pfnModel);
    // Null for a name that is not registered.
    CWnd* NewWnd(const CString& strType) const;
    CControlModel* NewModel(const CString& strType) const;
    // The factory NewModel calls for the name; null for a name that is not registered. A name
    // registered by the constructor always has the same factory, in every registry.
    ModelFactory FindModelFactory(const CString& strType) const;

private:
    struct NameLess
    {
        bool operator()(const CString& a, const CString& b) const { return CompareNames(a, b) < 0; }
    };
    std::map<CString, std::pair<WndFactory, ModelFactory>, NameLess> m_entries;
};
