#pragma once

#include <cstddef>
#include <string>

// Writes a control-definition file of about the given size: a prolog, then nested control
// groups holding controls of every type with their attributes, and comments between them. The
// same size always gives the same bytes.
std::string GenerateDefinitions(size_t nTargetBytes);
