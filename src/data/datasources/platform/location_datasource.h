#pragma once

#include <QCoro/QCoroTask>

#include <optional>

struct GeoCoordinates {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoCoordinates &) const = default;
};

// The computer's position, for the attendance actions that must send one.
class LocationDataSource {
public:
    virtual ~LocationDataSource() = default;

    // None when the location service is off, the permission is missing, or no position came;
    // never raises.
    virtual QCoro::Task<std::optional<GeoCoordinates>> getCurrentCoordinates() = 0;
    // Gets a first position ready in the background (asking for permission once where the
    // platform asks); never raises.
    virtual void warmUp() = 0;
};
