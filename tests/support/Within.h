// Waits of the tests, bounded by time on the monotonic clock and never by a
// count of turns: on a loaded machine a turn may be short while the process
// waited for is slow to start, so a count runs out before it. A bound is
// only reached when what is awaited never comes, so it is generous.
#pragma once
#include <poll.h>

#include <chrono>

// How long a wait lasts at most, by default: what takes milliseconds alone
// may take seconds beside a busy machine, under a sanitizer or an emulator.
constexpr int PATIENCE_MS = 60000;

// Calls `step` (which may itself wait a little, as a frame waits for input)
// until `done` holds or `boundMs` have passed; whether `done` held.
template <class Done, class Step>
bool within(int boundMs, Done done, Step step)
{
	using Clock = std::chrono::steady_clock;
	Clock::time_point end = Clock::now() + std::chrono::milliseconds(boundMs);
	while (!done()) {
		if (Clock::now() >= end)
			return done();
		step();
	}
	return true;
}

// Looks every 10 ms until `done` holds, for at most `boundMs`.
template <class Done>
bool within(int boundMs, Done done)
{
	return within(boundMs, done, [] { poll(nullptr, 0, 10); });
}
