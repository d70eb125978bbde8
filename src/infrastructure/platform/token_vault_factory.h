#pragma once

#include "core/attendance/token_vault.h"

#include <memory>

namespace TokenVaultFactory {

// The platform's keeper of the access token.
std::unique_ptr<TokenVault> create();

} // namespace TokenVaultFactory
