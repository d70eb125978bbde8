#include "infrastructure/platform/token_vault_factory.h"

#if defined(Q_OS_WIN)
#include "infrastructure/windows/windows_token_vault.h"
#else
#include "infrastructure/linux/secret_service_token_vault.h"
#endif

namespace TokenVaultFactory {

std::unique_ptr<TokenVault> create()
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsTokenVault>();
#else
    return std::make_unique<SecretServiceTokenVault>();
#endif
}

} // namespace TokenVaultFactory
