#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/auth/auth_state.h"

class AttendanceAuthStorage;

// The sign-in state of the process. A sign-in kept from an earlier run counts at once, so a
// restart goes straight to the dashboard.
class AuthCubit : public Cubit<AuthState> {
    Q_OBJECT

public:
    explicit AuthCubit(const AttendanceAuthStorage &storage, QObject *parent = nullptr);
};
