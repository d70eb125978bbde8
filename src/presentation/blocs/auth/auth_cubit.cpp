#include "presentation/blocs/auth/auth_cubit.h"

#include "core/attendance/attendance_auth_storage.h"

AuthCubit::AuthCubit(const AttendanceAuthStorage &storage, QObject *parent)
    : Cubit<AuthState>(AuthInitial{}, parent)
{
    if (storage.isConfigured()) {
        emit(AuthAuthenticated{});
    } else {
        emit(AuthUnauthenticated{});
    }
}
