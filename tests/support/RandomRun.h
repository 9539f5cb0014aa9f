#pragma once

// What the randomised tests share: the seed and length of a run, taken from
// the environment when given there and printed so that a failing run can be
// replayed, and a small generator whose sequence is the same on every
// machine and standard library (std::uniform_int_distribution is not).
//
//   STREVONA_SEED=<seed>     replays the run of that seed
//   STREVONA_EVENTS=<count>  sets its length

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

struct TRandomRun {
    std::uint64_t Seed;
    long long Events;
};

inline TRandomRun RandomRunFromEnvironment(const char* test, long long defaultEvents)
{
    TRandomRun run { 0, defaultEvents };
    if (const char* seed = std::getenv("STREVONA_SEED"); seed && *seed)
        run.Seed = std::strtoull(seed, nullptr, 10);
    else
        run.Seed = (static_cast<std::uint64_t>(std::random_device {}()) << 32) ^ std::random_device {}();
    if (const char* events = std::getenv("STREVONA_EVENTS"); events && *events)
        run.Events = std::strtoll(events, nullptr, 10);
    std::cout << test << ": seed " << run.Seed << ", " << run.Events
              << " events (replay with STREVONA_SEED=" << run.Seed << " STREVONA_EVENTS=" << run.Events << ")"
              << std::endl;
    return run;
}

class TRandom {
public:
    explicit TRandom(std::uint64_t seed)
        : FEngine(seed)
    {
    }

    // A number in 0..count-1.
    int Below(int count) { return static_cast<int>(FEngine() % static_cast<std::uint64_t>(count)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937_64 FEngine;
};

// The last few steps of a run, for the message of a failure.
class TRecentSteps {
public:
    void Add(long long index, std::string step)
    {
        std::ostringstream line;
        line << "  #" << index << " " << step << "\n";
        FSteps.push_back(line.str());
        if (FSteps.size() > 12)
            FSteps.pop_front();
    }

    std::string Text() const
    {
        std::string text = "last steps:\n";
        for (const auto& step : FSteps)
            text += step;
        return text;
    }

private:
    std::deque<std::string> FSteps;
};
