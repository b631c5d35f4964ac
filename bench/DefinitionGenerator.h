#pragma once

#include <cstddef>
#include <string>

// Writes a control-definition file of about the given size: a prolog, then nested control
// groups (each group's child groups before its controls, as the loader reads them)
// holding controls of every type with their attributes, and comments between them. The
// same size always gives the same bytes.
std::string GenerateDefinitions(size_t nTargetBytes);
// The same kind of file holding exactly the given number of controls.
std::string GenerateDefinitionsWithControls(size_t nControls);
