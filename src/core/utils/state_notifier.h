#pragma once

#include <QObject>

// The non-template half of every state holder: Qt signals cannot live in a class template.
class StateNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged();
};
