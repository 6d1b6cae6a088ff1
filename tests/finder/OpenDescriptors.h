// How many descriptors the test process has open: a run that leaks one
// shows as a count that grew.
#pragma once

#include <filesystem>

inline int openDescriptorCount()
{
	int n = 0;
	for (auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
		(void)entry;
		n++;
	}
	return n;
}
