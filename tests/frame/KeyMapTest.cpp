// Key maps: what each shipped map gives, that every one can quit and reads
// back from its own keys file, a keys file with bad lines and one that
// would leave no way to quit, the input-device samples and the order of
// the choice, and the keys file written without losing the player's.
//
// 64-bit file numbers on 32-bit machines too: otherwise readdir fails on a
// file whose inode number does not fit 32 bits (armhf under qemu).
#define _FILE_OFFSET_BITS 64

#include "frame/KeyMap.h"
#include "SdlFixture.h"
#include "files/WholeFile.h"

#include <cerrno>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class KeyMapTest : public SdlTest {
protected:
	KeyMap shipped(const char *name)
	{
		KeyMap map;
		EXPECT_TRUE(shippedKeyMap(name, map)) << name;
		return map;
	}
	std::string text(const std::string &name, const std::string &body)
	{
		std::vector<unsigned char> bytes(body.begin(), body.end());
		return writeFile(name, bytes);
	}
};

// Samples of /proc/bus/input/devices: a MiyooCFW handheld, a Pollux-class
// one (its keys and its analog stick), and a machine with no such device.
const char MIYOO_DEVICES[] = "I: Bus=0019 Vendor=0001 Product=0001 "
                             "Version=0100\n"
                             "N: Name=\"miyoo_keypad\"\n"
                             "P: Phys=miyoo_keypad/input0\n"
                             "S: Sysfs=/devices/platform/miyoo_keypad/input/"
                             "input0\n"
                             "H: Handlers=kbd event0\n"
                             "B: EV=3\n\n";
const char POLLUX_DEVICES[] = "I: Bus=0019 Vendor=0000 Product=0000 "
                              "Version=0000\n"
                              "N: Name=\"gpio-keys\"\n"
                              "H: Handlers=kbd event0\n\n"
                              "I: Bus=0019 Vendor=0000 Product=0000 "
                              "Version=0000\n"
                              "N: Name=\"pollux-analog\"\n"
                              "H: Handlers=js0 event1\n\n";
const char QEMU_DEVICES[] = "I: Bus=0006 Vendor=0627 Product=0001 "
                            "Version=0001\n"
                            "N: Name=\"QEMU Virtio Keyboard\"\n"
                            "H: Handlers=sysrq kbd event0\n\n";

TEST_F(KeyMapTest, ShippedMapsGiveTheirDevicesButtons)
{
	struct Case {
		const char *map;
		bool joystick;
		int code, action;
	} cases[] = {
	    // today's console: its keys and joystick, 14 Y and 15 X
	    {"console", false, SDLK_a, BTN_A},
	    {"console", false, SDLK_SPACE, BTN_START},
	    {"console", false, SDLK_RETURN, BTN_SELECT},
	    {"console", false, SDLK_ESCAPE, ACTION_QUIT},
	    {"console", false, SDLK_BACKSPACE, ACTION_DELETE},
	    {"console", true, 14, BTN_Y},
	    {"console", true, 15, BTN_X},
	    {"console", true, 8, ACTION_QUIT},
	    {"console", true, 18, BTN_CLICK},
	    {"console", true, 19, BTN_NONE},
	    // the desktop: actions on keys that print no letter
	    {"desktop", false, SDLK_a, BTN_NONE},
	    {"desktop", false, SDLK_x, BTN_NONE},
	    {"desktop", false, SDLK_RETURN, BTN_B},
	    {"desktop", false, SDLK_TAB, BTN_SELECT},
	    {"desktop", false, SDLK_F1, BTN_Y},
	    {"desktop", false, SDLK_DELETE, BTN_X},
	    {"desktop", false, SDLK_SPACE, BTN_A},
	    {"desktop", false, SDLK_ESCAPE, ACTION_QUIT},
	    {"desktop", false, SDLK_HOME, ACTION_HOME},
	    {"desktop", true, 8, BTN_NONE},
	    // MiyooCFW's two layouts and the Dingux family's
	    {"miyoo", false, SDLK_LCTRL, BTN_A},
	    {"miyoo", false, SDLK_SPACE, BTN_B},
	    {"miyoo", false, SDLK_LALT, BTN_X},
	    {"miyoo", false, SDLK_LSHIFT, BTN_Y},
	    {"miyoo", false, SDLK_ESCAPE, BTN_SELECT},
	    {"miyoo", false, SDLK_RETURN, BTN_START},
	    {"miyoo", false, SDLK_TAB, BTN_L},
	    {"miyoo", false, SDLK_BACKSPACE, BTN_R},
	    {"miyoo", false, SDLK_RCTRL, ACTION_QUIT},
	    {"miyoo-swapped", false, SDLK_LALT, BTN_A},
	    {"miyoo-swapped", false, SDLK_LSHIFT, BTN_B},
	    {"miyoo-swapped", false, SDLK_LCTRL, BTN_X},
	    {"miyoo-swapped", false, SDLK_SPACE, BTN_Y},
	    {"dingux", false, SDLK_LCTRL, BTN_A},
	    {"dingux", false, SDLK_LALT, BTN_B},
	    {"dingux", false, SDLK_LSHIFT, BTN_X},
	    {"dingux", false, SDLK_SPACE, BTN_Y},
	    {"dingux", false, SDLK_ESCAPE, BTN_SELECT},
	    {"dingux", false, SDLK_RETURN, BTN_START},
	    // the console's numbering with X and Y as the hardware labels them
	    {"console-labels", true, 14, BTN_X},
	    {"console-labels", true, 15, BTN_Y},
	    {"console-labels", true, 8, BTN_START},
	    {"console-labels", true, 12, BTN_A},
	    {"console-labels", false, SDLK_a, BTN_NONE},
	    // A, X, B, Y, L, R, Home, Lock, I, II
	    {"pollux", true, 0, BTN_A},
	    {"pollux", true, 1, BTN_X},
	    {"pollux", true, 2, BTN_B},
	    {"pollux", true, 3, BTN_Y},
	    {"pollux", true, 4, BTN_L},
	    {"pollux", true, 5, BTN_R},
	    {"pollux", true, 6, ACTION_QUIT},
	    {"pollux", true, 7, BTN_NONE},
	    {"pollux", true, 8, BTN_SELECT},
	    {"pollux", true, 9, BTN_START},
	    // Miyoo Mini: its keys as the device sends them
	    {"miyoo-mini", false, SDLK_SPACE, BTN_A},
	    {"miyoo-mini", false, SDLK_LCTRL, BTN_B},
	    {"miyoo-mini", false, SDLK_LSHIFT, BTN_X},
	    {"miyoo-mini", false, SDLK_LALT, BTN_Y},
	    {"miyoo-mini", false, SDLK_e, BTN_L},
	    {"miyoo-mini", false, SDLK_t, BTN_R},
	    {"miyoo-mini", false, SDLK_TAB, BTN_VOLDOWN},
	    {"miyoo-mini", false, SDLK_BACKSPACE, BTN_VOLUP},
	    {"miyoo-mini", false, SDLK_RCTRL, BTN_SELECT},
	    {"miyoo-mini", false, SDLK_RETURN, BTN_START},
	    {"miyoo-mini", false, SDLK_ESCAPE, ACTION_QUIT},
	    {"miyoo-mini", false, SDLK_a, BTN_NONE},
	    // the desktop's full screen
	    {"desktop", false, SDLK_F11, ACTION_FULL_SCREEN},
	};
	for (const Case &c : cases) {
		KeyMap map = shipped(c.map);
		EXPECT_EQ(c.joystick ? map.joy(c.code) : map.key(c.code), c.action)
		    << c.map << (c.joystick ? " joy " : " key ") << c.code;
	}
	KeyMap console = shipped("console");
	// Out of range asks give nothing.
	EXPECT_EQ(console.key(-1), BTN_NONE);
	EXPECT_EQ(console.key(SDLK_LAST), BTN_NONE);
	EXPECT_EQ(console.joy(JOY_BUTTONS), BTN_NONE);
	EXPECT_FALSE(shippedKeyMap("nonesuch", console));
	EXPECT_TRUE(shippedKeyMap("MIYOO", console));
	EXPECT_TRUE(shippedKeyMap("Miyoo-Mini", console));
	EXPECT_EQ(console.label(BTN_L), "L1");
	EXPECT_EQ(console.label(ACTION_QUIT), "Menu");
}

// Each can quit, and its keys file reads back as the same map.
TEST_F(KeyMapTest, EveryShippedMapQuitsAndReadsBack)
{
	for (const char *const *name = SHIPPED_MAPS; *name; name++) {
		SCOPED_TRACE(*name);
		KeyMap map = shipped(*name), copy = map, back;
		EXPECT_FALSE(ensureQuit(copy));
		std::string path = text("keys", keyMapText(map));
		ASSERT_TRUE(readKeyMap(path, back));
		EXPECT_TRUE(std::equal(std::begin(map.keys), std::end(map.keys),
		                       std::begin(back.keys)));
		EXPECT_TRUE(std::equal(std::begin(map.joys), std::end(map.joys),
		                       std::begin(back.joys)));
		EXPECT_EQ(back.types, map.types);
		EXPECT_EQ(back.chord, map.chord);
	}
}

TEST_F(KeyMapTest, AKeysFilePassesOverBadLinesAndSaysSo)
{
	std::string path = text("keys", "# mine\n"
	                                "map miyoo\n"
	                                "\n"
	                                "a key Left Alt\n"
	                                "vol+ joy 3\n"
	                                "vol- key #7\n"
	                                "l key 1\n"
	                                "  B   key   RETURN  \n"
	                                "frobnicate key a\n"
	                                "a key hyperspace\n"
	                                "a key #400\n"
	                                "a joy 99\n"
	                                "a joy -1\n"
	                                "a joy 2x\n"
	                                "a sock 1\n"
	                                "map desktop\n"
	                                "x\n");
	::testing::internal::CaptureStderr();
	KeyMap map;
	ASSERT_TRUE(readKeyMap(path, map));
	std::string err = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 9) << err;
	EXPECT_NE(err.find("keys:9: passed over: frobnicate key a"),
	          std::string::npos)
	    << err;
	EXPECT_EQ(map.name, "miyoo");
	EXPECT_EQ(map.key(SDLK_LALT), BTN_A);   // was X
	EXPECT_EQ(map.key(SDLK_LCTRL), BTN_A);  // still A too
	EXPECT_EQ(map.key(SDLK_RETURN), BTN_B); // was Start: Start is gone
	EXPECT_FALSE(map.bound(BTN_START));
	EXPECT_EQ(map.joy(3), BTN_VOLUP);
	EXPECT_EQ(map.key(7), BTN_VOLDOWN); // a key without a name, by number
	EXPECT_EQ(map.key(SDLK_1), BTN_L);
	EXPECT_EQ(map.key(SDLK_RCTRL), ACTION_QUIT);
	KeyMap none;
	EXPECT_FALSE(readKeyMap(dir + "/absent", none));
}

// Only a regular file is read, never waiting, and only its first
// kilobytes: a FIFO nobody writes, a link to an endless device and a huge
// file all let the program start, and the help hears why.
TEST_F(KeyMapTest, AKeysFileIsReadOnlyAsASmallRegularFile)
{
	std::string fifo = scratch("fifo"), zero = scratch("zero");
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
	// "y key f5" ends 4 bytes short of the cut, "x key f6" past it.
	std::string big(KEYS_FILE_MOST - 26, '#');
	big = text("big", "map desktop\n" + big + "\ny key f5\nx key f6\n" +
	                      std::string(1 << 20, '\n'));
	struct Case {
		std::string path;
		bool read;
		const char *said;
	} cases[] = {
	    {fifo, false, "fifo: not a file: passed over"},
	    {zero, false, "zero: not a file: passed over"},
	    {big, true, "big: only its first 8192 bytes read"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		KeyMap map;
		shippedKeyMap("desktop", map);
		::testing::internal::CaptureStderr();
		EXPECT_EQ(readKeyMap(c.path, map), c.read);
		std::string err = ::testing::internal::GetCapturedStderr();
		ASSERT_EQ(map.notes.size(), 1u) << err;
		EXPECT_NE(map.notes[0].find(c.said), std::string::npos) << map.notes[0];
		EXPECT_EQ(err, map.notes[0] + "\n");
	}
	// The big one: its line that reaches past the cut is not read, the
	// ones before it are.
	KeyMap map;
	::testing::internal::CaptureStderr();
	readKeyMap(big, map);
	::testing::internal::GetCapturedStderr();
	EXPECT_EQ(map.key(SDLK_F5), BTN_Y);
	EXPECT_EQ(map.key(SDLK_F6), BTN_NONE);
}

// Without a map line a keys file changes the map that would be chosen
// without it: a desktop keeps typing and Return, a device its buttons;
// where the buttons would be learned, it is a map of its own. Its bad
// lines are noted for the help.
TEST_F(KeyMapTest, AKeysFileBuildsOnTheMapOtherwiseChosen)
{
	std::string keys = text("keys", "start key f5\nfly key f6\n");
	std::string miyoo = text("miyoo-devices", MIYOO_DEVICES);
	std::string none = dir + "/absent";
	struct Case {
		std::string devices, driver;
		const char *map;
		bool types;
		int sym, action; // a key the base map gives
	} cases[] = {
	    {none, "x11", "desktop", true, SDLK_RETURN, BTN_B},
	    {miyoo, "x11", "miyoo", false, SDLK_LCTRL, BTN_A},
	    {none, "dummy", "console", true, SDLK_b, BTN_B},
	    {none, "fbcon", "", false, SDLK_RETURN, BTN_NONE},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.driver + " " + c.devices);
		KeySources s;
		s.env = nullptr;
		s.keysFile = keys;
		s.devices = c.devices;
		s.driver = c.driver;
		::testing::internal::CaptureStderr();
		KeyChoice choice = chooseKeyMap(s);
		::testing::internal::GetCapturedStderr();
		EXPECT_EQ(choice.map.name, c.map);
		EXPECT_FALSE(choice.learn);
		EXPECT_EQ(choice.map.types, c.types);
		EXPECT_EQ(choice.map.key(SDLK_F5), BTN_START);
		EXPECT_EQ(choice.map.key(c.sym), c.action);
		ASSERT_FALSE(choice.map.notes.empty());
		EXPECT_EQ(choice.map.notes[0], keys + ":2: passed over: fly key f6");
	}
}

TEST_F(KeyMapTest, NothingInAKeysFileMakesTheProgramUnquittable)
{
	struct Case {
		const char *file;
		int sym, action; // a key's action afterwards
	} cases[] = {
	    // The quit key taken for A: the desktop's quit comes back.
	    {"map desktop\na key escape\n", SDLK_ESCAPE, ACTION_QUIT},
	    // A file of its own without Select or Start: the console's quit.
	    {"a key left ctrl\nb key space\n", SDLK_ESCAPE, ACTION_QUIT},
	    // Start's only key taken: dingux's chord needs it back.
	    {"map dingux\nup key return\n", SDLK_RETURN, BTN_START},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.file);
		KeyMap map;
		ASSERT_TRUE(readKeyMap(text("keys", c.file), map));
		EXPECT_TRUE(ensureQuit(map));
		EXPECT_EQ(map.key(c.sym), c.action);
		EXPECT_FALSE(ensureQuit(map)); // once is enough
	}
}

TEST_F(KeyMapTest, TheChoiceFollowsEnvironmentFileDeviceAndDriver)
{
	std::string miyoo = text("miyoo-devices", MIYOO_DEVICES);
	std::string pollux = text("pollux-devices", POLLUX_DEVICES);
	std::string qemu = text("qemu-devices", QEMU_DEVICES);
	std::string keys = text("keys", "map dingux\n");
	std::string none = dir + "/no-keys";
	struct Case {
		const char *name;
		const char *env;
		std::string keysFile, devices, joystick, driver;
		const char *map;
		bool learn;
	} cases[] = {
	    {"the environment first", "pollux", keys, miyoo, "", "fbcon", "pollux",
	     false},
	    {"an unknown name in it is passed over", "nope", keys, miyoo, "",
	     "fbcon", "dingux", false},
	    {"the keys file next", nullptr, keys, miyoo, "", "fbcon", "dingux",
	     false},
	    {"then the input devices", nullptr, none, miyoo, "", "fbcon", "miyoo",
	     false},
	    {"any of them", nullptr, none, pollux, "", "fbcon", "pollux", false},
	    {"or the joystick's name", nullptr, none, qemu, "pollux-analog",
	     "fbcon", "pollux", false},
	    {"no device on X11: desktop", nullptr, none, qemu, "USB Gamepad", "x11",
	     "desktop", false},
	    {"on a frame buffer: learn", nullptr, none, qemu, "", "fbcon",
	     "console", true},
	    {"no devices file, dummy driver: console", nullptr, none,
	     dir + "/absent", "", "dummy", "console", false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		KeySources s;
		s.env = c.env;
		s.keysFile = c.keysFile;
		s.devices = c.devices;
		s.joystick = c.joystick;
		s.driver = c.driver;
		::testing::internal::CaptureStderr();
		KeyChoice choice = chooseKeyMap(s);
		::testing::internal::GetCapturedStderr();
		EXPECT_EQ(choice.map.name, c.map);
		EXPECT_EQ(choice.learn, c.learn);
	}
}

std::string contents(const std::string &path)
{
	std::ifstream in(path);
	return std::string(std::istreambuf_iterator<char>(in), {});
}

// Learned buttons are kept in `keys`; a file the player wrote stays unless
// they learn anew on purpose, and nothing of the writing is left beside it.
TEST_F(KeyMapTest, WritingKeepsThePlayersFile)
{
	KeyMap learned;
	learned.chord = true;
	learned.bindKey(SDLK_LCTRL, BTN_A);
	learned.bindJoy(3, BTN_START);
	std::string path = scratch("keys");
	ASSERT_TRUE(writeKeyMap(path, learned, false));
	KeyMap back;
	ASSERT_TRUE(readKeyMap(path, back));
	EXPECT_EQ(back.key(SDLK_LCTRL), BTN_A);
	EXPECT_EQ(back.joy(3), BTN_START);
	EXPECT_TRUE(back.chord);

	text("keys", "map miyoo\n");
	::testing::internal::CaptureStderr();
	EXPECT_FALSE(writeKeyMap(path, learned, false));
	EXPECT_NE(::testing::internal::GetCapturedStderr().find("keys"),
	          std::string::npos);
	EXPECT_EQ(contents(path), "map miyoo\n");
	EXPECT_TRUE(writeKeyMap(path, learned, true));
	EXPECT_NE(contents(path).find("a key left ctrl"), std::string::npos);
	// Only keys itself in the folder.
	int entries = 0;
	if (DIR *d = opendir(dir.c_str())) {
		while (dirent *e = readdir(d))
			entries += e->d_name[0] != '.';
		closedir(d);
	}
	EXPECT_EQ(entries, 1);
	// A folder that cannot be written: said, and nothing is lost.
	chmod(dir.c_str(), 0555);
	::testing::internal::CaptureStderr();
	bool wrote = writeKeyMap(path, KeyMap(), true);
	std::string err = ::testing::internal::GetCapturedStderr();
	chmod(dir.c_str(), 0755);
	if (geteuid() != 0) {
		EXPECT_FALSE(wrote);
		EXPECT_NE(err.find("Unable to keep the buttons"), std::string::npos);
		EXPECT_NE(contents(path).find("a key left ctrl"), std::string::npos);
	}
}

int noLinks(const char *, const char *)
{
	errno = EPERM;
	return -1;
}

// On a file system without links (a card's vfat) the keys are kept all
// the same, and the player's are not replaced either.
TEST_F(KeyMapTest, WritingWithoutLinks)
{
	int (*saved)(const char *, const char *) = linkFile;
	linkFile = noLinks;
	KeyMap learned;
	learned.bindKey(SDLK_LCTRL, BTN_A);
	std::string path = scratch("keys");
	bool first = writeKeyMap(path, learned, false);
	::testing::internal::CaptureStderr();
	bool second = writeKeyMap(path, KeyMap(), false);
	std::string err = ::testing::internal::GetCapturedStderr();
	linkFile = saved;
	EXPECT_TRUE(first);
	EXPECT_FALSE(second);
	EXPECT_NE(err.find("File exists"), std::string::npos) << err;
	EXPECT_NE(contents(path).find("a key left ctrl"), std::string::npos);
}

TEST_F(KeyMapTest, TheHelpNamesTheMapsOwnButtons)
{
	struct Case {
		const char *map;
		int action;
		const char *label;
	} cases[] = {
	    {"console", BTN_A, "a (A)"},
	    {"console", BTN_SELECT, "Return (Select)"},
	    {"console", ACTION_PAGE_UP, "PgUp"},
	    {"desktop", BTN_B, "Return"},
	    {"desktop", BTN_Y, "F1"},
	    {"desktop", BTN_X, "Delete"},
	    {"desktop", ACTION_QUIT, "Escape"},
	    {"desktop", BTN_START, "F4"},
	    {"console", BTN_START, "Space"},
	    {"console", BTN_CLICK, "Click"},
	    {"miyoo", BTN_A, "A"},
	    {"miyoo", BTN_L, "L1"},
	    {"miyoo", BTN_VOLUP, "R2"},
	    {"miyoo", ACTION_QUIT, "Menu"},
	    {"dingux", ACTION_QUIT, ""},
	    {"pollux", BTN_SELECT, "I"},
	    {"pollux", ACTION_QUIT, "Home"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(shipped(c.map).label(c.action), c.label)
		    << c.map << " " << actionName(c.action);
}

} // namespace
