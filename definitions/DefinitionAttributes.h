#pragma once

#include "definitions/DefinitionValues.h"
#include "platform/core/CString.h"

class CControlModel;
class CControlTypeRegistry;
class CXmlDocument;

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
