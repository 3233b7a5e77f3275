#pragma once

#include "tools/packer/Variables.h"

namespace packer {

/// The value of an expression over the numeric variables.
double evaluate(std::string_view expression, const Variables& variables);

} // namespace packer
