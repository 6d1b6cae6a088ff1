// The frame loop with a recording application: init once before the first
// draw, the order of draw, update and button, key and joystick events turned
// into presses and releases, the three quit events, and the events a quit
// leaves behind. Events are queued with SDL_PushEvent before run(); the
// application ends the loop itself by queueing a quit in a later frame.
#include "frame/App.h"
#include "SdlFixture.h"
#include "frame/AppInterface.h"
#include "frame/Controls.h"
#include "frame/Wait.h"

#include <sstream>

namespace {

SDL_Event key(Uint8 type, SDLKey sym)
{
	SDL_Event e = {};
	e.type = type;
	e.key.type = type;
	e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
	e.key.keysym.sym = sym;
	return e;
}

// A key press that types `c` (SDL's translation), with the modifiers `mod`.
SDL_Event typed(SDLKey sym, Uint16 c, SDLMod mod = KMOD_NONE)
{
	SDL_Event e = key(SDL_KEYDOWN, sym);
	e.key.keysym.unicode = c;
	e.key.keysym.mod = mod;
	return e;
}

SDL_Event joy(Uint8 type, Uint8 button)
{
	SDL_Event e = {};
	e.type = type;
	e.jbutton.type = type;
	e.jbutton.which = 0;
	e.jbutton.button = button;
	e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
	return e;
}

SDL_Event quit()
{
	SDL_Event e = {};
	e.type = SDL_QUIT;
	return e;
}

// Logs every call: "b8+" is button 8 seen down, "b8-" seen up; "k99:c" is
// key 99 typing c, "k8" key 8 typing nothing; "update[12]" lists the
// buttons down at that update. Queues a quit in update of frame
// quitFrame, so a loop that is still running after the test's events ends.
class Recorder : public AppInterface {
public:
	std::string log;
	int frames = 0;
	int quitFrame = 2;
	int views = 0; // views the quit key closes before it quits, each "close"

	void init(Screen &s) override
	{
		add("init");
		EXPECT_EQ(s.width(), 320);
	}
	void draw(Screen &) override { add("draw"); }
	void update(Controls &c) override
	{
		std::string held;
		for (int b = 0; b < BUTTON_COUNT; b++)
			if (c.isDown(b))
				held += (held.empty() ? "" : ",") + std::to_string(b);
		add(held.empty() ? "update" : "update[" + held + "]");
		if (++frames == quitFrame) {
			SDL_Event e = quit();
			SDL_PushEvent(&e);
		}
	}
	void button(Controls &c, int b) override
	{
		add("b" + std::to_string(b) + (c.isDown(b) ? "+" : "-"));
	}
	void key(int sym, int c) override
	{
		add("k" + std::to_string(sym) +
		    (c ? ":" + std::string(1, char(c)) : ""));
	}
	void keysChanged() override { add("keys"); }
	bool closeView() override
	{
		if (views == 0)
			return false;
		views--;
		add("close");
		return true;
	}

private:
	void add(const std::string &s) { log += (log.empty() ? "" : " ") + s; }
};

class AppTest : public SdlTest {
protected:
	// The map named (a shipped one, or none: the keys file, then the
	// driver's), with nothing of this machine's: no input devices.
	KeySources sources(const char *map, const char *driver = "dummy")
	{
		KeySources s;
		s.env = map;
		s.keysFile = dir + "/keys";
		s.devices = dir + "/no-devices";
		s.driver = driver;
		return s;
	}
	std::string runWith(const KeySources &s,
	                    const std::vector<SDL_Event> &events, int views = 0)
	{
		SDL_Event left;
		while (SDL_PollEvent(&left)) {
		} // what an earlier quit left behind
		for (SDL_Event ev : events)
			EXPECT_EQ(SDL_PushEvent(&ev), 0);
		Recorder app;
		app.views = views;
		App frame(app);
		frame.setKeySources(s);
		frame.run();
		return app.log;
	}
};

TEST_F(AppTest, EventsBecomeButtonsAndQuits)
{
	const std::string ONE = "init draw update"; // ended in frame 1
	struct Case {
		const char *name;
		std::vector<SDL_Event> events;
		std::string log;
	} cases[] = {
	    {"nothing", {}, "init draw update draw update"},
	    {"space press and release are button 8, not a quit",
	     {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE)},
	     "init draw update b8+ b8- draw update"},
	    {"a held across frames",
	     {key(SDL_KEYDOWN, SDLK_a)},
	     "init draw update b12+ draw update[12]"},
	    {"events in queue order",
	     {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_x),
	      key(SDL_KEYUP, SDLK_a), key(SDL_KEYDOWN, SDLK_y)},
	     "init draw update b12+ b15+ b12- b14+ draw update[14,15]"},
	    {"release of a button that is not down",
	     {key(SDL_KEYUP, SDLK_b)},
	     "init draw update b13- draw update"},
	    {"keys the map gives nothing, typing nothing, call nothing",
	     {key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYUP, SDLK_q),
	      key(SDL_KEYDOWN, SDLK_F1)},
	     "init draw update draw update"},
	    {"the keyboard's actions come as the keys that give them",
	     {key(SDL_KEYDOWN, SDLK_PAGEUP), key(SDL_KEYDOWN, SDLK_HOME),
	      key(SDL_KEYUP, SDLK_HOME)},
	     "init draw update k280 k278 draw update"},
	    {"typing: a button's key types only with Shift, blanks never",
	     {typed(SDLK_c, 'c'), typed(SDLK_a, 'a'),
	      typed(SDLK_a, 'A', KMOD_LSHIFT), key(SDL_KEYUP, SDLK_a),
	      typed(SDLK_r, 'R', KMOD_RSHIFT), typed(SDLK_SLASH, '?', KMOD_LSHIFT),
	      typed(SDLK_EQUALS, '='), typed(SDLK_EQUALS, '+', KMOD_LSHIFT),
	      typed(SDLK_KP_MULTIPLY, '*'), typed(SDLK_BACKSPACE, 8),
	      typed(SDLK_SPACE, ' ', KMOD_LSHIFT), typed(SDLK_UP, 0, KMOD_LSHIFT),
	      typed(SDLK_c, 0xE9)},
	     "init draw update k99:c b12+ k97:A b12- k114:R k47:? b16+ k61:+ "
	     "k268:* k8 b8+ b0+ draw update[0,8,16]"},
	    {"holding escape changes nothing",
	     {key(SDL_KEYDOWN, SDLK_ESCAPE)},
	     "init draw update draw update"},
	    {"releasing escape quits; what follows is dropped",
	     {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
	      key(SDL_KEYDOWN, SDLK_a)},
	     ONE},
	    {"a quit request quits; what follows is dropped",
	     {key(SDL_KEYDOWN, SDLK_a), quit(), key(SDL_KEYUP, SDLK_a)},
	     "init draw update b12+"},
	    {"joystick start quits without a button call",
	     {joy(SDL_JOYBUTTONDOWN, BTN_START), joy(SDL_JOYBUTTONDOWN, BTN_A)},
	     ONE},
	    {"joystick start release is no button: its press quits",
	     {joy(SDL_JOYBUTTONUP, BTN_START)},
	     "init draw update draw update"},
	    {"joystick buttons",
	     {joy(SDL_JOYBUTTONDOWN, BTN_B), joy(SDL_JOYBUTTONDOWN, BTN_CLICK),
	      joy(SDL_JOYBUTTONUP, BTN_B)},
	     "init draw update b13+ b18+ b13- draw update[18]"},
	    {"joystick buttons beyond the console's are ignored",
	     {joy(SDL_JOYBUTTONDOWN, 19), joy(SDL_JOYBUTTONUP, 19),
	      joy(SDL_JOYBUTTONDOWN, 200), joy(SDL_JOYBUTTONDOWN, 255),
	      joy(SDL_JOYBUTTONUP, 255)},
	     "init draw update draw update"},
	};
	for (Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(runWith(sources(nullptr), c.events), c.log);
	}
}

// The quit key's release and the quit button's press are offered to the
// application first: while it closes a view of its own with them, the
// program goes on; then they quit. A quit request quits at once.
TEST_F(AppTest, AQuitFirstClosesTheApplicationsView)
{
	struct Case {
		const char *name;
		std::vector<SDL_Event> events;
		std::string log;
	} cases[] = {
	    {"escape closes a view, the next quits",
	     {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
	      key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_ESCAPE),
	      key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_x)},
	     "init draw update close b12+"},
	    {"the joystick's start too",
	     {joy(SDL_JOYBUTTONDOWN, BTN_START), joy(SDL_JOYBUTTONDOWN, BTN_B),
	      joy(SDL_JOYBUTTONDOWN, BTN_START), joy(SDL_JOYBUTTONDOWN, BTN_A)},
	     "init draw update close b13+"},
	    {"a quit request",
	     {quit(), key(SDL_KEYDOWN, SDLK_a)},
	     "init draw update"},
	};
	for (Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(runWith(sources(nullptr), c.events, 1), c.log);
	}
}

// The desktop map types every letter, ? + and *, and gives the actions to
// keys that type nothing.
TEST_F(AppTest, TheDesktopMapTypesWholeWords)
{
	std::vector<SDL_Event> events;
	std::string words = "*ology?conversation+xylabry";
	for (char c : words) {
		SDLKey sym = SDLKey(isalpha(c) ? c
		                    : c == '*' ? '8'
		                    : c == '?' ? '/'
		                               : '=');
		SDLMod mod = isalpha(c) ? KMOD_NONE : KMOD_LSHIFT;
		events.push_back(typed(sym, Uint16(c), mod));
		events.push_back(key(SDL_KEYUP, sym));
	}
	std::string log = runWith(sources("desktop"), events);
	std::string got;
	for (size_t at = log.find(':'); at != std::string::npos;
	     at = log.find(':', at + 1))
		got += log[at + 1];
	EXPECT_EQ(got, words);
	// No button pressed (the release of =, Vol+, whose Shift typed +, is
	// no press).
	std::istringstream tokens(log);
	for (std::string t; tokens >> t;)
		EXPECT_FALSE(t[0] == 'b' && t.back() == '+') << t;

	std::string actions =
	    runWith(sources("desktop"),
	            {typed(SDLK_RETURN, '\r'), typed(SDLK_TAB, '\t'),
	             typed(SDLK_SPACE, ' '), key(SDL_KEYDOWN, SDLK_F1),
	             typed(SDLK_DELETE, 127), typed(SDLK_BACKSPACE, 8),
	             typed(SDLK_EQUALS, '='), key(SDL_KEYDOWN, SDLK_ESCAPE),
	             key(SDL_KEYUP, SDLK_ESCAPE), typed(SDLK_a, 'a')});
	EXPECT_EQ(actions, "init draw update b13+ b9+ b12+ b14+ b15+ k8 b16+");
}

// On a device Select and Start held together quit, as does the Menu key's
// release; Escape and Return are ordinary buttons there. The console keeps
// its quit keys and has no chord. A quit request quits whatever the map.
TEST_F(AppTest, QuittingIsTheMapsOwn)
{
	struct Case {
		const char *map;
		std::vector<SDL_Event> events;
		std::string log;
	} cases[] = {
	    {"miyoo",
	     {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
	      key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN)},
	     "init draw update b9+ b9- b8+ b8- draw update"},
	    {"miyoo",
	     {key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_ESCAPE),
	      key(SDL_KEYDOWN, SDLK_LCTRL)},
	     "init draw update b8+ b9+"},
	    {"miyoo",
	     {key(SDL_KEYDOWN, SDLK_RCTRL), key(SDL_KEYUP, SDLK_RCTRL),
	      key(SDL_KEYDOWN, SDLK_LCTRL)},
	     "init draw update"},
	    {"pollux",
	     {joy(SDL_JOYBUTTONDOWN, 8), joy(SDL_JOYBUTTONDOWN, 9),
	      joy(SDL_JOYBUTTONDOWN, 0)},
	     "init draw update b9+ b8+"},
	    {"pollux", {joy(SDL_JOYBUTTONDOWN, 6)}, "init draw update"},
	    {"console",
	     {key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_SPACE)},
	     "init draw update b9+ b8+ draw update[8,9]"},
	    {"dingux", {quit(), key(SDL_KEYDOWN, SDLK_LCTRL)}, "init draw update"},
	};
	for (Case &c : cases) {
		SCOPED_TRACE(c.map);
		SDL_Event e;
		while (SDL_PollEvent(&e)) {
		}
		EXPECT_EQ(runWith(sources(c.map), c.events), c.log);
	}
}

SDL_Event axis(int which, int value)
{
	SDL_Event e = {};
	e.type = SDL_JOYAXISMOTION;
	e.jaxis.type = SDL_JOYAXISMOTION;
	e.jaxis.axis = Uint8(which);
	e.jaxis.value = Sint16(value);
	return e;
}

// The joystick's axes and hat are the stick, with some play at the middle.
TEST_F(AppTest, AxesAndHatAreTheStick)
{
	SDL_Event hat = {};
	hat.type = SDL_JOYHATMOTION;
	hat.jhat.type = SDL_JOYHATMOTION;
	hat.jhat.value = SDL_HAT_RIGHTUP;
	SDL_Event centred = hat;
	centred.jhat.value = SDL_HAT_CENTERED;
	std::string log = runWith(sources("pollux"),
	                          {axis(0, -30000), axis(0, -10000), axis(0, -5000),
	                           axis(1, 20000), axis(1, 9000), axis(1, 0),
	                           axis(2, 32767), hat, centred});
	EXPECT_EQ(log, "init draw update b2+ b2- b4+ b4- b0+ b6+ b0- b6- "
	               "draw update");
}

// The clock of the relearning chord: a second on at every reading, so that
// the chord's time has passed by the first press.
uint32_t laterTicks()
{
	static uint32_t t;
	return t += 1000;
}

// The key presses that teach the learning screen a miyoo-like device:
// the stick, A, B, Select, Start, X, Y, L, R passed over with A, Vol+ and
// Vol- passed over too, Menu; then A keeps them.
std::vector<SDL_Event> lessons()
{
	std::vector<SDL_Event> events;
	for (SDLKey k :
	     {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_LCTRL, SDLK_SPACE,
	      SDLK_ESCAPE, SDLK_RETURN, SDLK_LALT, SDLK_LSHIFT, SDLK_TAB,
	      SDLK_LCTRL, SDLK_LCTRL, SDLK_LCTRL, SDLK_RCTRL, SDLK_LCTRL}) {
		events.push_back(key(SDL_KEYDOWN, k));
		events.push_back(key(SDL_KEYUP, k));
	}
	return events;
}

// On a frame buffer with no map, the buttons are learned first, kept in
// the keys file, and played with; held together, Select and Start quit.
TEST_F(AppTest, AFrameBufferWithNoMapLearnsTheButtons)
{
	uint32_t (*saved)() = frameTicks;
	frameTicks = laterTicks;
	std::vector<SDL_Event> events = lessons();
	for (SDL_Event e :
	     {key(SDL_KEYDOWN, SDLK_LCTRL), key(SDL_KEYUP, SDLK_LCTRL),
	      key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_RETURN)})
		events.push_back(e);
	::testing::internal::CaptureStderr(); // no font here
	std::string log = runWith(sources(nullptr, "fbcon"), events);
	::testing::internal::GetCapturedStderr();
	frameTicks = saved;
	// The release of the A that kept the map comes first: no button down.
	EXPECT_EQ(log, "init draw update b12- b12+ b12- b9+ b8+");
	KeyMap learned;
	ASSERT_TRUE(readKeyMap(dir + "/keys", learned));
	files.push_back(dir + "/keys");
	EXPECT_EQ(learned.key(SDLK_LCTRL), BTN_A);
	EXPECT_EQ(learned.key(SDLK_RCTRL), ACTION_QUIT);
	EXPECT_EQ(learned.key(SDLK_TAB), BTN_L);
	EXPECT_FALSE(learned.bound(BTN_R));
}

// Two buttons held within the first second ask for the learning screen,
// even where a map is known; the map learned replaces the keys file, and
// the application hears of it.
TEST_F(AppTest, TwoButtonsHeldAtTheStartLearnAnew)
{
	std::string keys = writeFile("keys", {'m', 'a', 'p', ' ', 'x', '\n'});
	std::vector<SDL_Event> events = {key(SDL_KEYDOWN, SDLK_a),
	                                 key(SDL_KEYDOWN, SDLK_b)};
	for (SDL_Event e : lessons())
		events.push_back(e);
	events.push_back(key(SDL_KEYDOWN, SDLK_RCTRL));
	events.push_back(key(SDL_KEYUP, SDLK_RCTRL));
	::testing::internal::CaptureStderr();
	std::string log = runWith(sources(nullptr, "fbcon"), events);
	::testing::internal::GetCapturedStderr();
	// a and b are nothing in the keys file (it names no map it knows: a
	// map of its own, with the console's quit); then the learning, the
	// release of the A that kept its map, and its Menu quits.
	EXPECT_EQ(log, "init draw update keys b12-");
	KeyMap learned;
	ASSERT_TRUE(readKeyMap(keys, learned));
	EXPECT_EQ(learned.key(SDLK_LCTRL), BTN_A);
}

// A keyboard-only loop frame after frame: update always sees the state the
// previous frame's events left.
TEST_F(AppTest, RunsUntilQuitFrameAfterFrame)
{
	Recorder app;
	app.quitFrame = 50;
	App frame(app);
	frame.run();
	EXPECT_EQ(app.frames, 50);
	EXPECT_EQ(app.log.find("init"), 0u);
	EXPECT_EQ(app.log.rfind("init"), 0u);
}

// An application whose picture changes only on a button: it is drawn once,
// then the loop sleeps with the application's descriptor and time, and a
// key that comes during the sleep is handled and drawn. A frame whose
// update changed the picture goes on without sleeping.
class Quiet : public Recorder {
public:
	bool dirty = false;
	bool updateChanges = false;
	void draw(Screen &s) override
	{
		Recorder::draw(s);
		dirty = false;
	}
	void update(Controls &c) override
	{
		Recorder::update(c);
		dirty |= updateChanges;
		updateChanges = false;
	}
	void button(Controls &c, int b) override
	{
		Recorder::button(c, b);
		dirty = true;
	}
	bool changed() override { return dirty; }
	int waitDescriptor() override { return 7; }
	int waitTime(const Controls &) override { return 250; }
};

Quiet *quiet;
int sleeps;
// The player presses a, then b, then quits, one event per sleep.
void playerWait(int fd, int timeoutMs)
{
	quiet->log +=
	    " wait(" + std::to_string(fd) + "," + std::to_string(timeoutMs) + ")";
	SDL_Event e = ++sleeps == 1 ? key(SDL_KEYDOWN, SDLK_a)
	              : sleeps == 2 ? key(SDL_KEYDOWN, SDLK_b)
	                            : quit();
	SDL_PushEvent(&e);
}

TEST_F(AppTest, NothingChangedNothingDrawnAndTheLoopSleeps)
{
	Quiet app;
	app.quitFrame = 0; // never
	app.updateChanges = true;
	quiet = &app;
	sleeps = 0;
	void (*saved)(int, int) = frameWait;
	frameWait = playerWait;
	App frame(app);
	frame.run();
	frameWait = saved;
	EXPECT_EQ(app.log, "init draw update draw update wait(7,250) b12+ "
	                   "draw update[12] wait(7,250) b13+ draw update[12,13] "
	                   "wait(7,250)");
}

// An application that never changes its picture nor waits for anything:
// the loop sleeps in the real wait, which returns for the queued events,
// and quits on Escape behind them.
TEST_F(AppTest, AStillApplicationSleepsUntilEventsAndQuits)
{
	struct Still : AppInterface {
		void init(Screen &) override {}
		void draw(Screen &) override {}
		void update(Controls &) override {}
		void button(Controls &, int) override {}
		bool changed() override { return false; }
	} app;
	SDL_Event events[] = {key(SDL_KEYDOWN, SDLK_a), joy(SDL_JOYBUTTONDOWN, 3),
	                      joy(SDL_JOYBUTTONUP, 3), key(SDL_KEYUP, SDLK_ESCAPE)};
	for (SDL_Event &e : events)
		ASSERT_EQ(SDL_PushEvent(&e), 0);
	App(app).run();
	SUCCEED();
}

} // namespace
