// Fuzz target: the front end's settings file.
//
// Whatever the run folder's ".settings" holds, reading it must give sound
// settings (a minimum length of 1 to 9, a list name that can only be a file
// of the list folder), and writing those back and reading them again must
// give the same settings.
//
// Input: the file's bytes.
#include "../finder/Settings.cpp"

#include <cstdint>
#include <cstdlib>
#include <string>

static std::string folder()
{
	static std::string made = [] {
		char name[] = "/tmp/fuzz-settings-XXXXXX";
		if (!mkdtemp(name))
			abort();
		return std::string(name);
	}();
	return made;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	std::string path = folder() + "/.settings";
	FILE *out = fopen(path.c_str(), "wb");
	if (!out || fwrite(data, 1, size, out) != size || fclose(out) != 0)
		abort();
	Settings s = loadSettings(path);
	if (s.minLength < 1 || s.minLength > MIN_LENGTH_MOST)
		abort();
	if (s.list != DEFAULT_LIST && !isListName(s.list))
		abort();
	if (!saveSettings(s, path) || loadSettings(path) != s)
		abort();
	return 0;
}
