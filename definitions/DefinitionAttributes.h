#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/CString.h"

class CControlModel;
class CControlTypeRegistry;
class CXmlDocument;

// How the attribute values of a definition file become model properties. Every parser takes the
// decoded value; an empty value means the attribute is absent, and the model keeps its default.

// True when the whole value is "true" in any mix of letter case; any other non-empty value is
// false (" true", "1" and "yes" included).
std::optional<bool> ParseBool(std::string_view strValue);

// Read as atoi reads it: white space skipped, an optional sign, then decimal digits up to the
// first other character ("abc" gives 0, "12px" 12). A value beyond the 32-bit range gives the
// nearest limit.
std::optional<int> ParseInt(std::string_view strValue);

// Both values by the integer rule, and only when both are non-empty.
std::optional<std::pair<int, int>> ParseIntPair(std::string_view strFirst,
                                                std::string_view strSecond);

// The value split at "|" into items, blanks kept and empty pieces dropped. False, with the list
// left alone, for an empty value; true otherwise, even when no item results.
bool ParseItems(std::string_view strValue, CStringList& items);

// Reads one control element, on which the document stands, into a new model made by the
// registry; the caller owns the model. Null when the registry makes no model of the type.
using ElementReader = CControlModel* (*)(CXmlDocument& document, CControlTypeRegistry& registry);

// Name, Visible, Enabled, ReadOnly, location and size, in this order.
void ReadCommonAttributes(const CXmlDocument& document, CControlModel& model);

CControlModel* ReadButton(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadCheckBox(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadComboBox(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadGroupBox(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadIpAddress(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadLabel(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadListBox(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadRadioButton(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadSpinButton(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadTextBox(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadTrackBar(CXmlDocument& document, CControlTypeRegistry& registry);
CControlModel* ReadWebBrowser(CXmlDocument& document, CControlTypeRegistry& registry);
