#pragma once

// The base class of every error the platform reports to the operator: its
// message is what the application's exception display shows.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
    {
    }
};
