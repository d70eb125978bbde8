#include "infrastructure/platform/token_vault_factory.h"

#if defined(Q_OS_WIN)
#error "The Windows token vault (per-user data protection) is not part of this build yet."
#else
#include "infrastructure/linux/secret_service_token_vault.h"
#endif

namespace TokenVaultFactory {

std::unique_ptr<TokenVault> create()
{
    return std::make_unique<SecretServiceTokenVault>();
}

} // namespace TokenVaultFactory
