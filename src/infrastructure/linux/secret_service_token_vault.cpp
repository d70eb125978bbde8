#include "infrastructure/linux/secret_service_token_vault.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString kPrefix = QStringLiteral("secret-service:");
// One user is signed in at a time, so one entry holds the token.
const QString kEntry = QStringLiteral("attendance_access_token");

struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template<typename JobType>
using JobPointer = std::unique_ptr<JobType, JobDeleter>;

template<typename JobType>
JobPointer<JobType> makeJob(const QString &service, const QString &entry)
{
    JobPointer<JobType> job(new JobType(service));
    job->setAutoDelete(false);
    job->setKey(entry);
    return job;
}

// Starts the job and waits for it without blocking the event loop.
QCoro::Task<> run(QKeychain::Job &job)
{
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

[[noreturn]] void unavailable(const QKeychain::Job &job)
{
    throw TokenVaultUnavailable(QStringLiteral("The Secret Service is not available: ") + job.errorString());
}

} // namespace

SecretServiceTokenVault::SecretServiceTokenVault(QString service)
    : _service(std::move(service))
{
}

bool SecretServiceTokenVault::isProtectedForm(const QString &stored) const
{
    return stored.startsWith(kPrefix);
}

QCoro::Task<QString> SecretServiceTokenVault::protect(QString token)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(_service, kEntry);
    job->setTextData(token);
    co_await run(*job);
    if (job->error() != QKeychain::NoError) {
        unavailable(*job);
    }
    co_return kPrefix + kEntry;
}

QCoro::Task<std::optional<QString>> SecretServiceTokenVault::unprotect(QString stored)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(_service, stored.mid(kPrefix.size()));
    co_await run(*job);
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        unavailable(*job);
    }
    co_return job->textData();
}

QCoro::Task<> SecretServiceTokenVault::discard(QString stored)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(_service, stored.mid(kPrefix.size()));
    co_await run(*job);
}
